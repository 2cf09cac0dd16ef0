// The home levels step by step, with the detection state driven by hand: what a step waits
// for, what it refuses, how long its cutscene lasts, and the guards that keep a step from
// starting its routine again.
#include <gtest/gtest.h>

#include "HomeRig.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/RoutineScheduler.h"

using namespace zk;

namespace {

class HomeLevelTest : public test::HomeTest {
 protected:
  // Jumps to a step, with the things the steps before it would have brought out.
  void morningAt(Lvl_1::LevelOneWorks step) {
    load(HomeMenu::kMorning);
    driveDetectionByHand();
    seconds(16.5f);  // past the wake-up
    ASSERT_EQ(morning->levelOne, Lvl_1::DoBrush);
    bool toast = step >= Lvl_1::KithchenPointTwo || step == Lvl_1::MakeOats;
    bool oats = step >= Lvl_1::MakeOats && step <= Lvl_1::EatingOats;
    obj("kitchen.sandwichTask")->setActive(toast);
    obj("kitchen.oatsTask")->setActive(oats);
    morning->levelOne = step;
    frame();
  }
  void eveningAt(Level_Five::LevelFiveWorks step) {
    load(HomeMenu::kEvening);
    driveDetectionByHand();
    bool soup = step == Level_Five::vegcutDone || (step >= Level_Five::AddWater && step <= Level_Five::EatingSoup);
    obj("kitchen.soupTask")->setActive(soup);
    evening->levelFive = step;
    frame();
  }
  // Seconds until `done` holds, at most `limit`.
  float until(const std::function<bool()>& done, float limit) {
    float t = 0;
    while (!done() && t < limit) {
      frame();
      t += kDt;
    }
    return t;
  }
};

TEST_F(HomeLevelTest, TheMorningStartsWithTheAlarmAndTheWakeUp) {
  load(HomeMenu::kMorning);
  EXPECT_EQ(morning->levelOne, Lvl_1::GetUpFromBed);
  EXPECT_TRUE(morning->isgetUpFromBed);
  EXPECT_FALSE(active("player"));
  EXPECT_TRUE(active("bedroom.clockAnim"));
  EXPECT_TRUE(obj("bedroom.sideTable")->getComponent<AudioSource>()->enabled()) << "the alarm rings";
  EXPECT_TRUE(findable("bathroom.paste")) << "the paste is awaited from the start";
  seconds(4.1f);
  EXPECT_TRUE(active("bedroom.alarmStopAnim"));
  EXPECT_FALSE(active("bedroom.alarmClock"));
  seconds(2.0f);
  EXPECT_TRUE(active("bedroom.morningAnim"));
  EXPECT_FALSE(obj("bedroom.sideTable")->getComponent<AudioSource>()->enabled());
  EXPECT_EQ(morning->levelOne, Lvl_1::GetUpFromBed);
  seconds(10.0f);
  EXPECT_EQ(morning->levelOne, Lvl_1::DoBrush);
  EXPECT_TRUE(active("player"));
  EXPECT_TRUE(active("bedroom.alarmClock"));
  EXPECT_NEAR(obj("bedroom.alarmClock")->transform().localEulerAngles().y, 90, 0.01);
  EXPECT_EQ(instruction(), "Go To The Bathroom and Brush Your Teeth ");
}

// A press on anything but the awaited object leaves the step alone.
TEST_F(HomeLevelTest, AWrongObjectPressedDoesNothing) {
  struct Case {
    Lvl_1::LevelOneWorks step;
    const char* wrong;
  };
  for (Case c : {Case{Lvl_1::DoBrush, "Facewash"}, Case{Lvl_1::PutBreadInToasterOne, "Bread."},
                 Case{Lvl_1::PutBreadInToasterTwo, "Bread"}, Case{Lvl_1::toastDone, "Plate"},
                 Case{Lvl_1::TakeJam, "Fridge"}, Case{Lvl_1::takePant, "Shirt"}, Case{Lvl_1::takecv, "Cv"}}) {
    morningAt(c.step);
    std::string before = instruction();
    act(c.wrong);
    seconds(1.0f);
    EXPECT_EQ(morning->levelOne, c.step) << c.wrong;
    EXPECT_EQ(instruction(), before) << c.wrong;
    EXPECT_TRUE(active("player")) << c.wrong << ": no cutscene started";
    EXPECT_TRUE(RigidbodyFirstPersonController::isActionStart) << "the press stays for its own consumer";
  }
}

TEST_F(HomeLevelTest, TheToastStepAcceptsEitherBread) {
  for (const char* bread : {"Bread", "Bread."}) {
    morningAt(Lvl_1::PutToastOnPlate);
    act(bread);
    seconds(1.0f);  // the last of the restarted tweens has landed too
    EXPECT_EQ(morning->levelOne, Lvl_1::takeToastPlate) << bread;
    EXPECT_EQ(instruction(), "Toast is ready.Serve it to your Granny");
    EXPECT_TRUE(findable("kitchen.plate"));
    EXPECT_FALSE(findable("kitchen.plate.breadOne"));
    EXPECT_FALSE(findable("kitchen.plate.breadTwo"));
    EXPECT_FALSE(RigidbodyFirstPersonController::isActionStart) << "cleared when the breads land";
    EXPECT_LT(glm::distance(obj("kitchen.plate.breadOne")->transform().position(),
                            obj("kitchen.plate.posOne")->transform().position()),
              1e-3f);
  }
}

// The slices are offered once they are up and toasted: a slice taken while still rising
// would be pulled back up by the rest of its pop-up.
TEST_F(HomeLevelTest, TheToastIsOfferedOnceItHasPoppedUp) {
  morningAt(Lvl_1::ToasterStart);
  act("Toaster");
  frame();
  EXPECT_EQ(instruction(), "Toast Is Making.........");
  EXPECT_TRUE(active("dining.grannySitting"));
  seconds(5.6f);
  EXPECT_EQ(morning->levelOne, Lvl_1::PutToastOnPlate);
  EXPECT_EQ(instruction(), " Toast Is Ready...Put the breads On Plate");
  EXPECT_FALSE(findable("kitchen.plate.breadOne")) << "still rising";
  seconds(1.0f);
  EXPECT_TRUE(findable("kitchen.plate.breadOne"));
  EXPECT_TRUE(findable("kitchen.plate.breadTwo"));
  seconds(0.5f);  // the colour reset of a taken slice keeps the toast colour
  auto* r = obj("kitchen.plate.breadTwo")->getComponent<MeshRenderer>();
  EXPECT_EQ(r->materialColor(), HomeLevel::kToastBrown);
}

// The toast step clears the press only when its breads land, so it fires again on the
// frames between; its late completions must not undo what the player did meanwhile.
TEST_F(HomeLevelTest, TheToastStepFiringAgainEndsTheSameAndCannotUndoTheNextStep) {
  morningAt(Lvl_1::PutToastOnPlate);
  for (int i = 0; i < 10; ++i) {  // the press held on a bread for ten frames
    act("Bread");
    frame();
  }
  until([&] { return morning->levelOne == Lvl_1::takeToastPlate; }, 1.0f);
  ASSERT_EQ(morning->levelOne, Lvl_1::takeToastPlate);
  act("Plate");
  frame();
  EXPECT_FALSE(findable("kitchen.plate")) << "taken";
  seconds(0.5f);  // the breads' later landings come in now
  EXPECT_EQ(morning->levelOne, Lvl_1::toastDone);
  EXPECT_FALSE(findable("kitchen.plate")) << "a late landing of the toast step must not offer the plate again";
  EXPECT_EQ(instruction(), "place it on the table");
  EXPECT_EQ(obj("kitchen.plate")->transform().parent(), &obj("player.platePos")->transform());
}

TEST_F(HomeLevelTest, TheDiningPointDoesNothingBeforeTheOatsAreOnTheTable) {
  for (auto step : {Lvl_1::MakeOats, Lvl_1::PutOats, Lvl_1::putSpoon, Lvl_1::TakeBowl, Lvl_1::OatsDone}) {
    morningAt(step);
    EXPECT_FALSE(active("dining.point"));
    arrive("OatsPoint");
    seconds(1.0f);
    EXPECT_EQ(morning->levelOne, step);
    EXPECT_FALSE(active("dining.eatOatsAnim"));
  }
  // Through step 7 it opens: the bowl on the table, then the point.
  morningAt(Lvl_1::OatsDone);
  act("Table");
  seconds(0.5f);
  ASSERT_EQ(morning->levelOne, Lvl_1::EatingOats);
  EXPECT_TRUE(active("dining.oatsOnTable"));
  EXPECT_TRUE(active("dining.point"));
}

// Point steps run their cutscene once per arrival although the hands keep the point's tag,
// and each cutscene lasts what the table says.
TEST_F(HomeLevelTest, PointStepsStartTheirCutsceneOncePerArrival) {
  struct Case {
    bool isMorning;
    int step;
    const char* tag;
    const char* anim;
    float seconds;
    int next;
  };
  const Case cases[] = {
      {true, Lvl_1::EatingOats, "OatsPoint", "dining.eatOatsAnim", 8, Lvl_1::Takenewspaper},
      {true, Lvl_1::ChangeDress, "BathroomPoint", "bathroom.changeDressAnim", 5, Lvl_1::applymakeup},
      {false, Level_Five::TakeShower, "BathroomPoint", "bathroom.showerAnim", 3, Level_Five::cutvegetable},
      {false, Level_Five::cutvegetable, "KitchenPoint", "kitchen.cutAnim", 3, Level_Five::vegcutDone},
      {false, Level_Five::EatingSoup, "OatsPoint", "dining.eatSoupAnim", 3, Level_Five::WashHand},
  };
  for (const Case& c : cases) {
    if (c.isMorning)
      morningAt(static_cast<Lvl_1::LevelOneWorks>(c.step));
    else
      eveningAt(static_cast<Level_Five::LevelFiveWorks>(c.step));
    auto step = [&] { return c.isMorning ? static_cast<int>(morning->levelOne) : static_cast<int>(evening->levelFive); };
    size_t before = RoutineScheduler::instance().activeCount();
    arrive(c.tag);
    frame();
    EXPECT_TRUE(active(c.anim)) << c.anim;
    EXPECT_FALSE(active("player"));
    seconds(1.0f);
    EXPECT_EQ(RoutineScheduler::instance().activeCount(), before + 1) << c.anim << ": one routine, not one a frame";
    float t = until([&] { return step() != c.step; }, 20) + 1.0f + kDt;
    EXPECT_NEAR(t, c.seconds, 0.05f) << c.anim;
    EXPECT_EQ(step(), c.next) << c.anim;
    EXPECT_FALSE(active(c.anim));
    EXPECT_TRUE(active("player"));
  }
}

// The cutscenes of the object steps, by the table: how long the player is off.
TEST_F(HomeLevelTest, ObjectCutscenesLastWhatTheirStepsSay) {
  struct Case {
    Lvl_1::LevelOneWorks step;
    const char* object;
    const char* id;
    float seconds;
    const char* text;
  };
  const Case cases[] = {
      {Lvl_1::DoBrush, "Paste", "bathroom.paste", 10, "Wash your face using facewash"},
      {Lvl_1::DoWashingFace, "Facewash", "bathroom.facewash", 18, "Go to the kitchen and make breakfast for your grandmother"},
      {Lvl_1::Readnewspaper, "Sofa", "living.sofa", 8, "Go To thr Granny's room and talk to her "},
      {Lvl_1::applymakeup, "MakeupBrush", "bedroom.makeupBrush", 15, "Apply lipstik "},
      {Lvl_1::applylipstivk, "Lipstick", "bedroom.lipstick", 10, "Comb your hair "},
      {Lvl_1::combhair, "HairBrush", "bedroom.hairBrush", 0.3f, "Apply perfume "},
      {Lvl_1::applyperfume, "Perfume", "bedroom.perfume", 6, "Take your cv "},
  };
  for (const Case& c : cases) {
    morningAt(c.step);
    act(c.object);
    frame();
    EXPECT_FALSE(active("player")) << c.object;
    EXPECT_FALSE(findable(c.id)) << c.object << " is taken";
    float t = until([&] { return morning->levelOne != c.step; }, 30) + kDt;
    EXPECT_NEAR(t, c.seconds, 0.05f) << c.object;
    EXPECT_TRUE(active("player"));
    EXPECT_EQ(instruction(), c.text);
  }
}

TEST_F(HomeLevelTest, GrannysTalkMovesOnlyByTheNextButtonAndDoesNotRestart) {
  morningAt(Lvl_1::TalkToGranny);
  obj("granny.point")->setActive(true);
  arrive("GranyRoom");
  frame();
  EXPECT_TRUE(active("ui.dialogue"));
  EXPECT_FALSE(active("player"));
  EXPECT_EQ(manager->ConversationText->text, Lvl_1::kTalkTexts[0]);
  act("Table");  // the action button is no way through a talk
  seconds(2);
  EXPECT_EQ(manager->counter, 0);
  EXPECT_EQ(manager->NameText->text, "Zoya:");
  press("ui.dialogue.next");
  press("ui.dialogue.next");
  EXPECT_EQ(manager->counter, 2);
  EXPECT_EQ(manager->ConversationText->text, Lvl_1::kTalkTexts[2]);
  // Out of the room's point and back in: the talk goes on where it was.
  arrive("KitchenPoint");
  seconds(0.5f);
  arrive("GranyRoom");
  frame();
  EXPECT_EQ(manager->ConversationText->text, Lvl_1::kTalkTexts[2]);
  for (int i = 2; i < Lvl_1::kTalkLines; ++i) press("ui.dialogue.next");
  EXPECT_EQ(morning->levelOne, Lvl_1::takePant);
  EXPECT_TRUE(morning->taklkingAnim);
  EXPECT_FALSE(active("ui.dialogue"));
  EXPECT_TRUE(active("player"));
  EXPECT_EQ(instruction(), "Take your cloth from almirah");
  EXPECT_TRUE(findable("bedroom.pant"));
  EXPECT_TRUE(findable("bedroom.wardrobe.door.panel"));
  // Entering the room again later starts nothing.
  arrive("BathroomPoint");
  frame();
  arrive("GranyRoom");
  seconds(0.5f);
  EXPECT_FALSE(active("ui.dialogue"));
  EXPECT_EQ(morning->levelOne, Lvl_1::takePant);
}

TEST_F(HomeLevelTest, TheEveningKeepsItsWayToGrannyOnScreenAndItsSecondTalkStartsAtLineZero) {
  load(HomeMenu::kEvening);
  driveDetectionByHand();
  seconds(3);
  EXPECT_EQ(instruction(), "Go to Ganny's room and talk to her");
  EXPECT_TRUE(active("granny.point"));
  EXPECT_TRUE(active("granny.chairAnim"));
  arrive("GranyRoom");
  frame();
  EXPECT_EQ(manager->ConversationText->text, Level_Five::kWelcomeTexts[0]);
  for (int i = 0; i < Level_Five::kWelcomeLines; ++i) press("ui.dialogue.next");
  EXPECT_EQ(evening->levelFive, Level_Five::TakeShower);
  EXPECT_EQ(manager->counter, 0);
  EXPECT_EQ(instruction(), "Go to the bedroom and take a shower ");
  EXPECT_TRUE(active("bathroom.point"));

  // Later that night, at Granny's bedside.
  evening->levelFive = Level_Five::goodNightGranny;
  obj("granny.pointTwo")->setActive(true);
  arrive("OatsPoint");
  frame();
  arrive("GranyRoom");
  frame();
  EXPECT_EQ(manager->NameText->text, "Zoya:");
  EXPECT_EQ(manager->ConversationText->text, "Take your medicine Granny then sleep");
  for (int i = 0; i < Level_Five::kGoodNightLines; ++i) press("ui.dialogue.next");
  EXPECT_EQ(evening->levelFive, Level_Five::GoForSleep);
  EXPECT_EQ(instruction(), "Go to the bedroom and sleep ");
  EXPECT_TRUE(active("bedroom.point"));
}

// Each pour works once: the poured thing is no longer findable in the same frame.
TEST_F(HomeLevelTest, EachPourFiresOnceAndTheSoupIsReadyElevenSecondsAfterTheLid) {
  eveningAt(Level_Five::vegcutDone);
  act("Gass");
  frame();
  ASSERT_EQ(evening->levelFive, Level_Five::AddWater);
  EXPECT_TRUE(findable("kitchen.jug"));
  act("Water");
  frame();
  EXPECT_FALSE(findable("kitchen.jug"));
  EXPECT_FALSE(RigidbodyFirstPersonController::isActionStart);
  act("Water");
  seconds(7);
  EXPECT_EQ(evening->levelFive, Level_Five::AddSpice);
  EXPECT_TRUE(findable("kitchen.spice"));
  EXPECT_EQ(instruction(), "Now add spice");

  evening->levelFive = Level_Five::CloseLid;
  obj("kitchen.lid")->getComponent<Collider>()->setEnabled(true);
  frame();
  act("Lid");
  frame();
  float t = until([&] { return findable("kitchen.pan"); }, 20) + kDt;
  EXPECT_NEAR(t, 10.5f + 1.3f, 0.05f);
  EXPECT_EQ(evening->levelFive, Level_Five::cookDone);
  EXPECT_EQ(instruction(), "Now take the pan and Pour the soup on the bowl");
}

TEST_F(HomeLevelTest, TheEveningEndsInBedAndStaysThere) {
  eveningAt(Level_Five::GoForSleep);
  obj("bedroom.point")->setActive(true);
  obj("granny.bedAnim")->setActive(true);
  arrive("Bedroom");
  frame();
  EXPECT_TRUE(evening->isFinished());
  EXPECT_TRUE(active("bedroom.sleepAnim"));
  EXPECT_FALSE(active("granny.bedAnim"));
  EXPECT_FALSE(active("player"));
  seconds(3.1f);
  EXPECT_FALSE(active("bedroom.sleepAnim"));
  EXPECT_EQ(evening->levelFive, Level_Five::GoForSleep);
  EXPECT_FALSE(active("player"));
}

}  // namespace
