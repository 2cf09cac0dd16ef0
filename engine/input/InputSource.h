// InputSource: what feeds the input state before each frame: a script, a recorded
// session, the autopilot. The program asks its source once a frame; the source writes only
// the input state, never the game's.
#pragma once

#include <string>

#include "engine/input/Input.h"

namespace zk {

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Fills this frame's input; returns false when the source has nothing more to give.
  virtual bool fill(InputFrame& frame) = 0;
  virtual std::string name() const = 0;
  // What went wrong with the source's inputs (empty when nothing did); the run then fails.
  virtual std::string error() const { return {}; }
};

}  // namespace zk
