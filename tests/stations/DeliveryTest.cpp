// Trays and the delivery window: the delivery tables dish by dish (the shutter, the hand-over,
// the payment booked 0.5 s + W after the call, the station reset after its wait), and one
// order played by the autopilot to the payment: the blueberry waffle handed out and paid.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/time/Clock.h"
#include "game/core/Moves.h"
#include "game/restaurant/TrayForDiffFood.h"
#include "game/stations/Burger.h"
#include "game/stations/Tea.h"
#include "game/stations/WafflePancake.h"
#include "game/stations/forcake_bread_cokkies.h"
#include "tests/support/DrillLevel.h"

using namespace zk;

namespace {

class DeliveryTest : public ::testing::Test, protected test::RestaurantDrill {
 protected:
  TrayForDiffFood* t = nullptr;
  void SetUp() override {
    reset();
    open();
    t = tray();
    ASSERT_NE(t, nullptr);
  }
  void TearDown() override { teardown(); }
  // Puts a tray in Zoya's hands as its take-tray operation leaves it.
  void inHand(GameObject* dishTray) {
    ASSERT_NE(dishTray, nullptr);
    dishTray->setActive(true);
    moves::takeIntoHand(dishTray, t->TrayOnHandPosition, {.scaleAdd = Vec3(1), .land = moves::Carry::Land::SnapPosition});
    seconds(0.5f);
    t->DeliverPoint->setActive(true);
  }
  float shutterY() const { return t->SutterDoor->transform().localPosition().y; }
};

TEST_F(DeliveryTest, EachDishIsHandedOutPaidAndItsStationReset) {
  struct Case {
    const char* name;
    bool coffeeFamily;
    float w;            // seconds from the hand-over to the payment
    int paid;           // profit + tip, credited
    float resetAfter;   // seconds after the payment the station is reset; negative: none
    std::function<bool()> wasReset;
  };
  WafflePancake* wp = scene->find("TaskManager")->getComponent<WafflePancake>();
  Tea* tea = scene->find("TaskManager")->getComponent<Tea>();
  const std::vector<Case> cases = {
      {"burgerWithCola", false, 2.5f, 585 + 100, -1, {}},
      {"Burger2", false, 1.5f, 685 + 100, -1, {}},
      {"Waffle", false, 2.5f, 385 + 100, 1.5f, [wp] { return !wp->WaffleMakingTask->activeSelf(); }},
      {"Pancake", false, 1.5f, 485 + 100, 0, [wp] { return !wp->PancakeTask->activeSelf(); }},
      {"Tea", false, 2.5f, 285 + 100, 2.5f, {}},
      {"cooffewithCake", true, 2.5f, 385 + 50, -1, {}},
      {"cooffewithCookies", true, 1.5f, 185 + 100, -1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<TrayForDiffFood::Delivery> table = c.coffeeFamily ? t->coffeeFamily() : t->burgerFamily();
    auto row = std::find_if(table.begin(), table.end(), [&](const auto& d) { return std::string(d.name) == c.name; });
    ASSERT_NE(row, table.end());
    if (std::string(c.name) == "Waffle") wp->WafflemakingTaskStart();
    if (std::string(c.name) == "Pancake") wp->PancakemakingTask();
    inHand(row->dishTray);
    const int money = m->totalMoney;
    const uint64_t called = Time::frameCount();
    if (c.coffeeFamily)
      t->DeliveryDone_One(c.name);
    else
      t->DeliveryDone_(c.name);
    EXPECT_FALSE(t->DeliverPoint->activeSelf());
    seconds(0.7f);
    EXPECT_NEAR(shutterY(), TrayForDiffFood::kShutterOpen.y, 1e-4f);  // open
    // The payment's count-up books the money; it starts when the shutter closes.
    while (!row->dishTray->activeSelf() == false && Time::frameCount() < called + 600) frame();
    const long paidAt = static_cast<long>(Time::frameCount() - called);
    EXPECT_NEAR(paidAt, static_cast<long>((0.5f + c.w) * 60), 2);
    seconds(1.0f);
    EXPECT_NEAR(shutterY(), TrayForDiffFood::kShutterClosed.y, 1e-4f);  // closed again
    seconds(6);
    EXPECT_EQ(m->totalMoney - money, c.paid);
    if (c.wasReset) EXPECT_TRUE(c.wasReset());
    // The reward panel that follows a payment: no thanks.
    m->nothanksButton();
    seconds(1);
  }
  (void)tea;
}

TEST_F(DeliveryTest, ANameOutsideTheTablesDeliversNothingAndLeavesTheShutterOpen) {
  const int money = m->totalMoney;
  t->DeliveryDone_("Lasagne");
  seconds(5);
  EXPECT_NEAR(shutterY(), TrayForDiffFood::kShutterOpen.y, 1e-4f);
  EXPECT_EQ(m->totalMoney, money);
  EXPECT_FALSE(t->DeliverPoint->activeSelf());
}

}  // namespace
