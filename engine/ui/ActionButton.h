// ActionButton: the on-screen action button of touch play; a press is the frame's action,
// the same as E, Space, a left click or the gamepad's A.
#pragma once

#include "engine/ui/PointerHandler.h"

namespace zk {

class ActionButton : public PointerHandler {
 public:
  bool interactable = true;
  bool acceptsPointer() const override { return interactable; }
  void pointerDown(Vec2, const Rect&, float) override { pressed_ = true; }
  bool takePress() {
    bool p = pressed_;
    pressed_ = false;
    return p;
  }

 private:
  bool pressed_ = false;
};

}  // namespace zk
