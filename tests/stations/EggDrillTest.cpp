// Omelette drills: the cheese omelette of restaurant level 1, the plain omelette of level 2
// and the cheese omelette of level 3, back to back as the levels' rows order them, played by
// the autopilot through input only: from the take-order point to the tray handed in at the
// window, where the delivery's reset follows 2.5 s later. Each order's lines in order, the
// charges, the station's waits to a frame, the frying sound, every pour in Zoya's view, and
// each omelette starting from the state the last one left (the cracked eggs back in their
// bowl).
#include <gtest/gtest.h>

#include "OrderDrill.h"
#include "engine/audio/AudioSource.h"
#include "game/core/AudioManager.h"
#include "game/stations/Egg.h"

using namespace zk;

namespace {

// The step values one level gives an omelette order; 0 for the cheese of a plain one.
struct EggRows {
  const char* variant;
  int save, takeOrder, oil, onion, cheese, tomato, capsicum, eggOne, eggTwo, salt, pepper, beat, bowl, spatula, takeTray,
      deliver;
};
const EggRows kCheeseLevel1{"cheese", 900, 210, 211, 213, 212, 215, 214, 217, 218, 219, 220, 216, 221, 222, 223, 224};
const EggRows kPlainLevel2{"egg", 901, 226, 227, 229, 0, 231, 230, 233, 234, 235, 236, 232, 237, 238, 239, 240};
const EggRows kCheeseLevel3{"cheese", 902, 269, 270, 272, 271, 274, 273, 276, 277, 278, 279, 275, 280, 281, 282, 283};
constexpr int kDone = 999;

class EggDrillTest : public test::OrderDrill {
 protected:
  Egg* egg = nullptr;
  std::vector<std::vector<ObjectState>> before;
  std::vector<std::string> atWindow;
  // When the frying sound started and stopped, each time.
  std::vector<uint64_t> sizzleOn, sizzleOff;

  void SetUp() override {
    OrderDrill::SetUp();
    egg = station<Egg>();
    ASSERT_NE(egg, nullptr);
  }

  static RestaurantLevel::Order orderOf(const char* text, float seconds, const char* sprite, bool* flag,
                                        const char* instruction) {
    return {text, seconds, sprite, flag, "", "", false, {},
            {{"Pan", "Pan", 300}, {"EggBitter", "Beater", 150}, {"EggSpatula", "Spatula", 150}}, instruction, {}};
  }

  std::vector<L::Row> order(const EggRows& r, RestaurantLevel::Order o, int resetStep, int then) {
    Egg& e = *egg;
    const std::string n = r.variant;
    o.setup = [&e] { e.EggTaskStart(); };
    std::vector<L::Row> rows = takeOrder(r.save, r.takeOrder, "eggtaskStart", o, r.oil);
    rows.front().effects = [this](L&, int) {
      before.push_back(corner());
      m->TakeOrder();
    };
    append(rows, {
        row(r.oil, "AddsomeOil", "Oil", [&e] { e.ForOil(); }, r.onion),
        row(r.onion, "AddOinion", "Onion", [&e, n] { e.putOnion(n); }, r.cheese ? r.cheese : r.tomato),
    });
    if (r.cheese) rows.push_back(row(r.cheese, "addChesse", "Cheese", [&e] { e.putChesse(); }, r.tomato));
    append(rows, {
        row(r.tomato, "AddToamtoes", "Tomato", [&e] { e.putTomatos(); }, r.capsicum),
        row(r.capsicum, "AddCapsicum", "Capsicum", [&e] { e.putCapsicum(); }, r.eggOne),
        row(r.eggOne, "AddEggOne", "Egg", [&e] { e.Putting_Egg_One(); }, r.eggTwo),
        row(r.eggTwo, "AddEggTwo", "Egg.", [&e] { e.Putting_Egg_two(); }, r.salt),
        row(r.salt, "AddsomeSalt", "Salt", [&e] { e.ForSalt(); }, r.pepper),
        row(r.pepper, "AddPaper", "Spice", [&e] { e.ForPeper(); }, r.beat),
        row(r.beat, "BeatTheEgg", "Box", [&e] { e.eggBeater(); }, r.bowl),
        row(r.bowl, "Takebowl", "Bowl", [&e] { e.eggBowl(); }, r.spatula),
        row(r.spatula, "Takespatula", "Spatula", [&e] { e.SpatulaAnim(); }, r.takeTray),
        row(r.takeTray, "TakeEggtray", "Tray", [&e] { e.TakeTray(); }, r.deliver),
    });
    append(rows, deliver(r.deliver, resetStep, e.EggTray, [this, &e] { atWindow.push_back(trayContents(e)); }, 2.5f,
                         [&e] { e.ResetEggTasKElement(); }, 0.9f, then));
    return rows;
  }

  std::string trayContents(Egg& e) const {
    std::string out = e.EggTray->transform().parent() == e.tray->TrayOnHandPosition ? "hand" : "not in hand";
    if (e.FinalCheeseEggg->activeInHierarchy()) out += " " + e.FinalCheeseEggg->name;
    return out;
  }

  // Salt and pepper into the bowl. (The oil pours while Zoya is at the plates already: the
  // onion can be picked from the order's start.)
  std::vector<Pour> pours() const {
    Egg& e = *egg;
    return {{e.saltVfx, e.Bowl}, {e.pepervfx, e.Bowl}};
  }
  // The corner as an order finds it; the frying's own animation, paused where the stirring
  // caught it, is left out.
  std::vector<ObjectState> corner() const {
    std::vector<ObjectState> out;
    for (ObjectState& s : stateOf("egg."))
      if (s.id.rfind("egg.frying", 0) != 0) out.push_back(s);
    return out;
  }

  void watchSizzle() {
    AudioSource* s = AudioManager::instance().source(AudioManager::kSizling);
    bool playing = s && s->isPlaying();
    if (playing && sizzleOn.size() == sizzleOff.size()) sizzleOn.push_back(Time::frameCount());
    if (!playing && sizzleOn.size() > sizzleOff.size()) sizzleOff.push_back(Time::frameCount());
  }

  void expectOmelette(const EggRows& r, uint64_t since) {
    SCOPED_TRACE(std::string(r.variant) + " at step " + std::to_string(r.takeOrder));
    // The onion can be picked from the order's start: the player has it in the bowl before the
    // oil is back, and is not asked for it again.
    std::vector<std::string> want = {"Pick up the oil and pour into the frying pan"};
    if (r.cheese) want.push_back("Pick some cheese and put it in the bowl");
    for (const char* t : {"Pick some tomatoes and put it in the bowl", "Pick some capsicum and put it in the bowl",
                          "Pick an egg from bowl", "Pick another egg ", "Add some salt ", "Add some pepper",
                          "Take the spatula and mix the ingredients", "Take the bowl and pour the mixture on pan",
                          "Pick spatula and start stirring", "Now take the tray", "Deliver at the delivery Window"})
      want.push_back(t);
    EXPECT_EQ(linesBetween(want.front(), want.back(), since), want);

    // The waits, to a frame at 60 fps, from each press to the next line.
    // The pieces fly into the bowl in 0.6 s.
    EXPECT_NEAR(framesToLine(r.capsicum, "Pick some capsicum and put it in the bowl"), 36, 1);
    // Each egg: 0.7 s to the bowl's edge.
    EXPECT_NEAR(framesToLine(r.eggTwo, "Pick another egg "), 42, 1);
    // Salt and pepper: 4.5 s, then 1 s home.
    EXPECT_NEAR(framesToLine(r.pepper, "Add some pepper"), 330, 1);
    EXPECT_NEAR(framesToLine(r.beat, "Take the spatula and mix the ingredients"), 330, 1);
    // Beating: 10 s; pouring 2.5 s and 1 s back; stirring 5 s and 2 s.
    EXPECT_NEAR(framesToLine(r.bowl, "Take the bowl and pour the mixture on pan"), 600, 1);
    EXPECT_NEAR(framesToLine(r.spatula, "Pick spatula and start stirring"), 210, 1);
    EXPECT_NEAR(framesToLine(r.takeTray, "Now take the tray"), 420, 1);
  }
};

TEST_F(EggDrillTest, CheesePlainAndCheeseOmeletteEachFromTheStateTheLastOneLeft) {
  RestaurantLevel::Order cheese1 =
      orderOf("CHEESE OMELETTE", 300, "cheeseOmellete", &announced[0], "Make a cheese omelette");
  RestaurantLevel::Order plain = orderOf("OMELETTE", 150, "EggOmmlete", &announced[1], "Make an melette");
  RestaurantLevel::Order cheese3 =
      orderOf("CHEESE OMELETTE", 120, "cheeseOmellete", &announced[2], "Make a cheese omelette");
  std::vector<L::Row> rows = order(kCheeseLevel1, cheese1, 910, kPlainLevel2.save);
  append(rows, order(kPlainLevel2, plain, 920, kCheeseLevel3.save));
  append(rows, order(kCheeseLevel3, cheese3, 930, kDone));
  L& level = drill(std::move(rows), kCheeseLevel1.save, kDone);
  ASSERT_TRUE(playOrders(level, 400, [this] {
    watchSizzle();
    watchPours(pours());
  })) << level.stepName();

  expectOmelette(kCheeseLevel1, 0);
  expectOmelette(kPlainLevel2, stepFrames.at(kPlainLevel2.save));
  expectOmelette(kCheeseLevel3, stepFrames.at(kCheeseLevel3.save));

  // The cheese adds 100 ¢; both eggs are paid with the second; "Pepper" in mixed case.
  std::vector<std::string> want;
  for (bool withCheese : {true, false, true}) {
    want.push_back(charged("OIL", 30));
    want.push_back(charged("ONION", 30));
    if (withCheese) want.push_back(charged("CHEESE", 100));
    for (const std::string& c : {charged("TOMATO", 30), charged("CAPSICUM", 60), charged("EGGS", 45),
                                 charged("SALT", 20), charged("Pepper", 20)})
      want.push_back(c);
  }
  EXPECT_EQ(charges, want);

  // The frying sound starts 2.5 s after the press on the bowl and stops 7 s after the press on
  // the spatula.
  ASSERT_EQ(sizzleOn.size(), 3u);
  ASSERT_EQ(sizzleOff.size(), 3u);
  int i = 0;
  for (const EggRows* r : {&kCheeseLevel1, &kPlainLevel2, &kCheeseLevel3}) {
    EXPECT_NEAR(static_cast<long>(sizzleOn[i] - stepFrames.at(r->spatula)), 150, 1) << r->takeOrder;
    EXPECT_NEAR(static_cast<long>(sizzleOff[i] - stepFrames.at(r->takeTray)), 420, 1) << r->takeOrder;
    ++i;
  }

  EXPECT_EQ(atWindow, (std::vector<std::string>(3, "hand FinalCheeseEggg")));
  ASSERT_EQ(before.size(), 3u);
  expectSameState(before[0], before[1]);
  expectSameState(before[0], before[2]);
  expectSameState(before[0], corner());
  expectPoursInView(pours());
}

}  // namespace
