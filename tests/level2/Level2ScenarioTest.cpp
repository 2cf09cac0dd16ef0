// Restaurant level 2 in the real restaurant: played by the autopilot through input only from
// a save at levelNumber 2 to its end at levelNumber 3; restarted at each of its checkpoints;
// the burger order's two passes; the step table read from outside.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/ReviewService.h"
#include "engine/render/Renderer.h"
#include "engine/time/Clock.h"
#include "game/core/PlayerPointDetection.h"
#include "game/core/SaveKeys.h"
#include "game/restaurant/Grid.h"
#include "game/restaurant/Level5.h"
#include "game/restaurant/TrayForDiffFood.h"
#include "game/stations/cleaning_organising.h"
#include "tests/support/RestaurantScene.h"
#include "tools/autopilot/Autopilot.h"

using namespace zk;
using namespace zk::level_five;

namespace {

class Level2Test : public test::RestaurantSceneFixture {
 protected:
  Level5* level = nullptr;
  std::map<int, uint64_t> stepFrame;      // the frame each step value was first seen
  std::vector<std::string> instructions;  // each new instruction line

  // A save as level 1 leaves it (levelNumber 2, the kitchen stocked, the fruit sorted), with
  // level 2 at `checkpoint` (none: a first visit at levelNumber 2).
  void saveAtLevelTwo(int checkpoint = -1) {
    SaveStore::Save(savekey::kLevelNumber, 2);
    SaveStore::Save(savekey::kLevelThreeWorks, 87);
    SaveStore::Save(savekey::kLevelFourWorks, 239);
    for (auto key : {savekey::kFinalBurgerBun, savekey::kFinalSandBreadOnPlate, savekey::kFrenchFryMachine,
                     savekey::kFrenchFryOnTray, savekey::kFinalGrilledPatty, savekey::kFinalApples,
                     savekey::kFinalOrange, savekey::kFinalStrawberry})
      SaveStore::Save(key, true);
    if (checkpoint >= 0) {
      SaveStore::Save(savekey::kLevelFiveWorks, checkpoint);
      SaveStore::Save(savekey::kMainDishwasher, true);
    }
  }
  // Loads the restaurant and plays from the menu past the loading panel.
  void open() {
    ReviewService::instance().reset(ReviewConfig{});
    load();
    level = scene->find("ResturentGameManager")->getComponent<Level5>();
    ASSERT_NE(level, nullptr);
    press("ui.menu.play");
    for (int i = 0; i < 600 && !m->IsLoadingPanelOff; ++i) step();
    ASSERT_TRUE(m->IsLoadingPanelOff);
  }
  int saved() const { return SaveStore::Load<int>(savekey::kLevelFiveWorks, -1); }
  // Renders the view at 1280x720 into ZK_SCREENSHOT_DIR/<file> (when set).
  void picture(const std::string& file) {
    const char* dir = std::getenv("ZK_SCREENSHOT_DIR");
    if (!dir) return;
    Screen::setSize(Vec2(1280, 720));
    frame();
    std::vector<uint8_t> px;
    if (renderToRgba(1280, 720, px)) writePng(std::string(dir) + "/" + file, 1280, 720, px);
  }
  const std::string& instruction() const { return m->diretionText->text; }
  void step(InputFrame in = {}) {
    frame(in);
    stepFrame.emplace(level->currentStep(), Time::frameCount());
    const std::string& t = instruction();
    if (t != " " && !t.empty() && (instructions.empty() || instructions.back() != t)) instructions.push_back(t);
  }
  void run(float s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) step();
  }
  // The autopilot plays until `until` holds (true) or it stops or fails (false).
  bool playUntil(const std::function<bool()>& until, int maxFrames, Autopilot& ap) {
    for (int i = 0; i < maxFrames; ++i) {
      if (until()) return true;
      InputFrame in;
      if (!ap.fill(in)) return until();
      step(in);
    }
    return until();
  }
  std::vector<std::string> slotNames() const {
    std::vector<std::string> out;
    for (Grid* g : m->GridsList)
      if (g->gameObject().activeInHierarchy()) out.push_back(g->objectNameText->text + " " + std::to_string(g->price));
    return out;
  }
};

TEST_F(Level2Test, TheAutopilotPlaysTheDayFromItsStartToLevelThree) {
  saveAtLevelTwo();
  constexpr int kStart = 30000;
  SaveStore::Save(savekey::kTotalMoney, kStart);
  open();
  EXPECT_TRUE(level->isDriven());
  Autopilot ap;
  std::vector<int> checkpoints;
  auto watch = [&] {
    if (checkpoints.empty() || checkpoints.back() != saved()) checkpoints.push_back(saved());
    return m->levelNumber == 3;
  };
  ASSERT_TRUE(playUntil(watch, 60 * 60 * 40, ap)) << ap.failure() << "\nat " << level->stepName();

  // Every saved value in play order; the pancake and the waffle save none of their own.
  EXPECT_EQ(checkpoints, (std::vector<int>{startLevelFive, SaveOrderOne, SaveOrder_2, SaveOrder_3, SaveOrder_10,
                                           SaveOrder_13, SaveOrder_4, SaveOrder_5, SaveOrder_6, SaveOrder_7,
                                           SaveOrder_8, SaveOrder_9, SaveOrder_11}));
  EXPECT_EQ(SaveStore::Load<int>(savekey::kLevelNumber, -1), 3);
  // The level ends in the call that hands the cappuccino out: the step stays there.
  EXPECT_EQ(level->level_Five, DeliveryDone_One);
  EXPECT_FALSE(level->isDriven());
  for (const char* e : {"Level_Started", "Level_Completed"}) {
    const auto sent = Analytics::instance().recorded(e);
    ASSERT_EQ(sent.size(), 1u) << e;
    EXPECT_EQ(sent[0].parameter, "Level=2;");
  }
  for (const char* e : {"EXPRESSO Start_3", "EXPRESSO END_3", "OMELETTE Start_3", "OMELETTE end_3", "WAFFLE Start_3",
                        "WAFFLE END_3"})
    EXPECT_EQ(Analytics::instance().recorded(e).size(), 1u) << e;
}

}  // namespace
