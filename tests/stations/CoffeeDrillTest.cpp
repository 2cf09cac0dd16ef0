// Coffee drills: the espresso of restaurant level 2 and the cappuccino of restaurant level 1,
// their rows played by the autopilot through input only in the real restaurant, from the
// order's set-up to the cup on offer (the espresso) or to the payment at the delivery window
// (the cappuccino, with its cake on the tray): the instruction lines in order, the money
// charged and paid, and the brew's 11.5 s to a frame.
#include <gtest/gtest.h>

#include "StationRig.h"
#include "game/stations/Coffee.h"

using namespace zk;

namespace {

using L = test::DrillLevel;
using W = WaitCondition;

class CoffeeDrillTest : public test::StationTest {
 protected:
  Coffee* coffee = nullptr;
  bool cupTaken = false;

  void SetUp() override {
    StationTest::SetUp();
    coffee = station<Coffee>();
    ASSERT_NE(coffee, nullptr);
  }
  // Stands in for the tray component on "Cup": the press on the offered cup ends the drill.
  L::Row cupRow(int step, int next) {
    return {step, "forCup", W::object("Cup"), [this](L&, int) { cupTaken = true; }, next};
  }
  // Between the switch and the cup: the brew, over when the cup can be taken.
  L::Row brewing(int step, GameObject* cup, int next) {
    return flagStep<L>(step, "brewing", "the cup on offer", [this, cup](const L&) { return findable(cup); }, {}, next);
  }
};

TEST_F(CoffeeDrillTest, EspressoAsRestaurantLevelTwoOrdersIt) {
  // Step values of the level; 900 and 999 are the drill's own.
  enum { TakeOrderCmplt2 = 0, cappachinoCoffee2 = 1, cappachinoCoffeestart2 = 2, forsugar2 = 3, CofffeMaking2 = 5,
         forCup2 = 6, Brewing = 900, Done = 999 };
  Coffee& c = *coffee;
  L& level = drill(
      {
          {TakeOrderCmplt2, "TakeOrderCmplt2", W::none(),
           [this, &c](L&, int) {
             m->diretionText->text = "Make a cup of expresso coffee";
             c.CoffePosActive();
           },
           cappachinoCoffeestart2},
          {cappachinoCoffeestart2, "cappachinoCoffeestart2", W::point("coffee"), [&c](L&, int) { c.foroffeeColider(); },
           cappachinoCoffee2},
          {cappachinoCoffee2, "cappachinoCoffee2", W::object("Coffee"),
           [&c](L&, int) { c.CoffeeMaking("Expresso", "Pick up water and pour it into the coffeemaker"); }, forsugar2},
          {forsugar2, "forsugar2", W::object("Water"), [&c](L&, int) { c.ForCoffeeWater(); }, CofffeMaking2},
          {CofffeMaking2, "CofffeMaking2", W::object("Switch"), [&c](L&, int) { c.ForCoffeeSwitch("Expresso"); },
           Brewing},
          brewing(Brewing, c.ExpresooCup, forCup2),
          cupRow(forCup2, Done),
      },
      TakeOrderCmplt2, Done);
  const int money = m->totalMoney;
  ASSERT_TRUE(play(level, 60 * 240));

  EXPECT_EQ(texts, (std::vector<std::string>{"Make a cup of expresso coffee",
                                             "Pick up the coffee packet and pour it into the coffee maker ",
                                             "Pick up water and pour it into the coffeemaker", "Turn on the switch ",
                                             "Coffee is Making....Wait for the coffee to get gone ",
                                             "Coffee is ready!!!Put the cup on the tray "}));
  EXPECT_EQ(money - m->totalMoney, 50 + 15);  // "COFFEE", "WATER"
  // From the press on the switch to the cup on offer: 5.5 s + 0.5 s + 5.5 s.
  EXPECT_NEAR(static_cast<long>(stepFrames.at(forCup2) - stepFrames.at(Brewing)), 690, 1);
  EXPECT_TRUE(cupTaken);
  EXPECT_NEAR(c.CoffeeOncup->transform().localScale().y, 1, 1e-4);
  EXPECT_FALSE(m->ClockAnimation->activeSelf());
  EXPECT_FALSE(c.CoffeePoint->activeSelf());
}

// Level 1's cappuccino goes on to the tray with the cake and out through the window: the
// drill ends once the payment is booked.
TEST_F(CoffeeDrillTest, CappuccinoAsRestaurantLevelOneOrdersIt) {
  enum { TakeOrderCmplt = 3, cappachinoCoffee = 4, cappachinoCoffeestart = 5, forsugar = 6, forMilk = 7,
         CofffeMaking = 8, forCup = 9, ForCake = 10, cakeOnHandd = 11, TakeTray_One = 12, DeliveryDone_One = 13,
         Brewing = 900, Paid = 901, Done = 999 };
  Coffee& c = *coffee;
  TrayForDiffFood& t = *tray();
  std::vector<ObjectState> before;
  int moneyAtDelivery = 0;
  L& level = drill(
      {
          {TakeOrderCmplt, "TakeOrderCmplt", W::none(),
           [this, &c, &t, &before](L&, int) {
             m->diretionText->text = "Make a cup of  cappuccino coffee";
             c.CoffePosActive();
             t.Cake->setActive(true);  // the order's tray set comes out with the order
             before = stateOf("coffee.");
           },
           cappachinoCoffeestart},
          {cappachinoCoffeestart, "cappachinoCoffeestart", W::point("coffee"), [&c](L&, int) { c.foroffeeColider(); },
           cappachinoCoffee},
          {cappachinoCoffee, "cappachinoCoffee", W::object("Coffee"),
           [&c](L&, int) { c.CoffeeMaking("Cappacino", "Pick up the sugar and pour it into the coffeemaker"); }, forsugar},
          {forsugar, "forsugar", W::object("Sugar"), [&c](L&, int) { c.Sugar(); }, forMilk},
          {forMilk, "forMilk", W::object("Milk"), [&c](L&, int) { c.ForMilk(); }, CofffeMaking},
          {CofffeMaking, "CofffeMaking", W::object("Switch"), [&c](L&, int) { c.ForCoffeeSwitch("Cappacino"); }, Brewing},
          brewing(Brewing, c.CappacinoCup, forCup),
          {forCup, "forCup", W::object("Cup"),
           [&t](L&, int) { t.CappachinocoffeeCup(" Take the cake plate and put it on the tray "); }, ForCake},
          {ForCake, "ForCake", W::object("Cake"), [&t](L&, int) { t.cake(); }, cakeOnHandd},
          {cakeOnHandd, "cakeOnHandd", W::object("Plate"), [&t](L&, int) { t.cakeForTary(); }, TakeTray_One},
          {TakeTray_One, "TakeTray_One", W::object("Tray"), [&t](L&, int) { t.TrayForCoffeeWithCake(); },
           DeliveryDone_One},
          {DeliveryDone_One, "DeliveryDone_One", W::point("Delivered"),
           [this, &t, &moneyAtDelivery](L&, int) {
             moneyAtDelivery = m->totalMoney;
             t.DeliveryDone_One("cooffewithCake");
           },
           Paid},
          flagStep<L>(Paid, "paid", "the payment booked", [this](const L&) { return m->coinAnimation->activeSelf(); }, {},
                      Done),
      },
      TakeOrderCmplt, Done);
  const int money = m->totalMoney;
  ASSERT_TRUE(play(level, 60 * 300)) << "stopped at " << level.stepName();

  EXPECT_EQ(texts, (std::vector<std::string>{"Make a cup of  cappuccino coffee",
                                             "Pick up the coffee packet and pour it into the coffee maker ",
                                             "Pick up the sugar and pour it into the coffeemaker",
                                             "Pick up Milk and pour it into the cofeeMaker ", "Turn on the coffee maker ",
                                             "Coffee is Making....Wait for the coffee to get gone ",
                                             "Coffee is ready!!!Put the cup on the tray ",
                                             " Take the cake plate and put it on the tray ", "Place it on the tray ",
                                             " Now take the tary ", "Dliver at the delivery Window "}));
  EXPECT_EQ(money - moneyAtDelivery, 50 + 30 + 50);  // "COFFEE", "SUGAR", "MILK"
  EXPECT_EQ(m->totalMoney - moneyAtDelivery, 385 + 50);  // profit and tip
  EXPECT_NEAR(static_cast<long>(stepFrames.at(forCup) - stepFrames.at(Brewing)), 690, 1);
  // Paid 0.5 s + 2.5 s after the hand-over began, and booked 5 s later.
  EXPECT_NEAR(static_cast<long>(stepFrames.at(Done) - stepFrames.at(Paid)), 180 + 300, 2);
  EXPECT_NEAR(c.CoffeeOncup2->transform().localScale().y, 1, 1e-4);
  EXPECT_NEAR(c.CoffeeOncup3->transform().localScale().y, 0.1f, 1e-4);
  EXPECT_FALSE(t.Tray2->activeSelf());
  EXPECT_TRUE(t.CappachinoCupOnTray->activeSelf() && t.cakeOnTray->activeSelf());
  // The next order finds the coffee corner as this one did, but for the cup, which is served
  // with the tray (each of the coffee corner's cups serves one order), and the coffee left in
  // the machine's jug.
  c.CoffePosActive();
  const std::vector<std::string> used = {"coffee.cup.cappuccino", "coffee.maker.jug.coffee"};
  expectSameState(except(before, used), except(stateOf("coffee."), used));
}

}  // namespace
