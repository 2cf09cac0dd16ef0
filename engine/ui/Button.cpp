/*
 * Turns a pointer's press, drag and release into a click, and registers the button's scene fields.
 * The press decides whether the button is held, drags track whether the pointer is still over it,
 * and the release needs both. Timing uses unscaled time, so it does not depend on the time scale.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/time/Clock.h"
#include "engine/ui/UiSystem.h"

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

// Shown at 10.0 with armSeconds 0.35, it arms at 10.35; the initial shownAt_ of -1e9 counts as
// long armed.
bool Button::armed() const { return Time::clock().unscaledTime >= shownAt_ + armSeconds; }

void Button::pointerDown(Vec2, const Rect&, float) {
  // A press that lands before the button is armed is swallowed, not held.
  held_ = armed();
  over_ = held_;
}

void Button::pointerDrag(Vec2 p, const Rect& r, float) {
  if (held_) over_ = r.contains(p);
}

void Button::pointerUp() {
  const bool clicks = held_ && over_;
  // Cleared before click(), so handlers already see the hold as over.
  held_ = over_ = false;
  if (clicks && UiSystem::canPress(*this)) click();
}

bool Button::isPressed() const {
  return (held_ && over_) || Time::clock().unscaledTime < pressedUntil_;
}

}  // namespace zk

using zk::Button;

ZK_REGISTER_COMPONENT(Button) {
  schema.field("onClick", &Button::onClick)
      .field("interactable", &Button::interactable)
      .field("pressedColor", &Button::pressedColor)
      .field("disabledColor", &Button::disabledColor)
      .field("hoverColor", &Button::hoverColor)
      .field("pressedSeconds", &Button::pressedSeconds)
      .field("armSeconds", &Button::armSeconds)
      .handler("Press", &Button::click);
}
