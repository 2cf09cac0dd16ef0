/*
 * Leads one omelette order from the oil to the tray, each pressed step starting a routine that
 * offers the next object when its motion or wait is over. The four cut pieces share one table and
 * one routine, while eggs, seasoning and tools have their own steps. Progress is held only in
 * which objects are shown, awaited or have their collider on. ResetEggTasKElement must run after a
 * delivery, since the pieces and eggs stay hidden where they landed until then.
 */
#include "game/stations/Egg.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/time/TweenAnimation.h"
#include "game/core/AudioManager.h"
#include "game/restaurant/TrayForDiffFood.h"

namespace zk {

// A piece on its plate: flown into the bowl, shown there, then the next piece offered.
struct Egg::Piece {
  const char* operation;
  // These are pointers to members, not to objects, so one static table serves any Egg; a row gives
  // a real object only through this->*.
  GameObject* Egg::*piece;
  GameObject* Egg::*plate;
  Transform* Egg::*landing;
  GameObject* Egg::*inBowl;
  const char* label;
  int cents;
};

// Row order is part of the contract: the put functions pick rows by index 0 to 3, and
// pieceIntoBowl compares row addresses. The static array keeps those addresses valid while
// routines are suspended.
const Egg::Piece* Egg::pieces() {
  using E = Egg;
  static const Piece rows[] = {
      {"putOnion", &E::Onion, &E::onionPlate, &E::bowlPos, &E::finalOnion, "ONION", 30},
      {"putChesse", &E::Cheese, &E::CheesePlate, &E::CheesePos, &E::FinalChesse, "CHEESE", 100},
      {"putTomatos", &E::Tomato, &E::tomatPlate, &E::tomatoPos, &E::FinalTomato, "TOMATO", 30},
      {"putCapsicum", &E::Capsicum, &E::CapsicumPlate, &E::CapsicumPos, &E::finalcapsicum, "CAPSICUM", 60},
  };
  return rows;
}

// The press lands on the piece while the plate draws the eye, so two objects are switched here and
// putPiece has to undo both.
void Egg::offer(GameObject* piece, GameObject* plate) const {
  setCollider(piece, true);
  interaction(plate, false, true, false, false);
}

// --- the order and the oil ---

void Egg::EggTaskStart() {
  show(EggTaskElemet, true);
  show(EggTray, true);
  await(Oil);
  // The onion can already be pressed here, though its plate does not blink yet; OilStayTiming
  // later reads this collider to learn whether it was used.
  setCollider(Onion, true);
  say("Pick up the oil and pour into the frying pan");
}

void Egg::ForOil() {
  charge("OIL", 30);
  pourOver(Oil, OilPourPos, 0.2f, 0.9f, 1, OilVfx);
  markTaken(Oil);
  run(OilStayTiming());
  clearAction();
}

Routine Egg::OilStayTiming() {
  co_await wait(2.5f);
  show(OilOnPan, true);
  // The bottle is back on the counter before the onion is offered.
  co_await pourDone(Oil, OilVfx, OilPosOnCounter, 0.2f, 0.9f, 1);
  // The onion is findable from the order's start; a player quick enough to have put it in
  // the bowl already is not asked for it again (nor is its plate left blinking).
  auto* picked = Onion ? Onion->getComponent<Collider>() : nullptr;
  // putPiece switches the collider off, so a disabled one means the onion is already used. With an
  // onion pressed 2 s after the oil, the routine ends here and the later prompt stands. An onion
  // without a collider is offered as usual.
  if (picked && !picked->enabled()) co_return;
  offer(Onion, onionPlate);
  say("Pick some onions and put it in the bowl");
}

// --- the pieces ---

void Egg::putPiece(const Piece& p, std::string name) {
  // The collider goes off before the charge and the flight, so the same piece cannot be pressed
  // and paid for again in the air.
  setCollider(this->*p.piece, false);
  markTaken(this->*p.plate);
  charge(p.label, p.cents);
  // Passing the row's address is sound only because p refers to the static table; a Piece built on
  // the stack would be gone when the routine resumes.
  run(pieceIntoBowl(&p, std::move(name)));
  clearAction();
}

void Egg::putOnion(std::string name) { putPiece(pieces()[0], std::move(name)); }
void Egg::putChesse() { putPiece(pieces()[1], ""); }
void Egg::putTomatos() { putPiece(pieces()[2], ""); }
void Egg::putCapsicum() { putPiece(pieces()[3], ""); }

// The flying piece is hidden on landing and a separate object stands for it in the bowl. The row
// then decides what comes next: "egg" gives onion, tomato, capsicum, first egg, and "cheese" puts
// the cheese between onion and tomato.
Routine Egg::pieceIntoBowl(const Piece* p, std::string name) {
  GameObject* piece = this->*p->piece;
  jumpTo(piece, this->*p->landing, 0.7f, 1, 0.6f);
  co_await rotateTo(piece, this->*p->landing, 0.6f);
  show(piece, false);
  show(this->*p->inBowl, true);
  if (p == &pieces()[0]) {  // the onion: the variant decides what follows
    if (name == "egg") {
      say("Pick some tomatoes and put it in the bowl");
      offer(Tomato, tomatPlate);
    } else if (name == "cheese") {
      say("Pick some cheese and put it in the bowl");
      offer(Cheese, CheesePlate);
    } else {
      unknownArgument("putOnion", name);  // nothing is offered: the order stops here
    }
  } else if (p == &pieces()[1]) {
    say("Pick some tomatoes and put it in the bowl");
    offer(Tomato, tomatPlate);
  } else if (p == &pieces()[2]) {
    offer(Capsicum, CapsicumPlate);
    say("Pick some capsicum and put it in the bowl");
  } else {
    await(eggOne);
    say("Pick an egg from bowl");
  }
}

// --- the eggs ---

void Egg::Putting_Egg_One() {
  markTaken(eggOne);
  run(eggIntoBowl(eggOne, eggtwo, "Pick another egg "));
  clearAction();
}

void Egg::Putting_Egg_two() {
  charge("EGGS", 45);  // both eggs, paid with the second
  // The second egg can be pressed while the first still cracks, so the animation is hidden to be
  // shown afresh. Pressed 0.2 s into the crack, the egg lands at 0.9 s, after the first timer has
  // done its hiding at 0.7 s.
  show(egg_anim, false);
  markTaken(eggtwo);
  run(eggIntoBowl(eggtwo, salt, "Add some salt "));
  clearAction();
}

// The next object is offered as soon as the egg lands, without waiting for the 0.7 s crack to
// finish.
Routine Egg::eggIntoBowl(GameObject* egg, GameObject* next, std::string text) {
  co_await moveAndRotateTo(egg, eggpointonmachine, 0.7f);
  run(EggAnimTiming());
  show(egg_anim, true);
  show(egg, false);
  await(next);
  say(text);
}

Routine Egg::EggAnimTiming() {
  co_await wait(0.7f);
  show(egg_anim, false);
}

// --- salt and pepper ---

void Egg::ForSalt() {
  // The initialiser is positional, so its order must follow the pour description's fields. The
  // lambda holds the follow-up step, which offers the pepper.
  charge("SALT", 20);
  markTaken(salt);
  // SaltStayTiming: 4.5 s.
  run(pourAndPutBack({salt, SaltPourPos, 0.2f, 0.9f, 0.9f, saltVfx, nullptr, 4.5f, SaltPosOnCounter, 0.2f, 0.9f, 1},
                     [this] {
                       await(Spice);
                       say("Add some pepper");
                     }));
  clearAction();
}

void Egg::ForPeper() {
  charge("Pepper", 20);
  markTaken(Spice);
  // PeperStayTiming: 4.5 s.
  run(pourAndPutBack({Spice, SpicePourPos, 0.2f, 0.9f, 0.9f, pepervfx, nullptr, 4.5f, SpicePosOnCounter, 0.2f, 0.9f, 1},
                     [this] {
                       await(EggBeater);
                       say("Take the spatula and mix the ingredients");
                     }));
  clearAction();
}

// --- beating, frying, stirring ---

void Egg::eggBeater() {
  show(EggBeater, false);
  show(EggBeaterAnimOne, true);
  run(EGGBeaterStayTiming());
}

Routine Egg::EGGBeaterStayTiming() {
  co_await wait(10);
  // The beater was hidden for the 10 s of mixing; it is marked as taken before it reappears, so it
  // does not come back still on offer.
  markTaken(EggBeater);
  resetPose(EggBeater);  // it stopped bobbing where it was pressed: back on the counter
  show(EggBeater, true);
  show(EggBeaterAnimOne, false);
  show(EggLayerOnBowl, true);
  awaitWithoutBobbing(Bowl);
  say("Take the bowl and pour the mixture on pan");
}

void Egg::eggBowl() {
  jumpTo(Bowl, BowlPourPos, 0.2f, 1, 0.9f);
  // The handle of the running turn goes to the routine, which can wait for its end without
  // starting a second turn.
  TweenWait turned = rotateTo(Bowl, BowlPourPos, 0.9f);
  markTaken(Bowl);
  run(EGGBowlStayTiming(turned));
  clearAction();
}

Routine Egg::EGGBowlStayTiming(TweenWait turned) {
  run(showWhen(turned, eggDanceANim));  // the frying shows when the bowl has turned
  co_await wait(2.5f);  // counted from the press
  // The frying omelette now stands for the mixture, so the oil, the egg layer and the four pieces
  // in the bowl disappear together, the cheese too even if this order had none.
  for (GameObject* x : {OilOnPan, EggLayerOnBowl, finalcapsicum, finalOnion, FinalChesse, FinalTomato}) show(x, false);
  audio().Sizling();
  jumpTo(Bowl, BowlPosOnCounter, 0.2f, 1, 0.9f);
  // The turn lasts 1 s and the jump 0.9 s, so awaiting the turn covers both before the spatula is
  // offered.
  co_await rotateTo(Bowl, BowlPosOnCounter, 1);
  awaitWithoutBobbing(Spatula);
  say("Pick spatula and start stirring");
}

void Egg::SpatulaAnim() {
  show(Spatula, false);
  show(SpatulaAnimOne, true);
  // The frying motion is paused, not hidden: the omelette stays in view for the first 5 s of
  // stirring.
  if (auto* frying = eggDanceANim ? eggDanceANim->getComponent<TweenAnimation>() : nullptr) frying->pause();
  run(spatulaStayTiming());
}

// The frying omelette goes after 5 s and the stirring spatula after 7 s; only then does the
// finished omelette appear and the sizzling from EGGBowlStayTiming stop.
Routine Egg::spatulaStayTiming() {
  co_await wait(5);
  show(eggDanceANim, false);
  co_await wait(2);
  show(SpatulaAnimOne, false);
  show(FinalCheeseEggg, true);
  audio().stopSlot(AudioManager::kSizling);
  show(Spatula, true);
  markTaken(Spatula);
  awaitWithoutBobbing(EggTray);
  say("Now take the tray");
}

// --- the tray ---

void Egg::TakeTray() {
  markTaken(EggTray);
  // The hand anchor belongs to the tray component; without that component a null anchor is passed
  // on.
  run(trayToWindow(EggTray, tray ? tray->TrayOnHandPosition : nullptr, Vec3(1), 0.3f, "Deliver at the delivery Window"));
  clearAction();
}

// --- reset, after the delivery ---

void Egg::ResetEggTasKElement() {
  show(EggTaskElemet, false);
  show(FinalCheeseEggg, false);
  // The tray's scale, parent, place and layer are all restored, because TakeTray carried it away
  // from the working set.
  scaleTo(EggTray, {46, 0.3f, 59}, 0.8f);
  if (EggTaskElemet) parentTo(EggTray, &EggTaskElemet->transform());
  ResetPos(EggTray);
  floorLayer(EggTray);
  // Pieces become visible and return to their places, but their colliders stay off: EggTaskStart
  // enables the onion's and offer the others' in turn.
  for (GameObject* x : {Onion, Tomato, Capsicum, Cheese}) show(x, true);
  for (GameObject* x : {Onion, Tomato, Cheese, Capsicum}) ResetPos(x);
  // The cracked eggs come back too, or the next omelette order would wait for an egg that
  // is no longer there.
  for (GameObject* x : {eggOne, eggtwo}) {
    show(x, true);
    ResetPos(x);
  }
}

}  // namespace zk

using zk::Egg;

ZK_REGISTER_COMPONENT(Egg) {
  ZK_REFS(schema, Egg, EggTaskElemet, EggTray, FinalCheeseEggg, Oil, OilPourPos, OilPosOnCounter, OilVfx, OilOnPan);
  ZK_REFS(schema, Egg, Onion, onionPlate, bowlPos, finalOnion, Cheese, CheesePlate, CheesePos, FinalChesse, Tomato,
          tomatPlate, tomatoPos, FinalTomato, Capsicum, CapsicumPlate, CapsicumPos, finalcapsicum);
  ZK_REFS(schema, Egg, eggOne, eggtwo, eggpointonmachine, egg_anim, salt, SaltPourPos, SaltPosOnCounter, saltVfx, Spice,
          SpicePourPos, SpicePosOnCounter, pepervfx);
  ZK_REFS(schema, Egg, EggBeater, EggBeaterAnimOne, EggLayerOnBowl, Bowl, BowlPourPos, BowlPosOnCounter, eggDanceANim,
          Spatula, SpatulaAnimOne);
  // What the levels and the tray component call, by name.
  schema.handler("EggTaskStart", &Egg::EggTaskStart)
      .handler("ForOil", &Egg::ForOil)
      .handler("putOnion", &Egg::putOnion)
      .handler("putChesse", &Egg::putChesse)
      .handler("putTomatos", &Egg::putTomatos)
      .handler("putCapsicum", &Egg::putCapsicum)
      .handler("Putting_Egg_One", &Egg::Putting_Egg_One)
      .handler("Putting_Egg_two", &Egg::Putting_Egg_two)
      .handler("ForSalt", &Egg::ForSalt)
      .handler("ForPeper", &Egg::ForPeper)
      .handler("eggBeater", &Egg::eggBeater)
      .handler("eggBowl", &Egg::eggBowl)
      .handler("SpatulaAnim", &Egg::SpatulaAnim)
      .handler("TakeTray", &Egg::TakeTray)
      .handler("ResetEggTasKElement", &Egg::ResetEggTasKElement);
}
