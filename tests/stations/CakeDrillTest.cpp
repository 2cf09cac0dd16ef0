// Cake drills: the strawberry cake of restaurant level 1 and then the chocolate cake of
// restaurant level 2, their rows played by the autopilot through input only in the real
// restaurant, from the order's set-up through the dough chain and the cake's own path to the
// tray handed in at the window. The delivery there stands in for the tray component's: 1.5 s
// after the hand-over it calls the cake's reset with "berry", as the delivery does, and the
// next cake starts from the state the first one found.
#include <gtest/gtest.h>

#include <algorithm>

#include "StationRig.h"
#include "game/restaurant/TrayForDiffFood.h"
#include "game/stations/forcake_bread_cokkies.h"

using namespace zk;

namespace {

using L = test::DrillLevel;
using W = WaitCondition;

// The step values one level gives a cake order (the dough chain, then the cake's path) and
// the drill's own steps for the bake, the topping and the hand-over.
struct CakeRows {
  int start, flour, egg, egg2, butter, sugar, milk, baking, cocoa, machine, pour, mold, oven, gloves, takeCake, counter,
      board, sauce, cream, topping, takeTray, deliver;
  int baking_, toppingDone, handOver, emptied;
  const char* name;   // "berry" or "chocolate"
  const char* sauceObject;
  const char* toppingObject;
};
const CakeRows kStrawberryLevel1{84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 96, 97, 98, 99, 100, 101, 102, 103, 104,
                                 105, 900, 901, 910, 920, "berry", "StrawberrySauce", "Strawberry"};
const CakeRows kChocolateLevel2{15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 26, 25, 28, 37, 29, 30, 31, 32, 33, 34, 35, 36,
                                950, 951, 960, 970, "chocolate", "ChocolateSauce", "Cherry"};
constexpr int kDone = 999;

class CakeDrillTest : public test::StationTest {
 protected:
  forcake_bread_cokkies* bakery = nullptr;
  std::vector<std::vector<ObjectState>> before;
  double deliveredAt = 0;

  void SetUp() override {
    StationTest::SetUp();
    bakery = station<forcake_bread_cokkies>();
    ASSERT_NE(bakery, nullptr);
  }

  std::vector<L::Row> order(const CakeRows& r, int then) {
    forcake_bread_cokkies& b = *bakery;
    const std::string name = r.name;
    auto row = [](int step, const char* label, const char* object, std::function<void()> fn, int next) {
      return L::Row{step, label, W::object(object), [fn](L&, int) { fn(); }, next};
    };
    return {
        // The order's set-up: the bakery point's eggs and butter back, the chain opened, the cake set out.
        {r.start, "positionActive", W::none(),
         [this, &b](L&, int) {
           before.push_back(stateOf("cake."));
           b.BakePosActive("cake");
           b.forflourColider();
           b.forCake();
         },
         r.flour},
        row(r.flour, "putflour", "Flour", [&b] { b.Putting_Flour(); }, r.egg),
        row(r.egg, "putegg", "Egg", [&b] { b.Putting_Egg_One(); }, r.egg2),
        row(r.egg2, "putegg2", "Egg.", [&b] { b.Putting_Egg_two(); }, r.butter),
        row(r.butter, "putbutter", "Butter", [&b] { b.Putting_Butter(); }, r.sugar),
        row(r.sugar, "putsugarr", "Sugar", [&b] { b.for_Sugar(); }, r.milk),
        row(r.milk, "putmilkss", "Milk", [&b] { b.ForMilk("Cake"); }, r.baking),
        row(r.baking, "putbakingpowder", "BakingPowder", [&b] { b.for_BakingPowder("cake"); }, r.cocoa),
        row(r.cocoa, "putcocoa", "CocoPowder", [&b] { b.for_cocoPowder(); }, r.machine),
        row(r.machine, "startMachine", "DoeMaker", [&b] { b.for_DoeMaker("cake"); }, r.pour),
        row(r.pour, "PourCakeMixture", "Bowl", [&b] { b.for_cakeMixturepour("cake"); }, r.mold),
        row(r.mold, "CakeMixturedone", "Mold", [&b] { b.TakeMold(); }, r.oven),
        row(r.oven, "putMoldOnOven", "Oven", [&b] { b.for_cakeMaking(); }, r.baking_),
        flagStep<L>(r.baking_, "baking", "the gloves findable", [this, &b](const L&) { return findable(b.gloves); }, {},
                    r.gloves),
        row(r.gloves, "wearGloves", "Gloves", [&b] { b.wearGloves("cake"); }, r.takeCake),
        row(r.takeCake, "Takebakedcake", "BakedCake", [&b] { b.TakeBackedCake(); }, r.counter),
        row(r.counter, "placeCakeOnCabinet", "CakeBoard", [&b] { b.PutThecakeOnCabinet(); }, r.board),
        row(r.board, "putcakeOnCakeBoard", "Cake", [&b, name] { b.putcakOnTheCakeBoard(name); }, r.sauce),
        row(r.sauce, "putchocolatesauce", r.sauceObject, [&b, name] { b.putChocolateSauce(name); }, r.cream),
        row(r.cream, "putWhippedcream", "WhippedCream", [&b, name] { b.ForwhippedCream(name); }, r.topping),
        row(r.topping, "putcherry", r.toppingObject, [&b, name] { b.Put_Cherry(name); }, r.toppingDone),
        flagStep<L>(r.toppingDone, "topping", "the tray findable",
                    [this, &b](const L&) { return findable(b.CakeTrayForDelivery); }, {}, r.takeTray),
        row(r.takeTray, "takeDecoratedCocoCake", "Tray", [&b] { b.TakeDecoratedcakeCake(); }, r.deliver),
        {r.deliver, "PutChocoCakeOntray", W::point("Delivered"),
         [this, &b](L&, int) {
           deliveredAt = Time::time();
           b.tray->DeliverPoint->setActive(false);
         },
         r.handOver},
        // The delivery resets the cake 1.5 s after the hand-over, with "berry"; the batter
        // empties from the mold over the next 5.5 s.
        flagStep<L>(
            r.handOver, "handOver", "the cake reset", [this](const L&) { return Time::time() - deliveredAt >= 1.5; },
            [&b](L&, int) { b.cakeTaskElementReset("berry"); }, r.emptied),
        flagStep<L>(
            r.emptied, "emptied", "the mold emptied", [this](const L&) { return Time::time() - deliveredAt >= 7.5; }, {},
            then),
    };
  }
  long framesBetween(int from, int to) const { return static_cast<long>(stepFrames.at(to) - stepFrames.at(from)); }
  // The cake path's own lines, from the mold in hand to the tray in hand, in order.
  static std::vector<std::string> cakeLines(const std::vector<std::string>& texts, const std::string& from) {
    auto it = std::find(texts.begin(), texts.end(), from);
    return {it, texts.end()};
  }
};

TEST_F(CakeDrillTest, StrawberryCakeThenChocolateCakeEachFromTheSameState) {
  std::vector<L::Row> rows = order(kStrawberryLevel1, kChocolateLevel2.start);
  for (L::Row& r : order(kChocolateLevel2, kDone)) rows.push_back(std::move(r));
  L& level = drill(std::move(rows), kStrawberryLevel1.start, kDone);
  const int money = m->totalMoney;
  ASSERT_TRUE(play(level, 60 * 600)) << level.stepName();

  auto path = [](const char* sauce, const char* topping) {
    return std::vector<std::string>{"Place it into the Oven ",
                                    "Wait for the cake to be baked",
                                    "Wear the gloves ",
                                    "Now take the cake mold from oven",
                                    "Place it into the kitchen counter ",
                                    "Put the cake on the cake board ",
                                    sauce,
                                    "Decorate with the whipped cream ",
                                    topping,
                                    "Take the tray",
                                    "Deliver at the delivery Window"};
  };
  std::vector<std::string> strawberry = path("Pour  strawberry  sauce", "Pick some Strawberries ");
  std::vector<std::string> chocolate = path("Pour  chocolate sauce ", "Pick some cherries ");
  auto second = std::find(texts.begin(), texts.end(), "Pour flour into the machine  ");
  ASSERT_NE(second, texts.end());
  second = std::find(second + 1, texts.end(), "Pour flour into the machine  ");
  ASSERT_NE(second, texts.end());
  std::vector<std::string> first(texts.begin(), second), then(second, texts.end());
  EXPECT_EQ(cakeLines(first, "Place it into the Oven "), strawberry);
  EXPECT_EQ(cakeLines(then, "Place it into the Oven "), chocolate);
  // The dough chain charges each cake; the cake's own path charges nothing.
  EXPECT_EQ(money - m->totalMoney, 2 * (40 + 45 + 70 + 25 + 15 + 30 + 30));

  // From the press on the oven to the gloves: 0.4 s door, 0.5 s, 10.5 s bake.
  EXPECT_NEAR(framesBetween(kStrawberryLevel1.baking_, kStrawberryLevel1.gloves), 684, 1);
  EXPECT_NEAR(framesBetween(kChocolateLevel2.baking_, kChocolateLevel2.gloves), 684, 1);
  // The strawberries land in 0.4 s, the cherries in 1 s.
  EXPECT_NEAR(framesBetween(kStrawberryLevel1.toppingDone, kStrawberryLevel1.takeTray), 24, 1);
  EXPECT_NEAR(framesBetween(kChocolateLevel2.toppingDone, kChocolateLevel2.takeTray), 60, 1);

  ASSERT_EQ(before.size(), 2u);
  expectSameState(before[0], before[1]);
  expectSameState(before[0], stateOf("cake."));
}

}  // namespace
