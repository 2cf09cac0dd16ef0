// The two home levels played start to end by the autopilot, headless at a fixed frame time,
// through the start menu: the steps in their order, the instruction lines and dialogue on
// the way, and how each day ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "HomeRig.h"
#include "tools/autopilot/Autopilot.h"

using namespace zk;

namespace {

// Records what the player would have read during a whole run, so that a test can compare the
// complete sequence afterwards. Only immediate repeats are dropped: a text that comes back after a
// different one is recorded again, which is why "place it on the table" stands three times in the
// morning's list.
class HomeScenarioTest : public test::HomeTest {
 protected:
  std::vector<std::string> instructions;  // each new instruction line (blanks left out)
  std::vector<std::string> lines;         // each new dialogue line, "speaker words"

  // Plays with the autopilot until it stops; `each` runs after every frame at home.
  int play(Autopilot& ap, int maxFrames, const std::function<void()>& each = {}) {
    // Counts completed frames. The loop ends at maxFrames, when the autopilot declines to fill a
    // frame, or at the first restaurant level step; the caller tells a failure from a normal stop
    // with ap.failed().
    int frames = 0;
    for (; frames < maxFrames; ++frames) {
      // A fresh frame each time, so no button or stick value carries over from the previous one.
      InputFrame in;
      if (!ap.fill(in)) break;
      // On into restaurant level 1: its own tests play it.
      if (!ap.stepsTaken().empty() && ap.stepsTaken().back().level == "Level_Four") break;
      Input::setState(in);
      Engine::instance().frame(kDt);
      // Once the restaurant is loaded, the manager and the other fixture pointers belong to the
      // house that was left, so they must not be read. The loop still goes on, because the
      // autopilot has yet to record its arrival there.
      if (!atHome()) continue;
      const std::string& t = manager->diretionText->text;
      // A blank is skipped without being remembered, so the same instruction shown before and
      // after a blank counts once.
      if (t != " " && !t.empty() && (instructions.empty() || instructions.back() != t)) instructions.push_back(t);
      // The texts are read only while the panel is on, so words left in them after a talk are not
      // taken for a new line.
      if (manager->DialougePanel->activeSelf()) {
        std::string line = manager->NameText->text + manager->ConversationText->text;
        if (lines.empty() || lines.back() != line) lines.push_back(line);
      }
      if (each) each();
    }
    // The last frame's input would otherwise stay set for whatever runs next.
    Input::clear();
    return frames;
  }
  // Keeps the order of play and any repeats, so a step entered twice shows up as a difference from
  // the expected list.
  static std::vector<int> stepsOf(const Autopilot& ap, const std::string& level) {
    std::vector<int> out;
    for (auto& s : ap.stepsTaken())
      if (s.level == level) out.push_back(s.step);
    return out;
  }
};

TEST_F(HomeScenarioTest, MorningFromTheAlarmClockToTheRestaurant) {
  load(HomeMenu::kNoLevel);
  ASSERT_TRUE(menu->isOpen());
  Autopilot ap;  // takes "Morning"
  // These are sampled during play because the house is gone by the time play() returns.
  bool resultsOnTable = false, cvInHand = false;
  play(ap, 30000, [&] {
    // Holds from reaching the last step until the level finishes by leaving. Both flags are
    // overwritten on each such frame, so the final one before leaving decides.
    if (morning->levelOne == Lvl_1::LevelOneComplete && !morning->isFinished()) {
      resultsOnTable = active("dining.toastOnTable") && active("dining.jamOnTable") && active("dining.oatsOnTable") &&
                       !active("kitchen.plate") && !active("kitchen.bowl");
      cvInHand = obj("bedroom.cv")->transform().parent() == &obj("player.cvPos")->transform();
    }
  });
  ASSERT_FALSE(ap.failed()) << ap.failure();

  using L = Lvl_1;
  const std::vector<int> order = {L::GetUpFromBed, L::DoBrush, L::DoWashingFace, L::KithchenPointTwo,
                                  L::PutBreadInToasterOne, L::PutBreadInToasterTwo, L::ToasterStart,
                                  L::PutToastOnPlate, L::takeToastPlate, L::toastDone, L::TakeJam, L::JamTaskDone,
                                  L::MakeOats, L::PutOats, L::PutMilk, L::putSpoon, L::TakeBowl, L::OatsDone,
                                  L::EatingOats, L::Takenewspaper, L::Readnewspaper, L::TalkToGranny, L::takePant,
                                  L::TakeDress, L::ChangeDress, L::applymakeup, L::applylipstivk, L::combhair,
                                  L::applyperfume, L::takecv, L::LevelOneComplete};
  EXPECT_EQ(stepsOf(ap, "Lvl_1"), order);
  EXPECT_TRUE(resultsOnTable) << "toast, jam and oats on the table before leaving";
  EXPECT_TRUE(cvInHand);

  // Leaving the house loads the restaurant, build index 1.
  ASSERT_FALSE(atHome());
  ASSERT_NE(SceneManager::instance().activeScene(), nullptr);
  EXPECT_EQ(SceneManager::instance().activeScene()->buildIndex(), LevelManager::kRestaurantScene);
  // (The autopilot plays on in the restaurant from there.)
  auto lastMorning = std::find_if(ap.stepsTaken().rbegin(), ap.stepsTaken().rend(),
                                  [](const Autopilot::StepTaken& s) { return s.level == "Lvl_1"; });
  // Must hold before base() is used: for rend(), base() is the first step, which would pass for
  // the one after the morning.
  ASSERT_NE(lastMorning, ap.stepsTaken().rend());
  // The base of a reverse iterator is the element after the one it points to. With steps ending
  // Lvl_1 takecv, Lvl_1 LevelOneComplete, scene 1, the search stops at LevelOneComplete and base()
  // gives scene 1.
  auto next = lastMorning.base();
  ASSERT_NE(next, ap.stepsTaken().end());
  // A scene change is recorded as a step too, with "scene" as its level and the build index as its
  // number.
  EXPECT_EQ(next->level, "scene");
  EXPECT_EQ(next->step, LevelManager::kRestaurantScene);

  // Compared exactly, so spelling and the leading and trailing spaces have to match the game's
  // texts.
  const std::vector<std::string> expected = {
      "Go To The Bathroom and Brush Your Teeth ", "Wash your face using facewash",
      "Go to the kitchen and make breakfast for your grandmother", "Take a bread and put it into the Toaster",
      "Put another bread", "Turn on the toaster", "Toast Is Making.........",
      " Toast Is Ready...Put the breads On Plate", "Toast is ready.Serve it to your Granny", "place it on the table",
      "Take the jam Bottle from fridge", "place it on the table", "Now make oats for yourself",
      "Put oats On The Bowl", "Put milk on it", "Put the spoon on it", "Now take the bowl", "place it on the table",
      "Now Sit on the chair and have your breakfast", "Go To The living room and take the newspaper ",
      "Now Sit on the sofa and read newspaper", "Go To thr Granny's room and talk to her ",
      "Take your cloth from almirah", "Now take shirt", "Go to the bathroom and change dress",
      "Go To the bedroom and get ready for interview ", "Apply lipstik ", "Comb your hair ", "Apply perfume ",
      "Take your cv ", "Now go to the maindoor and leave home"};
  EXPECT_EQ(instructions, expected);
  // An assertion, not an expectation, because the loop below indexes lines up to kTalkLines.
  ASSERT_EQ(lines.size(), static_cast<size_t>(Lvl_1::kTalkLines));
  for (int i = 0; i < Lvl_1::kTalkLines; ++i)
    EXPECT_EQ(lines[static_cast<size_t>(i)], std::string(Lvl_1::kTalkNames[i]) + Lvl_1::kTalkTexts[i]);
}

TEST_F(HomeScenarioTest, EveningToItsLastStepWithZoyaInBed) {
  load(HomeMenu::kNoLevel);
  AutopilotOptions o;
  o.choice = "evening";
  Autopilot ap(o);
  // Latched during play: the sleep animation is switched off again a few seconds after she lies
  // down, well before the menu returns and the run ends.
  bool zoyaInBed = false;
  play(ap, 20000, [&] {
    if (evening->isFinished() && active("bedroom.sleepAnim")) zoyaInBed = true;
  });
  ASSERT_FALSE(ap.failed()) << ap.failure();
  // The autopilot makes its menu choice once, so the returning menu stops it after this one level,
  // with the house still loaded and the fixture's pointers valid for the checks below.
  EXPECT_EQ(ap.levelsFinished(), 1);

  using L = Level_Five;
  // GoodNightGranny and goodNightGranny are two separate steps that differ only in their first
  // letter, and both have to be passed in this order.
  const std::vector<int> order = {L::TalktoGanny, L::TakeShower,  L::cutvegetable,  L::vegcutDone,
                                  L::AddWater,    L::AddSpice,    L::AddSalt,       L::CloseLid,
                                  L::cookDone,    L::TakeTheBowl, L::SoupTaskDone,  L::EatingSoup,
                                  L::WashHand,    L::GiveMedecine, L::GoodNightGranny, L::goodNightGranny,
                                  L::GoForSleep};
  EXPECT_EQ(stepsOf(ap, "Level_Five"), order);
  EXPECT_TRUE(zoyaInBed);
  // The level stays on its last step with the player off; the menu comes back.
  EXPECT_EQ(evening->levelFive, L::GoForSleep);
  EXPECT_FALSE(active("player"));
  EXPECT_TRUE(menu->isOpen());
  EXPECT_TRUE(active("dining.soupOnTable"));
  EXPECT_TRUE(active("granny.medicineOnTable"));
  EXPECT_FALSE(active("kitchen.soupTask"));

  // Sixteen lines for seventeen steps: the two lists do not pair up one to one, so a new step does
  // not always mean a new line here.
  const std::vector<std::string> expected = {
      "Go to Ganny's room and talk to her", "Go to the bedroom and take a shower ",
      "Go To the kitchen and cut some vegetable ", "Turn On the stove ", "Pour some water on the pan",
      "Now add spice", "Now add salt", "Close The Lid", "Soup is making....",
      "Now take the pan and Pour the soup on the bowl", "Take the soup bowl and place it on the table",
      "Go To the batroom and wash your hand ", "Take Medicine and give it to your Granny",
      "Place it on the Granny's Room Side Table", "Now say good night to granny", "Go to the bedroom and sleep "};
  EXPECT_EQ(instructions, expected);
  // The evening has two talks, and lines collects both in one run: first the welcome, then the
  // good night.
  std::vector<std::string> talk;
  for (int i = 0; i < L::kWelcomeLines; ++i) talk.push_back(std::string(L::kWelcomeNames[i]) + L::kWelcomeTexts[i]);
  for (int i = 0; i < L::kGoodNightLines; ++i)
    talk.push_back(std::string(L::kGoodNightNames[i]) + L::kGoodNightTexts[i]);
  EXPECT_EQ(lines, talk);
}

}  // namespace
