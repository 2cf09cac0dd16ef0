// Restaurant level 1 in the real restaurant: played by the autopilot through input only from
// a save at levelNumber 1; restarted at each of its checkpoints; a countdown that runs out
// and both revive offers answered by the simulated ads; and the step table read from
// outside.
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
#include "game/core/DetectObject.h"
#include "game/core/PlayerPointDetection.h"
#include "game/core/RigidbodyFirstPersonController.h"
#include "game/core/SaveKeys.h"
#include "game/restaurant/Grid.h"
#include "game/restaurant/Level_Four.h"
#include "game/stations/Burger.h"
#include "game/stations/Tea.h"
#include "game/stations/cleaning_organising.h"
#include "tests/support/DayMoney.h"
#include "tests/support/LevelDay.h"
#include "tools/autopilot/Autopilot.h"

using namespace zk;
using namespace zk::level_four;
using zk::test::Bill;

namespace {

class Level1Test : public test::RestaurantDayFixture<Level_Four> {
 protected:
  // A save as level 0 leaves it (levelNumber 1, the kitchen stocked), with level 1 at
  // `checkpoint` (none: a first visit at levelNumber 1).
  void saveAtLevelOne(int checkpoint = -1) {
    test::saveAsLevelZeroLeavesIt(checkpoint);
  }
  int saved() const { return SaveStore::Load<int>(savekey::kLevelFourWorks, -1); }
  bool stationHere(const char* type) const {
    for (auto& c : scene->find("TaskManager")->components())
      if (c->typeName() == type) return true;
    return false;
  }
  // Walks into the take-order point and presses the order button, as a player would.
  void takeTheOrder() {
    const int takeOrderStep = level->currentStep();
    Autopilot ap;
    ASSERT_TRUE(playUntil([&] { return level->currentStep() != takeOrderStep; }, 60 * 120, ap)) << ap.failure();
  }
};

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (auto& l : lines) out += "  \"" + l + "\"\n";
  return out;
}

// One order as the autopilot served it: from the take-order panel to the hand-over.
struct Served {
  std::string dish;
  uint64_t announced = 0, delivered = 0;  // frames
};
// The delivery step of each order, in the order of the day.
constexpr int kDeliverySteps[] = {DeliverTea_1,    DeliveryDone_One,  DeliverTea_2,      DeliverEggOne, PlaceFinalCookies,
                                  DeliveryDoneTwo, DeliverWaffleTray, DeliveryDoneThree, deliverPancake, DeliverChikenSoup,
                                  DeviveryDoneFour, DeliverTea_3,     PutChocoCakeOntray};

// What each order of the day costs and brings.
const std::vector<Bill>& dayBills() {
  static const std::vector<Bill> bills = {
      {"green tea", {1000, 150}, {15}, 285, 100},
      {"cappuccino with cake", {1000, 150}, {50, 30, 50}, 385, 50},
      {"milk tea", {1000, 150}, {30, 30}, 285, 100},
      {"cheese omelette", {300, 150, 150}, {30, 30, 100, 30, 60, 45, 20, 20}, 350, 120},
      {"chocolate cookies", {200, 150, 1500}, {40, 45, 70, 25, 15, 30}, 485, 100},
      {"burger with cola and fries", {500, 150, 150}, {50, 100, 30, 30, 20, 100, 100, 60, 50, 100, 70}, 585, 100},
      {"blueberry waffle", {500, 200, 150}, {40, 45, 70, 25, 15, 30, 70, 90}, 385, 100},
      {"sandwich with strawberry juice", {1000, 500, 50}, {20, 50, 30, 30, 20, 20, 30, 100, 10}, 785, 100},
      {"strawberry pancake", {500, 200, 150}, {40, 45, 70, 25, 15, 30, 50, 100}, 485, 100},
      {"shrimp soup", {300, 300, 300}, {50, 30, 10, 50, 50, 90, 10, 20, 30}, 585, 150},
      {"vanilla milkshake", {100, 30}, {50, 30, 100, 80}, 585, 100},
      {"black tea", {1000, 150}, {15}, 285, 100},
      {"strawberry cake", {100, 1000}, {40, 45, 70, 25, 15, 30, 30}, 385, 100},
  };
  return bills;
}
// The day as level 0 leaves it, with little money: offers paid by ads and the add-money offer
// taken where the money runs short; the money at the end is what the rules and the tables
// give for the events as they fell.
TEST_F(Level1Test, WithLittleMoneyTheDayEndsWithWhatTheRulesGive) {
  saveAtLevelOne(startLevelThree);
  constexpr int kStart = 570;  // what level 0 leaves when the autopilot plays it
  SaveStore::Save(savekey::kTotalMoney, kStart);
  open();
  test::MoneyModel model(dayBills(), kStart, Level_Four::kBill);
  Autopilot ap;
  ASSERT_TRUE(playUntil(
      [&] {
        model.observe(*m);
        return m->levelNumber == 2 && ap.levelsFinished() == 1;
      },
      60 * 60 * 40, ap))
      << ap.failure() << "\nat " << level->stepName();
  for (int i = 0; i < 600; ++i) {
    step();
    model.observe(*m);
  }
  EXPECT_EQ(model.left(), "0 offers, 0 ingredients, 0 payments left; ");
  EXPECT_EQ(m->totalMoney, model.money());
  std::printf("  from %d cents to %d cents\n", kStart, m->totalMoney);
}

// The day from its start at levelNumber 1 to levelNumber 2: the fruit sorted and the hands
// washed, thirteen orders (each from the take-order point, its countdown held full until
// the order is accepted, through the shop, the station and the tray to the window), the
// two evening visits, the end.
TEST_F(Level1Test, TheAutopilotPlaysTheDayFromItsStartToLevelTwo) {
  saveAtLevelOne(startLevelThree);
  // Enough money for the whole day: no offer is paid by an ad, no ingredient waits.
  constexpr int kStart = 20000;
  SaveStore::Save(savekey::kTotalMoney, kStart);
  open();
  ASSERT_EQ(m->totalMoney, kStart);
  EXPECT_TRUE(level->isDriven());
  Autopilot ap;
  float fullTimeAtArrival = -1;
  bool acceptedWithFullTime = false;
  std::vector<int> checkpoints;  // each value saved under "Level_four_Works", in order
  std::vector<Served> served;
  bool panelWasUp = false, paidWasUp = false;
  std::vector<int> grades;  // the stars of each payment, in order
  uint64_t kettleOn = 0;
  auto watch = [&] {
    if (checkpoints.empty() || checkpoints.back() != saved()) checkpoints.push_back(saved());
    // docs/restaurant_level1.png: the green tea under way, its panel, countdown and line.
    if (level->levelFour == TakeKettle && !kettleOn) kettleOn = Time::frameCount();
    if (kettleOn && Time::frameCount() == kettleOn + 60) picture("restaurant_level1.png");
    if (level->levelFour == teaMakinhStart && m->OrderPanel->activeInHierarchy() && fullTimeAtArrival < 0)
      fullTimeAtArrival = m->taskTime;
    if (level->levelFour == AddWater && !acceptedWithFullTime) acceptedWithFullTime = m->taskTime > 299;
    // An order begins when its take-order panel opens and ends when Zoya hands it out at
    // the window (its delivery step has run); each payment panel grades by the clock as it
    // stands then.
    const bool panel = m->OrderButton->activeInHierarchy(), paid = m->deliveyPanel->activeInHierarchy();
    if (panel && !panelWasUp) served.push_back({m->taskname, Time::frameCount()});
    if (!served.empty() && !served.back().delivered) {
      const int deliveryStep = kDeliverySteps[served.size() - 1];
      if (stepFrame.count(deliveryStep) && level->currentStep() != deliveryStep)
        served.back().delivered = Time::frameCount();
      if (stepFrame.count(deliveryStep) && (deliveryStep == DeliverWaffleTray || deliveryStep == DeviveryDoneFour) &&
          (level->BoolDialougePanel_1 || level->BoolDialougePanel_2) && level->currentStep() == deliveryStep)
        served.back().delivered = Time::frameCount();
    }
    if (paid && !paidWasUp) grades.push_back(Resturent_Level_manager::gradeFor(m->taskTime, m->Task_initialTime).stars);
    panelWasUp = panel;
    paidWasUp = paid;
    return m->levelNumber == 2 && ap.levelsFinished() == 1;
  };
  ASSERT_TRUE(playUntil(watch, 60 * 60 * 40, ap)) << ap.failure() << "\nat " << level->stepName();

  // Every saved value in play order; the waffle and the milkshake save none of their own.
  EXPECT_EQ(checkpoints, (std::vector<int>{saveeApple, SaveOrange, SaveStrawberry, SaveOrderOne, saveOrder_10,
                                           SaveOrder_2, SaveOrder_13, SaveOrder_11, SaveOrder_3, SaveOrder_4,
                                           SaveOrder_5, SaveOrder_6, SaveOrder_7, SaveOrder_8, SaveOrder_12,
                                           SaveOrder_9}));
  EXPECT_EQ(SaveStore::Load<int>(savekey::kLevelNumber, -1), 2);
  // The opening: three fruits sorted, the hands washed, one start event; the end event.
  for (const char* e : {"Level_Started", "Level_Completed"}) {
    const auto sent = Analytics::instance().recorded(e);
    ASSERT_EQ(sent.size(), 1u) << e;
    EXPECT_EQ(sent[0].parameter, "Level=1;");
  }
  for (const char* e : {"Cappacino-2_start", "Cappacino-2_end", "BURGER STARTED-2", "BURGER END_2", "Pancake-2_start",
                        "Pancake-2_end", "ChesseOmlette-2_start", "ChesseOmlette-2_end", "BLACK TEA START_2",
                        "BLACK TEA END_2"})
    EXPECT_EQ(Analytics::instance().recorded(e).size(), 1u) << e;
  ASSERT_NE(level->organising, nullptr);
  EXPECT_TRUE(level->organising->AppleList.empty() && level->organising->OrangeList.empty() &&
              level->organising->StrawberyList.empty());
  // The first order's panel: its full time until the order button was pressed.
  EXPECT_FLOAT_EQ(fullTimeAtArrival, 300);
  EXPECT_TRUE(acceptedWithFullTime);
  // The thirteen orders in their sequence, each delivered.
  std::vector<std::string> dishes;
  for (auto& o : served) dishes.push_back(o.dish);
  EXPECT_EQ(dishes, (std::vector<std::string>{"GREEN TEA", "CAPPUCCINO COFFEE", "MILK TEA", "CHEESE OMELETTE",
                                              "CHOCOLATE COOKIES", "BURGER With COKE & FRIES", "Blueberry Waffle",
                                              "SANDWICH WITH JUICE", "STRAWBERRY PANCAKE", "SHRIMP SOUP",
                                              "VANILA MILKSHAKE", "BLACK TEA", "STRAWBERRY CAKE"}));
  // The money: what the tables give for the day's offers, ingredients, payments and bills.
  run(10);  // the last payment is booked after the level has ended
  EXPECT_EQ(m->totalMoney, test::moneyAfterTheDay(dayBills(), kStart, Level_Four::kBill));
  EXPECT_EQ(SaveStore::Load<int>(savekey::kTotalMoney, -1), m->totalMoney);
  EXPECT_FALSE(m->AddMoneyPanel->activeInHierarchy());
  ASSERT_EQ(grades.size(), 13u);  // one payment per order
  for (size_t i = 0; i < served.size(); ++i) {
    const Served& o = served[i];
    EXPECT_GT(o.delivered, o.announced) << o.dish;
    std::printf("  %-26s %6llu frames from the order to the window, paid with %d stars\n", o.dish.c_str(),
                static_cast<unsigned long long>(o.delivered - o.announced), grades[i]);
  }
  // The instructions of the opening and the first order, in order (an order's own line
  // gives way at once to its station's first).
  const std::vector<std::string> lines = {"Go and organize some apples", "Go and organize some Oranges",
                                          "Go and organize some strawberries", "Now wash your hand",
                                          // the take-order point is on at once; the wash says
                                          // its own last line when it ends
                                          "Go and take order", "Go and take Order",
                                          "Pick up the water pot and pour water into the kettle ",
                                          "Deliver at the delivery Window ", "Go and take order"};
  auto at = instructions.begin();
  for (const std::string& t : lines) {
    at = std::find(at, instructions.end(), t);
    EXPECT_NE(at, instructions.end()) << "missing or out of order: \"" << t << "\" in\n" << joined(instructions);
  }
  // The store's rating is asked for once, on the first day at level index 1.
  const auto& log = ReviewService::instance().log();
  EXPECT_EQ(std::count(log.begin(), log.end(), "request"), 1);
}

// Each order that needs no tray of the window's own, from its checkpoint to the window:
// played by the autopilot until the order's delivery step has run (or, for the orders that
// the landlord's visit follows, until Zoya stands at the window with the food).
TEST_F(Level1Test, EachOrderIsServedFromItsCheckpoint) {
  struct Case {
    int checkpoint;
    const char* dish;
    float seconds;
    int delivery;  // the order's step at the window
    int after;     // the checkpoint the delivery saves (-1: none)
  };
  const std::vector<Case> cases = {
      {SaveOrder_2, "MILK TEA", 360, DeliverTea_2, SaveOrder_13},
      {SaveOrder_13, "CHEESE OMELETTE", 300, DeliverEggOne, SaveOrder_11},
      {SaveOrder_11, "CHOCOLATE COOKIES", 360, PlaceFinalCookies, SaveOrder_3},
      {SaveOrder_4, "Blueberry Waffle", 300, DeliverWaffleTray, -1},
      {SaveOrder_6, "STRAWBERRY PANCAKE", 300, deliverPancake, SaveOrder_7},
      {SaveOrder_7, "SHRIMP SOUP", 300, DeliverChikenSoup, SaveOrder_8},
      {SaveOrder_8, "VANILA MILKSHAKE", 240, DeviveryDoneFour, -1},
      {SaveOrder_12, "BLACK TEA", 120, DeliverTea_3, SaveOrder_9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dish);
    TearDown();
    SetUp();
    stepFrame.clear();
    instructions.clear();
    Analytics::instance().clearRecorded();
    saveAtLevelOne(c.checkpoint);
    open();
    Autopilot ap;
    auto done = [&] {
      if (c.after >= 0) return saved() == c.after;
      return level->levelFour == c.delivery && level->pointDetection->pointName == "Delivered";
    };
    ASSERT_TRUE(playUntil(done, 60 * 600, ap)) << ap.failure() << " at " << level->stepName();
    EXPECT_EQ(m->taskname, c.dish);
    EXPECT_FLOAT_EQ(m->Task_initialTime, c.seconds);
    EXPECT_TRUE(stepFrame.count(c.delivery));
  }
  // The orders' own events, the start ones once the order was taken.
  for (const char* e : {"BLACK TEA START_2", "BLACK TEA END_2"})
    EXPECT_EQ(Analytics::instance().recorded(e).size(), 1u) << e;
}

// The waffle reaches the window while the reward panel of the burger has just been closed
// (the controller's flag it leaves is still set): the waffle is handed out and paid all the
// same, and the landlord comes only once the waffle's own reward panel has been closed.
TEST_F(Level1Test, AnEarlierRewardPanelNeitherSkipsTheWaffleNorHurriesTheVisit) {
  saveAtLevelOne(SaveOrder_4);
  open();
  Autopilot ap;
  ASSERT_TRUE(playUntil([&] { return level->levelFour == TakeWaffleTray; }, 60 * 600, ap)) << ap.failure();
  m->isDialougePanel = true;  // as the burger's reward panel leaves it
  const int money = m->totalMoney;
  bool visitBeforePayment = false;
  ASSERT_TRUE(playUntil(
      [&] {
        if (level->levelFour == DialougePanelOne && m->totalMoney == money) visitBeforePayment = true;
        return level->levelFour == DialougePanelOne;
      },
      60 * 120, ap))
      << ap.failure() << " at " << level->stepName();
  EXPECT_FALSE(visitBeforePayment);
  EXPECT_TRUE(level->BoolDialougePanel_1);
  EXPECT_EQ(m->totalMoney, money + 385 + 100);  // the waffle's profit and tip
  EXPECT_FALSE(m->isDialougePanel);
}

// The last order, the strawberry cake: eight seconds after it goes out of the window the
// level sends "Level_Completed" and raises levelNumber to 2; the step stored then (106) is
// not saved, and level 1 is no longer driven.
TEST_F(Level1Test, TheStrawberryCakeEndsTheDay) {
  saveAtLevelOne(SaveOrder_9);
  open();
  Autopilot ap;
  uint64_t handedOut = 0, raised = 0;
  ASSERT_TRUE(playUntil(
      [&] {
        if (!handedOut && stepFrame.count(takeOrderForWaffle)) handedOut = stepFrame.at(takeOrderForWaffle);
        if (!raised && m->levelNumber == 2) raised = Time::frameCount();
        return raised != 0 && ap.levelsFinished() == 1;
      },
      60 * 900, ap))
      << ap.failure() << " at " << level->stepName();
  EXPECT_EQ(m->taskname, "STRAWBERRY CAKE");
  EXPECT_NEAR(static_cast<double>(raised - handedOut) / 60.0, Level_Four::kLevelEndSeconds, 3.5 / 60);
  EXPECT_EQ(SaveStore::Load<int>(savekey::kLevelNumber, -1), 2);
  EXPECT_EQ(saved(), SaveOrder_9);
  EXPECT_EQ(level->levelFour, takeOrderForWaffle);
  EXPECT_FALSE(level->isDriven());
  EXPECT_TRUE(level->isFinished());
  const auto done = Analytics::instance().recorded("Level_Completed");
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0].parameter, "Level=1;");
  ASSERT_EQ(ap.levelsPlayed().size(), 1u);
  EXPECT_EQ(ap.levelsPlayed()[0].level, "Level_Four");
}

// A restart at each checkpoint the level saves resumes at the start of the task after the
// last finished one.
TEST_F(Level1Test, ARestartResumesAtTheTaskAfterTheLastCheckpoint) {
  struct Case {
    int saved;
    int resumesAt;            // the step the level stands on once the checkpoint has run
    const char* instruction;  // the instruction line then
  };
  const std::vector<Case> cases = {
      {startLevelThree, appleOranisTaskStart, "Go and organize some apples"},
      {saveeApple, appleOranisTaskStart, "Go and organize some apples"},
      {SaveOrange, OrangeOranisTaskStart, "Go and organize some Oranges"},
      {SaveStrawberry, StrawberyOranisTaskStart, "Go and organize some strawberries"},
      {SaveOrderOne, teaMakinhStart, "Go and take order"}, {saveOrder_10, TakeOrderCmplt, "Go and take order"},
      {SaveOrder_2, teaMakinhStart2, "Go and take order"}, {SaveOrder_13, eggtaskStart, "Go and take order"},
      {SaveOrder_11, StartCookieTask, "Go and take order"}, {SaveOrder_3, TakeOrder_two, "Go and take order"},
      {SaveOrder_4, takeOrderForWaffle, "Go and take order"}, {SaveOrder_5, takeOrderThree, "Go and take order"},
      {SaveOrder_6, takeOrderForPancake, "Go and take order"}, {SaveOrder_7, SoupTaskStart, "Go and take order"},
      {SaveOrder_8, takeorderFourcomplete, "Go and take order"}, {SaveOrder_12, teaMakinhStart3, "Go and take order"},
      {SaveOrder_9, positionActive, "Go and take order"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("saved " + std::to_string(c.saved));
    TearDown();
    SetUp();
    stepFrame.clear();
    instructions.clear();
    saveAtLevelOne(c.saved);
    open();
    run(0.5f);
    EXPECT_EQ(level->levelFour, c.resumesAt) << level->stepName();
    EXPECT_EQ(saved(), c.saved == startLevelThree ? saveeApple : c.saved);
    EXPECT_EQ(instruction(), c.instruction);
    // The fruit whose turn it is waits on the fruit table; an order's checkpoint puts the
    // take-order point on.
    const bool sorting = c.resumesAt == appleOranisTaskStart || c.resumesAt == OrangeOranisTaskStart ||
                         c.resumesAt == StrawberyOranisTaskStart;
    EXPECT_EQ(m->TakeOderPoint->activeInHierarchy(), !sorting);
    if (sorting) {
      ASSERT_NE(level->organising, nullptr);
      const auto& fruits = c.resumesAt == appleOranisTaskStart    ? level->organising->AppleList
                           : c.resumesAt == OrangeOranisTaskStart ? level->organising->OrangeList
                                                                  : level->organising->StrawberyList;
      EXPECT_FALSE(fruits.empty());
    }
    // Nothing is announced again until the player stands at the take-order point.
    EXPECT_FALSE(m->TakeOrderPanel->activeInHierarchy());
    if (c.saved == SaveOrder_4) {
      // The burger counter shows one bun, patty and fries portion fewer after the burger.
      Burger* b = level->burger;
      ASSERT_NE(b, nullptr);
      for (auto* list : {&b->breadlist, &b->PattyList, &b->FrenchFryList})
        if (list->size() > 7) {
          EXPECT_FALSE((*list)[7]->activeSelf());
        }
    }
  }
}

// The first visit at levelNumber 1 writes the level's first step before any frame runs,
// and a first visit to the restaurant (still at level 0) writes it too.
TEST_F(Level1Test, TheFirstVisitWritesTheFirstStep) {
  load();
  EXPECT_EQ(saved(), startLevelThree);
  level = scene->find("ResturentGameManager")->getComponent<Level_Four>();
  EXPECT_FALSE(level->isDriven());  // levelNumber is 0
  EXPECT_EQ(level->currentWait(), WaitCondition::none());
}

// A countdown that runs out: the time-over panel; reviving with a rewarded ad gives 300 s,
// the offer with an interstitial 60 s; the step never changes, and the order can still be
// served.
TEST_F(Level1Test, ACountdownThatRunsOutOffersBothRevivesAndTheOrderGoesOn) {
  saveAtLevelOne(SaveOrder_12);  // the black tea: 120 s
  open();
  takeTheOrder();
  ASSERT_EQ(level->levelFour, AddWater3);
  EXPECT_EQ(Analytics::instance().recorded("BLACK TEA START_2").size(), 1u);
  EXPECT_EQ(slotNames(), (std::vector<std::string>{"ElectricKettle 1000", "Cup 150"}));
  // Buy what the shop offers, then wait on purpose: the controller counts every third
  // frame, so 120 s of countdown last 360 s of play.
  const uint64_t accepted = Time::frameCount();
  for (int i = 0; i < 2; ++i) {
    press(m->GridsList[static_cast<size_t>(i)]->button->id);
    run(1.2f);
  }
  for (int i = 0; i < 60 * 400 && !m->TimeOverPanel_->activeInHierarchy(); ++i) step();
  ASSERT_TRUE(m->TimeOverPanel_->activeInHierarchy());
  EXPECT_NEAR(static_cast<double>(Time::frameCount() - accepted) / 60.0, 360.0, 1.5);
  EXPECT_EQ(level->levelFour, AddWater3);
  // From outside the level waits for the revive button now.
  EXPECT_EQ(level->currentWait().kind, WaitCondition::Kind::Dialogue);

  const int rewarded = ads.rewarded, interstitial = ads.interstitial;
  press("ui.timeover.revive");
  run(1.5f);
  EXPECT_FALSE(m->TimeOverPanel_->activeInHierarchy());
  EXPECT_EQ(ads.rewarded, rewarded + 1);
  EXPECT_TRUE(m->isTaskRunning);
  EXPECT_NEAR(m->taskTime, 300, 1);
  // Run it out again (900 s of play) and take the shorter offer.
  for (int i = 0; i < 60 * 1000 && !m->TimeOverPanel_->activeInHierarchy(); ++i) step();
  ASSERT_TRUE(m->TimeOverPanel_->activeInHierarchy());
  press("ui.timeover.nothanks");
  run(1.5f);
  EXPECT_EQ(ads.interstitial, interstitial + 1);
  EXPECT_NEAR(m->taskTime, 60, 1);
  EXPECT_EQ(m->taskname, "BLACK TEA");

  // The order is served all the same.
  Autopilot ap;
  ASSERT_TRUE(playUntil([&] { return saved() == SaveOrder_9; }, 60 * 300, ap)) << ap.failure() << " at "
                                                                                << level->stepName();
  EXPECT_EQ(Analytics::instance().recorded("BLACK TEA END_2").size(), 1u);
}

// The evening visit after the waffle: the landlord's lines one by one, the bill paid with
// the pay button, and the checkpoint saved only once the dialogue has closed.
TEST_F(Level1Test, TheEveningVisitTakesTheBillAndSavesOnceTheDialogueCloses) {
  saveAtLevelOne(SaveOrder_4);
  open();
  run(0.5f);
  // Where the waffle's delivery leaves the level once the reward panel has been closed.
  level->setStepValue(DialougePanelOne);
  const int money = m->totalMoney;
  Autopilot ap;
  bool savedDuringDialogue = false;
  ASSERT_TRUE(playUntil(
      [&] {
        savedDuringDialogue |= m->DialougePanel->activeInHierarchy() && saved() == SaveOrder_5;
        return level->levelFour == takeOrderThree;
      },
      60 * 120, ap))
      << ap.failure() << " at " << level->stepName();
  EXPECT_FALSE(savedDuringDialogue);
  EXPECT_EQ(saved(), SaveOrder_5);
  EXPECT_EQ(m->totalMoney, money - Level_Four::kBill);
  EXPECT_EQ(SaveStore::Load<int>(savekey::kTotalMoney, -1), m->totalMoney);
  // Each line of the visit starts the bill's count-up again; the last ends on the figures.
  run(1.5f);
  EXPECT_EQ(text("ui.bill.rent.value"), "80 c");
  EXPECT_EQ(text("ui.bill.total.value"), "80 c");
  EXPECT_FALSE(m->DialougePanel->activeInHierarchy());
  EXPECT_FALSE(m->isCounter || m->isBoocounter);
  EXPECT_EQ(instruction(), "Go and take order");
}

// The steps seen from outside: every handled step has a row; the unhandled values do nothing.
TEST_F(Level1Test, UnhandledValuesDoNothing) {
  for (int unhandled : {15, 26, 31, 32, 115, 122, 137, 186, 187}) {
    SCOPED_TRACE(unhandled);
    TearDown();
    SetUp();
    saveAtLevelOne(unhandled);
    open();
    run(1);
    EXPECT_EQ(level->currentStep(), unhandled);
    EXPECT_EQ(level->currentWait(), WaitCondition::none());
  }
}

// The milk tea order waits for the milk before the sugar, and its kettle for the boil.
TEST_F(Level1Test, TheMilkTeaTakesMilkBeforeSugarAndWaitsForTheBoil) {
  saveAtLevelOne(SaveOrder_2);
  open();
  takeTheOrder();
  EXPECT_EQ(m->taskname, "MILK TEA");
  EXPECT_FLOAT_EQ(m->Task_initialTime, 360);
  ASSERT_EQ(level->levelFour, AddMilk);
  EXPECT_EQ(level->currentWait().kind, WaitCondition::Kind::Dialogue);  // the shop first
  Autopilot ap;
  ASSERT_TRUE(playUntil([&] { return level->levelFour == TakeKettle2; }, 60 * 120, ap)) << ap.failure();
  ASSERT_NE(level->tea, nullptr);
  // While the kettle boils the level waits for it, not for the player.
  // A press on the switch before the boil does not move the step on.
  ASSERT_FALSE(level->tea->teadone);
  EXPECT_EQ(level->currentWait().kind, WaitCondition::Kind::Flag);
  DetectObject::detectObjectName = "Switch";
  RigidbodyFirstPersonController::isActionStart = true;
  level->level_Four();
  EXPECT_EQ(level->levelFour, TakeKettle2);
  RigidbodyFirstPersonController::isActionStart = false;
}

}  // namespace
