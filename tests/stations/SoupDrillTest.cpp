// Soup drills: the shrimp soup of restaurant level 1 then the chicken soup of level 2, and the
// vegetable soup then the chicken soup of level 3, each pair back to back as the levels' rows
// order them, played by the autopilot through input only: from the take-order point to the
// tray handed in at the window, where the delivery's reset follows 1.5 s later. Each order's
// lines in order, the charges, the station's waits to a frame, Zoya away for the stirring and
// back, every pour (into the pan, out of it into the bowls) in her view, and the second soup
// starting from the state the first one left.
#include <gtest/gtest.h>

#include "OrderDrill.h"
#include "engine/ui/CanvasGroup.h"
#include "game/stations/Soup.h"

using namespace zk;

namespace {

// The step values one level gives a soup order; 0 for the meat steps of the vegetable soup.
struct SoupRows {
  const char* kind;
  int save, takeOrder, takeMeatBowl, putMeatBowl, peas, tomato, onion, capsicum, carrot, meats, water, salt, oil, spatula,
      lid, pour, takeTray, deliver;
};
const SoupRows kShrimpLevel1{"Shrimp", 234, 151, 152, 153, 155, 156, 157, 158, 159, 154, 160, 161, 162, 150, 163, 164,
                             165, 166};
const SoupRows kChickenLevel2{"chicken", 202, 80, 81, 82, 84, 85, 86, 87, 88, 83, 89, 90, 91, 27, 92, 93, 94, 95};
const SoupRows kVegLevel3{"Veg", 285, 92, 0, 0, 96, 97, 98, 99, 100, 0, 101, 102, 103, 75, 104, 105, 106, 107};
const SoupRows kChickenLevel3{"chicken", 290, 76, 77, 78, 80, 81, 82, 83, 84, 79, 85, 86, 87, 74, 88, 89, 90, 91};
constexpr int kDone = 999;

class SoupDrillTest : public test::OrderDrill {
 protected:
  Soup* soup = nullptr;
  std::vector<std::vector<ObjectState>> before;  // the pan's corner as each order found it
  std::vector<std::string> atWindow;
  bool vegStarted = false;
  // Zoya's pose when the stirring took her away and when it gave her back.
  struct Away {
    uint64_t off = 0, on = 0;
    Vec3 feet{0};
    Quat look{};
    Vec3 feetBack{0};
    Quat lookBack{};
    bool controlsBack = false;  // the joystick shown and answering on her first frame back
  };
  std::vector<Away> aways;

  void SetUp() override {
    OrderDrill::SetUp();
    soup = station<Soup>();
    ASSERT_NE(soup, nullptr);
  }
  // Every pour into the pan and out of it into the bowls.
  std::vector<Pour> pours() const {
    Soup& s = *soup;
    return {{s.WaterVFx, s.pan}, {s.saltVfx, s.pan}, {s.OilVfx, s.pan},
            {s.panVfxOne, &s.SoupBowlPosOne->gameObject()}, {s.PanvfxTwo, &s.SoupBowlPosTwo->gameObject()}};
  }

  static RestaurantLevel::Order orderOf(const char* text, float seconds, const char* sprite, bool* flag,
                                        const char* instruction) {
    return {text, seconds, sprite, flag, "", "", false, {},
            {{"SoupPan", "Pan", 300}, {"SoupBowl", "Bowl", 300}, {"Spatula", "Spatula", 300}}, instruction, {}};
  }

  std::vector<L::Row> order(const SoupRows& r, RestaurantLevel::Order o, int resetStep, int then) {
    Soup& s = *soup;
    const std::string k = r.kind;
    const bool veg = !r.takeMeatBowl;
    if (veg)  // set up once, together with the announcement
      o.setup = [this, &s] {
        if (!vegStarted) s.SoupTaskStart("Veg");
        vegStarted = true;
      };
    else
      o.setup = [&s, k] { s.SoupTaskStart(k); };
    std::vector<L::Row> rows = takeOrder(r.save, r.takeOrder, "SoupTaskStart", o, veg ? r.peas : r.takeMeatBowl);
    rows.front().effects = [this](L&, int) {
      before.push_back(stateOf("soup."));
      m->TakeOrder();
    };
    if (!veg)
      append(rows, {row(r.takeMeatBowl, "TakeMeatBowl", "Bowl", [&s] { s.takeMeatBowlOnHand(); }, r.putMeatBowl),
                    row(r.putMeatBowl, "PutMeatBowl", "Bowl.", [&s, k] { s.PlaceMeatBowl(k); }, r.peas)});
    append(rows, {
        row(r.peas, "PutPeas", "Peas", [&s] { s.putPeas(); }, r.tomato),
        row(r.tomato, "PutTomato", "Tomato", [&s] { s.putTomatoes(); }, r.onion),
        row(r.onion, "PutOnion", "Onion", [&s] { s.putOnions(); }, r.capsicum),
        row(r.capsicum, "PutCapsicum", "Capsicum", [&s] { s.putCapsicum(); }, r.carrot),
        row(r.carrot, "PutCarrot", "Carrot", [&s, k] { s.putCarrots(k); }, veg ? r.water : r.meats),
    });
    if (!veg) rows.push_back(row(r.meats, "PutMeatss", "Bowl.", [&s, k] { s.putMeats(k); }, r.water));
    append(rows, {
        row(r.water, "addWater", "Water", [&s] { s.ForWater(); }, r.salt),
        row(r.salt, "AddSalt", "Salt", [&s] { s.ForSalt(); }, r.oil),
        row(r.oil, "AddOil", "Oil", [&s] { s.ForOil(); }, r.spatula),
        row(r.spatula, "SpaulaTaking", "Spatula", [&s] { s.spatulaAnim(); }, r.lid),
        row(r.lid, "closeLid", "Lid", [&s, k] { s.ForLid(k); }, r.pour),
        row(r.pour, "pouringSoup", "Pan", [&s, k] { s.SoupPuring(k); }, r.takeTray),
        row(r.takeTray, "takeChickenSOup", "Tray", [&s] { s.TakeSoupTray(); }, r.deliver),
    });
    append(rows, deliver(r.deliver, resetStep, s.SoupTray, [this, &s] { atWindow.push_back(trayContents(s)); }, 1.5f,
                         [&s, k] { s.SoupTaskEnd(k); }, 4.6f, then));
    return rows;
  }

  std::string trayContents(Soup& s) const {
    std::string out = s.SoupTray->transform().parent() == s.tray->TrayOnHandPosition ? "hand" : "not in hand";
    for (GameObject* b : {s.ChikenSoupOnBowlOne, s.ShrimpSoupOnBowlOne, s.VegSoupOnBowlOne, s.ChikenSoupOnBowlTwo,
                          s.ShrimpSoupOnBowlTwo, s.VegSoupOnBowlTwo})
      if (b->activeInHierarchy() && b->transform().localScale().x > 0.999f) out += " " + b->name;
    return out;
  }

  // Notes, each frame, when the stirring takes Zoya away and gives her back, and her pose
  // then: where she was left and where she is on her first frame back.
  void watchZoya() {
    GameObject* player = obj("player");
    Transform& eye = obj("player.eye")->transform();
    bool away = !player->activeSelf();
    if (away && (aways.empty() || aways.back().on)) {
      aways.push_back({Time::frameCount(), 0, player->transform().position(), eye.rotation()});
    } else if (!away && !aways.empty() && !aways.back().on) {
      aways.back().on = Time::frameCount();
      aways.back().feetBack = player->transform().position();
      aways.back().lookBack = eye.rotation();
      aways.back().controlsBack = m->myJoystick->alpha == 1 && m->myJoystick->interactable;
    }
  }

  void expectSoup(const SoupRows& r, const std::vector<std::string>& head, const std::vector<std::string>& afterCarrots,
                  uint64_t since = 0) {
    SCOPED_TRACE(r.kind);
    std::vector<std::string> want = head;
    for (const char* t : {" Pick some tomatoes ", " Pick some onions", " Pick some capsicums", " Pick some carrots"})
      want.push_back(t);
    want.insert(want.end(), afterCarrots.begin(), afterCarrots.end());
    for (const char* t : {"Add some salt ", "Pick up the oil and pour into the pan.", "Pick up the spatula ",
                          "Close the pan lid", "Soup is making...Wait for the soup to get done",
                          "The soup is ready!!.. Pour the soup into the bowls", "Take the soup tray ",
                          "Deliver at the delivery Window "})
      want.push_back(t);
    EXPECT_EQ(linesBetween(head.front(), "Deliver at the delivery Window ", since), want);

    // The waits, to a frame at 60 fps, from each press to the next line.
    // The vegetables: 0.9 s over the pan, 0.9 s for the contents to drop in (each 0.9 s
    // tween may end a frame late: 0.9 s is no whole number of frames in float).
    EXPECT_NEAR(framesToLine(r.onion, " Pick some onions"), 108, 2);
    // Water: 0.9 s to the pan, 5 s counted from the press, 1.3 s home.
    EXPECT_NEAR(framesToLine(r.salt, "Add some salt "), 378, 1);
    // Salt: 4.5 s, 1 s home; oil: 2.5 s, 1 s home.
    EXPECT_NEAR(framesToLine(r.oil, "Pick up the oil and pour into the pan."), 330, 1);
    EXPECT_NEAR(framesToLine(r.spatula, "Pick up the spatula "), 210, 1);
    // The stirring: 5 s.
    EXPECT_NEAR(framesToLine(r.lid, "Close the pan lid"), 300, 1);
    // Cooking: 0.5 s then 10.5 s.
    EXPECT_NEAR(framesToLine(r.pour, "The soup is ready!!.. Pour the soup into the bowls"), 660, 1);
    // Pouring: 1.3 s to bowl one, 5 s, 5.5 s from the move to bowl two, 1.3 s home.
    EXPECT_NEAR(framesToLine(r.takeTray, "Take the soup tray "), 13.1 * 60, 1);
  }
  // One soup's charges in order: the vegetables, the meat when its bowl has turned over the
  // pan (none for the vegetable soup), water, salt and oil.
  static std::vector<std::string> chargesOf(const std::string& meat, int cents) {
    std::vector<std::string> out = {charged("PEAS", 50), charged("TOMATO", 30), charged("ONION", 10),
                                    charged("CAPSICUM", 50), charged("CARROT", 50)};
    if (!meat.empty()) out.push_back(charged(meat, cents));
    for (const std::string& c : {charged("WATER", 10), charged("SALT", 20), charged("OIL", 30)}) out.push_back(c);
    return out;
  }
  // Both trays reached the window in hand with their kind's soup in both bowls; each
  // stirring gave Zoya back; the second soup found the corner as the first one did, and the
  // last reset left it so again.
  void expectServedAndReset(const std::vector<std::string>& trays) {
    EXPECT_EQ(atWindow, trays);
    ASSERT_EQ(aways.size(), 2u);
    for (const Away& a : aways) expectAway(a);
    ASSERT_EQ(before.size(), 2u);
    expectSameState(before[0], before[1]);
    expectSameState(before[0], stateOf("soup."));
    expectPoursInView(pours());
  }
  // The stirring took Zoya away for 5 s and gave her back where she stood, looking where
  // she looked.
  void expectAway(const Away& a) {
    EXPECT_NEAR(static_cast<long>(a.on - a.off), 300, 1);
    EXPECT_LT(glm::distance(a.feet, a.feetBack), 1e-3f);
    EXPECT_GT(std::abs(glm::dot(a.look, a.lookBack)), 1 - 1e-6f);
    EXPECT_TRUE(a.controlsBack);
  }
};

TEST_F(SoupDrillTest, ShrimpSoupThenChickenSoupFromTheStateTheFirstLeft) {
  RestaurantLevel::Order shrimp = orderOf("SHRIMP SOUP", 300, "ShrimpSoup", &announced[0], "Make two bowls soup with shrimp");
  RestaurantLevel::Order chicken =
      orderOf("CHICKEN SOUP", 200, "ChickenSoup", &announced[1], "Make two bowls soup with chicken");
  std::vector<L::Row> rows = order(kShrimpLevel1, shrimp, 910, kChickenLevel2.save);
  append(rows, order(kChickenLevel2, chicken, 920, kDone));
  L& level = drill(std::move(rows), kShrimpLevel1.save, kDone);
  ASSERT_TRUE(playOrders(level, 400, [this] {
    watchZoya();
    watchPours(pours());
  })) << level.stepName();

  expectSoup(kShrimpLevel1, {"Take the shrimp bowl from  the fridge", "Place it on the kitchen counter",
                             "Pick some peas"},
             {"Pick the shrimp pieces", "Pour some water into the pan"});
  expectSoup(kChickenLevel2, {"Take the chiken bowl from the fridge",
                              "Place it on the kitchen counter", "Pick some peas"},
             {"Pick the chicken pieces", "Pour some water into the pan"});
  std::vector<std::string> want = chargesOf("SHRIMP", 90);
  for (const std::string& c : chargesOf("CHICKEN", 100)) want.push_back(c);
  EXPECT_EQ(charges, want);

  expectServedAndReset({"hand ShrimpSoupOnBowlOne ShrimpSoupOnBowlTwo", "hand ChikenSoupOnBowlOne ChikenSoupOnBowlTwo"});
}

TEST_F(SoupDrillTest, VegetableSoupThenChickenSoupAsRestaurantLevelThreeOrdersThem) {
  RestaurantLevel::Order veg =
      orderOf("VEGETABLE SOUP", 120, "VegSoup", &announced[0], "Pick some peas and put into the pan");
  RestaurantLevel::Order chicken = orderOf("CHICKEN SOUP", 120, "ChickenSoup", &announced[1], "Make chiken soup");
  std::vector<L::Row> rows = order(kVegLevel3, veg, 910, kChickenLevel3.save);
  append(rows, order(kChickenLevel3, chicken, 920, kDone));
  L& level = drill(std::move(rows), kVegLevel3.save, kDone);
  ASSERT_TRUE(playOrders(level, 400, [this] {
    watchZoya();
    watchPours(pours());
  })) << level.stepName();

  // The set-up's own line shows once, then the order's instruction (for the other soups
  // the set-up's line, said after it on every frame, is what shows). No meat: from the
  // carrots straight to the water.
  expectSoup(kVegLevel3, {"Pick some peas", veg.instruction}, {"Add water"});
  expectSoup(kChickenLevel3, {"Take the chiken bowl from the fridge",
                              "Place it on the kitchen counter", "Pick some peas"},
             {"Pick the chicken pieces", "Pour some water into the pan"});
  std::vector<std::string> want = chargesOf("", 0);
  for (const std::string& c : chargesOf("CHICKEN", 100)) want.push_back(c);
  EXPECT_EQ(charges, want);
  expectServedAndReset({"hand VegSoupOnBowlOne VegSoupOnBowlTwo", "hand ChikenSoupOnBowlOne ChikenSoupOnBowlTwo"});
}

}  // namespace
