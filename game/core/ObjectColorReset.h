// ObjectColorReset: holds a taken task object at its own colour. Switched on together with
// blinking switched off (the highlight's "taken" state); while both run, the later one in
// the frame wins, so callers never leave both on.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace zk {

class MeshRenderer;

class ObjectColorReset : public Component {
 public:
  Color maincolor{1, 1, 1, 1};  // the object's own colour, set in the scene

  void awake() override;
  void update() override;

 private:
  MeshRenderer* renderer_ = nullptr;
};

}  // namespace zk
