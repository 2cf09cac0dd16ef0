// Button: a press calls the handlers bound in the scene file (checked by the scene loader)
// and any listeners game code added, in that order. A button that is not interactable (or
// sits under a CanvasGroup that is not) takes no press. The image on the same object is
// tinted while pressed and while disabled.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/HandlerBinding.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerHandler.h"

namespace zk {

class Button : public PointerHandler {
 public:
  std::vector<HandlerBinding> onClick;
  bool interactable = true;
  Color pressedColor{0.72f, 0.72f, 0.72f, 1};   // multiplies the image colour
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float pressedSeconds = 0.12f;  // how long the pressed look lasts after a click

  // Runs the press: bindings, then listeners. Does not check interactable (scripts and
  // tests call it directly); presses from the player go through the UI system.
  void click();
  void addListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
  void removeAllListeners() { listeners_.clear(); }

  // Whether the pressed look shows (held under the pointer, or just clicked).
  bool isPressed() const;
  int clickCount() const { return clicks_; }

  bool acceptsPointer() const override { return interactable; }
  void pointerDown(Vec2 p, const Rect& r, float scale) override;
  void pointerUp() override { held_ = false; }

 private:
  friend class UiSystem;
  std::vector<std::function<void()>> listeners_;
  double pressedUntil_ = -1;  // unscaled time
  bool held_ = false;
  int clicks_ = 0;
};

}  // namespace zk
