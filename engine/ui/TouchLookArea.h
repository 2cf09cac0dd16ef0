// TouchLookArea: the part of the screen where dragging a finger turns the view. The
// finger's movement this frame, times sensitivity, becomes "Mouse X" / "Mouse Y" (up is
// positive), added to what the mouse or a stick gave. A quick touch here is also the
// game's tap on the world.
#pragma once

#include "engine/ui/PointerHandler.h"

namespace zk {

class TouchLookArea : public PointerHandler {
 public:
  float sensitivity = 1.0f;  // look units per pixel: a swipe across a 1280 px screen turns about 180 degrees

  void pointerDown(Vec2 p, const Rect& r, float scale) override;
  void pointerDrag(Vec2 p, const Rect& r, float scale) override;
  bool passesTap() const override { return true; }
  // The movement gathered since the last call.
  Vec2 takeLook();

 private:
  Vec2 last_{0};
  Vec2 pending_{0};
};

}  // namespace zk
