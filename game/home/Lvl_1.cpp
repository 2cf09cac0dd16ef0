/*
 * Plays one level of the home scene as a fixed chain of steps. level_One() hands the table and
 * levelOne to the base class, and the current row's effect then starts tweens, a timer or a
 * cutscene. When that work ends, its callback gives the next hint, prepares the next object or
 * point and moves levelOne on, so each step depends on what the one before it left switched on.
 * Progress lives in levelOne and state_, with two flags guarding the wake-up and the talk.
 */
#include "game/home/Lvl_1.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneManager.h"
#include "engine/time/Tween.h"
#include "game/home/LevelManager.h"

namespace zk {

using H = Highlight;
using W = WaitCondition;

// Runs parallel to kTalkTexts: TalkToGranny_ reads both with the same counter, so a line must be
// added to or removed from both, and kTalkLines changed with them. Index 3, for example, pairs
// "Granny:" with her question about the post. Too few initialisers would still compile and leave
// null pointers at the end.
const char* const Lvl_1::kTalkNames[kTalkLines] = {"Zoya:", "Granny:", "Zoya:", "Granny:", "Zoya:", "Granny:", "Zoya:"};
const char* const Lvl_1::kTalkTexts[kTalkLines] = {
    " Good Morning granny!",
    " Good Morning honey!",
    " I saw a job post in today's newspaper.",
    " Which post are you talking about",
    "A famous restaurant is  looking for a chef and I want to go there for an interview.",
    " I know you love to cook and definitely you will get the job. Besh wishes for you honey!",
    " Thank you granny!",
};

namespace {

using L = Lvl_1;
using namespace moves;
// Marks rows whose effect outlasts the call, so that levelOne moves when the tween, timer or
// cutscene is over and not when the effect returns.
constexpr Advance kLater = Advance::Later;

}  // namespace

// The morning in the order of play.
const StepTable<Lvl_1>& Lvl_1::steps() {
  // Built once, on the first call. The order of play is the chain of `next` values, not the enum's
  // numbers: MakeOats (3) follows JamTaskDone (30), and TakeBowl (8) comes before OatsDone (7).
  // The two rows without kLater, KithchenPointTwo and MakeOats, have effects that ignore `next`.
  // "Bread" and "Bread." are different ids, one for each slice, and PutToastOnPlate accepts
  // either. The last row names itself as next, so the chain ends there.
  static const StepTable<Lvl_1> table = {
      // step                   name                    waits for                         effects                     next
      {L::GetUpFromBed,         "GetUpFromBed",         W::none(),                        &L::GetUpFromBed_,          L::DoBrush, kLater},
      {L::DoBrush,              "DoBrush",              W::object("Paste"),               &L::DoBrush_,               L::DoWashingFace, kLater},
      {L::DoWashingFace,        "DoWashingFace",        W::object("Facewash"),            &L::DoWashingFace_,         L::KithchenPointTwo, kLater},
      {L::KithchenPointTwo,     "KithchenPointTwo",     W::point("OatsPoint"),            &L::KithchenPointTwo_,      L::PutBreadInToasterOne},
      {L::PutBreadInToasterOne, "PutBreadInToasterOne", W::object("Bread"),               &L::PutBreadInToasterOne_,  L::PutBreadInToasterTwo, kLater},
      {L::PutBreadInToasterTwo, "PutBreadInToasterTwo", W::object("Bread."),              &L::PutBreadInToasterTwo_,  L::ToasterStart, kLater},
      {L::ToasterStart,         "ToasterStart",         W::object("Toaster"),             &L::ToasterStart_,          L::PutToastOnPlate, kLater},
      {L::PutToastOnPlate,      "PutToastOnPlate",      W::object("Bread", {"Bread."}),   &L::PutToastOnPlate_,       L::takeToastPlate, kLater, Fire::Again},
      {L::takeToastPlate,       "takeToastPlate",       W::object("Plate"),               &L::takeToastPlate_,        L::toastDone, kLater},
      {L::toastDone,            "toastDone",            W::object("Table"),               &L::toastDone_,             L::TakeJam, kLater},
      {L::TakeJam,              "TakeJam",              W::object("Jam"),                 &L::TakeJam_,               L::JamTaskDone, kLater},
      {L::JamTaskDone,          "JamTaskDone",          W::object("Table"),               &L::JamTaskDone_,           L::MakeOats, kLater},
      {L::MakeOats,             "MakeOats",             W::point("KitchenPoint"),         &L::MakeOats_,              L::PutOats},
      {L::PutOats,              "PutOats",              W::object("Oats"),                &L::PutOats_,               L::PutMilk, kLater},
      {L::PutMilk,              "PutMilk",              W::object("Milk"),                &L::PutMilk_,               L::putSpoon, kLater},
      {L::putSpoon,             "putSpoon",             W::object("Spoon"),               &L::putSpoon_,              L::TakeBowl, kLater},
      {L::TakeBowl,             "TakeBowl",             W::object("Bowl"),                &L::TakeBowl_,              L::OatsDone, kLater},
      {L::OatsDone,             "OatsDone",             W::object("Table"),               &L::OatsDone_,              L::EatingOats, kLater},
      {L::EatingOats,           "EatingOats",           W::point("OatsPoint"),            &L::EatingOats_,            L::Takenewspaper, kLater},
      {L::Takenewspaper,        "Takenewspaper",        W::object("Newspaper"),           &L::Takenewspaper_,         L::Readnewspaper, kLater},
      {L::Readnewspaper,        "Readnewspaper",        W::object("Sofa"),                &L::Readnewspaper_,         L::TalkToGranny, kLater},
      {L::TalkToGranny,         "TalkToGranny",         W::point("GranyRoom"),            &L::TalkToGranny_,          L::takePant, kLater, Fire::EveryFrame,
       [](const L& l) { return !l.taklkingAnim; }},
      {L::takePant,             "takePant",             W::object("Pant"),                &L::takePant_,              L::TakeDress, kLater, Fire::Again},
      {L::TakeDress,            "TakeDress",            W::object("Shirt"),               &L::TakeDress_,             L::ChangeDress, kLater, Fire::Again},
      {L::ChangeDress,          "ChangeDress",          W::point("BathroomPoint"),        &L::ChangeDress_,           L::applymakeup, kLater},
      {L::applymakeup,          "applymakeup",          W::object("MakeupBrush"),         &L::applymakeup_,           L::applylipstivk, kLater},
      {L::applylipstivk,        "applylipstivk",        W::object("Lipstick"),            &L::applylipstivk_,         L::combhair, kLater},
      {L::combhair,             "combhair",             W::object("HairBrush"),           &L::combhair_,              L::applyperfume, kLater},
      {L::applyperfume,         "applyperfume",         W::object("Perfume"),             &L::applyperfume_,          L::takecv, kLater},
      {L::takecv,               "takecv",               W::object("CV"),                  &L::takecv_,                L::LevelOneComplete, kLater},
      {L::LevelOneComplete,     "LevelOneComplete",     W::point("DoorPoint"),            &L::LevelOneComplete_,      L::LevelOneComplete, kLater},
  };
  return table;
}

// The base class starts first, then the step and its fired state are set back together.
// isFinished() reads both, so resetting just one could leave them telling different stories.
void Lvl_1::start() {
  HomeLevel::start();
  levelOne = GetUpFromBed;
  state_.reset();
}

void Lvl_1::level_One() { play(steps(), levelOne); }

// Normally answers with the current row's wait, but two cases come first. The row of TalkToGranny
// names only the point; once the player stands there, what is awaited is the dialogue's next
// button, until taklkingAnim is set. Without a levelManager the button id is an empty string.
WaitCondition Lvl_1::currentWait() const {
  if (levelOne == TalkToGranny && !taklkingAnim && atPoint("GranyRoom"))
    return WaitCondition::dialogue(levelManager ? levelManager->nextButtonId() : std::string());
  // Must come before the table lookup: levelOne stays at LevelOneComplete after that step has
  // fired, and its row would go on reporting "DoorPoint" as awaited.
  if (isFinished()) return WaitCondition::none();
  return tableWait(steps(), levelOne);
}

std::string Lvl_1::stepName() const { return tableName(steps(), levelOne); }

// --- conventions of the table ---
void Lvl_1::cutscene(GameObject* anim, float seconds, int from, int next, std::function<void()> then) {
  // The qualifier is needed because this member hides the base class's cutscene; all this one adds
  // is Blackcanvas as the last argument.
  HomeLevel::cutscene(anim, seconds, from, next, std::move(then), Blackcanvas);
}

// Uses one duration for both growing and moving, so the object reaches its size and its place
// together. `k` depends on the object's own scale: the callers pass 1 for the plate, 35 for the
// bowl and 60 for the jam.
void Lvl_1::toHand(GameObject* x, Transform* h, float k, float seconds, std::function<void()> done) {
  takeIntoHand(x, h, {.scaleAdd = Vec3(k), .scaleSeconds = seconds, .rotateSeconds = -1, .moveSeconds = seconds})
      .then(std::move(done));
}

// Lands with Stay, so callers settle the object themselves in `done`: the newspaper and the CV are
// attached to the hand point, the pant and the shirt are snapped to it.
void Lvl_1::pickUp(GameObject* x, Transform* h, Vec3 add, float moveSeconds, std::function<void()> done) {
  takeIntoHand(x, h, {.scaleAdd = add, .moveSeconds = moveSeconds, .wholeTree = false, .land = Carry::Land::Stay})
      .then(std::move(done));
}

// The callers use `done` to hide the carried object and show its ready-made counterpart on the
// table, which is why the swap must wait for the landing.
void Lvl_1::place(GameObject* x, Transform* p, std::function<void()> done) { setDown(x, p, 0.3f).then(std::move(done)); }

// --- the steps ---
void Lvl_1::GetUpFromBed_(int next) {
  // The step stays current for the 16 seconds that wakeUp() takes. Should the effect be called
  // again in that time, this flag keeps a second routine from starting beside the first.
  if (isgetUpFromBed) return;
  isgetUpFromBed = true;
  playerOff();
  show(ClockANim, true);
  setAnimator(AlarmClock, true);
  if (sideTable)
    if (auto* alarm = sideTable->getComponent<AudioSource>()) alarm->setEnabled(true);
  // Prepared well ahead: the paste is marked now, although DoBrush becomes current only when
  // wakeUp() ends.
  highlight(paste, H::Awaited);
  clearAction();
  startRoutine(wakeUp(next));
}

// Runs as a coroutine with waits of 4, 2 and 10 seconds. The alarm is stopped at 4, the fade and
// morningMomSleep start at 6, and the player gets control at 16. The alarm's sound source stays
// enabled until second 6, through the stopping animation.
Routine Lvl_1::wakeUp(int next) {
  co_await wait(4);
  show(alarmStopAnim, true);
  show(ClockANim, false);
  setAnimator(AlarmClock, false);
  // The clock itself is hidden from second 4 to second 16, starting as alarmStopAnim comes on.
  show(AlarmClock, false);
  co_await wait(2);
  show(alarmStopAnim, false);
  setAnimator(Blackcanvas, true);
  show(morningMomSleep, true);
  if (sideTable)
    if (auto* alarm = sideTable->getComponent<AudioSource>()) alarm->setEnabled(false);
  co_await wait(10);
  if (AlarmClock) {
    show(AlarmClock, true);
    // Gives the clock a fixed local rotation, whatever angle it had when its animator was switched
    // off.
    AlarmClock->transform().setLocalEulerAngles({0, 90, 0});
  }
  setAnimator(Blackcanvas, false);
  show(morningMomSleep, false);
  playerOn();
  say("Go To The Bathroom and Brush Your Teeth ");
  // Comes last, so the fade is over and the player has control and a hint before DoBrush becomes
  // current.
  advance(GetUpFromBed, next);
}

// `from` and `next` go on to cutscene(), so `then` holds just the follow-up, the next hint and the
// next object; none of the callers calls advance() in it. The press is cleared before the cutscene
// starts, so it is not left standing for the following step.
void Lvl_1::useInCutscene(GameObject* anim, GameObject* used, float seconds, int from, int next,
                          std::function<void()> then) {
  show(anim, true);
  highlight(used, H::Taken);
  clearAction();
  cutscene(anim, seconds, from, next, std::move(then));
}

void Lvl_1::DoBrush_(int next) {
  useInCutscene(burshAnimTask, paste, 10, DoBrush, next, [this] {
    say("Wash your face using facewash");
    highlight(facewash, H::Awaited);
  });
}

// Besides the washing, this sets up the kitchen while the 18-second cutscene plays. sandwichhTask
// stays on until putSpoon_, and GranyOnRockingChairAnim until the level ends.
void Lvl_1::DoWashingFace_(int next) {
  show(facewahAnimTask, true);
  show(GranyOnRockingChairAnim, true);
  highlight(facewash, H::Taken);
  show(KitchenPointTwo, true);
  show(sandwichhTask, true);
  clearAction();
  cutscene(facewahAnimTask, 18, DoWashingFace, next,
           [this] { say("Go to the kitchen and make breakfast for your grandmother"); });
}

// Triggered by arriving at a point and not by a press, so there is no action to clear. The effect
// finishes at once and leaves the step change to the table.
void Lvl_1::KithchenPointTwo_(int) {
  say("Take a bread and put it into the Toaster");
  show(KitchenPointTwo, false);
  highlight(BreadOne, H::AwaitedInPlace);
}

// Chains the final slide to the end of the 0.8-second turn, and `done` to the end of the slide. If
// the bread, `drop` or insideToastPoint is null, the chain stops early and `done` is not called,
// so the step does not advance.
void Lvl_1::breadIntoToaster(GameObject* bread, Transform* drop, std::function<void()> done) {
  if (!bread || !drop) return;
  Transform& t = bread->transform();
  tweens().jump(t, drop->position(), 0.2f, 1, 1.0f);
  // Copied into a local so that the callback can hold the pointer by value without capturing
  // `this`.
  Transform* inside = insideToastPoint;
  tweens().rotate(t, drop->eulerAngles(), 0.8f).onComplete([&t, inside, done] {
    if (!inside) return;
    tweens().move(t, inside->position(), 0.5f).onComplete(done);
  });
}

void Lvl_1::PutBreadInToasterOne_(int next) {
  highlight(BreadOne, H::Taken);
  clearAction();
  // Names the step that owns the callback, for both onStep and advance. It is captured by value,
  // like `next`, because this function has long returned when the tween ends.
  const int from = PutBreadInToasterOne;
  breadIntoToaster(BreadOne, PutToastPointOne, onStep(from, [this, from, next] {
    highlight(BreadTwo, H::AwaitedInPlace);
    say("Put another bread");
    advance(from, next);
  }));
}

// The slices have separate drop points, but both end at the same insideToastPoint.
void Lvl_1::PutBreadInToasterTwo_(int next) {
  highlight(BreadTwo, H::Taken);
  clearAction();
  const int from = PutBreadInToasterTwo;
  breadIntoToaster(BreadTwo, PutToastPointTwo, onStep(from, [this, from, next] {
    highlight(Toaster, H::AwaitedInPlace);
    say("Turn on the toaster");
    advance(from, next);
  }));
}

void Lvl_1::ToasterStart_(int next) {
  show(GranySitting, true);
  highlight(Toaster, H::Taken);
  say("Toast Is Making.........");
  clearAction();
  const int from = ToasterStart;
  // At 5.5 seconds the slices start to rise and the step advances at once, but their colliders
  // come on only when the one-second rise ends, at about 6.5. For that second PutToastOnPlate is
  // already current while the slices are not yet enabled for pressing.
  after(5.5f, onStep(from, [this, from, next] {
    // A slice is offered once it is up: taken on its way, the rest of the pop-up would
    // pull it back off the plate.
    auto popUp = [](GameObject* bread, Transform* top) {
      if (!bread || !top) return;
      tweens().move(bread->transform(), top->position(), 1.0f).onComplete([bread] {
        tint(bread, kToastBrown);
        setCollider(bread, true);
      });
    };
    popUp(BreadOne, TosterPointOne);
    popUp(BreadTwo, TosterPointTwo);
    say(" Toast Is Ready...Put the breads On Plate");
    advance(from, next);
  }));
}

// One press on either slice moves both. The step ends on BreadTwo's turn; BreadOne's tweens have
// no callback, and both slices use the same times so that they land together.
void Lvl_1::PutToastOnPlate_(int next) {
  // The press is cleared only when the breads land, so this may run again on the next
  // frames and restart the same tweens towards the same places.
  const int from = PutToastOnPlate;
  if (BreadOne && PlatePosOne) {
    tweens().jump(BreadOne->transform(), PlatePosOne->position(), 0.3f, 1, 0.3f);
    tweens().rotate(BreadOne->transform(), PlatePosOne->eulerAngles(), 0.3f);
  }
  if (BreadTwo && PlatePosTwo) {
    tweens().jump(BreadTwo->transform(), PlatePosTwo->position(), 0.3f, 1, 0.3f);
    tweens().rotate(BreadTwo->transform(), PlatePosTwo->eulerAngles(), 0.3f).onComplete(onStep(from, [this, from, next] {
      clearAction();
      say("Toast is ready.Serve it to your Granny");
      highlight(plate, H::AwaitedInPlace);
      advance(from, next);
    }));
  }
  // Done at once and not on landing: the colliders go off and the bobbing stops while the slices
  // are still on their way, so bobbing does not compete with the jump.
  for (GameObject* b : {BreadOne, BreadTwo}) {
    setCollider(b, false);
    setBobbing(b, false);
  }
}

// The table starts to blink only when the plate is in the hand; toastDone_ stops it again.
void Lvl_1::takeToastPlate_(int next) {
  highlight(plate, H::Taken);
  clearAction();
  const int from = takeToastPlate;
  toHand(plate, platePosOnHand, 1, 0.3f, onStep(from, [this, from, next] {
    say("place it on the table");
    setBlinking(table, true);
    advance(from, next);
  }));
}

// Once the plate has been swapped for ToastOntable, the jam becomes pressable. The blinking goes
// on the fridge, where the hint sends the player, while the collider that is enabled belongs to
// the jam. TakeJam_ undoes both.
void Lvl_1::toastDone_(int next) {
  stopBlinking(table);
  clearAction();
  const int from = toastDone;
  place(plate, ToastPosOntable, onStep(from, [this, from, next] {
    show(plate, false);
    show(ToastOntable, true);
    say("Take the jam Bottle from fridge");
    setCollider(jam, true);
    setBlinking(fridge, true);
    advance(from, next);
  }));
}

void Lvl_1::TakeJam_(int next) {
  setCollider(jam, false);
  stopBlinking(fridge);
  clearAction();
  const int from = TakeJam;
  toHand(jam, jamposonhand, 60, 0.5f, onStep(from, [this, from, next] {
    say("place it on the table");
    advance(from, next);
  }));
}

// The next row waits for a walk and not for an object, so this ends by showing HomekitchenPoint,
// which MakeOats_ hides on arrival. OtasTask stays on until the oats have been eaten.
void Lvl_1::JamTaskDone_(int next) {
  clearAction();
  const int from = JamTaskDone;
  place(jam, JamPosOntable, onStep(from, [this, from, next] {
    show(jam, false);
    show(JamOntable, true);
    say("Now make oats for yourself");
    show(HomekitchenPoint, true);
    show(OtasTask, true);
    advance(from, next);
  }));
}

void Lvl_1::MakeOats_(int) {
  say("Put oats On The Bowl");
  show(HomekitchenPoint, false);
  highlight(oats, H::Awaited);
}

// Starts two independent timelines: the pour, which fills the bowl once the bottle is in position,
// and a 6-second timer that ends the effect and returns the bottle. They are matched only by their
// numbers. For the oats, move and fill are 1.5 + 4.5 = 6 seconds; for the milk, 0.7 + 3.5 = 4.2.
// Longer times need a longer timer, or the bottle leaves while the bowl is still filling.
void Lvl_1::pourIntoBowl(GameObject* bottle, Transform* pour, float moveSeconds, Transform* bowlSpot,
                         GameObject* filling, float fillSeconds, GameObject* vfx, Transform* back,
                         std::function<void()> done) {
  if (!bottle || !pour) return;
  pourAt(bottle, pour, moveSeconds, 0.8f).then([bowlSpot, filling, fillSeconds, vfx] {
    show(vfx, true);
    if (!filling || !bowlSpot) return;
    // Parenting comes before the tweens because localMove works in the parent's space: a local
    // target of zero is then the position of bowlSpot itself.
    filling->transform().setParent(bowlSpot, true);
    tweens().scale(filling->transform(), Vec3(1), fillSeconds);
    tweens().localMove(filling->transform(), Vec3(0), fillSeconds);
  });
  // `done` hangs on the bottle's return, so the next ingredient is offered only when this one is
  // back on the counter. Without `back` the effect is hidden but `done` is not called.
  after(6, [bottle, vfx, back, done] {
    show(vfx, false);
    if (back) putBack(bottle, back, 1.0f, 1.3f).then(done);
  });
}

void Lvl_1::PutOats_(int next) {
  highlight(oats, H::Taken);
  clearAction();
  const int from = PutOats;
  pourIntoBowl(oats, oatsPouringPos, 1.5f, OatsPos, OatsonBowl, 4.5f, OatsVfx, OatsPosOnCounter,
               onStep(from, [this, from, next] {
                 highlight(Milk2, H::Awaited);
                 say("Put milk on it");
                 advance(from, next);
               }));
}

void Lvl_1::PutMilk_(int next) {
  highlight(Milk2, H::Taken);
  clearAction();
  const int from = PutMilk;
  pourIntoBowl(Milk2, MilkPouringPos, 0.7f, MilkPos, MilkOnBowl, 3.5f, Milk2Vfx, Milk2PosOnCounter,
               onStep(from, [this, from, next] {
                 say("Put the spoon on it");
                 highlight(Spoon, H::Awaited);
                 advance(from, next);
               }));
}

// The turn takes 0.8 seconds and the move 0.7, so the callback sits on the longer tween: the spoon
// has arrived before the bowl is offered. The same callback puts away the toast scenery,
// GranySitting and sandwichhTask.
void Lvl_1::putSpoon_(int next) {
  highlight(Spoon, H::Taken);
  clearAction();
  if (!Spoon || !SpoonPos) return;
  const int from = putSpoon;
  tweens().move(Spoon->transform(), SpoonPos->position(), 0.7f);
  tweens().rotate(Spoon->transform(), SpoonPos->eulerAngles(), 0.8f).onComplete(onStep(from, [this, from, next] {
    highlight(Bowl, H::AwaitedInPlace);
    show(GranySitting, false);
    show(sandwichhTask, false);
    say("Now take the bowl");
    advance(from, next);
  }));
}

void Lvl_1::TakeBowl_(int next) {
  highlight(Bowl, H::Taken);
  clearAction();
  const int from = TakeBowl;
  toHand(Bowl, BowlPosOnHand, 35, 0.3f, onStep(from, [this, from, next] {
    say("place it on the table");
    advance(from, next);
  }));
}

// DiningPoint appears only after the bowl has become OatsOnTable, since the next step is started
// by walking there.
void Lvl_1::OatsDone_(int next) {
  clearAction();
  const int from = OatsDone;
  place(Bowl, oatsPosOnTable, onStep(from, [this, from, next] {
    show(Bowl, false);
    show(OatsOnTable, true);
    say("Now Sit on the chair and have your breakfast");
    show(DiningPoint, true);
    advance(from, next);
  }));
}

// Waits for the same point id, "OatsPoint", as KithchenPointTwo; the step number tells the two
// visits apart. The newspaper is marked as the meal begins, 8 seconds before the hint asks for it.
void Lvl_1::EatingOats_(int next) {
  show(DiningPoint, false);
  show(EastingOatsAnim, true);
  highlight(Newspaper, H::Awaited);
  cutscene(EastingOatsAnim, 8, EatingOats, next, [this] {
    show(OtasTask, false);
    say("Go To The living room and take the newspaper ");
  });
}

void Lvl_1::Takenewspaper_(int next) {
  stopBlinking(Newspaper);
  setBobbing(Newspaper, false);
  clearAction();
  const int from = Takenewspaper;
  pickUp(Newspaper, NewspaperPosOnHand, {0.1f, 0, 0.1f}, 0.3f, onStep(from, [this, from, next] {
    attach(Newspaper, NewspaperPosOnHand);
    setCollider(Newspaper, false);
    say("Now Sit on the sofa and read newspaper");
    advance(from, next);
  }));
  // Outside the callback, so the sofa blinks as soon as the newspaper is pressed, while it is
  // still moving to the hand.
  setBlinking(sofa, true);
}

// The carried newspaper is hidden while ReadingNewsPaperAnim takes over, and the sofa's collider
// goes off so that it can no longer be pressed.
void Lvl_1::Readnewspaper_(int next) {
  stopBlinking(sofa);
  setCollider(sofa, false);
  show(Newspaper, false);
  show(ReadingNewsPaperAnim, true);
  clearAction();
  cutscene(ReadingNewsPaperAnim, 8, Readnewspaper, next, [this] {
    show(grannyRoomPoint, true);
    say("Go To thr Granny's room and talk to her ");
  });
}

// Runs on every frame at Granny's point until the last line has been read.
void Lvl_1::TalkToGranny_(int next) {
  // Everything from here to the return below is repeated on each frame of the talk, so only
  // settings that can be applied again without effect belong here.
  if (!levelManager) return;
  show(grannyRoomPoint, false);
  playerOff();
  show(TalkingToGrannyAnim, true);
  show(levelManager->DialougePanel, true);
  // Only read here; the presses that raise it are counted elsewhere. 0 shows Zoya's greeting, 6
  // her thanks, and 7 or more falls through to the ending.
  const int c = levelManager->counter;
  if (c < kTalkLines) {
    levelManager->showLine(kTalkNames[c], kTalkTexts[c]);
    return;
  }
  // Two presses within one frame may carry the counter past the last line: end there too.
  playerOn();
  show(levelManager->DialougePanel, false);
  show(TalkingToGrannyAnim, false);
  say("Take your cloth from almirah");
  setCollider(pant, true);
  setBlinking(pant, true);
  setCollider(almira, true);
  setBlinking(almira, true);
  // Ends the row's own condition, so the effect stops firing, and makes currentWait() stop
  // reporting the dialogue.
  taklkingAnim = true;
  // Set directly, because no tween or cutscene has to finish first.
  levelOne = static_cast<LevelOneWorks>(next);
}

// The press is held until the pant lands after 0.5 seconds, as the row's Fire::Again allows; it is
// cleared just before the shirt is offered, so it cannot count for that step.
void Lvl_1::takePant_(int next) {
  const int from = takePant;
  pickUp(pant, pantPosOnHand, Vec3(0.1f), 0.5f, onStep(from, [this, from, next] {
    say("Now take shirt");
    snapTo(pant, pantPosOnHand);
    clearAction();
    highlight(cloth, H::AwaitedInPlace);
    advance(from, next);
  }));
  highlight(pant, H::Taken);
  stopBlinking(almira);
}

// BathroomPoint is shown at once, but ChangeDress becomes current only when the shirt is in the
// hand.
void Lvl_1::TakeDress_(int next) {
  const int from = TakeDress;
  pickUp(cloth, ClothPosOnhand, Vec3(0.1f), 0.3f, onStep(from, [this, from, next] {
    say("Go to the bathroom and change dress");
    snapTo(cloth, ClothPosOnhand);
    clearAction();
    advance(from, next);
  }));
  highlight(cloth, H::Taken);
  show(BathroomPoint, true);
}

// For the 5 seconds of the cutscene Fakedoor stands in for Maindoor, and the callback swaps them
// back. The clothes carried in the hand are hidden for good.
void Lvl_1::ChangeDress_(int next) {
  show(Maindoor, false);
  show(cloth, false);
  show(pant, false);
  show(BathroomPoint, false);
  show(Fakedoor, true);
  show(ChangeDressAnim, true);
  // The player glides to HandPoint during the cutscene; if one of these is missing, the cutscene
  // still plays without the move.
  if (levelManager && levelManager->player && HandPoint)
    tweens().move(levelManager->player->transform(), HandPoint->position(), 0.8f);
  cutscene(ChangeDressAnim, 5, ChangeDress, next, [this] {
    say("Go To the bedroom and get ready for interview ");
    show(Maindoor, true);
    show(Fakedoor, false);
    highlight(Makeupbrush, H::Awaited);
  });
}

// First of four steps built alike, each marking the object that the next one waits for. Changing
// their order in the table means changing these callbacks as well.
void Lvl_1::applymakeup_(int next) {
  useInCutscene(makeupAnim, Makeupbrush, 15, applymakeup, next, [this] {
    say("Apply lipstik ");
    highlight(lipstick, H::Awaited);
  });
}

void Lvl_1::applylipstivk_(int next) {
  useInCutscene(LipstickANim, lipstick, 10, applylipstivk, next, [this] {
    say("Comb your hair ");
    highlight(hairbrush, H::Awaited);
  });
}

void Lvl_1::combhair_(int next) {
  useInCutscene(HairBrushAnim, hairbrush, 0.3f, combhair, next, [this] {
    say("Apply perfume ");
    highlight(perfume, H::Awaited);
  });
}

// The last of the four shows the CV and makes it blink, which takecv_ stops again.
void Lvl_1::applyperfume_(int next) {
  useInCutscene(PerfumeAnim, perfume, 6, applyperfume, next, [this] {
    say("Take your cv ");
    show(cv, true);
    setBlinking(cv, true);
  });
}

// MainDoorpoint appears only once the CV is fixed to the hand, so the way out opens with the last
// object collected.
void Lvl_1::takecv_(int next) {
  stopBlinking(cv);
  clearAction();
  const int from = takecv;
  pickUp(cv, cvposOnhand, {0.1f, 0, 0.1f}, 0.3f, onStep(from, [this, from, next] {
    attach(cv, cvposOnhand);
    setCollider(cv, false);
    say("Now go to the maindoor and leave home");
    show(MainDoorpoint, true);
    advance(from, next);
  }));
}

// Does not advance: levelOne stays here, and together with the fired state that is what
// isFinished() tests. The player stays switched off, since the restaurant scene is loaded straight
// afterwards.
void Lvl_1::LevelOneComplete_(int) {
  playerOff();
  show(MainDoorpoint, false);
  show(GranyOnRockingChairAnim, false);
  setAnimator(Blackcanvas, true);
  SceneManager::instance().loadScene(LevelManager::kRestaurantScene);
}

}  // namespace zk

using zk::Lvl_1;

ZK_REGISTER_COMPONENT(Lvl_1) {
  // The plain values of the level's state; the object pointers go through ZK_REFS below, grouped
  // as in the class. A levelOne set through the schema before start() does not last, because
  // start() puts it back to the first step.
  ZK_FIELDS(schema, Lvl_1, levelOne, isgetUpFromBed, taklkingAnim);
  // task objects
  ZK_REFS(schema, Lvl_1, paste, facewash, BreadOne, BreadTwo, Toaster, plate, jam);
  ZK_REFS(schema, Lvl_1, fridge, table, oats, Milk2, Spoon, Bowl, Newspaper);
  ZK_REFS(schema, Lvl_1, sofa, pant, almira, cloth, Makeupbrush, lipstick);
  ZK_REFS(schema, Lvl_1, hairbrush, perfume, cv, AlarmClock, sideTable);
  // tween targets
  ZK_REFS(schema, Lvl_1, PutToastPointOne, PutToastPointTwo, insideToastPoint, TosterPointOne);
  ZK_REFS(schema, Lvl_1, TosterPointTwo, PlatePosOne, PlatePosTwo, platePosOnHand, jamposonhand);
  ZK_REFS(schema, Lvl_1, ToastPosOntable, JamPosOntable, oatsPouringPos, OatsPosOnCounter);
  ZK_REFS(schema, Lvl_1, MilkPouringPos, Milk2PosOnCounter, OatsPos, MilkPos, SpoonPos);
  ZK_REFS(schema, Lvl_1, BowlPosOnHand, oatsPosOnTable, NewspaperPosOnHand, pantPosOnHand);
  ZK_REFS(schema, Lvl_1, ClothPosOnhand, cvposOnhand, HandPoint);
  // walk-to points
  ZK_REFS(schema, Lvl_1, HomekitchenPoint, KitchenPointTwo, DiningPoint, grannyRoomPoint);
  ZK_REFS(schema, Lvl_1, BathroomPoint, MainDoorpoint);
  // results, effects, scenery
  ZK_REFS(schema, Lvl_1, ToastOntable, JamOntable, OatsOnTable, OatsonBowl, MilkOnBowl);
  ZK_REFS(schema, Lvl_1, OatsVfx, Milk2Vfx, Maindoor, Fakedoor, GranySitting);
  ZK_REFS(schema, Lvl_1, sandwichhTask, OtasTask);
  // cutscenes
  ZK_REFS(schema, Lvl_1, ClockANim, alarmStopAnim, morningMomSleep, burshAnimTask);
  ZK_REFS(schema, Lvl_1, facewahAnimTask, GranyOnRockingChairAnim, EastingOatsAnim, ReadingNewsPaperAnim);
  ZK_REFS(schema, Lvl_1, TalkingToGrannyAnim, ChangeDressAnim, makeupAnim, LipstickANim);
  ZK_REFS(schema, Lvl_1, HairBrushAnim, PerfumeAnim, Blackcanvas);
}
