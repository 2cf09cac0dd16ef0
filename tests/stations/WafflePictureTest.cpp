// A picture of the waffle and pancake counter at work, seen from where Zoya stands: the
// pancake maker closed and cooking, the waffle on its plate with the honey pouring, the fruit
// plates waiting. ZK_SCREENSHOT_DIR keeps it (docs/stations/waffle.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "game/core/RigidbodyFirstPersonController.h"
#include "game/stations/WafflePancake.h"
#include "tests/support/DrillLevel.h"

using namespace zk;

namespace {

class WafflePictureTest : public ::testing::Test, protected test::RestaurantDrill {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override { teardown(); }
  void standAt(Vec3 placeLocal, float pitch) {
    GameObject* player = scene->find("Player");
    Transform& place = obj("kitchen.place.waffle_pancake")->transform();
    player->getComponent<Rigidbody>()->isKinematic = true;
    player->transform().setPosition(place.transformPoint(placeLocal));
    auto* c = player->getComponent<RigidbodyFirstPersonController>();
    c->mouseLook.m_CharacterTargetRot = eulerToQuat({0, place.eulerAngles().y + 180, 0});
    c->mouseLook.m_CameraPitch = pitch;
    frame();
  }
};

TEST_F(WafflePictureTest, TheCounterCooksAPancakeWhileHoneyGoesOnAWaffle) {
  open();
  auto* w = scene->find("TaskManager")->getComponent<WafflePancake>();
  ASSERT_NE(w, nullptr);
  w->PancakemakingTask();
  w->WafflemakingTaskStart();
  // Both batters spread: the pancake cooks under its lid, the waffle is done and plated.
  w->PutMixOnMachine();
  w->PutWaffleMixOnMachine();
  seconds(4.2f);
  w->turnOnPancakeMachine();
  w->turnOnWaffleMachine();
  seconds(10.7f);
  w->PutWaffleOnPlate();
  seconds(0.5f);
  w->ForHoney("Berry");
  seconds(2.5f);  // the honey pouring
  standAt({0.2f, 1, 0.85f}, 30);
  Screen::setSize({1280, 720});
  frame();
  std::vector<uint8_t> px;
  std::string error;
  if (!renderToRgba(1280, 720, px, &error)) GTEST_SKIP() << "no GL here: " << error;
  if (const char* dir = std::getenv("ZK_SCREENSHOT_DIR")) writePng(std::string(dir) + "/waffle.png", 1280, 720, px);
  int honey = 0;
  for (size_t i = 0; i + 3 < px.size(); i += 4) honey += px[i] > 200 && px[i + 1] > 130 && px[i + 1] < 200 && px[i + 2] < 90;
  EXPECT_GT(honey, 300);  // the jar and its stream are in the picture
}

}  // namespace
