// TouchJoystick: the on-screen stick for touch play. Its object's rect is the zone where a
// thumb may land (the left part of the screen); when floating, the stick's background
// jumps to where the thumb lands, and the handle follows the thumb up to the background's
// radius. The value (-1..1 on each axis, snapped to -1/0/1 with snap) becomes the
// frame's joystick input while held. Hidden and locked through a CanvasGroup like any UI.
#pragma once

#include "engine/ui/PointerHandler.h"

namespace zk {

class TouchJoystick : public PointerHandler {
 public:
  bool floating = true;
  float deadZone = 0.1f;  // of the radius
  bool snap = false;
  UIRect* background = nullptr;
  UIRect* handle = nullptr;

  Vec2 value() const { return value_; }
  float Horizontal() const { return value_.x; }
  float Vertical() const { return value_.y; }
  bool held() const { return held_; }

  void pointerDown(Vec2 p, const Rect& r, float scale) override;
  void pointerDrag(Vec2 p, const Rect& r, float scale) override;
  void pointerUp() override;

 private:
  Vec2 centre_{0};  // screen pixels
  Vec2 value_{0};
  bool held_ = false;
};

}  // namespace zk
