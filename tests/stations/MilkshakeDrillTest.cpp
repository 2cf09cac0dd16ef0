// Milkshake drills: the vanilla milkshake of restaurant level 1, the chocolate one of level 2
// and the strawberry one of level 3, back to back as the levels' rows order them, played by
// the autopilot through input only: from the take-order point to the tray handed in at the
// window, where the delivery's reset follows 1.5 s later. Each order's lines in order, the
// charges, the station's waits to a frame, every pour in Zoya's view, and each order
// starting from the state the last one left.
#include <gtest/gtest.h>

#include "OrderDrill.h"
#include "engine/render/MeshRenderer.h"
#include "game/stations/Milkshake.h"

using namespace zk;

namespace {

// The step values one level gives a milkshake order; 0 for a sauce the flavour has not.
struct ShakeRows {
  const char* flavour;
  int save, takeOrder, point, iceCream, placeBowl, milk, sugar, sauce, putIceCream, jar, machine, pour, cream, takeTray,
      deliver;
  const char* sauceObject;
};
const ShakeRows kVanilaLevel1{"Vanila", 235, 61, 62, 63, 64, 65, 66, 0, 67, 68, 69, 70, 71, 72, 73, ""};
const ShakeRows kChocolateLevel2{"Chocolate", 200, 118, 119, 120, 121, 122, 123, 130, 124, 125, 126, 127, 128, 129, 131,
                                 "ChocolateSauce"};
const ShakeRows kStrawberryLevel3{"Strawberry", 901, 167, 168, 169, 170, 171, 172, 164, 173, 174, 175, 176, 177, 178, 180,
                                  "Strawberry"};
constexpr int kDone = 999;

class MilkshakeDrillTest : public test::OrderDrill {
 protected:
  Milkshake* shake = nullptr;
  std::vector<std::vector<ObjectState>> before;  // the corner as each order found it
  std::vector<std::string> atWindow;             // what each tray brought to the window

  void SetUp() override {
    OrderDrill::SetUp();
    shake = station<Milkshake>();
    ASSERT_NE(shake, nullptr);
  }
  // Every pour into the mixer and out of the jar into the glasses.
  std::vector<Pour> pours() const {
    Milkshake& s = *shake;
    return {{s.MilkVfx, s.machine},
            {s.Sugarvfx, s.machine},
            {s.ChcocpourVfx, s.machine},
            {s.StrawbberryPourVfx, s.machine},
            {s.VanilavfxOne, s.VanilaMilkshakeGlassone},
            {s.VanilaVfXTwo, s.VanilaMilkshakeGlass_2},
            {s.CocoVfxOnGlassOne, s.ChcocolateonGlassOne},
            {s.CocoVfxOnGlassTWO, s.ChocolateOnGalssTwo},
            {s.StrawberryVfxOGlassOne, s.StrBerryOnGalssOne},
            {s.StrawberryVfxOGlassTWO, s.StrawberryOnGalssTwo}};
  }

  std::vector<L::Row> order(const ShakeRows& r, RestaurantLevel::Order o, int resetStep, int then) {
    Milkshake& s = *shake;
    const std::string f = r.flavour;
    o.setup = [&s] { s.MilkshakePosActive(); };
    std::vector<L::Row> rows = takeOrder(r.save, r.takeOrder, "takeorderFourcomplete", o, r.point);
    rows.front().effects = [this](L&, int) {
      before.push_back(stateOf("milkshake."));
      m->TakeOrder();
    };
    append(rows, {
        {r.point, "milkshaeTaskStarsted", W::point("coffee"), [&s](L&, int) { s.milkshakeTaskStart(); }, r.iceCream},
        row(r.iceCream, "takeIceCreamfromFridge", "IceCream", [&s] { s.TakeIceCreamBowl(); }, r.placeBowl),
        row(r.placeBowl, "placeIcecreamOnBowl", "Bowl", [&s] { s.PlaceicecreamOnBowl(); }, r.milk),
        row(r.milk, "PutMilkForShake", "Milk", [&s] { s.ForMilk(); }, r.sugar),
        row(r.sugar, "PutSugarForShake", "Sugar", [&s, f] { s.Sugar(f); }, r.sauce ? r.sauce : r.putIceCream),
    });
    if (r.sauce)
      rows.push_back(row(r.sauce, "AddChocolateSuaceOnMilkShake", r.sauceObject, [&s, f] { s.PuttingSauce(f); },
                         r.putIceCream));
    append(rows, {
        row(r.putIceCream, "putIceCeam", "Bowl", [&s] { s.PuttingIcecream(); }, r.jar),
        row(r.jar, "PutJarOnMachine", "Jar", [&s] { s.PutJurOnMacine(); }, r.machine),
        row(r.machine, "ShartMilkshakemachine", "MilkshakeMaker", [&s, f] { s.MilkshakeMaking(f); }, r.pour),
        row(r.pour, "poUrMilkshakeOnGalss", "Jar", [&s, f] { s.milkshakePouring(f); }, r.cream),
        row(r.cream, "PutWhippedCream", "WhippedCream", [&s] { s.WhippedCream(); }, r.takeTray),
        row(r.takeTray, "TakeMilkshakeTray", "Tray", [&s] { s.TrayForMilkShake(); }, r.deliver),
    });
    append(rows, deliver(r.deliver, resetStep, s.milkshakeTray, [this, &s] { atWindow.push_back(trayContents(s)); },
                         1.5f, [&s, f] { s.milkShakeTaskDone(f); }, 5.6f, then));
    return rows;
  }

  // Where the tray is and what shows on it: "hand" when it sits at the milkshake's hand
  // anchor, then each glass content that shows full, then the cream tops.
  std::string trayContents(Milkshake& s) const {
    std::string out = s.milkshakeTray->transform().parent() == s.tray->MilkshakeTrayPos ? "hand" : "not in hand";
    for (GameObject* g : {s.VanilaMilkshakeGlassone, s.ChcocolateonGlassOne, s.StrBerryOnGalssOne,
                          s.VanilaMilkshakeGlass_2, s.ChocolateOnGalssTwo, s.StrawberryOnGalssTwo})
      if (g->getComponent<MeshRenderer>()->enabled() && g->transform().localScale().x > 0.999f) out += " " + g->name;
    for (GameObject* c : {s.whippedcreamlayer, s.whippedcreamlayer2})
      if (c->activeInHierarchy()) out += " " + c->name;
    return out;
  }
};

TEST_F(MilkshakeDrillTest, VanillaChocolateAndStrawberryEachFromTheStateTheLastOneLeft) {
  std::vector<RestaurantLevel::ShopSlot> cheap = {{"MilkshakeMaker", "Milkshake Maker", 100}, {"Glasss", "Glass", 30}};
  std::vector<RestaurantLevel::ShopSlot> dear = {{"MilkshakeMaker", "Milkshake Maker", 500}, {"Glasss", "Glass", 130}};
  RestaurantLevel::Order vanila{"VANILA MILKSHAKE", 240, "vanilaMilshake", &announced[0], "", "", false,
                                [this] { m->isDialougePanel = false; }, cheap, "Make 2 glasses of vanila milkshake", {}};
  RestaurantLevel::Order chocolate{"CHOCOLATE MILKSHAKE", 200, "ChocoMilshake", &announced[1], "", "", false, {}, dear,
                                   "Make 2 glasses of chocolate milkshake", {}};
  RestaurantLevel::Order strawberry{"STRAWBERRY MILKSHAKE", 120, "strawberryMilshake", &announced[2], "", "", false, {},
                                    dear, "Make 2 glasses of strawberry milkshake", {}};
  std::vector<L::Row> rows = order(kVanilaLevel1, vanila, 910, kChocolateLevel2.save);
  append(rows, order(kChocolateLevel2, chocolate, 920, kStrawberryLevel3.save));
  append(rows, order(kStrawberryLevel3, strawberry, 930, kDone));
  L& level = drill(std::move(rows), kVanilaLevel1.save, kDone);
  ASSERT_TRUE(playOrders(level, 400, [this] { watchPours(pours()); })) << level.stepName();

  auto path = [](const std::string& order, std::vector<std::string> sauce) {
    std::vector<std::string> want = {order, "Take ice cream from fridge", "Place it on the kitchen counter",
                                     "Pour milk into the machine", "Pour sugar into the machine"};
    want.insert(want.end(), sauce.begin(), sauce.end());
    for (const char* t : {"Put the milksahe jar into the machine", "Turn on the milkshake maker",
                          "Milkshake is making..Wait for the milkshake to get done",
                          "Take the jar and pour milkshake on the glasses",
                          "Decorate the milkshake with the whipped cream", "Now take the milksahke tray",
                          "Deliver at the delivery Window "})
      want.push_back(t);
    return want;
  };
  const std::string window = "Deliver at the delivery Window ";
  EXPECT_EQ(linesBetween(vanila.instruction, window),
            path(vanila.instruction, {"Put ice-cream into the machine "}));  // a trailing blank
  EXPECT_EQ(linesBetween(chocolate.instruction, window),
            path(chocolate.instruction, {"Pour some chocolate sauce", "Put ice-cream into the machine"}));
  EXPECT_EQ(linesBetween(strawberry.instruction, window),
            path(strawberry.instruction, {"Pour some strawberry sauce", "Put ice-cream into the machine"}));

  // The ingredients in the order they are charged; strawberry sauce is paid twice.
  const std::string milk = charged("MILK", 50), sugar = charged("SUGAR", 30), ice = charged("ICE CREAM", 100),
                    cream = charged("WHIPPED CREAM", 80);
  EXPECT_EQ(charges, (std::vector<std::string>{milk, sugar, ice, cream,                                 //
                                               milk, sugar, charged("CHOCOLATE", 70), ice, cream,       //
                                               milk, sugar, charged("STRAWBERRY", 70), charged("STRAWBERRY", 70), ice,
                                               cream}));

  // The waits, to a frame at 60 fps, from each press to the next line.
  for (const ShakeRows* r : {&kVanilaLevel1, &kChocolateLevel2, &kStrawberryLevel3}) {
    SCOPED_TRACE(r->flavour);
    // The milk pours 5 s and is back 1 s later; the sugar the same.
    EXPECT_NEAR(framesToLine(r->sugar, "Pour sugar into the machine"), 360, 1);
    // The sauce: 1 s to the cup, 2.5 s of pouring, 1 s home.
    if (r->sauce) {
      EXPECT_NEAR(framesToLine(r->putIceCream, "Put ice-cream into the machine"), 270, 1);
    }
    // The bowl tips in 0.7 s, the ice cream flies 0.3 s.
    EXPECT_NEAR(framesToLine(r->jar, "Put the milksahe jar into the machine"), 60, 1);
    // The mixing: 10.5 s.
    EXPECT_NEAR(framesToLine(r->pour, "Take the jar and pour milkshake on the glasses"), 630, 1);
    // 1 s over glass one, 4 s, then 5.5 s from the move to glass two, 1.3 s back on the machine.
    EXPECT_NEAR(framesToLine(r->cream, "Decorate the milkshake with the whipped cream"), 11.8 * 60, 1);
    // 0.5 s onto glass one, 0.5 s, 1.5 s to glass two, then 1.3 s back to the counter.
    EXPECT_NEAR(framesToLine(r->takeTray, "Now take the milksahke tray"), 3.8 * 60, 1);
  }

  // Each tray reached the window in hand, with the flavour's two full glasses and both cream tops.
  EXPECT_EQ(atWindow, (std::vector<std::string>{
                          "hand VanilaMilkshakeGlassone VanilaMilkshakeGlass_2 whippedcreamlayer whippedcreamlayer2",
                          "hand ChcocolateonGlassOne ChocolateOnGalssTwo whippedcreamlayer whippedcreamlayer2",
                          "hand StrBerryOnGalssOne StrawberryOnGalssTwo whippedcreamlayer whippedcreamlayer2"}));

  // After each delivery's reset the corner is as the first order found it.
  ASSERT_EQ(before.size(), 3u);
  expectSameState(before[0], before[1]);
  expectSameState(before[0], before[2]);
  expectSameState(before[0], stateOf("milkshake."));
  // Each pour happened in Zoya's view.
  expectPoursInView(pours());
}

}  // namespace
