/*
 * Counts down on a label and a slider until the game clock passes gametime. Each frame takes the
 * remainder afresh from Time::time(), so no elapsed time is stored.
 */
#include "game/restaurant/Timer.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Registry.h"
#include "engine/time/Clock.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace zk {

// Both parts are floored, so 75.9 gives "01:15"; minutes never roll over into hours.
std::string Timer::clockText(float seconds) {
  auto two = [](double v) {
    char buf[32];
    long long n = static_cast<long long>(v);
    std::snprintf(buf, sizeof buf, n < 0 ? "-%02lld" : "%02lld", n < 0 ? -n : n);
    return std::string(buf);
  };
  return two(std::floor(seconds / 60.0)) + ":" + two(std::floor(std::fmod(static_cast<double>(seconds), 60.0)));
}

void Timer::start() {
  stopTimer = false;
  if (timerSlider) {
    timerSlider->maxValue = gametime;
    timerSlider->value = gametime;
  }
}

void Timer::update() {
  const float remaining = gametime - Time::time();
  if (remaining < 0) {
    stopTimer = true;
    return;
  }
  // Setting stopTimer freezes only the display: the deadline stays put, so clearing the flag makes
  // the label and slider jump ahead.
  if (stopTimer) return;
  if (timeText) timeText->text = clockText(remaining);
  if (timerSlider) timerSlider->value = remaining;
}

}  // namespace zk

using zk::Timer;

ZK_REGISTER_COMPONENT(Timer) {
  schema.ref("timerSlider", &Timer::timerSlider)
      .field("stopTimer", &Timer::stopTimer)
      .ref("timeText", &Timer::timeText)
      .field("gametime", &Timer::gametime);
}
