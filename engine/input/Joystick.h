// Joystick: the on-screen joystick control as game code reads it. Its values come from the
// frame's input state (a drag on the floating stick, WASD or the left stick all feed
// InputFrame::joyX/joyY), clamped to -1..1 and snapped per axis when asked: a snapped axis
// reads -1, 0 or 1. A joystick on an inactive object, or switched off, reads 0, 0.
#pragma once

#include "engine/core/Component.h"

namespace zk {

class Joystick : public Component {
 public:
  bool snapX = false;
  bool snapY = false;
  float deadZone = 0.0f;  // values nearer 0 than this read 0

  float Horizontal() const;
  float Vertical() const;
};

}  // namespace zk
