/*
 * Checks tweens by starting them on objects of a fresh scene, stepping a set number of frames at
 * 60 a second and reading the result. Durations are in seconds, so each frame count is picked to
 * fall before or after a tween's end. The later tests let a routine wait on tweens and compare its
 * progress with a completion callback.
 */
#include <gtest/gtest.h>

#include "EngineTestUtil.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/time/Tween.h"

using namespace zk;

class TweenTest : public test::EngineTest {
 protected:
  GameObject& obj(Vec3 pos = Vec3(0)) {
    GameObject& o = scene_->createObject("", "o");
    o.transform().setLocalPosition(pos);
    return o;
  }
  void SetUp() override {
    EngineTest::SetUp();
    scene_ = &freshScene();
  }
  Scene* scene_ = nullptr;
};

TEST_F(TweenTest, MoveEndsExactlyOnTargetAndCallsBackOnce) {
  GameObject& o = obj();
  int calls = 0;
  // 0.4 s is 24 frames, so frame 10 is still on the way and frame 40 well past the end. The
  // position is compared without tolerance: the finished tween has to leave the target itself, not
  // a value close to it.
  tweens().move(o.transform(), {1.25f, -3.5f, 7.0f}, 0.4f).onComplete([&] { ++calls; });
  frames(10);
  EXPECT_EQ(calls, 0);
  EXPECT_NE(o.transform().position(), Vec3(1.25f, -3.5f, 7.0f));
  frames(30);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(o.transform().position(), Vec3(1.25f, -3.5f, 7.0f));
}

TEST_F(TweenTest, JumpArcsAndLandsExactlyAsOneUnit) {
  GameObject& o = obj({0, 1, 0});
  int calls = 0;
  float highest = 0;
  tweens().jump(o.transform(), {2, 1, 0}, 0.5f, 2, 1.0f).onComplete([&] { ++calls; });
  // Sampled every frame because the peak lies between start and end; both of those are at y = 1,
  // so only an arc can pass 1.4.
  for (int i = 0; i < 70; ++i) {
    frames(1);
    highest = std::max(highest, o.transform().position().y);
  }
  EXPECT_GT(highest, 1.4f);  // it went up
  EXPECT_EQ(calls, 1);       // two arcs, one completion
  EXPECT_EQ(o.transform().position(), Vec3(2, 1, 0));
}

TEST_F(TweenTest, RotationTakesTheShortWayRound) {
  GameObject& o = obj();
  o.transform().setLocalEulerAngles({0, 350, 0});
  // Linear easing makes half the time half the angle: 350 + 10 lands on 360, which may read as
  // just above 0 or just below 360.
  tweens().localRotate(o.transform(), {0, 10, 0}, 1.0f).ease(Ease::Linear);
  frames(30);
  float y = o.transform().localEulerAngles().y;
  // Halfway along the 20-degree short arc through 0, not 170 degrees the long way.
  EXPECT_TRUE(y < 1.0f || y > 359.0f) << y;
  frames(40);
  EXPECT_NEAR(o.transform().localEulerAngles().y, 10.0f, 1e-3f);
}

TEST_F(TweenTest, ScaleAndValueTweensUseGameTime) {
  GameObject& o = obj();
  float alpha = 1.0f;
  tweens().scale(o.transform(), {2, 2, 2}, 0.5f);
  tweens().value(&o, [&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 0.5f);
  frames(5);
  Time::setTimeScale(0);
  Vec3 frozen = o.transform().localScale();
  float frozenAlpha = alpha;
  // 100 frames are far more than the 0.5 s needed, so tweens on unscaled time would have run to
  // their end here.
  frames(100);
  EXPECT_EQ(o.transform().localScale(), frozen);
  EXPECT_EQ(alpha, frozenAlpha);
  Time::setTimeScale(1);
  frames(40);
  EXPECT_EQ(o.transform().localScale(), Vec3(2));
  EXPECT_EQ(alpha, 0.0f);
}

TEST_F(TweenTest, TweenOfADestroyedObjectIsDroppedSilently) {
  GameObject& o = obj();
  bool called = false;
  tweens().move(o.transform(), {5, 0, 0}, 0.5f).onComplete([&] { called = true; });
  frames(5);
  scene_->destroy(o);
  frames(60);
  EXPECT_FALSE(called);
  EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(TweenTest, CallbackMayChainANewTween) {
  GameObject& o = obj();
  tweens().move(o.transform(), {1, 0, 0}, 0.2f).onComplete([&] {
    tweens().move(o.transform(), {1, 1, 0}, 0.2f);
  });
  frames(40);
  EXPECT_EQ(o.transform().position(), Vec3(1, 1, 0));
}

TEST_F(TweenTest, DelayAndKill) {
  GameObject& o = obj();
  tweens().move(o.transform(), {3, 0, 0}, 0.2f).delay(0.5f);
  frames(20);
  EXPECT_EQ(o.transform().position(), Vec3(0));
  // After 20 frames, a third of a second, the 0.5 s delay still holds; completing must put the
  // object on the end value although it has not moved yet.
  EXPECT_EQ(tweens().kill(o, /*complete=*/true), 1);
  EXPECT_EQ(o.transform().position(), Vec3(3, 0, 0));
  EXPECT_FALSE(tweens().isTweening(o));
}

namespace {
// A routine that waits for its tweens as an operation reads: fly there, then go on.
class Flyer : public Component {
 public:
  std::vector<std::string> log;
  Routine fly(Transform* there, Transform* back) {
    tweens().move(transform(), there->position(), 0.5f);
    // Only the turn is awaited. The move started just before it also lasts 0.5 s, so the two end
    // together; a longer move would still be running when the routine goes on.
    co_await TweenWait(tweens().rotate(transform(), there->eulerAngles(), 0.5f));
    log.push_back("arrived@" + std::to_string(Time::frameCount()));
    co_await wait(1);
    co_await TweenWait(tweens().move(transform(), back->position(), 0.25f));
    log.push_back("back@" + std::to_string(Time::frameCount()));
  }
};
}  // namespace

TEST_F(TweenTest, ARoutineGoesOnWhenTheTweenItAwaitsCompletes) {
  GameObject& o = obj();
  GameObject& there = obj({2, 0, 0});
  there.transform().setLocalEulerAngles({0, 90, 0});
  GameObject& back = obj({0, 0, 1});
  auto& f = o.addComponent<Flyer>();
  // The same moves with a completion callback, to compare the frame it runs in.
  GameObject& twin = obj();
  uint64_t callbackFrame = 0;
  tweens().rotate(twin.transform(), {0, 90, 0}, 0.5f).onComplete([&] { callbackFrame = Time::frameCount(); });
  // No frame runs between starting the twin's tween and this one, so both have the same 0.5 s
  // ahead and must end in the same frame.
  f.startRoutine(f.fly(&there.transform(), &back.transform()));
  frames(120);
  ASSERT_EQ(f.log.size(), 2u);
  EXPECT_EQ(f.log[0], "arrived@" + std::to_string(callbackFrame));
  EXPECT_EQ(o.transform().position(), Vec3(0, 0, 1));
  // 1 s later plus a quarter second back: 75 frames after the arrival, to a frame.
  EXPECT_NEAR(std::stoi(f.log[1].substr(5)) - static_cast<int>(callbackFrame), 75, 1);
}

TEST_F(TweenTest, AWaitOnNoTweenGoesOnAndADestroyedOwnerEndsTheRoutine) {
  GameObject& o = obj();
  auto& f = o.addComponent<Flyer>();
  bool after = false;
  // The captures live in the lambda object, not in the coroutine, so `none` has to outlive the
  // routine.
  auto none = [&]() -> Routine {
    co_await TweenWait{};
    after = true;
  };
  f.startRoutine(none());
  // No frame is run before this check: a wait without a tween must not hold the routine back at
  // all.
  EXPECT_TRUE(after);
  GameObject& there = obj({1, 0, 0});
  f.startRoutine(f.fly(&there.transform(), &there.transform()));
  frames(5);
  scene_->destroy(o);
  frames(60);  // the tween is dropped with its object, the routine with its owner: nothing runs
  EXPECT_TRUE(f.log.empty());
}
