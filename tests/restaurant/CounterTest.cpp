// The money counter, the panels' count-ups and the stand-alone Timer.
#include "RestaurantRig.h"

#include <algorithm>

#include "game/restaurant/Timer.h"

using namespace zk;

namespace {

// Checks how numbers on labels run over time: the money counter, the count-up routines of the
// panels and the minutes and seconds of the Timer. SetUp runs one frame, which starts the
// counter's first count, so counter tests wait 1.5 s for it to end before they set a target.
// watch() then steps time finely and keeps each changed text, and number() turns such a text back
// into an integer.
class CounterTest : public test::RestaurantTest {
 protected:
  void SetUp() override {
    RestaurantTest::SetUp();
    build();
    frames(1);
  }
  // Every distinct text a label shows while `run` seconds pass (the one it shows now first),
  // at 200 frames a second so that no step of a count shares a frame with the next.
  std::vector<std::string> watch(Text* label, float run) {
    // A count of 70 in one second changes about every 14 ms, less than a 60 Hz frame of 16.7 ms,
    // so frames of 5 ms are needed to see each value.
    constexpr float dt = 1.0f / 200;
    std::vector<std::string> seen{label->text};
    for (int i = 0; i < static_cast<int>(run / dt); ++i) {
      frames(1, dt);
      if (label->text != seen.back()) seen.push_back(label->text);
    }
    return seen;
  }
  static int number(std::string s) {
    // stoi stops at the first comma and would read "5,000" as 5.
    s.erase(std::remove(s.begin(), s.end(), ','), s.end());
    return std::stoi(s);
  }
};

TEST_F(CounterTest, MoneyCounterCountsDownInThirtyEvenSteps) {
  seconds(1.5f);  // the count from the start value is over
  ASSERT_EQ(counter->Text->text, "5,000");
  counter->setValue(4000);
  EXPECT_EQ(counter->Value(), 4000) << "the target is taken at once";
  auto seen = watch(counter->Text, 1.5f);
  ASSERT_EQ(seen.size(), 30u) << "thirty labels, the first one at once";
  // The step is 1000 / 30 rounded up, 34. After 29 steps 986 is gone and 4,014 shows; the
  // thirtieth would overshoot, so it lands on the target instead.
  for (int i = 0; i < 29; ++i) EXPECT_EQ(number(seen[static_cast<size_t>(i)]), 5000 - 34 * (i + 1)) << i;
  EXPECT_EQ(seen[0], "4,966");
  EXPECT_EQ(seen[28], "4,014");
  EXPECT_EQ(seen[29], "4,000");
}

TEST_F(CounterTest, MoneyCounterTakesAboutItsDurationAndRestartsFromTheLastTarget) {
  seconds(1.5f);
  counter->setValue(8000);
  const double start = Time::timeExact();
  ASSERT_TRUE(runUntil([&] { return counter->Text->text == "8,000"; }, 3));
  // The first of the thirty labels comes at once, so 29 gaps of 1/30 s remain, about 0.97 s.
  EXPECT_NEAR(Time::timeExact() - start, 29.0 / 30.0, 0.05);

  counter->setValue(9000);
  frames(2);
  counter->setValue(7000);  // counts from 9000, the first target, not from the label
  auto seen = watch(counter->Text, 1.5f);
  // 2000 / 30 rounds up to 67, so the first label is 8,933.
  EXPECT_EQ(number(seen[0]), 9000 - 67);
  EXPECT_EQ(seen.back(), "7,000");
}

TEST_F(CounterTest, NumberFormat) {
  struct Row {
    int v;
    const char* n0;
  } rows[] = {{0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {-2500, "-2,500"}};
  for (auto& r : rows) {
    EXPECT_EQ(NumberCounter::format(r.v, "N0"), r.n0);
    EXPECT_EQ(NumberCounter::format(r.v, "D"), std::to_string(r.v));
  }
}

TEST_F(CounterTest, CountUpsEndOnTheirValue) {
  Text* label = m->TotalPrice;
  label->text = "old";
  m->startRoutine(m->IncrementValueForPyButon(0, 415, label));
  const double start = Time::timeExact();
  std::vector<std::string> seen;
  while (label->text != "415 c" && Time::timeExact() - start < 1) {
    frames(1);
    seen.push_back(label->text);
  }
  EXPECT_EQ(label->text, "415 c");
  EXPECT_LE(Time::timeExact() - start, 0.12) << "about 0.1 s";
  // The last entry is 415 itself, no multiple of ten, so it is left out. Writing i + 1 < size()
  // also holds for an empty vector, where size() - 1 would wrap round.
  for (size_t i = 0; i + 1 < seen.size(); ++i) {
    int v = std::stoi(seen[i]);
    EXPECT_EQ(v % 10, 0) << "steps of ten: " << seen[i];
    EXPECT_EQ(seen[i].substr(seen[i].size() - 2), " c");
  }

  label->text = "old";
  m->startRoutine(m->IncrementValueForPyButon(0, 70, label));
  auto small = watch(label, 1.2f);
  // The routine writes nothing before a frame runs, so watch() still finds "old" first. A value of
  // 70 counts in ones, where 415 went in tens.
  ASSERT_EQ(small.size(), 71u) << "old, then 1 c to 70 c";
  for (int i = 1; i <= 70; ++i) EXPECT_EQ(small[static_cast<size_t>(i)], std::to_string(i) + " c");

  label->text = "kept";
  m->startRoutine(m->IncrementValueForPyButon(0, 0, label));
  seconds(0.5f);
  // A count to zero leaves the label as it was and does not write "0 c".
  EXPECT_EQ(label->text, "kept");

  m->startRoutine(m->IncrementValueForPyButon(0, -3, label));
  EXPECT_EQ(watch(label, 1.2f), (std::vector<std::string>{"kept", "-1 c", "-2 c", "-3 c"}));
}

TEST_F(CounterTest, CountUpOfSeventyLastsAboutASecond) {
  const double start = Time::timeExact();
  m->startRoutine(m->IncrementValueForPyButon(0, 70, m->Tip));
  ASSERT_TRUE(runUntil([&] { return m->Tip->text == "70 c"; }, 2));
  EXPECT_NEAR(Time::timeExact() - start, 1.0, 0.03);
}

TEST_F(CounterTest, TimerFreezesAtTheLastReadingThatWasNotNegative) {
  GameObject& o = obj("clock.timer");
  Timer& t = o.addComponent<Timer>();
  t.timeText = text("clock.timer.text");
  t.timerSlider = slider("clock.timer.slider", 1);
  // An end time on the game clock, not a duration, and the slider's maximum takes the same
  // absolute value. One frame later 61.48 s remain, cut to 01:01; after 61 s more, 0.48 s reads
  // 00:00.
  t.gametime = Time::time() + 61.5f;
  frames(1);
  EXPECT_EQ(t.timerSlider->maxValue, t.gametime);
  EXPECT_EQ(t.timeText->text, "01:01");
  seconds(61.0f);
  EXPECT_EQ(t.timeText->text, "00:00");
  seconds(1.0f);  // past the end
  const std::string last = t.timeText->text;
  const float lastValue = t.timerSlider->value;
  seconds(2);
  EXPECT_TRUE(t.stopTimer);
  EXPECT_EQ(t.timeText->text, last);
  EXPECT_EQ(t.timerSlider->value, lastValue);
  EXPECT_EQ(Timer::clockText(240), "04:00");
  EXPECT_EQ(Timer::clockText(59.9f), "00:59");
  // Minutes round down, -61 / 60 to -2, while the seconds keep the sign of the remainder, -1.
  EXPECT_EQ(Timer::clockText(-61), "-02:-01");
}

}  // namespace
