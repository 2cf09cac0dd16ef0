/*
 * Plays the evening as a table of steps. Each frame level_Five() hands the table and levelFive to
 * play(), and the effect of the current row starts animations, tweens or timers. Their callbacks
 * enable what the next step needs, say the next instruction and call advance(). The two dialogue
 * steps work differently: they run every frame, read LevelManager's counter and write levelFive
 * themselves when the last line is done.
 */
#include "game/home/Level_Five.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/time/Tween.h"
#include "game/home/LevelManager.h"

namespace zk {

using W = WaitCondition;

// Names and texts are parallel arrays indexed by the dialogue counter. Their size comes from the
// header: a surplus string does not compile, but a missing one leaves a null pointer that showLine
// would assign to the label, so change the constant and both arrays together.
const char* const Level_Five::kWelcomeNames[kWelcomeLines] = {"Zoya:", "Granny:", "Zoya:", "Granny:", "Zoya:", "Granny:"};
const char* const Level_Five::kWelcomeTexts[kWelcomeLines] = {
    " How are you granny..?",
    " I am fine dear.How was your first day at resturant?",
    "It was a busy day granny.I have done a lot of work.Now, I am feeling tired.",
    " Go and take shower. you feel better dear.",
    "Okay after taking shower I will cook food for us.",
    " Okay honey!",
};
const char* const Level_Five::kGoodNightNames[kGoodNightLines] = {"Zoya:", "Granny:", "Zoya:", "Granny:"};
const char* const Level_Five::kGoodNightTexts[kGoodNightLines] = {
    "Take your medicine Granny then sleep",
    "Okay,dear.",
    "Good Night Granny",
    " Good Night dear.",
};

namespace {

using L = Level_Five;
using namespace moves;
constexpr Advance kLater = Advance::Later;

// Guards the shower and vegetable rows: istaskstarted is true from the start of their cutscene
// until its `then` callback, just before the step advances.
bool notBusy(const L& l) { return !l.istaskstarted; }

}  // namespace

// The evening in the order of play.
const StepTable<Level_Five>& Level_Five::steps() {
  // Built once, on the first call. Row order is not number order: vegcutDone is 12 but sits
  // between cutvegetable (2) and AddWater (3), so the following step has to be named in the row
  // and cannot be computed as step + 1. The last row names itself as next, because nothing follows
  // it; isFinished() therefore asks whether it has fired.
  static const StepTable<Level_Five> table = {
      // step             name               waits for                    effects                next
      {L::TalktoGanny,     "TalktoGanny",     W::point("GranyRoom"),       &L::TalktoGanny_,      L::TakeShower, kLater, Fire::EveryFrame},
      {L::TakeShower,      "TakeShower",      W::point("BathroomPoint"),   &L::TakeShower_,       L::cutvegetable, kLater, Fire::Once, notBusy},
      {L::cutvegetable,    "cutvegetable",    W::point("KitchenPoint"),    &L::cutvegetable_,     L::vegcutDone, kLater, Fire::Once, notBusy},
      {L::vegcutDone,      "vegcutDone",      W::object("Gass"),           &L::vegcutDone_,       L::AddWater},
      {L::AddWater,        "AddWater",        W::object("Water"),          &L::AddWater_,         L::AddSpice, kLater},
      {L::AddSpice,        "AddSpice",        W::object("Spice"),          &L::AddSpice_,         L::AddSalt, kLater},
      {L::AddSalt,         "AddSalt",         W::object("Salt"),           &L::AddSalt_,          L::CloseLid, kLater},
      {L::CloseLid,        "CloseLid",        W::object("Lid"),            &L::CloseLid_,         L::cookDone, kLater},
      {L::cookDone,        "cookDone",        W::object("Pan"),            &L::cookDone_,         L::TakeTheBowl, kLater},
      {L::TakeTheBowl,     "TakeTheBowl",     W::object("SoupBowl"),       &L::TakeTheBowl_,      L::SoupTaskDone, kLater},
      {L::SoupTaskDone,    "SoupTaskDone",    W::object("Table"),          &L::SoupTaskDone_,     L::EatingSoup, kLater},
      {L::EatingSoup,      "EatingSoup",      W::point("OatsPoint"),       &L::EatingSoup_,       L::WashHand, kLater},
      {L::WashHand,        "WashHand",        W::object("Handwash"),       &L::WashHand_,         L::GiveMedecine, kLater},
      {L::GiveMedecine,    "GiveMedecine",    W::object("Medecine"),       &L::GiveMedecine_,     L::GoodNightGranny, kLater},
      {L::GoodNightGranny, "GoodNightGranny", W::object("SideTable"),      &L::GoodNightGranny_,  L::goodNightGranny, kLater},
      {L::goodNightGranny, "goodNightGranny", W::point("GranyRoom"),       &L::goodNightGranny_,  L::GoForSleep, kLater, Fire::EveryFrame},
      {L::GoForSleep,      "GoForSleep",      W::point("Bedroom"),         &L::GoForSleep_,       L::GoForSleep, kLater},
  };
  return table;
}

// Puts the level back to its first step whatever value levelFive had before. state_ is reset with
// it, since isFinished() reads the fired steps from there.
void Level_Five::start() {
  HomeLevel::start();
  levelFive = TalktoGanny;
  istaskstarted = false;
  state_.reset();
}

void Level_Five::level_Five() {
  // Has to come before play(): once Zoya is at the point, talk() hides the point and blanks the
  // instruction in the same frame. The other way round, this hint would reappear over the dialogue
  // on every frame.
  if (levelFive == TalktoGanny) {
    // Until Zoya reaches Granny's room the way there stays on screen.
    show(GranyOnchairANim, true);
    show(grannyRoomPoint, true);
    say("Go to Ganny's room and talk to her");
  }
  play(steps(), levelFive);
}

WaitCondition Level_Five::currentWait() const {
  // During a dialogue the row would still report the point, where Zoya already is; what moves the
  // step on now is the next button. The finished check likewise comes before the table, which
  // would go on naming the bedroom.
  if ((levelFive == TalktoGanny || levelFive == goodNightGranny) && atPoint("GranyRoom"))
    return WaitCondition::dialogue(levelManager ? levelManager->nextButtonId() : std::string());
  if (isFinished()) return WaitCondition::none();
  return tableWait(steps(), levelFive);
}

std::string Level_Five::stepName() const { return tableName(steps(), levelFive); }

// Called every frame while the dialogue lasts, so it sets the whole state again each time and
// shows the line the counter points at. With 6 lines, counters 0 to 5 show a line and return
// false; 6 or more closes the panel, turns the player on and returns true. The caller then changes
// the step, and the counter must be 0 when a dialogue begins.
bool Level_Five::talk(GameObject* point, GameObject* anim, int lines, const char* const* names,
                      const char* const* texts) {
  if (!levelManager) return false;
  show(point, false);
  playerOff();
  show(anim, true);
  show(levelManager->DialougePanel, true);
  clearAction();
  const int c = levelManager->counter;
  if (c < lines) {
    levelManager->showLine(names[c], texts[c]);
    return false;
  }
  // Two presses within one frame may carry the counter past the last line: end there too.
  playerOn();
  show(levelManager->DialougePanel, false);
  show(anim, false);
  return true;
}

void Level_Five::TalktoGanny_(int next) {
  if (!talk(grannyRoomPoint, TakingToGrannyAnim2, kWelcomeLines, kWelcomeNames, kWelcomeTexts)) return;
  // Said after talk() has returned, because talk() blanks the instruction line through playerOff()
  // even on its last frame.
  say("Go to the bedroom and take a shower ");
  show(BathroomPoint, true);
  // Needed for the good-night dialogue: left at 6, the counter would already be past its 4 lines
  // and that talk would end on its first frame without showing any.
  levelManager->counter = 0;
  levelFive = static_cast<LevelFiveWorks>(next);
}

void Level_Five::TakeShower_(int next) {
  show(BathroomPoint, false);
  clearAction();
  show(HomekitchenPoint, true);
  istaskstarted = true;
  cutscene(TakingShowerAnim, 3, TakeShower, next, [this] {
    say("Go To the kitchen and cut some vegetable ");
    // Cleared inside `then`, which cutscene() runs before advance(), so the vegetable row finds
    // notBusy true when its turn comes.
    istaskstarted = false;
  });
}

void Level_Five::cutvegetable_(int next) {
  show(HomekitchenPoint, false);
  clearAction();
  // SoupTask stays visible through all the cooking and serving; EatingSoup_ hides it again.
  show(SoupTask, true);
  setCollider(Gass, true);
  istaskstarted = true;
  cutscene(vegetableCutAnim, 3, cutvegetable, next, [this] {
    say("Turn On the stove ");
    istaskstarted = false;
  });
}

// Ignores its argument and starts no timer, and its row is the one without kLater: the step is
// complete as soon as the stove's collider has been exchanged for the jug's.
void Level_Five::vegcutDone_(int) {
  say("Pour some water on the pan");
  clearAction();
  setCollider(Gass, false);
  setCollider(jug, true);
}

// Shared by water, spice and salt. The 5.5 s run from the start of the pour, not from its end, so
// a longer pour needs a longer wait here. The next object's collider comes on only once this one
// is back in its place, which keeps the player from taking it early. If x or p is null nothing
// starts and the step stays as it is.
void Level_Five::pourAndReturn(GameObject* x, Transform* p, Transform* back, GameObject* nextObject, const char* text,
                               int from, int next) {
  if (!x || !p) return;
  pourAt(x, p, 1.0f, 1.3f);
  std::string line = text;
  // The callbacks run long after this call has returned, so they capture by value, with the text
  // copied into a string of their own.
  after(5.5f, onStep(from, [this, x, back, nextObject, line, from, next] {
    putBack(x, back, 1.0f, 1.3f).then(onStep(from, [this, nextObject, line, from, next] {
      setCollider(nextObject, true);
      say(line);
      advance(from, next);
    }));
  }));
  clearAction();
  setCollider(x, false);
}

void Level_Five::AddWater_(int next) {
  pourAndReturn(jug, WaterPourPoint, JugOnCabinetPos, spice, "Now add spice", AddWater, next);
}

void Level_Five::AddSpice_(int next) {
  pourAndReturn(spice, spicePourPos, spiceOnCabinetPos, salt, "Now add salt", AddSpice, next);
}

// Last of the three pours. Spice and salt share spicePourPos, which works because the spice is put
// back before the salt's collider is enabled.
void Level_Five::AddSalt_(int next) {
  pourAndReturn(salt, spicePourPos, saltOnCabinetPos, lid, "Close The Lid", AddSalt, next);
}

// Timeline from the start: the lid lands after 1 s, then the soup grows and settles for 5.5 s,
// until 6.5 s. At 10.5 s the lid goes back, and its rotation ends at about 11.8 s, when the pan
// becomes usable. If the soup tween is made longer, the 10.5 s must grow with it, or the lid lifts
// while the soup is still moving.
void Level_Five::CloseLid_(int next) {
  clearAction();
  setCollider(lid, false);
  if (!lid || !lidPosOnPan) return;
  Transform& t = lid->transform();
  tweens().rotate(t, lidPosOnPan->eulerAngles(), 1.3f);
  tweens().jump(t, lidPosOnPan->position(), 0.2f, 1, 1.0f).onComplete([this] {
    if (soupOnPan) {
      tweens().scale(soupOnPan->transform(), Vec3(0.9f), 5.5f);
      tweens().localMove(soupOnPan->transform(), Vec3(0), 5.5f);
    }
    say("Soup is making....");
  });
  const int from = CloseLid;
  // &t refers to the lid's own Transform, not to a local copy, so it remains valid after this
  // function returns, for as long as the lid exists.
  after(10.5f, onStep(from, [this, &t, from, next] {
    if (!LidPosOnCabinet) return;
    tweens().jump(t, LidPosOnCabinet->position(), 0.2f, 1, 1.0f);
    // The handover hangs on the rotation because it is the longer of the two tweens, 1.3 s against
    // 1 s; the lid is at rest by then.
    tweens().rotate(t, LidPosOnCabinet->eulerAngles(), 1.3f).onComplete(onStep(from, [this, from, next] {
      setCollider(pan, true);
      say("Now take the pan and Pour the soup on the bowl");
      advance(from, next);
    }));
  }));
}

void Level_Five::cookDone_(int next) {
  clearAction();
  setCollider(pan, false);
  if (!pan || !PanPourinPos) return;
  Transform& t = pan->transform();
  tweens().rotate(t, PanPourinPos->eulerAngles(), 1.3f).onComplete([this] { show(soupOnPan, false); });
  tweens().jump(t, PanPourinPos->position(), 0.2f, 1, 1.0f).onComplete([this] {
    if (!SoupOnBowl || !SoupOnBowlPos) return;
    // Reparented before the local move, so that the target Vec3(0) means the position of
    // SoupOnBowlPos itself.
    SoupOnBowl->transform().setParent(SoupOnBowlPos, true);
    tweens().scale(SoupOnBowl->transform(), Vec3(1), 5.5f);
    tweens().localMove(SoupOnBowl->transform(), Vec3(0), 5.5f);
  });
  const int from = cookDone;
  after(9.5f, onStep(from, [this, &t, from, next] {
    if (!PanOnStove) return;
    tweens().move(t, PanOnStove->position(), 1.0f);
    tweens().rotate(t, PanOnStove->eulerAngles(), 1.3f).onComplete(onStep(from, [this, from, next] {
      setCollider(SoupBowl, true);
      say("Take the soup bowl and place it on the table");
      advance(from, next);
    }));
  }));
}

void Level_Five::TakeTheBowl_(int next) {
  clearAction();
  setCollider(SoupBowl, false);
  const int from = TakeTheBowl;
  takeIntoHand(SoupBowl, soupPosOnHand,
               {.scaleAdd = Vec3(0.1f), .scaleSeconds = 0.8f, .rotateSeconds = 0.8f, .moveSeconds = 0.8f,
                .land = Carry::Land::Stay})
      .then(onStep(from, [this, from, next] {
    // Both carries that use Land::Stay fix the object to the hand in their callback, here with
    // snapTo and in GiveMedecine_ with attach. While the player is busy with the bowl, Granny
    // changes from the chair to the table.
    snapTo(SoupBowl, soupPosOnHand);
    show(bowlforSoup, true);
    show(GranyOnTableAnim, true);
    show(GranyOnchairANim, false);
    advance(from, next);
  }));
}

void Level_Five::setDownHere(GameObject* x, Transform* p, std::function<void()> then) {
  // If x or p is null, `then` does not run either, and since the callers advance inside it, their
  // step does not move on.
  if (x && p) setDown(x, p, 1.0f, 1.3f).then(std::move(then));
}

void Level_Five::SoupTaskDone_(int next) {
  clearAction();
  const int from = SoupTaskDone;
  setDownHere(SoupBowl, soupPosOnTable, onStep(from, [this, from, next] {
    // The carried bowl is exchanged for SoupOnTable only after it has been set down, so the swap
    // happens in place.
    show(SoupBowl, false);
    show(SoupOnTable, true);
    show(DiningPoint, true);
    advance(from, next);
  }));
}

void Level_Five::EatingSoup_(int next) {
  show(DiningPoint, false);
  show(SoupBowlForZoya_Granny, true);
  cutscene(EastingSoupAnim, 3, EatingSoup, next, [this] {
    show(SoupTask, false);
    say("Go To the batroom and wash your hand ");
    setCollider(Handwash, true);
    show(GranyOnTableAnim, false);
  });
}

void Level_Five::WashHand_(int next) {
  clearAction();
  setCollider(Handwash, false);
  setCollider(medicine, true);
  // Granny is put to bed and the medicine enabled before the cutscene starts, so both are ready
  // when the player returns 10.5 s later. The instruction has to wait for the callback, because
  // playerOff() would blank it.
  show(GrannyOnBedAnim, true);
  cutscene(WashingHandTask, 10.5f, WashHand, next, [this] { say("Take Medicine and give it to your Granny"); });
}

void Level_Five::GiveMedecine_(int next) {
  if (!medicine || !medicinePosOOnHand) return;
  clearAction();
  const int from = GiveMedecine;
  takeIntoHand(medicine, medicinePosOOnHand,
               {.scaleSeconds = 0.8f, .rotateSeconds = 0.8f, .moveSeconds = 1.0f, .wholeTree = false,
                .land = Carry::Land::Stay})
      .then(onStep(from, [this, from, next] {
    attach(medicine, medicinePosOOnHand);
    setCollider(medicine, false);
    say("Place it on the Granny's Room Side Table");
    advance(from, next);
  }));
}

// Mind the first letter: GoodNightGranny_ (step 14) puts the medicine on the side table, while
// goodNightGranny_ (step 15) is the dialogue that follows.
void Level_Five::GoodNightGranny_(int next) {
  clearAction();
  const int from = GoodNightGranny;
  setDownHere(medicine, medicinePosOnTable, onStep(from, [this, from, next] {
    show(medicine, false);
    show(medicineOnTable, true);
    show(GrannyroomPoint2, true);
    say("Now say good night to granny");
    advance(from, next);
  }));
}

void Level_Five::goodNightGranny_(int next) {
  // Relies on TalktoGanny_ having set the counter to 0; four presses then end the talk. The
  // counter is left as it is, since no later step of the evening reads it.
  if (!talk(GrannyroomPoint2, goodNightGrannyAnim, kGoodNightLines, kGoodNightNames, kGoodNightTexts)) return;
  say("Go to the bedroom and sleep ");
  show(bedRoomPoint, true);
  levelFive = static_cast<LevelFiveWorks>(next);
}

void Level_Five::GoForSleep_(int) {
  show(bedRoomPoint, false);
  // The player is not turned on again here: the evening is over, and HomeMenu takes control once
  // isFinished() is true.
  playerOff();
  show(ZoyaOnBedAnim, true);
  clearAction();
  show(GrannyOnBedAnim, false);
  // Not tied to a step, as the step no longer changes. The 3 s are shorter than HomeMenu's
  // kReturnAfterEvening of 4 s, so Zoya's animation is off before the menu opens.
  after(3, [this] { show(ZoyaOnBedAnim, false); });
}

}  // namespace zk

using zk::Level_Five;

// levelFive and istaskstarted are registered as fields, but start() sets both again, so a value
// given to them before the start does not last.
ZK_REGISTER_COMPONENT(Level_Five) {
  ZK_FIELDS(schema, Level_Five, levelFive, istaskstarted);
  // animations
  ZK_REFS(schema, Level_Five, GranyOnchairANim, TakingToGrannyAnim2, TakingShowerAnim, vegetableCutAnim);
  ZK_REFS(schema, Level_Five, EastingSoupAnim, WashingHandTask, GrannyOnBedAnim, ZoyaOnBedAnim);
  ZK_REFS(schema, Level_Five, GranyOnTableAnim, goodNightGrannyAnim);
  // walk-to points
  ZK_REFS(schema, Level_Five, grannyRoomPoint, BathroomPoint, HomekitchenPoint, DiningPoint);
  ZK_REFS(schema, Level_Five, GrannyroomPoint2, bedRoomPoint);
  // task objects
  ZK_REFS(schema, Level_Five, Gass, jug, spice, salt, lid, pan, SoupBowl, Handwash);
  ZK_REFS(schema, Level_Five, medicine, Sidetable);
  // tween targets
  ZK_REFS(schema, Level_Five, WaterPourPoint, spicePourPos, JugOnCabinetPos, spiceOnCabinetPos);
  ZK_REFS(schema, Level_Five, saltOnCabinetPos, lidPosOnPan, LidPosOnCabinet, PanPourinPos, PanOnStove);
  ZK_REFS(schema, Level_Five, SoupOnBowlPos, soupPosOnHand, soupPosOnTable, medicinePosOOnHand);
  ZK_REFS(schema, Level_Five, medicinePosOnTable);
  // results
  ZK_REFS(schema, Level_Five, soupOnPan, SoupOnBowl, SoupOnTable, bowlforSoup, SoupBowlForZoya_Granny);
  ZK_REFS(schema, Level_Five, medicineOnTable, SoupTask);
}
