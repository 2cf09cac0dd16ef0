/*
 * Turns focus changes into one round of handlers each, ignoring repeated reports of the same
 * state, with a pause of the time scale as the fallback.
 */
#include "engine/input/WindowEvents.h"

#include "engine/time/Clock.h"

namespace zk {

std::vector<std::function<void()>>& WindowEvents::onFocusLost() {
  static std::vector<std::function<void()>> v;
  return v;
}

std::vector<std::function<void()>>& WindowEvents::onFocusGained() {
  static std::vector<std::function<void()>> v;
  return v;
}

void WindowEvents::focusLost() {
  if (!focused_) return;
  focused_ = false;
  if (onFocusLost().empty()) {
    // A game already at scale 0 is not recorded, so returning focus leaves it stopped.
    if (Time::timeScale() > 0) {
      savedScale_ = Time::timeScale();
      Time::setTimeScale(0);
    }
    return;
  }
  // Runs over a copy, so a handler may change the list.
  auto handlers = onFocusLost();
  for (auto& fn : handlers) fn();
}

void WindowEvents::focusGained() {
  if (focused_) return;
  focused_ = true;
  // Only undo our own pause: if the game changed the scale meanwhile, it owns it.
  if (savedScale_ >= 0 && Time::timeScale() == 0) Time::setTimeScale(savedScale_);
  savedScale_ = -1;
  auto handlers = onFocusGained();
  for (auto& fn : handlers) fn();
}

void WindowEvents::reset() {
  focused_ = true;
  quitRequested_ = false;
  savedScale_ = -1;
}

}  // namespace zk
