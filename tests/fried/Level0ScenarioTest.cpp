// Restaurant level 0 in the real restaurant: played by the autopilot from the loading panel
// to levelNumber 1, through input only; restarted at each of its checkpoints; and the
// edges of its step function.
#include "FriedRig.h"

#include <algorithm>
#include <functional>
#include <map>

#include "engine/platform/Analytics.h"
#include "game/core/SaveKeys.h"
#include "engine/time/Clock.h"
#include "game/core/DetectObject.h"
#include "game/core/ObjectBlinking.h"
#include "game/core/PlayerPointDetection.h"
#include "game/core/RigidbodyFirstPersonController.h"
#include "game/restaurant/Grid.h"
#include "game/restaurant/Level_three.h"
#include "tools/autopilot/Autopilot.h"

using namespace zk;

namespace {

class Level0Test : public test::FriedSceneTest {
 protected:
  Level_three* level = nullptr;
  std::map<int, uint64_t> stepFrame;      // the frame each step value was first seen
  std::map<std::string, uint64_t> shown;  // the frame each watched object first came on
  std::vector<std::string> instructions;  // each new instruction line

  void load() {
    test::FriedSceneTest::load();
    level = scene->find("ResturentGameManager")->getComponent<Level_three>();
    ASSERT_NE(level, nullptr);
  }
  int saved(std::string_view key) const { return SaveStore::Load<int>(key, -1); }
  // One frame with the given input, then what the watchers see.
  void step(InputFrame in = {}) {
    frame(in);
    observe();
  }
  void observe() {
    const uint64_t f = Time::frameCount();
    stepFrame.emplace(level->currentStep(), f);
    for (const char* id : {"level0.intro", "ui.shop", "fried.patties.plate.grilled", "fried.griller.raw",
                           "fried.fries.inoil", "fried.burgercounter.patties", "fried.burgercounter.fries", "player",
                           "bakery.finalBun"})
      if (active(id)) shown.emplace(id, f);
    const std::string& t = instruction();
    if (t != " " && !t.empty() && (instructions.empty() || instructions.back() != t)) instructions.push_back(t);
  }
  void run(float s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) step();
  }
  std::vector<std::string> slotNames() const {
    std::vector<std::string> out;
    for (Grid* g : m->GridsList)
      if (g->gameObject().activeInHierarchy()) out.push_back(g->objectNameText->text + " " + std::to_string(g->price));
    return out;
  }
  // Frames between two observations, in seconds.
  static double secondsBetween(uint64_t a, uint64_t b) { return (static_cast<double>(b) - static_cast<double>(a)) / 60.0; }
};

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (auto& l : lines) out += "  \"" + l + "\"\n";
  return out;
}

// The money after level 0, from the prices and charges the level and its stations book, in
// the order a player meets them: every shop offer bought in slot order (one the money does
// not cover is granted with an ad and 1000 on top); every ingredient charged, unless it would
// take all the money (then the add-money panel grants 2000 and nothing is charged).
int expectedMoneyAfterLevel0() {
  struct Booking {
    bool shop;
    std::vector<int> cents;
  };
  const std::vector<int> breadChain = {40, 45, 70, 25, 15, 20};  // flour, second egg, butter, sugar, milk, yeast
  const std::vector<Booking> bookings = {
      {true, {400, 100, 1000}},   // dough maker, tray, oven
      {false, breadChain},        // burger buns
      {true, {1500}},             // griller
      {false, {100}},             // meat
      {true, {1200, 600}},        // deep fryer, its tray
      {false, {50}},              // potatoes
      {true, {200, 100, 350}},    // mold, knife, chopping board
      {false, breadChain},        // sandwich bread
  };
  int money = 5000;
  for (const Booking& b : bookings)
    for (int cents : b.cents) {
      if (b.shop)
        money = money >= cents ? money - cents : money + 1000;
      else
        money = cents < money ? money - cents : money + 2000;
    }
  return money;
}

TEST_F(Level0Test, TheAutopilotPlaysTheOpeningDayFromTheLoadingPanelToLevelOne) {
  load();
  // Written with its first step before any frame ran; nothing moves behind the menu.
  EXPECT_EQ(saved(savekey::kLevelThreeWorks), Gotothekitchen);
  EXPECT_EQ(level->level_3, Gotothekitchen);
  Autopilot ap;
  uint64_t loadingOff = 0, introOn = 0, introOff = 0, playerBackAfterFries = 0, friesHandOver = 0;
  bool introBeforeLoading = false, pictureTaken = false, plateBlinkedWhenTakeable = false;
  for (int frames = 0; frames < 20000; ++frames) {
    InputFrame in;
    if (!ap.fill(in)) break;
    // Level 1 takes over in the same scene; its own tests play it.
    if (ap.levelsFinished() == 1) {
      run(5);
      break;
    }
    step(in);
    const uint64_t f = Time::frameCount();
    if (!loadingOff && m->IsLoadingPanelOff) loadingOff = f;
    if (!loadingOff && active("level0.intro")) introBeforeLoading = true;
    if (!introOn && active("level0.intro")) introOn = f;
    if (introOn && !introOff && level->firrstAnimaion) introOff = f;
    if (level->level_3 == saveFrenchFry && !friesHandOver) friesHandOver = f;
    if (friesHandOver && !playerBackAfterFries && active("player")) playerBackAfterFries = f;
    if (level->level_3 == TakeGrillPattyPlate) {
      GameObject* plate = obj("fried.patties.plate");
      plateBlinkedWhenTakeable |= plate->getComponent<ObjectBlinking>()->isActiveAndEnabled();
    }
    // docs/restaurant_level0.png: the bun task under way, the flour pouring into the dough
    // maker (once the price label has reached the money), its instruction on screen.
    if (!pictureTaken && level->level_3 == putegg22 && active("bakery.flourvfx") &&
        m->ProductNameText->text == " ") {
      pictureTaken = true;
      pictureLookingAt("restaurant_level0.png", obj("bakery.doeMaker")->transform().position() + Vec3(0, 0.25f, 0));
    }
  }
  ASSERT_FALSE(ap.failed()) << ap.failure();
  EXPECT_EQ(ap.levelsFinished(), 1);

  // The end: level 1 from now on, 87 kept.
  EXPECT_EQ(m->levelNumber, 1);
  EXPECT_EQ(saved(savekey::kLevelNumber), 1);
  EXPECT_EQ(saved(savekey::kLevelThreeWorks), SaveSandwichBread);
  for (const char* id : {"bakery.finalBun", "bakery.finalBread", "fried.burgercounter.patties", "fried.fryer",
                         "fried.burgercounter.fries"})
    EXPECT_TRUE(active(id)) << id;
  EXPECT_EQ(m->totalMoney, expectedMoneyAfterLevel0());
  EXPECT_EQ(saved(savekey::kTotalMoney), m->totalMoney);
  EXPECT_EQ(ads.interstitial, 1);  // when the buns are put on their tray
  EXPECT_EQ(ads.rewarded, 1);      // the fries tray, which the money no longer covered

  // The opening: the intro only once the loading panel has gone, for 23 s; one start event.
  EXPECT_FALSE(introBeforeLoading);
  ASSERT_GT(introOn, 0u);
  EXPECT_LE(introOn - loadingOff, 3u);  // the level's next update
  EXPECT_NEAR(secondsBetween(introOn, introOff), Level_three::kIntroSeconds, 1.0 / 60);
  auto events = [](const char* name) { return Analytics::instance().recorded(name); };
  ASSERT_EQ(events("Level_Started").size(), 1u);
  EXPECT_EQ(events("Level_Started")[0].parameter, "Level=0;");
  ASSERT_EQ(events("Level_Completed").size(), 1u);
  EXPECT_EQ(events("Level_Completed")[0].parameter, "Level=0;");
  ASSERT_EQ(events("Click_Skip").size(), 1u);
  EXPECT_EQ(events("Click_Skip")[0].parameter, "skip;");

  // Every handled step of the table, in the order of play.
  std::vector<int> order;
  for (auto& s : ap.stepsTaken())
    if (s.level == "Level_three") order.push_back(s.step);
  const std::vector<int> expected = {7,  88, 0,  29, 31, 32, 33, 34, 35, 36, 37, 39, 41, 42, 43, 44, 82, 47, 49, 84,
                                     55, 57, 58, 59, 60, 85, 61, 62, 63, 86, 8,  9,  11, 66, 12, 13, 14, 38, 40, 30,
                                     45, 46, 5,  48, 51, 52, 53, 54, 87};
  EXPECT_EQ(order, expected);

  // The fried items' instructions, in order, exactly as written. (The patties' last line
  // comes 0.3 s after the fryer's mark is offered: a player who reaches the mark sooner
  // sees it after the potatoes' line, so that pair is checked apart.)
  const std::vector<std::string> fried = {"Now fry some raw meats",
                                          "Now turn on the griller ",
                                          "Wait for the meats to be grilled.. ",
                                          "Put the grilled patties on  plate ",
                                          "Take the plate  ",
                                          "Place it on the burger counter ",
                                          "Wait for the potatoes to be fried..",
                                          "Put the fries on the tray",
                                          "Make a bread for sandwich"};
  auto at = std::find(instructions.begin(), instructions.end(), "Make some burger buns");
  EXPECT_NE(at, instructions.end());
  for (const std::string& t : fried) {
    at = std::find(at, instructions.end(), t);
    EXPECT_NE(at, instructions.end()) << "missing or out of order: \"" << t << "\" in\n" << joined(instructions);
  }
  auto placed = std::find(instructions.begin(), instructions.end(), "Place it on the burger counter ");
  auto frying = std::find(instructions.begin(), instructions.end(), "Wait for the potatoes to be fried..");
  for (const char* t : {"Now make some french fry.", "Put the potatoes into the french fry machine"}) {
    auto it = std::find(placed, frying, t);
    EXPECT_NE(it, frying) << "\"" << t << "\" not between placing the patties and frying";
  }

  // The fried station's timings: the raw patties fly 1 s, the grilled ones 0.1 s, grilling
  // and frying 10.5 s, and the hand-over to the tray hides the player for 10.5 s.
  EXPECT_NEAR(secondsBetween(stepFrame[StartGriller], shown["fried.griller.raw"]), 1.0, 1.5 / 60);
  EXPECT_NEAR(secondsBetween(stepFrame[TakeGrillPattyPlate], shown["fried.patties.plate.grilled"]), 0.1, 1.5 / 60);
  EXPECT_NEAR(secondsBetween(stepFrame[PutFriedPoato], shown["fried.fries.inoil"]), 1.0, 1.5 / 60);
  EXPECT_NEAR(secondsBetween(friesHandOver, playerBackAfterFries), ForfriedItem::kPutOnTraySeconds, 1.5 / 60);
  EXPECT_FALSE(plateBlinkedWhenTakeable);
}

// A restart at each saved step resumes where the level says.
TEST_F(Level0Test, ARestartResumesAtTheSavedStep) {
  struct Case {
    int saved;
    std::vector<std::string> keys;  // products made before that checkpoint
  };
  const std::vector<std::string> buns = {"FinalBurgerBun"};
  const std::vector<std::string> patties = {"FinalBurgerBun", "finalgriledPatty", "FrenchFryMachine"};
  const std::vector<std::string> fries = {"FinalBurgerBun", "finalgriledPatty", "FrenchFryMachine", "FrenchFryOnTray"};
  for (const Case& c : std::vector<Case>{{7, {}}, {0, {}}, {84, {}}, {85, buns}, {86, patties}, {87, fries}}) {
    SCOPED_TRACE("saved " + std::to_string(c.saved));
    TearDown();
    SetUp();
    stepFrame.clear();
    shown.clear();
    instructions.clear();
    Analytics::instance().clearRecorded();
    SaveStore::Save(savekey::kLevelThreeWorks, c.saved);
    for (auto& k : c.keys) SaveStore::Save(k, true);
    load();
    const uint64_t start = Time::frameCount();
    switch (c.saved) {
      case 7:
        run(1);
        EXPECT_FALSE(shown.count("level0.intro"));  // behind the menu nothing moves
        press("ui.menu.play");
        run(4);
        EXPECT_TRUE(active("level0.intro"));
        EXPECT_EQ(level->level_3, Gotothekitchen);
        break;
      case 0:
        run(1);
        EXPECT_FALSE(shown.count("level0.intro"));
        EXPECT_EQ(level->level_3, StartBreadTask);
        EXPECT_TRUE(active("ui.shop"));
        EXPECT_EQ(slotNames(), (std::vector<std::string>{"DoughMaker 400", "Tray 100", "Oven 1000"}));
        EXPECT_TRUE(active("ui.tutorial"));
        EXPECT_EQ(instruction(), "Make some burger buns");
        break;
      case 84:
        run(1.5f);
        EXPECT_EQ(level->level_3, GrillPattyTaskActive);
        EXPECT_LE(stepFrame[GrillPattyTaskActive] - start, 3u);  // at once
        EXPECT_TRUE(active("fried.griller"));
        EXPECT_TRUE(active("bakery.finalBun"));
        EXPECT_NEAR(secondsBetween(stepFrame[GrillPattyTaskActive], shown["ui.shop"]), 0.7, 1.5 / 60);
        EXPECT_EQ(slotNames(), (std::vector<std::string>{"Griller 1500"}));
        EXPECT_EQ(saved(savekey::kLevelThreeWorks), 84);
        break;
      case 85:
        run(1.5f);
        EXPECT_EQ(level->level_3, frenchFrytaskstart);
        EXPECT_TRUE(active("fried.burgercounter.patties"));
        EXPECT_TRUE(active("fried.fryer"));
        EXPECT_TRUE(SaveStore::Exists(savekey::kFrenchFryMachine));
        EXPECT_TRUE(active("fried.fries.point"));
        EXPECT_NEAR(secondsBetween(stepFrame[frenchFrytaskstart], shown["ui.shop"]), 0.7, 1.5 / 60);
        EXPECT_EQ(slotNames(), (std::vector<std::string>{"Deep Fryer 1200", "Tray 600"}));
        break;
      case 86:
        run(13);
        EXPECT_EQ(level->level_3, positionActive);
        EXPECT_TRUE(active("bakery.point"));  // the sandwich-bread task is offered
        EXPECT_NEAR(secondsBetween(stepFrame[positionActive], shown["ui.shop"]), 12.0, 1.5 / 60);
        EXPECT_EQ(slotNames(), (std::vector<std::string>{"Mold 200", "Knife 100", "Chopping Board 350"}));
        break;
      case 87:
        run(1);
        EXPECT_EQ(m->levelNumber, 1);
        EXPECT_EQ(saved(savekey::kLevelNumber), 1);
        EXPECT_EQ(saved(savekey::kLevelThreeWorks), 87);
        EXPECT_EQ(Analytics::instance().recorded("Level_Completed").size(), 1u);
        EXPECT_TRUE(SaveStore::Exists(savekey::kFinalSandBreadOnPlate));
        EXPECT_FALSE(level->isDriven());
        break;
    }
  }
}

// While step 33 waits for the second egg, another name with the action pressed does not
// move it on: names are compared exactly. (The step function is called right after the
// detection state is set, as the controller's update does.)
TEST_F(Level0Test, OnlyTheExactNameMovesAStepOn) {
  SaveStore::Save(savekey::kLevelThreeWorks, static_cast<int>(putegg33));
  load();
  for (const char* name : {"flour", "Egg", "egg.", "Egg. "}) {
    DetectObject::detectObjectName = name;
    RigidbodyFirstPersonController::isActionStart = true;
    level->level_threeee();
    EXPECT_EQ(level->level_3, putegg33) << name;
  }
  DetectObject::detectObjectName = "Egg.";
  RigidbodyFirstPersonController::isActionStart = true;
  level->level_threeee();
  EXPECT_EQ(level->level_3, putbutter2);
}

}  // namespace
