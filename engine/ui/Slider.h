// Slider: a value between minValue and maxValue shown by a fill rect (whose right anchor
// follows the value) and an optional handle. Dragging on it sets the value when it is
// interactable; game code sets `value` directly and reads it back clamped.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/HandlerBinding.h"
#include "engine/ui/PointerHandler.h"

namespace zk {

class Slider : public PointerHandler {
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  float value = 0.0f;
  bool wholeNumbers = false;
  bool interactable = true;
  UIRect* fillRect = nullptr;
  UIRect* handleRect = nullptr;
  // Called after the player changed the value (not when code sets it).
  std::vector<HandlerBinding> onValueChanged;

  float clampedValue() const;
  float normalizedValue() const;
  // Sets the value clamped (rounded with wholeNumbers); listeners run when it changed.
  void setValue(float v, bool notify = true);
  void addListener(std::function<void(float)> fn) { listeners_.push_back(std::move(fn)); }

  bool acceptsPointer() const override { return interactable; }
  void pointerDown(Vec2 p, const Rect& r, float scale) override { pointerDrag(p, r, scale); }
  void pointerDrag(Vec2 p, const Rect& r, float scale) override;

 private:
  std::vector<std::function<void(float)>> listeners_;
};

}  // namespace zk
