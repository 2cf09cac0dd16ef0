// Restaurant level 2 in the real restaurant: played by the autopilot through input only from
// a save at levelNumber 2 to its end at levelNumber 3, with plenty of money and with what
// level 1 leaves; restarted at each of its checkpoints; the burger order's two passes; the
// step table read from outside.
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
#include "tests/support/DayMoney.h"
#include "tests/support/LevelDay.h"
#include "tools/autopilot/Autopilot.h"

using namespace zk;
using namespace zk::level_five;
using zk::test::Bill;

namespace {

class Level2Test : public test::RestaurantDayFixture<Level5> {
 protected:
  // A save as level 1 leaves it (levelNumber 2, the kitchen stocked, the fruit sorted), with
  // level 2 at `checkpoint` (none: a first visit at levelNumber 2).
  void saveAtLevelTwo(int checkpoint = -1) {
    SaveStore::Save(savekey::kLevelNumber, 2);
    SaveStore::Save(savekey::kLevelThreeWorks, 87);
    SaveStore::Save(savekey::kLevelFourWorks, 239);
    saveStockedKitchen();
    if (checkpoint >= 0) {
      SaveStore::Save(savekey::kLevelFiveWorks, checkpoint);
      SaveStore::Save(savekey::kMainDishwasher, true);
    }
  }
  int saved() const { return SaveStore::Load<int>(savekey::kLevelFiveWorks, -1); }
};

// What each order of the day costs and brings.
const std::vector<int> kBurger = {50, 100, 30, 30, 20, 100, 100, 60, 50};  // buns, patty, vegetables, cheese
const std::vector<int> kBatter = {40, 45, 70, 25, 15, 30};  // flour, eggs, butter, sugar, milk, baking powder
std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
const std::vector<Bill>& dayBills() {
  static const std::vector<Bill> bills = {
      {"the dishes", {Level5::kDishwasherPrice}, {}, 0, 0},
      {"espresso with cake", {1000, 150}, {50, 15}, 185, 70},
      {"two burgers", {150, 150}, kBurger + kBurger, 685, 100},
      {"banana pancake", {500, 100, 50}, kBatter + std::vector<int>{50, 100}, 485, 100},
      {"green tea", {1000, 150}, {15}, 285, 100},
      {"omelette", {300, 150, 150}, {30, 30, 30, 60, 45, 20, 20}, 350, 120},
      {"chocolate milkshake", {500, 130}, {50, 30, 70, 100, 80}, 585, 100},
      {"chocolate cake", {100, 500}, kBatter + std::vector<int>{30}, 385, 100},
      {"chicken soup", {300, 300, 300}, {50, 30, 10, 50, 50, 100, 10, 20, 30}, 485, 100},
      {"strawberry waffle", {500, 100, 50}, kBatter + std::vector<int>{70, 50}, 385, 100},
      {"ham sandwich with orange juice", {1000, 500, 50}, {20, 50, 30, 30, 20, 20, 30, 50, 10}, 785, 100},
      {"milk tea", {100, 50}, {30, 30}, 285, 100},
      {"cappuccino with cookies", {1000, 150}, {50, 30, 50}, 185, 100},
  };
  return bills;
}
// The day as level 1 leaves it, with little money: the dishwasher and other offers paid by
// ads and the add-money offer taken where the money runs short; the money at the end is what
// the rules and the tables give for the events as they fell.
TEST_F(Level2Test, WithLittleMoneyTheDayEndsWithWhatTheRulesGive) {
  saveAtLevelTwo();
  constexpr int kStart = 2255;  // what level 1 leaves when the autopilot plays it from 570
  SaveStore::Save(savekey::kTotalMoney, kStart);
  open();
  test::MoneyModel model(dayBills(), kStart, Level5::kBill);
  Autopilot ap;
  ASSERT_TRUE(playUntil(
      [&] {
        model.observe(*m);
        return m->levelNumber == 3;
      },
      60 * 60 * 40, ap))
      << ap.failure() << "\nat " << level->stepName();
  for (int i = 0; i < 600; ++i) {  // the last payment is booked after the level has ended
    step();
    model.observe(*m);
  }
  EXPECT_EQ(model.left(), "0 offers, 0 ingredients, 0 payments left; ");
  EXPECT_EQ(m->totalMoney, model.money());
  EXPECT_EQ(SaveStore::Load<int>(savekey::kTotalMoney, -1), m->totalMoney);
  std::printf("  from %d cents to %d cents\n", kStart, m->totalMoney);
}

// The day from its start at levelNumber 2 to levelNumber 3: the dishes, the hands washed,
// twelve orders from the take-order point through the shop, the stations and the trays to
// the window, the two evening visits, the end.
TEST_F(Level2Test, TheAutopilotPlaysTheDayFromItsStartToLevelThree) {
  saveAtLevelTwo();
  constexpr int kStart = 30000;
  SaveStore::Save(savekey::kTotalMoney, kStart);
  open();
  EXPECT_TRUE(level->isDriven());
  Autopilot ap;
  std::vector<int> checkpoints;
  bool pictured = false, paidUp = false;
  int payments = 0, paymentsAtTheEnd = -1;
  auto watch = [&] {
    if (checkpoints.empty() || checkpoints.back() != saved()) checkpoints.push_back(saved());
    // docs/restaurant_level2.png: the second burger under way beside the first on its tray.
    if (level->issenondTimeBurgerMaking && level->level_Five == putCapsicum && !pictured) {
      picture("restaurant_level2.png");
      pictured = true;
    }
    if (m->deliveyPanel->activeInHierarchy() && !paidUp) ++payments;
    paidUp = m->deliveyPanel->activeInHierarchy();
    if (m->levelNumber == 3 && paymentsAtTheEnd < 0) paymentsAtTheEnd = payments;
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
  // The money: what the tables give for the day's offers, ingredients, payments and bills.
  for (int i = 0; i < 600; ++i) {  // the last payment is booked after the level has ended
    step();
    if (m->deliveyPanel->activeInHierarchy() && !paidUp) ++payments;
    paidUp = m->deliveyPanel->activeInHierarchy();
  }
  EXPECT_EQ(payments, 12);
  // "Level_Completed" and levelNumber 3 came with the hand-over, before its payment.
  EXPECT_EQ(paymentsAtTheEnd, 11);
  EXPECT_EQ(m->totalMoney, test::moneyAfterTheDay(dayBills(), kStart, Level5::kBill));
  EXPECT_EQ(SaveStore::Load<int>(savekey::kTotalMoney, -1), m->totalMoney);
  // The opening's lines, in order.
  const std::vector<std::string> lines = {"Clean some plates then organise those plates", "Now wash your hand",
                                          "Go and take order", "Make a cup of expresso coffee"};
  auto at = instructions.begin();
  for (const std::string& t : lines) {
    at = std::find(at, instructions.end(), t);
    EXPECT_NE(at, instructions.end()) << "missing or out of order: \"" << t << "\"";
  }
  // The plates are in the rack and the dishwasher stays installed.
  EXPECT_TRUE(level->cleaning->PlatePos.empty());
  EXPECT_TRUE(SaveStore::Exists(savekey::kMainDishwasher));
}

// A restart at each checkpoint the level saves resumes at the start of the task after the
// last finished one; nothing is announced until Zoya stands at the take-order point.
TEST_F(Level2Test, ARestartResumesAtTheTaskAfterTheLastCheckpoint) {
  struct Case {
    int saved;
    int resumesAt;  // the step the level stands on once the checkpoint has run
  };
  const std::vector<Case> cases = {
      {startLevelFive, cleningTaskStart},     {SaveOrderOne, TakeOrderCmplt2},   {SaveOrder_2, TakeOrdeerForBurger},
      {SaveOrder_3, takeOrderForPancake},     {SaveOrder_10, teaMakinhStart},    {SaveOrder_13, eggtaskStart},
      {SaveOrder_4, takeorderFourcomplete},   {SaveOrder_5, positionActiveK},    {SaveOrder_6, SoupTaskStart},
      {SaveOrder_7, takeOrderForWaffle},      {SaveOrder_8, takeOrderThree},     {SaveOrder_9, teaMakinhStart2},
      {SaveOrder_11, TakeOrderCmplt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("saved " + std::to_string(c.saved));
    TearDown();
    SetUp();
    saveAtLevelTwo(c.saved);
    open();
    run(0.5f);
    EXPECT_EQ(level->level_Five, c.resumesAt) << level->stepName();
    EXPECT_EQ(saved(), c.saved);
    EXPECT_FALSE(m->TakeOrderPanel->activeInHierarchy());
    if (c.saved == startLevelFive) {
      EXPECT_EQ(instruction(), "Clean some plates then organise those plates");
      EXPECT_EQ(slotNames(), (std::vector<std::string>{"Dishwasher 3000"}));
    } else {
      EXPECT_EQ(instruction(), "Go and take order");
      EXPECT_TRUE(m->TakeOderPoint->activeInHierarchy());
    }
  }
}

// The shops of three orders: the burgers offer slots 1 and 2 only, a plate each for 150;
// the milk tea's kettle and cup are cheaper than the green tea's.
TEST_F(Level2Test, TheShopsOfferEachOrdersOwnSlots) {
  struct Case {
    int checkpoint;
    const char* dish;
    float seconds;
    int accepted;  // the step after the take-order step
    std::vector<std::string> slots;
  };
  const std::vector<Case> cases = {
      {SaveOrder_2, "2 BURGER", 240, BurgerTaskStrat, {"Plate 150", "Plate 150"}},
      {SaveOrder_10, "GREEN TEA", 100, AddWater, {"ElectricKettle 1000", "Cup 150"}},
      {SaveOrder_9, "MILK TEA", 200, AddMilk, {"ElectricKettle 100", "Cup 50"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dish);
    TearDown();
    SetUp();
    saveAtLevelTwo(c.checkpoint);
    open();
    Autopilot ap;
    const int takeOrderStep = c.checkpoint == SaveOrder_2 ? TakeOrdeerForBurger : c.checkpoint == SaveOrder_10 ? teaMakinhStart : teaMakinhStart2;
    ASSERT_TRUE(playUntil([&] { return level->currentStep() != takeOrderStep && level->currentStep() != c.checkpoint; },
                          60 * 120, ap))
        << ap.failure();
    EXPECT_EQ(level->currentStep(), c.accepted);
    EXPECT_EQ(m->taskname, c.dish);
    EXPECT_FLOAT_EQ(m->Task_initialTime, c.seconds);
    EXPECT_EQ(slotNames(), c.slots);
    if (c.checkpoint == SaveOrder_2) {
      EXPECT_FALSE(m->GridsList[0]->gameObject().activeInHierarchy());
    }
  }
}

// The two burgers: the first plate ends the burger station's task and the steps run again
// for the second, which goes on the tray beside it; then the tray is taken to the window.
TEST_F(Level2Test, TheBurgerStepsRunTwiceOnePlateEach) {
  saveAtLevelTwo(SaveOrder_2);
  open();
  Autopilot ap;
  std::vector<int> passes;  // the burger flag each time the bottom bun was asked for
  bool wasAtBun = false;
  ASSERT_TRUE(playUntil(
      [&] {
        const bool atBun = level->level_Five == putbreadone;
        if (atBun && !wasAtBun) passes.push_back(level->issenondTimeBurgerMaking);
        wasAtBun = atBun;
        return saved() == SaveOrder_3;
      },
      60 * 600, ap))
      << ap.failure() << " at " << level->stepName();
  EXPECT_EQ(passes, (std::vector<int>{0, 1}));
  EXPECT_TRUE(stepFrame.count(BurgerMaking2ndTime));
  EXPECT_TRUE(stepFrame.count(takeBurgerColaTray));
  EXPECT_EQ(m->taskname, "2 BURGER");
}

// The pancake reaches the window while an earlier reward panel has just been closed (the
// controller's flag it leaves is still set): the pancake is paid all the same, and the
// landlord comes only after its own reward panel; the visit saves once it is over.
TEST_F(Level2Test, ThePancakeIsPaidBeforeTheVisitAndTheVisitSavesWhenOver) {
  saveAtLevelTwo(SaveOrder_3);
  open();
  Autopilot ap;
  ASSERT_TRUE(playUntil([&] { return level->level_Five == TakePancakeTray; }, 60 * 600, ap)) << ap.failure();
  m->isDialougePanel = true;
  const int money = m->totalMoney;
  bool visitBeforePayment = false, savedDuringDialogue = false;
  ASSERT_TRUE(playUntil(
      [&] {
        if (level->level_Five == DialougePanelOne && m->totalMoney == money) visitBeforePayment = true;
        savedDuringDialogue |= m->DialougePanel->activeInHierarchy() && saved() == SaveOrder_10;
        return level->level_Five == teaMakinhStart;
      },
      60 * 300, ap))
      << ap.failure() << " at " << level->stepName();
  EXPECT_FALSE(visitBeforePayment);
  EXPECT_FALSE(savedDuringDialogue);
  EXPECT_EQ(saved(), SaveOrder_10);
  EXPECT_EQ(m->totalMoney, money + 485 + 100 - Level5::kBill);
}

// Unhandled values do nothing; the first visit writes the first step before any frame.
TEST_F(Level2Test, UnhandledValuesDoNothingAndTheFirstVisitWritesTheFirstStep) {
  for (int unhandled : {4, 38, 45, 57, 67, 105, 112, 144, 147, 150, 152, 153, 192, 193, 198, 208, 225, 228}) {
    SCOPED_TRACE(unhandled);
    TearDown();
    SetUp();
    saveAtLevelTwo(unhandled);
    open();
    run(1);
    EXPECT_EQ(level->currentStep(), unhandled);
    EXPECT_EQ(level->currentWait(), WaitCondition::none());
  }
  TearDown();
  SetUp();
  load();
  EXPECT_EQ(saved(), startLevelFive);
  level = scene->find("ResturentGameManager")->getComponent<Level5>();
  EXPECT_FALSE(level->isDriven());  // levelNumber is 0
}

}  // namespace
