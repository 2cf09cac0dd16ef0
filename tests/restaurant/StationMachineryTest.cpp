// The station and level machinery on its own: a station written with the station terms in a
// few lines per operation, driven by a step table the test builds, played by the autopilot in
// the real restaurant, and a checkpoint that a restart resumes.
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/ObjectBlinking.h"
#include "game/core/ObjectColorReset.h"
#include "game/core/ObjectPos.h"
#include "game/core/Up_Down.h"
#include "game/stations/Station.h"
#include "tests/support/DrillLevel.h"

using namespace zk;

namespace {

// The flour of a dough chain, as a station writes it.
class FlourStation : public Station {
 public:
  GameObject* flour = nullptr;
  GameObject* flourvfx = nullptr;
  Transform* flourPointOnMachine = nullptr;
  Transform* flourPointOnCounter = nullptr;
  bool flourBack = false;
  uint64_t pouredAt = 0;

  void forflourColider() {
    await(flour);
    say("Pour flour into the machine  ");
  }
  void Putting_Flour() {
    charge("FLOUR", 40);
    markTaken(flour);
    clearAction();
    run(flourStayTiming());  // counted from the press, flight included
    run(flourToMachine());
  }

 private:
  Routine flourToMachine() {
    jumpTo(flour, flourPointOnMachine, 0.5f, 1, 0.7f);
    co_await rotateTo(flour, flourPointOnMachine, 0.7f);
    show(flourvfx, true);
    pouredAt = Time::frameCount();
  }
  Routine flourStayTiming() {
    co_await wait(5);
    show(flourvfx, false);
    jumpTo(flour, flourPointOnCounter, 0.7f, 1, 0.7f);
    co_await rotateTo(flour, flourPointOnCounter, 0.7f);
    say("Pick an egg from the bowl");
    flourBack = true;
  }
};

class StationMachineryTest : public ::testing::Test, protected test::RestaurantDrill {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override { teardown(); }

  GameObject& place(const std::string& id, const std::string& name, Vec3 at, Vec3 euler = Vec3(0)) {
    GameObject& o = scene->createObject(id, name, nullptr);
    o.transform().setPosition(at);
    o.transform().setEulerAngles(euler);
    return o;
  }
  // The flour bag on the serving counter by the window, with its anchors.
  FlourStation& station() {
    GameObject& flour = place("drill.flour", "Flour", {-0.9f, 1.05f, 10.45f});
    flour.tag = "Taskobject";
    flour.transform().setLocalScale({0.22f, 0.3f, 0.16f});
    flour.addComponent<MeshRenderer>().color = {0.95f, 0.93f, 0.85f, 1};
    flour.addComponent<BoxCollider>().setEnabled(false);
    flour.addComponent<ObjectBlinking>().setEnabled(false);
    flour.addComponent<ObjectColorReset>().setEnabled(false);
    flour.addComponent<Up_Down>().setEnabled(false);
    flour.addComponent<ObjectPos>();
    auto& s = m->gameObject().addComponent<FlourStation>();
    s.flour = &flour;
    s.flourvfx = &place("drill.flourvfx", "FlourVfx", {-1.2f, 1.2f, 10.45f});
    s.flourvfx->setActive(false);
    s.flourPointOnMachine = &place("drill.onMachine", "flourPointOnMachine", {-1.2f, 1.45f, 10.45f}, {0, 0, 120}).transform();
    s.flourPointOnCounter = &place("drill.onCounter", "flourPointOnCounter", {-0.9f, 1.05f, 10.45f}).transform();
    return s;
  }
  std::vector<test::DrillLevel::Row> rows(FlourStation& s) {
    using L = test::DrillLevel;
    using W = WaitCondition;
    return {
        checkpoint<L>(10, "StartFlour", [&s](L&, int) { s.forflourColider(); }, 11),
        {11, "putflour", W::object("Flour"), [&s](L&, int) { s.Putting_Flour(); }, 12},
        flagStep<L>(12, "flourBack", "flourBack", [&s](const L&) { return s.flourBack; }, {}, 13),
        checkpoint<L>(13, "SaveFlour", [this](L&, int) { m->diretionText->text = "The flour is in"; }, 14),
    };
  }
};

TEST_F(StationMachineryTest, AStationDrillPlayedByTheAutopilotWithACheckpointResumedAfterARestart) {
  open();
  FlourStation& s = station();
  test::DrillLevel& level = drill(rows(s), 10, 14);
  frame();  // the level starts: the first step is saved at once
  EXPECT_EQ(level.saved(), 10);
  const int money = m->totalMoney;
  ASSERT_TRUE(play(level, 60 * 120));

  EXPECT_EQ(texts, (std::vector<std::string>{"Pour flour into the machine  ", "Pick an egg from the bowl",
                                             "The flour is in"}));
  EXPECT_EQ(m->totalMoney, money - 40);
  // The bag lands on the machine 0.7 s after the press and is back 5 s + 0.7 s after it.
  const long pressed = static_cast<long>(stepFrames.at(12));
  EXPECT_NEAR(static_cast<long>(s.pouredAt) - pressed, 42, 1);
  EXPECT_NEAR(static_cast<long>(stepFrames.at(13)) - pressed, 342, 1);
  EXPECT_EQ(s.flour->transform().position(), s.flourPointOnCounter->position());
  EXPECT_FALSE(s.flour->getComponent<Collider>()->enabled());
  EXPECT_EQ(level.saved(), 13);

  // A restart: the same save store, a fresh scene. The level resumes at its checkpoint and
  // runs it first; the task before it is not replayed.
  texts.clear();
  stepFrames.clear();
  open();
  FlourStation& again = station();
  test::DrillLevel& resumed = drill(rows(again), 10, 14);
  frame();
  EXPECT_EQ(resumed.drillStep, 13);
  ASSERT_TRUE(play(resumed, 120));
  EXPECT_EQ(texts, std::vector<std::string>{"The flour is in"});
  EXPECT_FALSE(again.flourBack);
}

}  // namespace
