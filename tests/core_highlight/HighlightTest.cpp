// The highlight of awaited task objects: blinking on the game clock, the taken colour,
// bobbing between the ends captured once, start poses, and the switch of the whole set.
#include <gtest/gtest.h>

#include "CoreTestUtil.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Clock.h"
#include "game/core/Highlight.h"
#include "game/core/ObjectBlinking.h"
#include "game/core/ObjectColorReset.h"
#include "game/core/ObjectPos.h"
#include "game/core/Up_Down.h"

using namespace zk;

namespace {

// kOwn matches neither end of the blink, so an object that got its own colour back cannot be
// mistaken for one still blinking.
constexpr Color kGreen{0, 1, 0, 1}, kWhite{1, 1, 1, 1}, kOwn{0.8f, 0.2f, 0.1f, 1};

void expectColor(Color got, Color want, const char* what = "") {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], 1e-4) << what << " component " << i;
}

class HighlightTest : public test::CoreTest {
 protected:
  // A task object as scenes build them: every highlight part present, all switched off.
  GameObject& taskObject(Vec3 pos = {0, 0, 0}) {
    // Objects made here share a name, and a test may make several of them.
    GameObject& o = scene->createObject("", "Cup");
    o.transform().setPosition(pos);
    o.addComponent<MeshRenderer>().color = kOwn;
    o.addComponent<BoxCollider>().setEnabled(false);
    o.addComponent<ObjectBlinking>().setEnabled(false);
    // The reset colour equals the mesh's starting colour, so a reset that works brings back
    // exactly kOwn.
    o.addComponent<ObjectColorReset>().maincolor = kOwn;
    o.getComponent<ObjectColorReset>()->setEnabled(false);
    o.addComponent<Up_Down>().setEnabled(false);
    return o;
  }
  // Needs a MeshRenderer on the object itself; the pointer is not checked.
  Color colorOf(GameObject& o) { return o.getComponent<MeshRenderer>()->color; }
};

}  // namespace

TEST_F(HighlightTest, BlinksGreenOnEvenAndWhiteOnOddSecondsOfGameTime) {
  GameObject& cup = taskObject();
  GameObject& later = taskObject();
  Highlight::set(&cup, Highlight::Awaited);
  // A frame of no length runs the components without moving the clock, so the colour at exactly t
  // = 0 can be seen.
  Engine::instance().frame(0);  // t = 0
  expectColor(colorOf(cup), kGreen, "t=0");
  for (int quarter = 1; quarter <= 20; ++quarter) {
    if (quarter == 3) Highlight::set(&later, Highlight::Hint);  // switched on mid-swing: same phase
    Engine::instance().frame(0.25f);
    if (quarter >= 3) expectColor(colorOf(later), colorOf(cup), "in step");
    float p = static_cast<float>(ObjectBlinking::pingPong(quarter / 4.0));
    // Mixes from green at p = 0 to white at p = 1. The two differ only in red and blue, so p =
    // 0.25 is (0.25, 1, 0.25, 1).
    expectColor(colorOf(cup), kGreen + (kWhite - kGreen) * p, ("t=" + std::to_string(quarter / 4.0)).c_str());
    // Above, p comes from ObjectBlinking itself, so a wrong pingPong could agree with a wrong
    // blink. The whole seconds are therefore checked against fixed colours: quarter 4 is t = 1 and
    // white, quarter 8 is t = 2 and green.
    if (quarter % 4 == 0) expectColor(colorOf(cup), quarter % 8 == 0 ? kGreen : kWhite);
  }
}

TEST_F(HighlightTest, BlinkFollowsSpeedAndStandsStillWhilePaused) {
  GameObject& cup = taskObject();
  cup.getComponent<ObjectBlinking>()->speed = 2;
  Highlight::set(&cup, Highlight::AwaitedInPlace);
  frames(2, 0.25f);  // t = 0.5: a full swing at twice the speed
  expectColor(colorOf(cup), kWhite);
  Time::setTimeScale(0);
  // If the clock ran on, these 0.3 s at speed 2 would carry the blink 0.6 of a swing away from
  // white.
  frames(3, 0.1f);
  expectColor(colorOf(cup), kWhite);
}

TEST_F(HighlightTest, TakenObjectShowsItsOwnColourNextFrameAndStaysPut) {
  GameObject& cup = taskObject({1, 0.5f, 2});
  Highlight::set(&cup, Highlight::Awaited);
  // 0.74 s, which leaves the object part of the way through both a blink and a bob.
  frames(37);
  Vec3 where = cup.transform().position();
  ASSERT_GT(where.y, 0.5f);  // it was bobbing
  Highlight::set(&cup, Highlight::Taken);
  frames(1);
  expectColor(colorOf(cup), kOwn);
  frames(100);
  expectColor(colorOf(cup), kOwn);
  // Exact equality: the object freezes where it was taken and does not glide back to its start.
  EXPECT_EQ(cup.transform().position(), where);
  EXPECT_FALSE(cup.getComponent<Collider>()->enabled());
}

TEST_F(HighlightTest, BobsWithAnExponentialApproachAndTurnsBackShortOfEachEnd) {
  GameObject& cup = taskObject();
  Up_Down& bob = *cup.getComponent<Up_Down>();
  bob.time = 0;  // the scene's rate only drives the very first step
  bob.setEnabled(true);
  // k is the share of the remaining distance covered in one frame.
  const float dt = 0.02f, k = dt * Up_Down::kRate;
  frames(1, dt);
  // The first frame fills in the component's own values, replacing the 0 set above, and puts the
  // upper end 0.2 above the start.
  EXPECT_FLOAT_EQ(bob.time, 5.13f);
  EXPECT_FLOAT_EQ(bob.offsetDistance, 0.2f);
  EXPECT_EQ(bob.endPoint, Vec3(0, 0.2f, 0));
  EXPECT_NEAR(cup.transform().position().y, 0.2f * k, 1e-6);
  float before = cup.transform().position().y;
  frames(1, dt);
  // Each frame leaves (1 - k) of the gap to the top, so the steps shrink as the object nears it.
  EXPECT_NEAR(0.2f - cup.transform().position().y, (0.2f - before) * (1 - k), 1e-6);

  // Both start outside the range of the bob, on the wrong side, so the first heights measured
  // replace them.
  float lo = 1, hi = -1;
  int turns = 0;
  bool wasUp = bob.goToUp;
  for (int i = 0; i < 500; ++i) {
    frames(1, dt);
    float y = cup.transform().position().y;
    // The first rise starts at height 0, lower than the bob ever returns to, and would spoil the
    // minimum.
    if (i > 20) lo = std::min(lo, y);  // after the first rise
    hi = std::max(hi, y);
    // Adds 1 whenever the direction differs from that of the frame before.
    turns += bob.goToUp != wasUp;
    wasUp = bob.goToUp;
  }
  EXPECT_GT(turns, 6);
  EXPECT_GE(hi, 0.15f);
  EXPECT_LT(hi, 0.2f - 0.04f);  // never closer than 0.05 (minus the last step) to the top
  EXPECT_LE(lo, 0.05f);
  // The same rule at the bottom: it turns once within 0.05 of the start, and the last step may
  // take it slightly closer, but not down to 0.
  EXPECT_GT(lo, 0.04f);
}

TEST_F(HighlightTest, ReenabledBobbingGlidesBackToTheFirstCapturedEnds) {
  GameObject& egg = taskObject({1, 0, 2});
  Highlight::set(&egg, Highlight::Awaited);
  // The first of these frames captures the ends, at the place where the egg stands now.
  frames(30);
  Highlight::set(&egg, Highlight::Off);
  egg.transform().setPosition({4, 1, -2});  // carried off and put down elsewhere
  frames(10);
  // Switched off, the bobbing must not pull the egg back, not even slightly.
  EXPECT_EQ(egg.transform().position(), Vec3(4, 1, -2));
  Highlight::set(&egg, Highlight::Awaited);
  frames(200);
  Up_Down& bob = *egg.getComponent<Up_Down>();
  // The start is still the first place, not (4, 1, -2) where it was switched on again.
  EXPECT_EQ(bob.stratPoint, Vec3(1, 0, 2));
  Vec3 p = egg.transform().position();
  EXPECT_NEAR(p.x, 1, 1e-3);
  EXPECT_NEAR(p.z, 2, 1e-3);
  // x and z have settled after 4 s, but y goes on bobbing, so it is only held to the span between
  // the ends with a small margin.
  EXPECT_GT(p.y, -0.01f);
  EXPECT_LT(p.y, 0.21f);
}

TEST_F(HighlightTest, StartPoseIsRecordedInWorldSpaceWithAnglesIn0To360) {
  GameObject& shelf = scene->createObject("shelf", "Shelf");
  shelf.transform().setPosition({2, 1, 0});
  GameObject& jar = scene->createObject("jar", "Jar", &shelf.transform());
  jar.transform().setLocalPosition({0, 0.5f, 1});
  jar.transform().setLocalEulerAngles({-30, 45, -90});
  ObjectPos& pos = jar.addComponent<ObjectPos>();
  frames(1);
  // The shelf is not turned, so the world position is the plain sum (2, 1, 0) + (0, 0.5, 1).
  EXPECT_NEAR(glm::distance(pos.Temppos, Vec3(2, 1.5f, 1)), 0, 1e-5);
  // Negative angles come back with 360 added: -30 as 330 and, below, -90 as 270.
  EXPECT_NEAR(pos.tempRot.x, 330, 1e-3);
  EXPECT_NEAR(pos.tempRot.y, 45, 1e-3);
  EXPECT_NEAR(pos.tempRot.z, 270, 1e-3);
}

TEST_F(HighlightTest, TheSwitchSetsEveryPartAsItsRowSays) {
  struct Row {
    Highlight::State state;
    bool collider, blinking, colorReset, bobbing;
  };
  const Row rows[] = {
      {Highlight::Awaited, true, true, false, true},      {Highlight::AwaitedInPlace, true, true, false, false},
      {Highlight::Hint, false, true, false, false},       {Highlight::Findable, true, false, false, false},
      {Highlight::Taken, false, false, true, false},      {Highlight::Off, false, false, false, false},
  };
  // One object goes through all the rows, so each state must also switch off what the one before
  // it left on, such as the bobbing after Awaited.
  GameObject& cup = taskObject();
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.state));
    Highlight::set(&cup, r.state);
    EXPECT_EQ(cup.getComponent<Collider>()->enabled(), r.collider);
    EXPECT_EQ(cup.getComponent<ObjectBlinking>()->enabled(), r.blinking);
    EXPECT_EQ(cup.getComponent<ObjectColorReset>()->enabled(), r.colorReset);
    EXPECT_EQ(cup.getComponent<Up_Down>()->enabled(), r.bobbing);
  }
}

TEST_F(HighlightTest, MissingPartsAreSkipped) {
  GameObject& machine = scene->createObject("", "Blender");  // no collider, no bobbing
  machine.addComponent<MeshRenderer>();
  machine.addComponent<ObjectBlinking>().setEnabled(false);
  // Asks for parts the machine lacks; the blinking it does have must still be switched on.
  Highlight::objectInteraction(&machine, true, true, false, true);
  EXPECT_TRUE(machine.getComponent<ObjectBlinking>()->enabled());
  frames(1);
  // No object at all is accepted too and does nothing.
  Highlight::objectInteraction(nullptr, true, true, false, true);

  // A group object blinks the mesh below it.
  GameObject& tray = scene->createObject("", "Tray");
  GameObject& mesh = scene->createObject("", "mesh", &tray.transform());
  mesh.addComponent<MeshRenderer>().color = kOwn;
  tray.addComponent<ObjectBlinking>();
  Engine::instance().frame(0.25f);
  // Comparing with kOwn is enough at any point of the blink: green stays at 1 throughout, while
  // kOwn has 0.2.
  EXPECT_NE(mesh.getComponent<MeshRenderer>()->color, kOwn);
}
