// Button: a click calls the handlers bound in the scene file (checked by the scene loader)
// and any listeners game code added, in that order. A button that is not interactable (or
// sits under a CanvasGroup that is not) takes no press. A pointer clicks on release, and
// only if it is still over the button; a button that has just come on screen ignores
// pointer and keyboard presses for armSeconds, so the click that answered one card cannot
// answer the next one that appears under the pointer. The image on the same object is
// tinted while pressed, hovered and disabled; the UI draws a ring round the focused one.
#pragma once

#include <cstdint>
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
  Color hoverColor{1.0f, 1.0f, 1.0f, 0.22f};     // mixed over the image under the pointer
  float pressedSeconds = 0.12f;  // how long the pressed look lasts after a click
  float armSeconds = 0.35f;      // unscaled seconds a newly shown button ignores presses

  // Runs the press: bindings, then listeners. Does not check interactable (scripts and
  // tests call it directly); presses from the player go through the UI system.
  void click();
  void addListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
  void removeAllListeners() { listeners_.clear(); }

  // Whether the pressed look shows (held under the pointer, or just clicked).
  bool isPressed() const;
  int clickCount() const { return clicks_; }

  // Whether presses from the player count yet (armSeconds since the button came on screen).
  bool armed() const;

  bool acceptsPointer() const override { return interactable; }
  void pointerDown(Vec2 p, const Rect& r, float scale) override;
  void pointerDrag(Vec2 p, const Rect& r, float scale) override;
  void pointerUp() override;

 private:
  friend class UiSystem;
  std::vector<std::function<void()>> listeners_;
  double pressedUntil_ = -1;  // unscaled time
  double shownAt_ = -1e9;     // unscaled time it came on screen
  uint64_t seenTick_ = 0;     // the UI frame it was last laid out in (0: never)
  bool held_ = false;
  bool over_ = false;         // the holding pointer is over it
  int clicks_ = 0;
};

}  // namespace zk
