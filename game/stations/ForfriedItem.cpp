/*
 * Runs two cooking chains, grilled patties and french fries, each a series of handlers that start
 * a flight or a timed wait and then prepare the next step. Raw, cooked and served food are
 * separate objects, so cooking means hiding one and showing the next. Three results are saved as
 * they are reached, and start shows them again in a later session; the steps between them are not
 * saved. The patty chain can end by announcing the fries.
 */
#include "game/stations/ForfriedItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/platform/SaveStore.h"
#include "game/core/AudioManager.h"
#include "game/core/ObjectBlinking.h"
#include "game/core/ObjectColorReset.h"
#include "game/core/SaveKeys.h"
#include "game/core/Up_Down.h"

namespace zk {

void ForfriedItem::start() {
  Station::start();
  blinkobject = gameObject().getComponent<ObjectBlinking>();
  resetcolor = gameObject().getComponent<ObjectColorReset>();
  up_Down = gameObject().getComponent<Up_Down>();
  // What was made in an earlier session stands where it was put.
  if (SaveStore::Exists(savekey::kFinalGrilledPatty)) show(finalgriledPatty, true);
  // Only the presence of a key is tested, not its value, so saving false under one of these keys
  // would still show the object.
  if (SaveStore::Exists(savekey::kFrenchFryMachine)) show(FrenchFryMachine, true);
  if (SaveStore::Exists(savekey::kFrenchFryOnTray)) show(FrenchFryOnTray, true);
}

// --- grilled patties ---
void ForfriedItem::BakePosActive() {
  show(BurgerPattyTaskElement, true);
  setBlinking(BurgerPlateOnMachine, true);
}

void ForfriedItem::RawBurgerOnplate() {
  charge("MEAT", 100);
  // The blinking is stopped before the colour reset is switched on, so the two do not both drive
  // the plate's colour.
  setBlinking(BurgerPlateOnMachine, false);
  setColorReset(BurgerPlateOnMachine, true);
  clearAction();
  run(rawPattiesToGriller());
}

// The griller becomes pressable only after the 1 s flight, when the raw patties lie on it.
Routine ForfriedItem::rawPattiesToGriller() {
  jumpTo(rawburgerOnPlate, rawBurgerPosOnMachine, 0.5f, 1, 1.0f);
  co_await rotateTo(rawburgerOnPlate, rawBurgerPosOnMachine, 1.0f);
  show(rawburgerOnPlate, false);
  show(RawBugerOnMachine, true);
  setBlinking(GrillMachine, true);
  setCollider(GrillMachine, true);
  say("Now turn on the griller ");
}

void ForfriedItem::for_GrillMaking() {
  // With the collider off, a second press cannot start another grilling timer beside the first.
  setCollider(GrillMachine, false);
  setBlinking(GrillMachine, false);
  setColorReset(GrillMachine, true);
  show(grillvfx, true);
  show(RawBugerOnMachine, true);
  clock(true);
  audio().Timersfx();
  audio().Sizling();
  say("Wait for the meats to be grilled.. ");
  run(pattyMakingTime());
  clearAction();
}

// Only the clock stops here. The grill effect and the sizzling go on until PutGrillPattyOnPlate,
// so the patties keep cooking to eye and ear while they wait to be taken.
Routine ForfriedItem::pattyMakingTime() {
  co_await wait(kGrillSeconds);
  clock(false);
  show(RawBugerOnMachine, false);
  show(GrillPattyOnMachine, true);
  say("Put the grilled patties on  plate ");
}

void ForfriedItem::PutGrillPattyOnPlate() {
  show(grillvfx, false);
  audio().stopSlot(AudioManager::kSizling);
  setCollider(GrillPattyOnMachine, false);
  clearAction();
  run(grilledPattiesToPlate());
}

Routine ForfriedItem::grilledPattiesToPlate() {
  jumpTo(GrillPattyOnMachine, PattyPosOnPlate, 0.5f, 1, 0.1f);
  co_await rotateTo(GrillPattyOnMachine, PattyPosOnPlate, 0.1f);
  show(GrillPattyOnMachine, false);
  show(GrillPattyOnPlate, true);
  // The plate can be taken now, but it does not blink.
  setBlinking(BurgerPlateOnMachine, false);
  // This is the same plate that brought the raw patties; it now carries the grilled ones to the
  // counter.
  setCollider(BurgerPlateOnMachine, true);
  say("Take the plate  ");
}

void ForfriedItem::takeGrilledPattyPlate() { run(plateIntoHand()); }

// The counter plate is offered only after the carried plate has reached the hand, so it cannot be
// pressed too early.
Routine ForfriedItem::plateIntoHand() {
  co_await takeIntoHand(BurgerPlateOnMachine, PattyPosOnhand, Vec3(0.1f), 0.3f);
  say("Place it on the burger counter ");
  setCollider(PattyPlateOnCounter, true);
  setBlinking(PattyPlateOnCounter, true);
}

void ForfriedItem::PutFinalGrilledPattyOnPlate(std::string foodName) {
  setBlinking(PattyPlateOnCounter, false);
  setColorReset(PattyPlateOnCounter, true);
  setCollider(PattyPlateOnCounter, false);
  clearAction();
  // The name is checked before std::move empties it on the next line. An unknown name is reported
  // but does not stop the step: the patties are still set down and saved, and only the prompt for
  // fries is left out.
  if (foodName != "frenchFry") unknownArgument("PutFinalGrilledPattyOnPlate", foodName);
  run(plateToCounter(std::move(foodName)));
}

Routine ForfriedItem::plateToCounter(std::string foodName) {
  jumpTo(BurgerPlateOnMachine, pattyPosOnCounterPlate, 0.5f, 1, 0.3f);
  co_await rotateTo(BurgerPlateOnMachine, pattyPosOnCounterPlate, 0.3f);
  show(BurgerPlateOnMachine, false);
  show(finalgriledPatty, true);
  // Saved after the 0.3 s flight, so a session that ends in mid-air does not count the patties as
  // delivered.
  SaveStore::Save(savekey::kFinalGrilledPatty, true);
  if (foodName == "frenchFry") say("Now make some french fry.");
}

// --- french fries ---
void ForfriedItem::FrenchFryPosActive() {
  show(FrenchcFryPointActive, true);
  show(frenchFryMakingTask, true);
  show(FrenchFryMachine, true);
  // Installed as soon as it is offered, before any potato is fried.
  SaveStore::Save(savekey::kFrenchFryMachine, true);
}

void ForfriedItem::frencFryTaskStart() {
  // Reached by walking, not by a press: the action flag is not this step's to clear.
  show(oilVfx, true);
  show(FrenchcFryPointActive, false);
  // The potatoes are offered by collider and bobbing together, and RawFrenhFryOnMachine switches
  // both off again.
  setCollider(Rawfrenchfry, true);
  setBobbing(Rawfrenchfry, true);
  say("Put the potatoes into the french fry machine");
}

void ForfriedItem::RawFrenhFryOnMachine() {
  charge("POTATO", 50);
  setCollider(Rawfrenchfry, false);
  setBobbing(Rawfrenchfry, false);
  clearAction();
  run(potatoesIntoOil());
}

// Clock, sounds and frying timer start when the potatoes land, so kFrySeconds counts from the end
// of the 1 s flight and not from the press.
Routine ForfriedItem::potatoesIntoOil() {
  jumpTo(Rawfrenchfry, frenchfryPosOnOil, 0.5f, 1, 1.0f);
  co_await rotateTo(Rawfrenchfry, frenchfryPosOnOil, 1.0f);
  show(Rawfrenchfry, false);
  show(RawFrenchFryOnOil, true);
  say("Wait for the potatoes to be fried..");
  clock(true);
  audio().Timersfx();
  audio().deepFry();
  run(FrenchFryMakingTime());
}

// The frying sound is left running when the fries are done; FrenchFryPuttingAnim stops it.
Routine ForfriedItem::FrenchFryMakingTime() {
  co_await wait(kFrySeconds);
  clock(false);
  show(RawFrenchFryOnOil, false);
  show(FinalFriedFrenchFry, true);
  say("Put the fries on the tray");
}

void ForfriedItem::FrenchFryPuttingAnim(std::string /*foodname: every caller's fries are the same*/) {
  audio().stopSlot(AudioManager::kDeepFry);
  // The player is off while the animation plays, and playerOn in FrenchFryPut_Timing is the
  // matching call: a new early exit there would have to make it too.
  playerOff();
  show(frenchFryPuttigAnim, true);
  run(FrenchFryPut_Timing());
}

Routine ForfriedItem::FrenchFryPut_Timing() {
  co_await wait(kPutOnTraySeconds);
  playerOn();
  show(RawFrenchFryOnOil, false);
  show(frenchFryPuttigAnim, false);
  show(FrenchFryOnTray, true);
  SaveStore::Save(savekey::kFrenchFryOnTray, true);
  // The working set goes away once the fries are on the tray and saved; the next start shows the
  // tray's fries from that key.
  show(frenchFryMakingTask, false);
  say("Make a bread for sandwich");
}

// A reference field added to the class needs an entry in this list as well, or the registration
// does not know of it.
ZK_REGISTER_COMPONENT(ForfriedItem) {
  ZK_REFS(schema, ForfriedItem, BurgerPattyTaskElement, BurgerPlateOnMachine, rawburgerOnPlate,
          rawBurgerPosOnMachine, RawBugerOnMachine, GrillMachine, grillvfx, GrillPattyOnMachine, PattyPosOnPlate,
          GrillPattyOnPlate, PattyPosOnhand, PattyPlateOnCounter, pattyPosOnCounterPlate, finalgriledPatty,
          FrenchFryMachine, frenchFryMakingTask, FrenchcFryPointActive, oilVfx, Rawfrenchfry, frenchfryPosOnOil,
          RawFrenchFryOnOil, FinalFriedFrenchFry, frenchFryPuttigAnim, FrenchFryOnTray);
}

}  // namespace zk
