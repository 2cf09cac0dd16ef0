/*
 * Starts coroutines on a Host component and steps frames of 1/60 s to check when each one resumes.
 * A routine runs at once up to its first wait, inside startRoutine; after that it is resumed as
 * frames advance. What it did is read from the host's log or from a counter or flag in the test,
 * which must therefore outlive the routine. Waits are measured in game time, so the expected
 * values are frame numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestUtil.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/time/RoutineScheduler.h"

using namespace zk;

namespace {
class Host : public Component {
 public:
  std::vector<std::string> log;
  Routine waitThen(float seconds, std::string tag) {
    co_await wait(seconds);
    // Logs the wake time as a frame number. Adding 0.5 before the cut to int rounds to the
    // nearest, so a sum of frame times slightly under 0.25 s still gives 15.
    log.push_back(tag + "@" + std::to_string(static_cast<int>(Time::time() * 60 + 0.5f)));
  }
  Routine counter(int* n) {
    // Has no end of its own: it counts once at the start and once per frame until it is stopped or
    // its owner is destroyed.
    for (;;) {
      ++*n;
      co_await nextFrame();
    }
  }
  Routine child() {
    log.push_back("child-start");
    co_await wait(0.5f);
    log.push_back("child-end");
  }
  Routine parent() {
    log.push_back("parent-start");
    // The parent stays suspended until the child's last line has run, including the child's own
    // wait.
    co_await child();
    log.push_back("parent-end");
  }
  Routine untilFlag(bool* flag) {
    // The lambda copies the pointer, not the value, so a later change of the flag in the test is
    // seen.
    co_await until([flag] { return *flag; });
    log.push_back("flag");
  }
  Routine endOfFrameMark() {
    co_await endOfFrame();
    log.push_back("eof");
  }
};
}  // namespace

class RoutineTest : public test::EngineTest {};

TEST_F(RoutineTest, WakesAtTheRightGameTimeInWakeOrder) {
  Host& h = freshScene().createObject("h", "H").addComponent<Host>();
  // Started in reverse order of their wake times.
  h.startRoutine(h.waitThen(1.0f, "c"));
  h.startRoutine(h.waitThen(0.5f, "b"));
  h.startRoutine(h.waitThen(0.25f, "a"));
  // 59 frames make about 0.983 s, just short of c's one second; the 60th frame wakes it.
  frames(59);
  EXPECT_EQ(h.log, (std::vector<std::string>{"a@15", "b@30"}));
  frames(1);
  EXPECT_EQ(h.log.back(), "c@60");
}

TEST_F(RoutineTest, StandsStillAtTimeScaleZero) {
  Host& h = freshScene().createObject("h", "H").addComponent<Host>();
  h.startRoutine(h.waitThen(0.5f, "x"));
  frames(10);
  Time::setTimeScale(0);
  frames(600);
  EXPECT_TRUE(h.log.empty());
  Time::setTimeScale(1);
  // 10 frames before the stop and 20 after it make 30, which is 0.5 s; the 600 frames between
  // count for nothing.
  frames(20);
  EXPECT_EQ(h.log, (std::vector<std::string>{"x@30"}));
}

TEST_F(RoutineTest, StartedTwiceRunsTwice) {
  Host& h = freshScene().createObject("h", "H").addComponent<Host>();
  h.startRoutine(h.waitThen(0.1f, "x"));
  h.startRoutine(h.waitThen(0.1f, "x"));
  // 0.1 s is 6 frames, so both waits are over by now. Each call of waitThen makes a separate
  // coroutine.
  frames(10);
  EXPECT_EQ(h.log.size(), 2u);
}

TEST_F(RoutineTest, OwnerDestroyedMidWaitEndsItsRoutines) {
  Scene& s = freshScene();
  GameObject& o = s.createObject("h", "H");
  Host& h = o.addComponent<Host>();
  int ticks = 0;
  h.startRoutine(h.waitThen(1.0f, "never"));
  h.startRoutine(h.counter(&ticks));
  EXPECT_EQ(RoutineScheduler::instance().activeCount(), 2u);
  frames(5);
  s.destroy(o);
  frames(1);
  // Taken after the frame that carries out the destroy, since the counter may still tick during
  // it.
  int afterDestroy = ticks;
  // Two seconds, well past the one-second wait, so a routine that had survived its owner would
  // have logged by now.
  frames(120);
  EXPECT_EQ(ticks, afterDestroy);
  EXPECT_TRUE(h.log.empty());
  EXPECT_EQ(RoutineScheduler::instance().activeCount(), 0u);
}

TEST_F(RoutineTest, OnlyAnExplicitStopEndsARoutineEarly) {
  Scene& s = freshScene();
  GameObject& o = s.createObject("h", "H");
  Host& h = o.addComponent<Host>();
  int ticks = 0;
  RoutineHandle counting = h.startRoutine(h.counter(&ticks));
  h.startRoutine(h.waitThen(0.5f, "kept"));
  o.setActive(false);  // switching the object off leaves its routines running
  frames(30);
  EXPECT_EQ(h.log, (std::vector<std::string>{"kept@30"}));
  // One count at the start plus one per frame gives about 31; the bound is loose because the exact
  // number isn't the point here.
  EXPECT_GT(ticks, 25);
  h.stopRoutine(counting);
  int stopped = ticks;
  frames(10);
  EXPECT_EQ(ticks, stopped);
  EXPECT_FALSE(RoutineScheduler::instance().isRunning(counting));
  h.stopRoutine(counting);  // stopping twice is harmless
}

TEST_F(RoutineTest, AwaitedRoutineRunsToItsEndFirst) {
  Host& h = freshScene().createObject("h", "H").addComponent<Host>();
  h.startRoutine(h.parent());
  // No frame has run yet: starting the parent carries straight on into the child, up to its wait.
  EXPECT_EQ(h.log, (std::vector<std::string>{"parent-start", "child-start"}));
  frames(30);
  // The half second ends on frame 30, and the parent finishes in that same frame, not one later.
  EXPECT_EQ(h.log, (std::vector<std::string>{"parent-start", "child-start", "child-end", "parent-end"}));
}

TEST_F(RoutineTest, UntilAndEndOfFrame) {
  Host& h = freshScene().createObject("h", "H").addComponent<Host>();
  bool flag = false;
  h.startRoutine(h.untilFlag(&flag));
  frames(5);
  EXPECT_TRUE(h.log.empty());
  flag = true;
  frames(1);
  EXPECT_EQ(h.log, (std::vector<std::string>{"flag"}));
  h.startRoutine(h.endOfFrameMark());
  // The routine has started but is parked at its await, so the log still holds just "flag".
  EXPECT_EQ(h.log.size(), 1u);
  frames(1);
  EXPECT_EQ(h.log.back(), "eof");
}

TEST_F(RoutineTest, ZeroWaitInsideTheRoutinePhaseWaitsAFrame) {
  Host& h = freshScene().createObject("h", "H").addComponent<Host>();
  struct Loop {
    static Routine run(int* n) {
      for (;;) {
        ++*n;
        // A zero wait is due the moment it is made. If it were resumed within the same pass, this
        // loop would never let the frame finish.
        co_await wait(0.0f);
      }
    }
  };
  int n = 0;
  h.startRoutine(Loop::run(&n));
  frames(10);
  EXPECT_EQ(n, 11);  // once at start, then once per frame: no endless loop within a frame
}
