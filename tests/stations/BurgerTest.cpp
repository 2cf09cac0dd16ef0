// The burger counter: the burger with cola and fries of restaurant level 1 and the two
// burgers of level 2, played by the autopilot from order start (the first one to its
// payment at the window, the second to its tray); the bun cut's 4 s with Zoya away, the counter point cleared, and the stocks.
#include "tests/stations/StationDrill.h"

#include "engine/time/Clock.h"
#include "game/core/PlayerPointDetection.h"

using namespace zk;

namespace {

class BurgerTest : public test::StationDrill {
 protected:
  // The burger steps both levels share, from the counter point to the top bun; values of
  // restaurant level 1 (Level_Four). `after` follows the top bun.
  std::vector<Row> burgerRows(int after) {
    Burger* b = burger;
    return {
        step(16, "beefBurger", W::point("sand"), [b] { b->BunColiderOn(); }, 17),
        step(17, "putbreadone", W::object("Bread"), [b] { b->PutBread(); }, 18),
        step(18, "putpatty", W::object("Patty"), [b] { b->putMeats(); }, 24),
        step(24, "puttomato", W::object("Tomato"), [b] { b->putTomatos(); }, 22),
        step(22, "putOnion", W::object("Onion"), [b] { b->putOnion(); }, 23),
        step(23, "Putcucumbers", W::object("Cucumber"), [b] { b->putCucumber(); }, 20),
        step(20, "putlattuce", W::object("Lettuce"), [b] { b->putlettuce(); }, 19),
        step(19, "putchesse", W::object("Cheese"), [b] { b->putChesse(); }, 21),
        step(21, "putCapsicum", W::object("Capsicum"), [b] { b->putCapsicum(); }, 121),
        picture(121, "burger.png", 0.15f, 25),
        step(25, "putanotherbread", W::object("Bread."), [b] { b->PutBreadTwo(); }, after),
    };
  }
  static std::vector<std::string> burgerTexts() {
    return {"Take a bread ",          "Now pick up a beef patty", "Pick some Tomatoes",
            "Pick some onions",       "Pick some cucumbers",      "Pick some lettuce",
            "Pick some chesse slices", "Pick some capsicums",     "Take another bread",
            "Oww nice...Now take the burger plate", "Place it on the tray "};
  }
  static std::vector<std::pair<std::string, int>> burgerCharges() {
    return {{"putbreadone", 50}, {"putpatty", 100},  {"puttomato", 30}, {"putOnion", 30},
            {"Putcucumbers", 20}, {"putlattuce", 100}, {"putchesse", 100}, {"putCapsicum", 60},
            {"putanotherbread", 50}};
  }
};

// Restaurant level 1: the burger, then the fries, then the cola, each onto the tray, and the
// tray out through the window until the payment is booked.
TEST_F(BurgerTest, BurgerWithColaAndFries) {
  enum { Paid = 900, Done = 999 };
  Burger* b = burger;
  TrayForDiffFood* t = tray();
  std::vector<ObjectState> before;
  std::vector<std::string> used;  // the bun, the patty and the fries pack the order takes
  std::vector<Row> rows = {step(14, "TakeOrder_two", W::none(), [this, b, &before, &used] {
    b->BurgerPosPosActive();
    before = stateOf("burger.");
    for (auto* stock : {&b->breadlist, &b->PattyList, &b->FrenchFryList}) used.push_back(stock->front()->id);
  }, 16)};
  for (Row& r : burgerRows(27)) rows.push_back(r);
  rows.push_back(step(27, "takePlate", W::object("Plate"), [b] { b->TakePlate("onePattyWithCoke"); }, 28));
  rows.push_back(step(28, "PlaceOnTray", W::object("Plate."), [b, t] {
    b->frenchFryColiderOn();
    t->placesBurgerOnTray();
  }, 34));
  rows.push_back(step(34, "takeFrenchFry", W::object("FrenchFry"), [b] {
    b->TakefrenchfryOnHand("BgOne");
    b->BurgerTaskEnd();
  }, 35));
  rows.push_back(step(35, "PlacefrenchFryOnTray", W::object("Tray"), [b, t] {
    t->frenchFryOnTray();
    b->startCoclaMachine();
  }, 29));
  rows.push_back(step(29, "makecoke", W::object("Switch"), [b] { b->pourCocacola(); }, 30));
  rows.push_back(step(30, "takeGlass", W::object("Glass"), [t] { t->putCocacolaGlassOngray(); }, 36));
  rows.push_back(step(36, "takeBurgerColaTray", W::object("Tray"), [t] { t->TakeBurgerTrayWithColaTrayyyyyy(); }, 33));
  rows.push_back(step(33, "DeliveryDoneTwo", W::point("Delivered"), [t] {
    t->DeliveryDone_("burgerWithCola");
  }, Paid));
  rows.push_back(flagStep<test::DrillLevel>(Paid, "paid", "the payment booked",
                                            [this](const test::DrillLevel&) { return m->coinAnimation->activeSelf(); },
                                            {}, Done));
  test::DrillLevel& level = drill(rows, 14, Done);
  ASSERT_TRUE(play(level, 60 * 300)) << "stopped at " << level.stepName();

  std::vector<std::string> want = burgerTexts();
  want.insert(want.end(), {"Now take a french fry pack", "Put it on the Tray", "Now turn on the Cocacola dispenser",
                           "Take the glass", "Now take the tray", "Deliver at the delivery Window"});
  EXPECT_EQ(textsFrom("Take a bread "), want);
  std::vector<std::pair<std::string, int>> charges = burgerCharges();
  charges.emplace_back("takeFrenchFry", 100);
  charges.emplace_back("takeGlass", 70);  // "COCACOLA"
  charges.emplace_back("DeliveryDoneTwo", -(585 + 100));  // paid: profit and tip
  EXPECT_EQ(chargesByStep(), charges);
  EXPECT_NEAR(static_cast<long>(stepFrames.at(Done) - stepFrames.at(Paid)), (3 + 5) * 60, 2);

  // One bun, one patty and one fries pack used up; the next pack heads the stock.
  EXPECT_EQ(b->breadlist.size(), 7u);
  EXPECT_EQ(b->PattyList.size(), 7u);
  EXPECT_EQ(b->FrenchFryList.size(), 7u);
  // The tray went out with the burger, the fries and the cola on it.
  EXPECT_FALSE(t->BurgerTray->activeSelf());
  for (GameObject* x : {t->burgeronTray, t->frenchFryOntheTray, t->CokeOnTray}) EXPECT_TRUE(x->activeSelf()) << x->id;
  // The next burger finds the counter as this one did, but for what it used up: the stocks'
  // first pieces, and the cola poured into the glass that went out on the tray (the counter
  // has the one glass); the fries' hidden trigger stays out, its collider off.
  seconds(0.6f);
  b->BurgerPosPosActive();
  used.insert(used.end(), {"burger.cola", "burger.frenchFry"});
  expectSameState(except(before, used), except(stateOf("burger."), used));
}

// Restaurant level 2: two burgers one after the other, each plate to its own tray place.
TEST_F(BurgerTest, TwoBurgers) {
  Burger* b = burger;
  TrayForDiffFood* t = tray();
  bool second = false;
  std::vector<Row> rows = {step(156, "BurgerTaskStrat", W::none(), [b] { b->BurgerPosPosActive(); }, 16)};
  for (Row& r : burgerRows(145)) rows.push_back(r);
  rows.push_back(step(145, "takePlate", W::object("Plate"), [b, &second] {
    b->TakePlate(second ? "BurgerTwo" : "BurgerOne");
  }, 146));
  std::vector<bool> spotOffered;
  rows.push_back(step(146, "PlaceOnTray", W::object("Plate."), [b, t, &second, &spotOffered] {
    spotOffered.push_back(colliderOn(second ? t->BurgerPlatepostwo : t->burgerPlatePosOne));
    // The tray's placing of the first plate ends the burger's task before the next one.
    if (!second) b->BurgerTaskEnd(), b->BurgerPosPosActive();
  }, 155));
  rows.back().advance = Advance::Later;
  rows.back().effects = [fire = rows.back().effects, &second](test::DrillLevel& l, int n) {
    fire(l, n);
    l.drillStep = second ? 154 : 155;
  };
  rows.push_back(step(155, "BurgerMaking2ndTime", W::none(), [&second] { second = true; }, 16));
  test::DrillLevel& level = drill(rows, 156, 154);
  ASSERT_TRUE(play(level, 60 * 300)) << "stopped at " << level.stepName();

  std::vector<std::string> both = burgerTexts();
  // The second burger repeats the first one's lines, but a repeated line is one entry.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Oww nice...Now take the burger plate"), 2);
  EXPECT_EQ(textsFrom("Take a bread ").size(), 2 * both.size());
  EXPECT_EQ(spotOffered, (std::vector<bool>{true, true}));
  std::vector<std::pair<std::string, int>> once = burgerCharges(), twice = once;
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(chargesByStep(), twice);
  EXPECT_EQ(b->breadlist.size(), 6u);
  EXPECT_EQ(b->PattyList.size(), 6u);
  EXPECT_TRUE(childOf(b->Burger_plate, b->platePosOnhand));
}

// The bun is cut with Zoya away for exactly 4 s; the counter point's name is cleared so that
// standing there again answers no later step; an empty bun stock still cuts a bun.
TEST_F(BurgerTest, BunCutHidesZoyaForFourSeconds) {
  burger->BurgerPosPosActive();
  burger->pointDetection->pointName = "sand";
  burger->BunColiderOn();
  EXPECT_EQ(burger->pointDetection->pointName, " ");
  EXPECT_TRUE(colliderOn(burger->BurgerBuns));
  burger->breadlist.clear();
  burger->PutBread();
  GameObject* player = obj("player");
  uint64_t from = Time::frameCount();
  while (!player->activeSelf() && Time::frameCount() < from + 600) frame();
  EXPECT_NEAR(static_cast<double>(Time::frameCount() - from), 240.0, 1.0);
  EXPECT_TRUE(burger->CutedBuns->activeSelf());
  EXPECT_FALSE(burger->BurgerBunCuttingAnim->activeSelf());
  EXPECT_EQ(m->diretionText->text, "Now pick up a beef patty");
  EXPECT_TRUE(colliderOn(burger->Meat));
}

// With no fries left the order goes on to the tray without fries: nothing is charged, the
// player is told, the tray is offered.
TEST_F(BurgerTest, EmptyFriesStockSkipsTheFries) {
  burger->FrenchFryList.clear();
  int money = m->totalMoney;
  burger->frenchFryColiderOn();
  burger->TakefrenchfryOnHand("BgOne");
  frame();
  EXPECT_EQ(m->totalMoney, money);
  EXPECT_EQ(m->diretionText->text, "No french fries left, go on with the tray");
  EXPECT_TRUE(colliderOn(tray()->BurgerTray));
  EXPECT_FALSE(colliderOn(burger->frenchFry));
}

}  // namespace
