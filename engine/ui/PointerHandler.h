// PointerHandler: a UI control that takes presses (Button, Slider, the on-screen joystick,
// the look area). The UI system sends a press to the topmost handler under the point, then
// drags and the release of that same pointer (mouse or finger) to it alone.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UIRect.h"

namespace zk {

class PointerHandler : public Component {
 public:
  // Whether the control takes presses now (its own interactable flag).
  virtual bool acceptsPointer() const { return true; }
  // p: the pointer in screen pixels; r: the control's rect; scale: pixels per canvas unit.
  virtual void pointerDown(Vec2 /*p*/, const Rect& /*r*/, float /*scale*/) {}
  virtual void pointerDrag(Vec2 /*p*/, const Rect& /*r*/, float /*scale*/) {}
  virtual void pointerUp() {}
  // A press on this control is also the game's tap on the world (the look area).
  virtual bool passesTap() const { return false; }
};

}  // namespace zk
