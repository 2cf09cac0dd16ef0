// The milkshake, soup and omelette orders of restaurant level 1 as the level itself plays
// them, with the real tray component at the window: from the checkpoint before each order,
// the autopilot takes the order, cooks it, carries the tray to the window and hands it over;
// the delivery pays for it and resets the station, which stands idle again for the next one.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/time/Clock.h"
#include "game/core/SaveKeys.h"
#include "game/restaurant/Level_Four.h"
#include "game/stations/Egg.h"
#include "game/stations/Milkshake.h"
#include "game/stations/Soup.h"
#include "tests/support/RestaurantScene.h"
#include "tools/autopilot/Autopilot.h"

using namespace zk;
using namespace zk::level_four;

namespace {

class KitchenLevelOneTest : public test::RestaurantSceneFixture {
 protected:
  Level_Four* level = nullptr;
  GameObject* tasks = nullptr;

  // A save as level 0 leaves it, with level 1 at `checkpoint`; the restaurant opened past its
  // loading panel.
  void openAt(int checkpoint) {
    test::saveAsLevelZeroLeavesIt(checkpoint);
    load();
    level = scene->find("ResturentGameManager")->getComponent<Level_Four>();
    ASSERT_NE(level, nullptr);
    tasks = scene->find("TaskManager");
    press("ui.menu.play");
    for (int i = 0; i < 600 && !m->IsLoadingPanelOff; ++i) frame();
    ASSERT_TRUE(m->IsLoadingPanelOff);
  }
  // The autopilot plays until `until` holds; false if it stops first.
  bool playUntil(const std::function<bool()>& until, int maxSeconds) {
    Autopilot ap;
    for (int i = 0; i < maxSeconds * 60; ++i) {
      if (until()) return true;
      InputFrame in;
      if (!ap.fill(in)) break;
      frame(in);
    }
    EXPECT_FALSE(ap.failed()) << ap.failure() << " at " << level->stepName();
    return until();
  }
  int saved() const { return SaveStore::Load<int>(savekey::kLevelFourWorks, -1); }
};

TEST_F(KitchenLevelOneTest, TheCheeseOmeletteIsServedAndItsPanReset) {
  openAt(SaveOrder_13);
  Egg* egg = tasks->getComponent<Egg>();
  ASSERT_TRUE(playUntil([&] { return saved() == SaveOrder_11; }, 400));
  // The delivery hands the tray out and resets the station 0.5 + 2.5 + 2.5 s later.
  seconds(5.4f);
  EXPECT_FALSE(egg->EggTray->activeInHierarchy());
  EXPECT_TRUE(egg->EggTaskElemet->activeSelf());
  seconds(0.2f);
  EXPECT_FALSE(egg->EggTaskElemet->activeSelf());
  EXPECT_EQ(egg->EggTray->transform().parent(), &egg->EggTaskElemet->transform());
  for (GameObject* o : {egg->Onion, egg->Cheese, egg->Tomato, egg->Capsicum, egg->eggOne, egg->eggtwo})
    EXPECT_TRUE(o->activeSelf()) << o->name;
}

TEST_F(KitchenLevelOneTest, TheShrimpSoupIsServedAndItsPanReset) {
  openAt(SaveOrder_7);
  Soup* soup = tasks->getComponent<Soup>();
  ASSERT_TRUE(playUntil([&] { return saved() == SaveOrder_8; }, 400));
  seconds(3.6f);  // the reset comes 0.5 + 1.5 + 1.5 s after the arrival at the window
  EXPECT_TRUE(soup->fakeSoupElement->activeSelf());
  EXPECT_FALSE(soup->SoupTaskElement->activeSelf());
  EXPECT_EQ(soup->SoupTray->transform().parent(), &soup->SoupTaskElement->transform());
  EXPECT_TRUE(scene->findById("player")->activeSelf());
}

TEST_F(KitchenLevelOneTest, TheVanillaMilkshakeIsServedAndTheIdleMachineBack) {
  openAt(SaveOrder_8);
  Milkshake* shake = tasks->getComponent<Milkshake>();
  ASSERT_TRUE(playUntil([&] { return level->currentStep() == DialougePanel2; }, 400));
  seconds(3.6f);
  EXPECT_TRUE(shake->OrginalMilkshakeMaker->activeSelf());
  EXPECT_FALSE(shake->MilkshakeMakingtask->activeSelf());
  EXPECT_EQ(shake->milkshakeTray->transform().parent(), &shake->MilkshakeMakingtask->transform());
}

}  // namespace
