/*
 * Maps a pointer position to a value between two limits and tells bindings, then listeners, when
 * it changes.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"

namespace zk {

float Slider::clampedValue() const {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  float v = std::clamp(value, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

// Also works with reversed limits: from 10 to 0, a value of 7.5 gives -2.5 / -10 = 0.25. Equal
// limits would divide by zero.
float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0.0f;
  return std::clamp((clampedValue() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::setValue(float v, bool notify) {
  // Compared after clamping: in 0..10, going from 15 to 12 is 10 both times and notifies nobody.
  float before = clampedValue();
  value = v;
  value = clampedValue();
  if (!notify || value == before) return;
  auto bindings = onValueChanged;
  for (auto& b : bindings) b.invoke(scene());
  auto listeners = listeners_;
  for (auto& fn : listeners) fn(value);
}

void Slider::pointerDrag(Vec2 p, const Rect& r, float) {
  float w = r.size().x;
  if (w <= 0) return;
  // With limits 0..10 and a rect 200 wide starting at 100, a pointer at 150 gives t = 0.25 and the
  // value 2.5.
  float t = std::clamp((p.x - r.min.x) / w, 0.0f, 1.0f);
  setValue(minValue + (maxValue - minValue) * t);
}

}  // namespace zk

using zk::Slider;

ZK_REGISTER_COMPONENT(Slider) {
  schema.field("minValue", &Slider::minValue)
      .field("maxValue", &Slider::maxValue)
      .field("value", &Slider::value)
      .field("wholeNumbers", &Slider::wholeNumbers)
      .field("interactable", &Slider::interactable)
      .field("onValueChanged", &Slider::onValueChanged)
      .ref("fillRect", &Slider::fillRect)
      .ref("handleRect", &Slider::handleRect);
}
