// The autopilot on its own: it gives up with a message that says where and why, and it
// stops when a menu asks for more than it was told to play.
#include <gtest/gtest.h>

#include "HomeRig.h"
#include "engine/nav/NavMesh.h"
#include "game/core/DoorController.h"
#include "tools/autopilot/Autopilot.h"

using namespace zk;

namespace {

class AutopilotTest : public test::HomeTest {
 protected:
  int run(Autopilot& ap, int maxFrames) {
    int n = 0;
    for (InputFrame in; n < maxFrames && ap.fill(in); ++n, in = {}) {
      Input::setState(in);
      Engine::instance().frame(kDt);
    }
    return n;
  }
};

TEST_F(AutopilotTest, GivesUpNamingTheStepTheTargetAndTheReason) {
  load(HomeMenu::kMorning);
  obj("bathroom.paste")->setActive(false);  // nothing left to brush with
  AutopilotOptions o;
  o.giveUpSeconds = 20;  // past the 16 s wake-up
  Autopilot ap(o);
  int frames = run(ap, 5000);
  ASSERT_TRUE(ap.failed());
  EXPECT_LT(frames, 5000);
  const std::string& m = ap.failure();
  EXPECT_EQ(ap.error(), m);  // the run fails with it
  EXPECT_NE(m.find("Lvl_1 at step 1 DoBrush"), std::string::npos) << m;
  EXPECT_NE(m.find("object \"Paste\""), std::string::npos) << m;
  EXPECT_NE(m.find("no active object named \"Paste\" with an enabled collider"), std::string::npos) << m;
}

TEST_F(AutopilotTest, TakesItsMenuChoiceOnceAndStopsAtTheNextMenu) {
  load(HomeMenu::kNoLevel);
  AutopilotOptions o;
  o.choice = "EVENING";
  Autopilot ap(o);
  run(ap, 3);
  EXPECT_EQ(manager->levelNumber, HomeMenu::kEvening);
  menu->open();
  EXPECT_EQ(run(ap, 100), 0);
  EXPECT_TRUE(ap.stopped());
  EXPECT_FALSE(ap.failed());
  EXPECT_EQ(ap.error(), "");
  EXPECT_NE(ap.stopReason().find("another choice"), std::string::npos);
}

// The bathroom door shut before the morning: the way to the toothpaste is through it, so
// the autopilot stops in front of the door, opens it and walks on, never pushing into it.
TEST_F(AutopilotTest, OpensAShutDoorAcrossTheWayFromInFrontOfIt) {
  load(HomeMenu::kMorning);
  auto* doors = scene->findComponent<DoorController>();
  ASSERT_NE(doors, nullptr);
  doors->isBathroomOpen = false;
  obj("bathroom.door")->transform().setLocalEulerAngles(Vec3(0));
  NavMesh::walkableAreaChanged(*scene);
  GameObject* panel = obj("bathroom.door.panel");
  GameObject* body = obj("player");
  auto* capsule = body->getComponent<CapsuleCollider>();
  ASSERT_NE(capsule, nullptr);

  Autopilot ap;
  float nearest = 1e9f;  // across, from the body's axis to the shut door's face
  int n = 0;
  for (InputFrame in; n < 6000 && ap.fill(in) && morning->currentStep() <= Lvl_1::DoBrush; ++n, in = {}) {
    Input::setState(in);
    Engine::instance().frame(kDt);
    if (doors->isBathroomOpen) continue;
    OrientedBox box = panel->getComponent<Collider>()->worldBox();
    Vec3 local = glm::inverse(box.rotation) * (body->transform().position() - box.center);
    Vec3 outside = glm::max(glm::abs(local) - box.halfExtents, Vec3(0));
    nearest = std::min(nearest, glm::length(Vec2(outside.x, outside.z)));
  }
  EXPECT_FALSE(ap.stopped()) << ap.stopReason();
  EXPECT_GT(morning->currentStep(), Lvl_1::DoBrush) << "after " << n << " frames";
  EXPECT_TRUE(doors->isBathroomOpen);
  EXPECT_GT(nearest, capsule->radius + 0.2f);
}

}  // namespace
