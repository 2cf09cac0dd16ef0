// The start menu: which level it starts, the way back to the restaurant once it has been
// opened, and the menu's return after the evening.
#include <gtest/gtest.h>

#include "HomeRig.h"
#include "game/core/SaveKeys.h"

using namespace zk;

namespace {

using HomeMenuTest = test::HomeTest;

TEST_F(HomeMenuTest, TheMenuHoldsBothLevelsUntilAChoice) {
  load(HomeMenu::kNoLevel);
  EXPECT_TRUE(active("ui.menu"));
  EXPECT_FALSE(active("ui.menu.continue")) << "no restaurant progress yet";
  EXPECT_EQ(manager->levelNumber, HomeMenu::kNoLevel);
  EXPECT_FALSE(active("player"));
  // The wake-up would set isgetUpFromBed by itself once frames run, so two seconds without a
  // choice show that the menu holds it back, not just that the first frame came too early.
  seconds(2);
  EXPECT_EQ(morning->levelOne, Lvl_1::GetUpFromBed);
  EXPECT_FALSE(morning->isgetUpFromBed) << "the morning waits for the menu";
  EXPECT_EQ(menu->currentWait(), WaitCondition::choice({"ui.menu.morning", "ui.menu.evening"}));

  press("ui.menu.evening");
  EXPECT_FALSE(active("ui.menu"));
  EXPECT_EQ(manager->levelNumber, HomeMenu::kEvening);
  EXPECT_TRUE(active("player"));
  Vec3 at = obj("player")->transform().position();
  EXPECT_LT(glm::distance(at, obj("living.eveningStart")->transform().position()), 1e-3f) << "home from work";
  EXPECT_EQ(instruction(), "Go to Ganny's room and talk to her");
  EXPECT_FALSE(morning->isgetUpFromBed);
}

TEST_F(HomeMenuTest, ContinueAtTheRestaurantShowsOnceItHasBeenOpened) {
  // This has to be written before load(), which already runs the home's first frame. The saved
  // level adds a third name to the menu's wait, where the test above expects exactly two.
  SaveStore::Save(savekey::kLevelNumber, 2);
  load(HomeMenu::kNoLevel);
  ASSERT_TRUE(active("ui.menu.continue"));
  EXPECT_EQ(menu->currentWait().names().size(), 3u);
  press("ui.menu.continue");
  // The fixture's pointers still refer to the house that was left, so from here only SceneManager
  // is asked.
  ASSERT_FALSE(atHome());
  EXPECT_EQ(SceneManager::instance().activeScene()->buildIndex(), LevelManager::kRestaurantScene);
}

TEST_F(HomeMenuTest, AfterTheEveningTheMenuReturnsAndAChoiceStartsAFreshHouse) {
  load(HomeMenu::kEvening);
  driveDetectionByHand();
  // Skips the evening itself. Detection is off, so the tag set by arrive() stands until the step
  // reads it.
  evening->levelFive = Level_Five::GoForSleep;
  arrive("Bedroom");
  frame();
  ASSERT_TRUE(evening->isFinished());
  // The two waits bracket the delay: half a second before it the menu is still closed, half a
  // second after it the menu is open.
  seconds(HomeMenu::kReturnAfterEvening - 0.5f);
  EXPECT_FALSE(menu->isOpen());
  seconds(1);
  ASSERT_TRUE(menu->isOpen());
  EXPECT_TRUE(active("ui.menu"));
  EXPECT_EQ(manager->levelNumber, HomeMenu::kNoLevel);

  Scene* old = scene;
  press("ui.menu.morning");
  // Every fixture pointer belongs to the replaced scene until bind() looks them up again.
  bind();
  ASSERT_NE(scene, old) << "the house is loaded again";
  frame();
  EXPECT_FALSE(menu->isOpen());
  EXPECT_EQ(manager->levelNumber, HomeMenu::kMorning);
  EXPECT_TRUE(morning->isgetUpFromBed);
  EXPECT_EQ(evening->levelFive, Level_Five::TalktoGanny);
}

}  // namespace
