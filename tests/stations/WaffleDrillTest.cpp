// Drills of the waffle and pancake counter: the blueberry waffle and the strawberry pancake
// of the first day of service, from the take-order point to the tray in Zoya's hands with the
// delivery point on, the batter made at the bakery, played by the autopilot through input only.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/time/Clock.h"
#include "game/core/ObjectPos.h"
#include "game/restaurant/TrayForDiffFood.h"
#include "game/stations/WafflePancake.h"
#include "game/stations/forcake_bread_cokkies.h"
#include "tests/support/DrillLevel.h"

using namespace zk;

namespace {

using L = test::DrillLevel;
using W = WaitCondition;

class WaffleDrillTest : public ::testing::Test, protected test::RestaurantDrill {
 protected:
  WafflePancake* w = nullptr;
  forcake_bread_cokkies* b = nullptr;
  bool announced = false;

  void SetUp() override {
    reset();
    open();
    GameObject* tasks = scene->find("TaskManager");
    ASSERT_NE(tasks, nullptr);
    w = tasks->getComponent<WafflePancake>();
    b = tasks->getComponent<forcake_bread_cokkies>();
    ASSERT_NE(w, nullptr);
    ASSERT_NE(b, nullptr);
  }
  void TearDown() override { teardown(); }

  // The order's take-order step, as the first day of service announces it.
  L::Row takeOrder(int step, const char* name, RestaurantLevel::Order order, int next) {
    return {step, name, W::point("TakeOrder"),
            [order](L& l, int n) { l.announceOrder(order, n); }, next, Advance::Later, Fire::EveryFrame};
  }
  // The dough chain of a pancake or waffle order, numbered from `first`.
  std::vector<L::Row> batter(int first, const char* pour) {
    int s = first;
    std::vector<L::Row> rows = {
        {s, "position", W::point("KitchenPoint"), [this](L&, int) { b->forflourColider(); }, s + 1},
        {s + 1, "putflour", W::object("Flour"), [this](L&, int) { b->Putting_Flour(); }, s + 2},
        {s + 2, "putegg", W::object("Egg"), [this](L&, int) { b->Putting_Egg_One(); }, s + 3},
        {s + 3, "putegg2", W::object("Egg."), [this](L&, int) { b->Putting_Egg_two(); }, s + 4},
        {s + 4, "putbutter", W::object("Butter"), [this](L&, int) { b->Putting_Butter(); }, s + 5},
        {s + 5, "putsugar", W::object("Sugar"), [this](L&, int) { b->for_Sugar(); }, s + 6},
        {s + 6, "putmilk", W::object("Milk"), [this](L&, int) { b->ForMilk("Cake"); }, s + 7},
        {s + 7, "putbakingpowder", W::object("BakingPowder"), [this](L&, int) { b->for_BakingPowder("Pancake"); }, s + 8},
        {s + 8, "startMachine", W::object("DoeMaker"), [this](L&, int) { b->for_DoeMaker("Pancake"); }, s + 9},
        {s + 9, "pour", W::object("Bowl"), [this, pour](L&, int) { b->for_cakeMixturepour(pour); }, s + 10},
    };
    return rows;
  }
  static std::vector<L::Row> join(std::vector<L::Row> a, const std::vector<L::Row>& more) {
    a.insert(a.end(), more.begin(), more.end());
    return a;
  }
  int charged(int before) const { return before - m->totalMoney; }
  std::vector<std::string> from(const std::string& first) const {
    auto it = std::find(texts.begin(), texts.end(), first);
    return {it, texts.end()};
  }
};

TEST_F(WaffleDrillTest, BlueberryWaffleFromTheOrderToTheTrayInHand) {
  RestaurantLevel::Order order{"Blueberry Waffle", 300, "BlueberryWaffle", &announced, "", "", false,
                               [this] { m->isDialougePanel = false; },
                               {{"wafflemaker", "Waffle Maker", 500}, {"WaflleMold", "Mold", 200}, {"spatula", "Spatula", 150}},
                               "Make a waffle with blueBerry toppings",
                               [this] {
                                 b->BakePosActive("cake");
                                 w->WafflemakingTaskStart();
                               }};
  std::vector<L::Row> rows = {checkpoint<L>(231, "SaveOrder_4", [this](L&, int) { m->TakeOrder(); }, 106),
                              takeOrder(106, "takeOrderForWaffle", order, 107)};
  rows = join(rows, batter(107, "Waffle"));
  rows = join(rows, {
      {117, "WaffleMixtureDone", W::object("Mold"), [this](L&, int) { w->TakeWaffleMixtureOnhand(); }, 118},
      {118, "PutWaffleMixOnCounter", W::object("Bowl."), [this](L&, int) { w->placeWaffleMixOnCounter(); }, 119},
      {119, "PourWaffleMixOnMachine", W::object("Spatula"), [this](L&, int) { w->PutWaffleMixOnMachine(); }, 120},
      {120, "StartWaffleMachine", W::object("WaffleMaker"), [this](L&, int) { w->turnOnWaffleMachine(); }, 121},
      {121, "TakeWaffle", W::object("Waffle"), [this](L&, int) { w->PutWaffleOnPlate(); }, 122},
      {122, "PourHoney", W::object("Honey"), [this](L&, int) { w->ForHoney("Berry"); }, 123},
      {123, "AddFruitsOnWaffle", W::object("Blueberry"), [this](L&, int) { w->PutttingFruitsOnWaffle("Berry"); }, 124},
      {124, "TakeWaffleTray", W::object("Tray"), [this](L&, int) { w->takeWaffleTray(); }, 125},
      // Until the delivery exists the drill ends with the tray in hand and the window's point on.
      flagStep<L>(125, "trayInHand", "DeliverPoint", [this](const L&) { return tray()->DeliverPoint->activeSelf(); }, {}, 126),
  });
  L& level = drill(rows, 231, 126);
  const int money = m->totalMoney;
  // When the machine and then the waffle become findable.
  uint64_t makerAwaited = 0, waffleAwaited = 0;
  auto note = [&] {
    if (!makerAwaited && w->WaffleMaker->getComponent<Collider>()->enabled()) makerAwaited = Time::frameCount();
    if (!waffleAwaited && w->FinalWaffleonMachine->activeSelf() &&
        w->FinalWaffleonMachine->getComponent<Collider>()->enabled())
      waffleAwaited = Time::frameCount();
  };
  ASSERT_TRUE(play(level, 60 * 400, {}, note));

  EXPECT_EQ(from("Take the mold"),
            (std::vector<std::string>{"Take the mold", "Place it on the kitchen counter ",
                                      "Pick the spatula and pour the mixture with it", "Now turn on the machine ",
                                      "Pick up the waffle and put it on the plate ", "Pour honey syrup on it",
                                      "Pick some  blueberries", "Now take the tray", "Deliver at the delivery Window"}));
  // The bakery's ingredients, the honey (70) and the blueberries (90); the shop sells nothing
  // unasked.
  EXPECT_EQ(charged(money), 40 + 45 + 70 + 25 + 15 + 30 + 70 + 90);
  // Spreading takes 4 s from the press on the spatula, the machine 10.5 s from its switch
  // (to a frame at 60 fps).
  EXPECT_NEAR(static_cast<long>(makerAwaited - stepFrames.at(120)), 240, 1);
  EXPECT_NEAR(static_cast<long>(waffleAwaited - stepFrames.at(121)), 630, 1);
  // The tray is in hand, the delivery point is on, the maker stands closed after plating.
  EXPECT_EQ(w->waffleTray->transform().parent(), tray()->TrayOnHandPosition);
  EXPECT_TRUE(tray()->DeliverPoint->activeInHierarchy());
  EXPECT_NEAR(w->WaffleMaker->transform().localEulerAngles().x, 360 - 68, 0.5f);
  EXPECT_TRUE(w->BlueberryOnwaffle->activeSelf());
  EXPECT_TRUE(w->WaffleMakingTask->activeSelf());

  // After the delivery the station is ready for the next waffle: the set hidden, the tray
  // back where it started at its resting scale and on the floor layer, the mold back at the
  // bakery, the honey layer gone.
  const Vec3 trayStart = w->waffleTray->getComponent<ObjectPos>()->Temppos;
  w->ResetWaffleTaskElement();
  seconds(3);
  EXPECT_FALSE(w->WaffleMakingTask->activeSelf());
  EXPECT_EQ(w->waffleTray->transform().parent(), &w->WaffleMakingTask->transform());
  EXPECT_LT(glm::distance(w->waffleTray->transform().position(), trayStart), 1e-4f);
  EXPECT_EQ(w->waffleTray->transform().localScale(), Vec3(WafflePancake::kTrayScale));
  EXPECT_EQ(w->waffleTray->layer, 0);
  EXPECT_EQ(w->waffleMold->transform().localScale(), Vec3(0.58f));
  EXPECT_EQ(w->HoneyLayer->transform().localScale(), Vec3(0));
  w->WafflemakingTaskStart();
  EXPECT_FALSE(w->BlueberryOnwaffle->activeSelf());
  EXPECT_TRUE(w->BlueBerry2->activeSelf());
}

TEST_F(WaffleDrillTest, StrawberryPancakeFromTheOrderToTheTrayInHand) {
  RestaurantLevel::Order order{"STRAWBERRY PANCAKE", 300, "StrawberyPancake", &announced, "Pancake-2_start", "Pancake;",
                               true, {},
                               {{"pancakeMaker", "Pancake Maker", 500}, {"WaflleMold", "Mold", 200}, {"spatula", "Spatula", 150}},
                               "Make a pancake with strawberry toppings",
                               [this] {
                                 b->BakePosActive("cake");
                                 w->PancakemakingTask();
                               }};
  std::vector<L::Row> rows = {checkpoint<L>(233, "SaveOrder_6", [this](L&, int) { m->TakeOrder(); }, 128),
                              takeOrder(128, "takeOrderForPancake", order, 129)};
  rows = join(rows, batter(129, "Pancake"));
  rows = join(rows, {
      {139, "PanCakeMixturedone", W::object("Mold"), [this](L&, int) { w->TakeMixtureOnhand(); }, 140},
      {140, "putmixtureOnCounter", W::object("Bowl."), [this](L&, int) { w->placePancakeMixOnCounter(); }, 141},
      {141, "putMixtureOnMachine", W::object("Spatula"), [this](L&, int) { w->PutMixOnMachine(); }, 142},
      {142, "StratMachine", W::object("PancakeMaker"), [this](L&, int) { w->turnOnPancakeMachine(); }, 143},
      {143, "TakePancakeONE", W::object("Pancake"), [this](L&, int) { w->PutPancakeOne(); }, 144},
      {144, "TakePancakeTwo", W::object("Pancake."), [this](L&, int) { w->PutPancakeTwo("strawberry"); }, 145},
      {145, "AddStrawberySauce", W::object("Syrup"), [this](L&, int) { w->PuttingSauce("strawberry"); }, 146},
      {146, "AddStrawbery", W::object("Strawberry"), [this](L&, int) { w->PutttingFruits("strawberry"); }, 147},
      {147, "TakePancakeTray", W::object("Tray"), [this](L&, int) { w->takePancakeTray(); }, 148},
      flagStep<L>(148, "trayInHand", "DeliverPoint", [this](const L&) { return tray()->DeliverPoint->activeSelf(); }, {}, 149),
  });
  L& level = drill(rows, 233, 149);
  const int money = m->totalMoney;
  auto same = [](Quat a, Quat b) { return std::abs(glm::dot(a, b)) > 0.9999f; };
  std::vector<Quat> lid;  // the lid's pose each time it changes
  auto note = [&] {
    Quat q = w->pancakemachinelid->transform().localRotation();
    if (lid.empty() || !same(lid.back(), q)) lid.push_back(q);
  };
  ASSERT_TRUE(play(level, 60 * 400, {}, note));

  EXPECT_EQ(from("Take the mold"),
            (std::vector<std::string>{"Take the mold", "Place it on the kitchen counter ",
                                      "Pick the spatula and pour the mixture with it ", "Now turn on the pancake maker ",
                                      "Pick up a pancake and put it on the plate ", "Pick another pancake ",
                                      "Pick up the strawbery syrup", "Pick some  strawberries", "Nice..Now take the tray",
                                      "Deliver at the delivery Window "}));
  EXPECT_EQ(charged(money), 40 + 45 + 70 + 25 + 15 + 30 + 50 + 100);
  // Set up at 54°, 185° while cooking, 80° when done, 185° again after plating.
  const Quat ready = eulerToQuat({54, 0, 0}), cooking = eulerToQuat({185, 0, 0}), done = eulerToQuat({80, 0, 0});
  ASSERT_EQ(lid.size(), 4u);
  EXPECT_TRUE(same(lid[0], ready));
  EXPECT_TRUE(same(lid[1], cooking));
  EXPECT_TRUE(same(lid[2], done));
  EXPECT_TRUE(same(lid[3], cooking));
  // The working set is hidden once the tray is in hand; the tray, now the hand's, shows.
  EXPECT_FALSE(w->PancakeTask->activeSelf());
  EXPECT_TRUE(w->PancakeTray->activeInHierarchy());
  EXPECT_EQ(w->PancakeTray->transform().parent(), tray()->TrayOnHandPosition);
  EXPECT_TRUE(w->strawberyOnPancake->activeInHierarchy());
}

// The toppings, operation by operation, as the levels call them with their arguments.
TEST_F(WaffleDrillTest, ToppingsByTheirArguments) {
  struct Case {
    const char* topping;
    bool pancake;
    int fruitCents;          // what the fruit costs on this dish
    const char* fruitPrompt; // said once the syrup or honey is back
    GameObject* WafflePancake::*fruit;
  } cases[] = {
      {"Banana", true, 100, "Pick some cherries", &WafflePancake::Cherry},
      {"Banana", false, 20, "Pick some  cherries", &WafflePancake::Cherry2},
      {"Berry", true, 100, "Pick some blueberries", &WafflePancake::BlueBerry},
      {"strawberry", false, 50, "Pick some  strawberies", &WafflePancake::Strawberry2},
      {"Strawberry", true, 0, nullptr, nullptr},  // not a topping: nothing is offered
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.topping) + (c.pancake ? " pancake" : " waffle"));
    m->diretionText->text = "";
    if (c.pancake) {
      w->PancakemakingTask();
      w->PuttingSauce(c.topping);
    } else {
      w->WafflemakingTaskStart();
      w->ForHoney(c.topping);
    }
    seconds(9);
    if (!c.fruit) {
      EXPECT_EQ(m->diretionText->text, "");
      continue;
    }
    EXPECT_EQ(m->diretionText->text, c.fruitPrompt);
    GameObject* fruit = w->*c.fruit;
    EXPECT_TRUE(fruit->getComponent<Collider>()->enabled());  // the fruit is what the ray finds
    const int before = m->totalMoney;
    if (c.pancake)
      w->PutttingFruits(c.topping);
    else
      w->PutttingFruitsOnWaffle(c.topping);
    seconds(1);
    EXPECT_EQ(before - m->totalMoney, c.fruitCents);
    EXPECT_FALSE(fruit->activeSelf());
  }
  // The honey layer grows to its negative y scale, as the pour leaves it.
  EXPECT_NEAR(w->HoneyLayer->transform().localScale().y, -0.009f, 1e-5f);
}

}  // namespace

namespace {

// The pancake and waffle orders of the later days, one after the other at the same counter,
// each after the reset its delivery makes: the topping by its argument, the fruit the player
// is sent to, what the dish costs the kitchen.
TEST_F(WaffleDrillTest, TheLaterDaysOrdersOneAfterTheOther) {
  struct Case {
    bool pancake;
    const char* text;
    float seconds;
    const char* sprite;
    int makerPrice;
    const char* instruction;
    const char* topping;  // the argument the level passes
    const char* fruit;    // the object the fruit step waits for
    int fruitCents;
    GameObject* WafflePancake::*onDish;
  } cases[] = {
      {true, "BANANA PANCAKE", 240, "cherryPancake", 500, "Make a pancake with cherry topings", "Banana", "Cherry", 100,
       &WafflePancake::cherryoncake},
      {false, "STRAWBERRY WAFFLE", 200, "StrawberryWaffle", 500, "Make a waflle with strawberry toppings", "strawberry",
       "Strawberry", 50, &WafflePancake::StrawberyOnWaffle},
      {false, "CHERRY WAFFLE", 180, "cherryWaffle", 1000, "Make a waffle with  cherry toppings", "Banana", "Cherry", 20,
       &WafflePancake::CherryOnwaffle},
      {false, "BLUEBERRY WAFFLE", 120, "BlueberryWaffle", 500, "Make a waflle with blueberry Toppings", "Berry",
       "Blueberry", 90, &WafflePancake::BlueberryOnwaffle},
      {true, "CHERRY PANCAKE", 120, "StrawberyPancake", 500, "Make a pancake with cherry toppings", "Banana", "Cherry",
       100, &WafflePancake::cherryoncake},
      {true, "BLUEBERRY PANCAKE", 120, "BlueberryPancake", 500, "Make a pancake with blueberry topings", "Berry",
       "Blueberry", 100, &WafflePancake::bluberryOnCake},
  };
  L* level = nullptr;
  int base = 300;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    announced = false;
    const std::string topping = c.topping;
    const bool pancake = c.pancake;
    RestaurantLevel::Order order{c.text, c.seconds, c.sprite, &announced, "", "", false, {},
                                 {{pancake ? "pancakeMaker" : "wafflemaker", pancake ? "Pancake Maker" : "Waffle Maker",
                                   c.makerPrice},
                                  {"WaflleMold", "Mold", 100},
                                  {"spatula", "Spatula", 50}},
                                 c.instruction,
                                 [this, pancake] {
                                   b->BakePosActive("cake");
                                   if (pancake)
                                     w->PancakemakingTask();
                                   else
                                     w->WafflemakingTaskStart();
                                 }};
    const int s = base;
    std::vector<L::Row> rows = {checkpoint<L>(s, "SaveOrder", [this](L&, int) { m->TakeOrder(); }, s + 1),
                                takeOrder(s + 1, "takeOrder", order, s + 2)};
    rows = join(rows, batter(s + 2, pancake ? "Pancake" : "Waffle"));
    const int d = s + 12;  // the dish's own steps
    if (pancake)
      rows = join(rows, {
          {d, "PanCakeMixturedone", W::object("Mold"), [this](L&, int) { w->TakeMixtureOnhand(); }, d + 1},
          {d + 1, "putmixtureOnCounter", W::object("Bowl."), [this](L&, int) { w->placePancakeMixOnCounter(); }, d + 2},
          {d + 2, "putMixtureOnMachine", W::object("Spatula"), [this](L&, int) { w->PutMixOnMachine(); }, d + 3},
          {d + 3, "StratMachine", W::object("PancakeMaker"), [this](L&, int) { w->turnOnPancakeMachine(); }, d + 4},
          {d + 4, "TakePancakeONE", W::object("Pancake"), [this](L&, int) { w->PutPancakeOne(); }, d + 5},
          {d + 5, "TakePancakeTwo", W::object("Pancake."), [this, topping](L&, int) { w->PutPancakeTwo(topping); }, d + 6},
          {d + 6, "AddSauce", W::object("Syrup"), [this, topping](L&, int) { w->PuttingSauce(topping); }, d + 7},
          {d + 7, "AddFruit", W::object(c.fruit), [this, topping](L&, int) { w->PutttingFruits(topping); }, d + 8},
          {d + 8, "TakePancakeTray", W::object("Tray"), [this](L&, int) { w->takePancakeTray(); }, d + 9},
      });
    else
      rows = join(rows, {
          {d, "WaffleMixtureDone", W::object("Mold"), [this](L&, int) { w->TakeWaffleMixtureOnhand(); }, d + 1},
          {d + 1, "PutWaffleMixOnCounter", W::object("Bowl."), [this](L&, int) { w->placeWaffleMixOnCounter(); }, d + 2},
          {d + 2, "PourWaffleMixOnMachine", W::object("Spatula"), [this](L&, int) { w->PutWaffleMixOnMachine(); }, d + 3},
          {d + 3, "StartWaffleMachine", W::object("WaffleMaker"), [this](L&, int) { w->turnOnWaffleMachine(); }, d + 4},
          {d + 4, "TakeWaffle", W::object("Waffle"), [this](L&, int) { w->PutWaffleOnPlate(); }, d + 5},
          {d + 5, "PourHoney", W::object("Honey"), [this, topping](L&, int) { w->ForHoney(topping); }, d + 6},
          {d + 6, "AddFruitsOnWaffle", W::object(c.fruit), [this, topping](L&, int) { w->PutttingFruitsOnWaffle(topping); }, d + 7},
          {d + 7, "TakeWaffleTray", W::object("Tray"), [this](L&, int) { w->takeWaffleTray(); }, d + 8},
      });
    const int inHand = pancake ? d + 9 : d + 8;
    rows.push_back(flagStep<L>(inHand, "trayInHand", "DeliverPoint",
                               [this](const L&) { return tray()->DeliverPoint->activeSelf(); }, {}, inHand + 1));
    if (!level)
      level = &drill(rows, s, inHand + 1);
    else
      level->replay(rows, s, inHand + 1);
    texts.clear();
    const int money = m->totalMoney;
    ASSERT_TRUE(play(*level, 60 * 400));

    // The order's line first, the plain batter, the syrup or honey and the dish's own fruit.
    EXPECT_NE(std::find(texts.begin(), texts.end(), c.instruction), texts.end());
    EXPECT_EQ(charged(money), 40 + 45 + 70 + 25 + 15 + 30 + (pancake ? 50 : 70) + c.fruitCents);
    GameObject* dishTray = pancake ? w->PancakeTray : w->waffleTray;
    EXPECT_EQ(dishTray->transform().parent(), tray()->TrayOnHandPosition);
    EXPECT_TRUE((w->*c.onDish)->activeInHierarchy());

    // The delivery's reset: the pancake's at once, the waffle's 1.5 s after the payment.
    if (pancake) {
      w->PancakeTaskend();
    } else {
      seconds(1.5f);
      w->ResetWaffleTaskElement();
    }
    tray()->DeliverPoint->setActive(false);  // as the delivery leaves it
    seconds(3);
    EXPECT_FALSE((w->*c.onDish)->activeInHierarchy());
    base += 30;
  }
}

}  // namespace
