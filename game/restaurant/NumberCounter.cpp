/*
 * Counts a label toward a number in a coroutine: setValue starts the count from the old target and
 * then stores the new one, and CountText writes the label and sleeps once per update. A single
 * handle holds the running count, so a new value cuts the old count off.
 */
#include "game/restaurant/NumberCounter.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/Registry.h"
#include "engine/ui/Text.h"

namespace zk {

void NumberCounter::setValue(int v) {
  // CountText takes its start from _value, so the old target must still be there when the count is
  // started.
  UpdateText(v);
  _value = v;
}

void NumberCounter::UpdateText(int newValue) {
  if (count_) stopRoutine(count_);
  count_ = startRoutine(CountText(newValue));
}

std::string NumberCounter::format(int value, const std::string& numberFormat) {
  // Widened first, because the absolute value of the lowest int does not fit in an int.
  std::string digits = std::to_string(std::llabs(static_cast<long long>(value)));
  // 1234567 has seven digits: commas go in at 4, then at 1, giving 1,234,567.
  if (numberFormat == "N0")
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<size_t>(i), ",");
  return value < 0 ? "-" + digits : digits;
}

Routine NumberCounter::CountText(int newValue) {
  const int start = _value;
  const double updates = static_cast<double>(CountFPS) * Duration;
  // A counter set up without a rate or a duration shows the new value at once instead of
  // dividing by zero.
  if (CountFPS <= 0 || !(updates >= 1.0)) {
    if (start != newValue && Text) Text->text = format(newValue, NumberFormat);
    co_return;
  }
  const float waitStep = 1.0f / static_cast<float>(CountFPS);
  const double d = (static_cast<double>(newValue) - start) / updates;
  // Rounded away from zero, so a real change never gets a step of 0: 0 to 100 in 30 updates is
  // 3.33, so 4, and takes 25 updates.
  const long long step = d < 0 ? static_cast<long long>(std::floor(d)) : static_cast<long long>(std::ceil(d));
  long long shown = start;
  if (start < newValue) {
    while (shown < newValue) {
      shown = std::min<long long>(shown + step, newValue);
      if (Text) Text->text = format(static_cast<int>(shown), NumberFormat);
      co_await wait(waitStep);
    }
  } else if (start > newValue) {
    while (shown > newValue) {
      shown = std::max<long long>(shown + step, newValue);
      if (Text) Text->text = format(static_cast<int>(shown), NumberFormat);
      co_await wait(waitStep);
    }
  }
}

}  // namespace zk

using zk::NumberCounter;

ZK_REGISTER_COMPONENT(NumberCounter) {
  schema.ref("Text", &NumberCounter::Text)
      .field("CountFPS", &NumberCounter::CountFPS)
      .field("Duration", &NumberCounter::Duration)
      .field("NumberFormat", &NumberCounter::NumberFormat)
      .field("_value", &NumberCounter::_value);
}
