// Restaurant level 3 in the real restaurant: played by the autopilot through input only from
// a save at levelNumber 3 to the end-of-game panel, and again from the checkpoint a later
// start resumes at; restarted at its checkpoints; its orders, money and events against the
// day's tables; the steps it leaves alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/platform/Analytics.h"
#include "engine/time/Clock.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerPointDetection.h"
#include "game/core/SaveKeys.h"
#include "game/restaurant/Grid.h"
#include "game/restaurant/Level_six.h"
#include "game/restaurant/TrayForDiffFood.h"
#include "game/stations/cleaning_organising.h"
#include "tests/support/DayMoney.h"
#include "tests/support/LevelDay.h"
#include "tools/autopilot/Autopilot.h"

using namespace zk;
using namespace zk::level_six;
using zk::test::Bill;

namespace {

class Level3Test : public test::RestaurantDayFixture<Level_six> {
 protected:
  // A save as level 2 leaves it (levelNumber 3, the kitchen stocked, the dishwasher in),
  // with level 3 at `checkpoint` (none: a first visit at levelNumber 3).
  void saveAtLevelThree(int checkpoint = -1) {
    SaveStore::Save(savekey::kLevelNumber, 3);
    SaveStore::Save(savekey::kLevelThreeWorks, 87);
    SaveStore::Save(savekey::kLevelFourWorks, 239);
    SaveStore::Save(savekey::kLevelFiveWorks, 207);
    saveStockedKitchen();
    SaveStore::Save(savekey::kMainDishwasher, true);
    if (checkpoint >= 0) SaveStore::Save(savekey::kLevelSixWorks, checkpoint);
  }
  int saved() const { return SaveStore::Load<int>(savekey::kLevelSixWorks, -1); }
  bool gameOver() const { return level->GameOverPanel->activeInHierarchy(); }
  size_t sent(const char* event) const { return Analytics::instance().recorded(event).size(); }
  // The autopilot plays on to the end-of-game panel.
  void playToTheEnd(Autopilot& ap, const std::function<void()>& watch = {}) {
    ASSERT_TRUE(playUntil(
        [&] {
          if (watch) watch();
          return gameOver();
        },
        60 * 60 * 40, ap))
        << ap.failure() << "\nat " << level->stepName();
  }
};

// What each order of the day costs and brings: its shop, the ingredients its stations
// charge, and the window's profit and tip for the dish.
const std::vector<int> kBatter = {40, 45, 70, 25, 15, 30};  // flour, eggs, butter, sugar, milk, baking powder
std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
const std::vector<Bill>& dayBills() {
  static const std::vector<Bill> bills = {
      {"cherry waffle", {1000, 100, 50}, kBatter + std::vector<int>{70, 20}, 385, 100},
      {"vegetable soup", {300, 300, 300}, {50, 30, 10, 50, 50, 10, 20, 30}, 405, 90},
      {"black tea", {1000, 150}, {15}, 285, 100},
      {"cheese omelette", {300, 150, 150}, {30, 30, 100, 30, 60, 45, 20, 20}, 350, 120},
      {"vanilla milkshake", {500, 130}, {50, 30, 100, 80}, 585, 100},
      {"blueberry waffle", {500, 100, 50}, kBatter + std::vector<int>{70, 90}, 385, 100},
      {"cherry pancake", {500, 100, 50}, kBatter + std::vector<int>{50, 100}, 485, 100},
      {"milk tea", {1000, 150}, {30, 30}, 285, 100},
      {"chicken soup", {300, 300, 300}, {50, 30, 10, 50, 50, 100, 10, 20, 30}, 485, 100},
      {"blueberry pancake", {500, 100, 50}, kBatter + std::vector<int>{50, 100}, 485, 100},
      {"green tea", {1000, 150}, {15}, 285, 100},
      // The strawberry sauce is charged at the pour and again when the bottle goes back.
      {"strawberry milkshake", {500, 130}, {50, 30, 70, 70, 100, 80}, 585, 100},
  };
  return bills;
}

// One order as the take-order panel and the shop show it once it is accepted.
struct Accepted {
  std::string dish, picture;
  float seconds;
  std::vector<std::string> slots;
  bool operator==(const Accepted&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Accepted& a) {
  os << a.dish << " (" << a.picture << ") " << a.seconds << " s:";
  for (auto& s : a.slots) os << " [" << s << "]";
  return os;
}

// The day from its start at levelNumber 3 to the end-of-game panel: the dirt, the bag, the
// hands washed, twelve orders from the take-order point through the shop, the stations and
// the trays to the window, the two evening visits, the end. Then a later start plays the
// strawberry milkshake again, to the same end.
TEST_F(Level3Test, TheAutopilotPlaysTheDayToTheEndOfTheGameAndALaterStartServesTheLastOrderAgain) {
  saveAtLevelThree();
  constexpr int kStart = 30000;
  SaveStore::Save(savekey::kTotalMoney, kStart);
  open();
  EXPECT_TRUE(level->isDriven());
  Autopilot ap;
  std::vector<int> checkpoints;
  std::vector<Accepted> accepted;
  int lastStep = level->currentStep();
  std::set<int> savedDuringVisits;
  playToTheEnd(ap, [&] {
    if (checkpoints.empty() || checkpoints.back() != saved()) checkpoints.push_back(saved());
    if (m->DialougePanel->activeInHierarchy()) savedDuringVisits.insert(saved());
    if (level->currentStep() != lastStep) {
      // The step after a take-order step: the order has been accepted and its shop opened.
      for (int order : {takeOrderForWaffle, SoupTaskStart2, teaMakinhStart3, eggtaskStart, takeorderFourcomplete,
                        takeOrderForWaffle2, takeOrderForPancake, teaMakinhStart2, SoupTaskStart,
                        takeOrderForPancake222, teaMakinhStart, takeorderFourcomplete2})
        if (lastStep == order)
          accepted.push_back({m->taskname, m->imageforDiffFood->sprite, m->Task_initialTime, slotNames()});
    }
    lastStep = level->currentStep();
    // docs/restaurant_level3.png: the last order under way, the jar pouring into the glasses.
    if (level->level_Six == PutWhippedCream2 && Time::frameCount() == stepFrame[PutWhippedCream2] + 150) {
      picture("restaurant_level3.png");
    }
  });

  // Every saved value in play order; the vanilla milkshake and the blueberry pancake save
  // none of their own.
  EXPECT_EQ(checkpoints, (std::vector<int>{startLevelSix, SaveOrderOne, SaveOrder_2, SaveOrder_12, SaveOrder_13,
                                           SaveOrder_4, SaveOrder_5, SaveOrder_6, SaveOrder_11, SaveOrder_7,
                                           SaveOrder_8, SaveOrder_10, SaveOrder_9}));
  // The cherry pancake is announced with the strawberry pancake's picture.
  const std::vector<Accepted> orders = {
      {"CHERRY WAFFLE", "cherryWaffle", 180, {"Waffle Maker 1000", "Mold 100", "Spatula 50"}},
      {"VEGETABLE SOUP", "VegSoup", 120, {"Pan 300", "Bowl 300", "Spatula 300"}},
      {"BLACK TEA", "BlackTea", 60, {"ElectricKettle 1000", "Cup 150"}},
      {"CHEESE OMELETTE", "cheeseOmellete", 120, {"Pan 300", "Beater 150", "Spatula 150"}},
      {"VANILA MILKSHAKE", "vanilaMilshake", 120, {"Milkshake Maker 500", "Glass 130"}},
      {"BLUEBERRY WAFFLE", "BlueberryWaffle", 120, {"Waffle Maker 500", "Mold 100", "Spatula 50"}},
      {"CHERRY PANCAKE", "StrawberyPancake", 120, {"Pancake Maker 500", "Mold 100", "Spatula 50"}},
      {"MILK TEA", "MilkTea", 120, {"ElectricKettle 1000", "Cup 150"}},
      {"CHICKEN SOUP", "ChickenSoup", 120, {"Pan 300", "Bowl 300", "Spatula 300"}},
      {"BLUEBERRY PANCAKE", "BlueberryPancake", 120, {"Pancake Maker 500", "Mold 100", "Spatula 50"}},
      {"GREEN TEA", "greentea", 60, {"ElectricKettle 1000", "Cup 150"}},
      {"STRAWBERRY MILKSHAKE", "strawberryMilshake", 120, {"Milkshake Maker 500", "Glass 130"}},
  };
  EXPECT_EQ(accepted, orders);
  // While the landlord is there, the save still holds the order before the visit: a restart
  // then serves the vanilla milkshake, or the blueberry pancake, again.
  EXPECT_EQ(savedDuringVisits, (std::set<int>{SaveOrder_4, SaveOrder_8}));

  // The end: the panel, levelNumber saved as 3, the step left at the last delivery.
  EXPECT_EQ(level->level_Six, DeviveryDoneFour2);
  EXPECT_TRUE(level->isFinished());
  EXPECT_EQ(m->levelNumber, 3);
  EXPECT_EQ(SaveStore::Load<int>(savekey::kLevelNumber, -1), 3);
  for (const char* e : {"Level_Started", "Level_Completed_End"}) {
    const auto events = Analytics::instance().recorded(e);
    ASSERT_EQ(events.size(), 1u) << e;
    EXPECT_EQ(events[0].parameter, "Level=3;");
  }
  EXPECT_EQ(sent("Level_Completed"), 0u);
  for (const char* e : {"Waffle-4 Started", "Waffle-4 End", "Omelette-4 Started", "Omelette-4 End",
                        "MilkTea-4 Started", "MilkTea-4 End", "MilkTshake-4 Started", "MilkTshake-4 end"})
    EXPECT_EQ(sent(e), 1u) << e;

  // The last payment comes after the panel; standing on the delivery point again starts no
  // second hand-over and sends nothing.
  for (int i = 0; i < 600; ++i) step();
  level->pointDetection->pointName = "Delivered";
  for (int i = 0; i < 30; ++i) step();
  EXPECT_EQ(sent("Level_Completed_End"), 1u);
  EXPECT_FALSE(level->tray->DeliverPoint->activeInHierarchy());
  EXPECT_EQ(level->level_Six, DeviveryDoneFour2);
  EXPECT_EQ(saved(), SaveOrder_9);

  // The money: what the tables give for the day's offers, ingredients, payments and the two
  // bills (90 c and 80 c), shown on the panel.
  EXPECT_EQ(m->totalMoney, test::moneyAfterTheDay(dayBills(), kStart, 0, 0) - Level_six::kFirstBill -
                               Level_six::kSecondBill);
  EXPECT_EQ(SaveStore::Load<int>(savekey::kTotalMoney, -1), m->totalMoney);
  EXPECT_EQ(level->GameOverMoney->text, std::to_string(m->totalMoney) + " c");
  std::printf("  from %d cents to %d cents\n", kStart, m->totalMoney);
  // docs/game_over.png: the panel once the last reward has been turned down.
  if (m->rewardPnael->activeInHierarchy()) press("ui.reward.nothanks");
  run(1);
  EXPECT_TRUE(gameOver());
  picture("game_over.png");

  // A later start of the restaurant: the last checkpoint, the strawberry milkshake again.
  const int money = m->totalMoney;
  Engine::instance().reset();
  Analytics::instance().clearRecorded();
  open();
  run(0.5f);
  EXPECT_EQ(level->level_Six, takeorderFourcomplete2);
  EXPECT_FALSE(gameOver());
  Autopilot again;
  playToTheEnd(again);
  EXPECT_EQ(sent("MilkTshake-4 Started"), 1u);
  EXPECT_EQ(sent("Level_Completed_End"), 1u);
  for (int i = 0; i < 600; ++i) step();
  EXPECT_EQ(m->totalMoney, money + test::moneyAfterTheDay({dayBills().back()}, 0, 0, 0));
}

// The day from the money level 2 leaves: offers paid by ads and the add-money offer taken
// where the money runs short; the money at the end is what the rules and the tables give
// for the events as they fell, the two bills among them.
TEST_F(Level3Test, WithLittleMoneyTheDayEndsWithWhatTheRulesGive) {
  saveAtLevelThree();
  constexpr int kStart = 1190;  // what level 2 leaves when the autopilot plays it from 2255
  SaveStore::Save(savekey::kTotalMoney, kStart);
  open();
  test::MoneyModel model(dayBills(), kStart, {Level_six::kFirstBill, Level_six::kSecondBill});
  Autopilot ap;
  playToTheEnd(ap, [&] { model.observe(*m); });
  for (int i = 0; i < 600; ++i) {  // the last payment comes after the panel
    step();
    model.observe(*m);
  }
  EXPECT_EQ(model.left(), "0 offers, 0 ingredients, 0 payments left; ");
  EXPECT_EQ(m->totalMoney, model.money());
  EXPECT_EQ(SaveStore::Load<int>(savekey::kTotalMoney, -1), m->totalMoney);
  EXPECT_EQ(level->GameOverMoney->text, std::to_string(m->totalMoney) + " c");
  std::printf("  from %d cents to %d cents\n", kStart, m->totalMoney);
}

// A restart at each checkpoint the level saves resumes at the start of the task after the
// last finished one: the dirt again before the hands are washed, else the next order's
// take-order point; nothing is announced until Zoya stands there.
TEST_F(Level3Test, ARestartResumesAtTheTaskAfterTheLastCheckpoint) {
  struct Case {
    int saved;
    int resumesAt;  // the step the level stands on once the checkpoint has run
  };
  const std::vector<Case> cases = {
      {startLevelSix, cleaninTaskstart}, {SaveOrderOne, takeOrderForWaffle},  {SaveOrder_12, teaMakinhStart3},
      {SaveOrder_4, takeorderFourcomplete}, {SaveOrder_5, takeOrderForWaffle2}, {SaveOrder_8, takeOrderForPancake222},
      {SaveOrder_10, teaMakinhStart},    {SaveOrder_9, takeorderFourcomplete2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("saved " + std::to_string(c.saved));
    TearDown();
    SetUp();
    saveAtLevelThree(c.saved);
    open();
    run(0.5f);
    EXPECT_EQ(level->level_Six, c.resumesAt) << level->stepName();
    EXPECT_EQ(saved(), c.saved);
    EXPECT_FALSE(m->TakeOrderPanel->activeInHierarchy());
    EXPECT_FALSE(gameOver());
    if (c.saved == startLevelSix) {
      EXPECT_EQ(instruction(), "Clean some dirt from the kitchen");
      EXPECT_TRUE(level->cleaning->DirtTaskPoint->activeInHierarchy());
      EXPECT_EQ(level->cleaning->DirtList.size(), 4u);
    } else {
      EXPECT_EQ(instruction(), "Go and take order");
      EXPECT_TRUE(m->TakeOderPoint->activeInHierarchy());
    }
  }
}

// The vanilla milkshake's take-order step clears the controller's flag on every call, also
// while Zoya is away from the point; the two milkshakes share one flag, which the vanilla
// order clears when it is accepted, so the strawberry one is announced again.
TEST_F(Level3Test, TheVanillaMilkshakeOrderClearsTheFlagsOfThePairAndOfTheRewardPanel) {
  saveAtLevelThree(SaveOrder_4);
  open();
  run(0.5f);
  ASSERT_EQ(level->level_Six, takeorderFourcomplete);
  ASSERT_NE(level->pointDetection->pointName, "TakeOrder");
  m->isDialougePanel = true;
  run(0.2f);
  EXPECT_FALSE(m->isDialougePanel);
  Autopilot ap;
  ASSERT_TRUE(playUntil([&] { return level->level_Six == milkshaeTaskStarsted; }, 60 * 120, ap)) << ap.failure();
  EXPECT_FALSE(level->ismilkshake);
}

// Steps the level does not handle do nothing, whatever a save holds; the first visit at
// levelNumber 3 writes the first step before any frame.
TEST_F(Level3Test, UnhandledValuesDoNothingAndTheFirstVisitWritesTheFirstStep) {
  for (int unhandled : {2, 5, 6, 10, 29, 39, 61, 93, 95, 117, 124, 139, 146, 166, 179, 181, 192, 204, 205, 241, 286}) {
    SCOPED_TRACE(unhandled);
    TearDown();
    SetUp();
    saveAtLevelThree(unhandled);
    open();
    run(1);
    EXPECT_EQ(level->currentStep(), unhandled);
    EXPECT_EQ(level->currentWait(), WaitCondition::none());
  }
  TearDown();
  SetUp();
  saveAtLevelThree();
  load();
  EXPECT_EQ(saved(), startLevelSix);
}

}  // namespace
