#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/time/Clock.h"

namespace zk {

void Button::click() {
  ++clicks_;
  pressedUntil_ = Time::clock().unscaledTime + pressedSeconds;
  // Copies: a handler may add listeners or load a scene while we iterate.
  auto bindings = onClick;
  for (auto& b : bindings) b.invoke(scene());
  auto listeners = listeners_;
  for (auto& fn : listeners) fn();
}

void Button::pointerDown(Vec2, const Rect&, float) {
  held_ = true;
  click();
}

bool Button::isPressed() const { return held_ || Time::clock().unscaledTime < pressedUntil_; }

}  // namespace zk

using zk::Button;

ZK_REGISTER_COMPONENT(Button) {
  schema.field("onClick", &Button::onClick)
      .field("interactable", &Button::interactable)
      .field("pressedColor", &Button::pressedColor)
      .field("disabledColor", &Button::disabledColor)
      .field("pressedSeconds", &Button::pressedSeconds)
      .handler("Press", &Button::click);
}
