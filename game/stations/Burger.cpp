/*
 * Carries out the burger, fries and cola steps of the station. A player's action typically marks
 * its object as taken and starts a routine for the movement, and the routine then announces and
 * opens the next step. The burger runs from bun and cutting through the chained topping rows to
 * the top bun, the plate and the tray. BurgerTaskEnd and resetCocacola put the reused objects back
 * for another order.
 */
#include "game/stations/Burger.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "game/core/AudioManager.h"
#include "game/core/PlayerPointDetection.h"
#include "game/restaurant/Resturent_Level_manager.h"
#include "game/restaurant/TrayForDiffFood.h"

namespace zk {

namespace {
// The toppings in the order the burger is stacked: each flies from its plate onto its place
// on the burger, then offers the next one on its plate.
using B = Burger;
using Topping = Station::LayerRow<Burger>;
// A row holds the layer, its plate, the charge and its amount, the place on the burger, then the
// next layer with its plate and prompt. The rows form a chain through those last entries, so
// moving a topping means changing its neighbours' rows as well.
const Topping kMeat{&B::Meat, &B::MeatPlate, "MEAT", 100, &B::MeatPos, &B::Tomatoes, &B::tomatoPlate,
                    "Pick some Tomatoes"};
const Topping kTomato{&B::Tomatoes, &B::tomatoPlate, "TOMATO", 30, &B::TomatoPos, &B::Onion, &B::onionPlate,
                      "Pick some onions"};
const Topping kOnion{&B::Onion, &B::onionPlate, "ONION", 30, &B::OnionPos, &B::cucumber, &B::cucumberPlate,
                     "Pick some cucumbers"};
const Topping kCucumber{&B::cucumber, &B::cucumberPlate, "CUCUMBER", 20, &B::cucumberPos, &B::lettuce,
                        &B::lettucePlate, "Pick some lettuce"};
const Topping kLettuce{&B::lettuce, &B::lettucePlate, "LETTUCE", 100, &B::LettucePos, &B::cheese, &B::chesePlate,
                       "Pick some chesse slices"};
const Topping kCheese{&B::cheese, &B::chesePlate, "CHEESE", 100, &B::cheesePos, &B::Capsicum, &B::capsicumPlate,
                      "Pick some capsicums"};
// Ends the chain: the next object is the top bun, which has no plate of its own and is handled by
// PutBreadTwo instead of a row.
const Topping kCapsicum{&B::Capsicum, &B::capsicumPlate, "CAPSICUM", 60, &B::CapsicumPos, &B::BreadTwo, nullptr,
                        "Take another bread"};
constexpr float kToppingSeconds = 0.3f;
}  // namespace

void Burger::start() {
  Station::start();
  if (GameObject* hands = scene().findIncludingInactive("Hands"))
    pointDetection = hands->getComponent<PlayerPointDetection>();
  // A missing detector is logged but does not stop the station; BunColiderOn tests the pointer
  // before using it.
  if (!pointDetection) spdlog::error("{}: no PlayerPointDetection on \"Hands\"", gameObject().name);
}

// --- the burger ---

void Burger::BurgerPosPosActive() {
  show(BurgerMakingPointS, true);
  show(OnePatty_BurgerIngredient, true);
  show(Burger_plate, true);
  show(BurgerBuns, true);
}

void Burger::BunColiderOn() {
  show(Burger_plate, true);
  show(BurgerMakingPointS, false);
  // Standing on the counter point again must not satisfy a later step.
  if (pointDetection) pointDetection->pointName = " ";
  setCollider(BurgerBuns, true);
  interaction(BurgerBunTray, false, true, false, false);
  say("Take a bread ");
}

void Burger::PutBread() {
  // An empty bun stock still cuts a bun: the stock object is simply not consumed.
  takeFirst(breadlist);
  markTaken(BurgerBunTray);
  setCollider(BurgerBuns, false);
  charge("BREAD", 50);
  // The player stays off during the four seconds of cutting, and BurgerBreadCuttingTiming switches
  // it on again, so the two calls belong together.
  playerOff();
  show(BurgerBunCuttingAnim, true);
  run(BurgerBreadCuttingTiming());
  clearAction();
}

Routine Burger::BurgerBreadCuttingTiming() {
  co_await wait(4);
  playerOn();
  show(BurgerBunCuttingAnim, false);
  show(CutedBuns, true);
  say("Now pick up a beef patty");
  setCollider(Meat, true);
  interaction(MeatPlate, false, true, false, false);
}

// The patty that flies is the top one of the stock; the collider switched off is the stack's.
void Burger::putMeats() { putLayer(kMeat, firstOf(PattyList), kToppingSeconds); }
// From here on the flying object is the row's own layer, so no stock is involved.
void Burger::putTomatos() { putLayer(kTomato, Tomatoes, kToppingSeconds); }
void Burger::putOnion() { putLayer(kOnion, Onion, kToppingSeconds); }
void Burger::putCucumber() { putLayer(kCucumber, cucumber, kToppingSeconds); }
void Burger::putlettuce() { putLayer(kLettuce, lettuce, kToppingSeconds); }
void Burger::putChesse() { putLayer(kCheese, cheese, kToppingSeconds); }
void Burger::putCapsicum() { putLayer(kCapsicum, Capsicum, kToppingSeconds); }

void Burger::PutBreadTwo() {
  markTaken(BreadTwo);
  // Brings the bread to 100; with the 440 of the seven topping rows, a full burger adds up to 540.
  charge("BREAD", 50);
  run(topBunOnBurger());
  clearAction();
}

Routine Burger::topBunOnBurger() {
  // The jump and the turn run side by side for the same 0.3 seconds, so awaiting the turn covers
  // both.
  jumpTo(BreadTwo, BreadTwoPos, 0.1f, 1, 0.3f);
  co_await rotateTo(BreadTwo, BreadTwoPos, 0.3f);
  say("Oww nice...Now take the burger plate");
  // The loose layers give way to the finished burger in one step. The patty leaves the stock only
  // here, because putMeats merely looked it up; without this the next burger would use the same
  // one.
  show(OnePatty_BurgerIngredient, false);
  takeFirst(PattyList);
  show(OnepattyBurgerOnPlate, true);
  awaitWithoutBobbing(Burger_plate);
}

void Burger::TakePlate(std::string orders) {
  markTaken(Burger_plate);
  run(plateInHand(std::move(orders)));
  clearAction();
}

// The order name is taken by value because the routine still needs it after the lift, when the
// caller's string is gone.
Routine Burger::plateInHand(std::string orders) {
  co_await liftIntoHand(Burger_plate, platePosOnhand, {0.1f, 0.05f, 0.1f}, 0.4f);
  say("Place it on the tray ");
  GameObject* spot = nullptr;
  if (tray) {
    // The name picks one of three places, for example "BurgerTwo" gives BurgerPlatepostwo. An
    // unknown name, a missing tray or an unset place leaves spot null; that is reported and no
    // place is opened.
    if (orders == "onePattyWithCoke") spot = tray->burgerPlatePos;
    else if (orders == "BurgerOne") spot = tray->burgerPlatePosOne;
    else if (orders == "BurgerTwo") spot = tray->BurgerPlatepostwo;
  }
  if (!spot) {
    unknownArgument("TakePlate", orders);
    co_return;
  }
  awaitWithoutBobbing(spot);
  setRenderer(spot, true);
}

// --- fries ---

void Burger::frenchFryColiderOn() {
  interaction(frenchFryTray, false, true, false, false);
  show(frenchFry, true);
  setCollider(frenchFry, true);
}

void Burger::TakefrenchfryOnHand(std::string name) {
  GameObject* portion = firstOf(FrenchFryList);
  setCollider(frenchFry, false);
  markTaken(frenchFryTray);
  // An empty stock costs nothing, yet the routine below still runs so that the order can go on.
  if (portion) charge("FRENCH FRY", 100);
  run(friesInHand(std::move(name), portion != nullptr));
  clearAction();
}

Routine Burger::friesInHand(std::string name, bool hasPortion) {
  // front() needs a non-empty list, so hasPortion must be true only when the caller has found a
  // portion.
  if (hasPortion) {
    // The portion stays element 0 of the stock: the tray takes it from there.
    co_await liftIntoHand(FrenchFryList.front(), FrenChFryPosOnhand, {0.01f, 0.01f, 0.01f}, 0.4f);
    say("Put it on the Tray");
  } else {
    // Nothing left to serve: the order goes on without fries rather than waiting for ever.
    spdlog::debug("{}: TakefrenchfryOnHand(\"{}\"): the fries stock is empty", gameObject().name, name);
    say("No french fries left, go on with the tray");
  }
  // Only "BgOne" is accepted here. With it the tray opens whether or not there were fries to
  // carry.
  if (name != "BgOne" || !tray) {
    unknownArgument("TakefrenchfryOnHand", name);
    co_return;
  }
  awaitWithoutBobbing(tray->BurgerTray);
}

void Burger::BurgerTaskEnd() {
  scaleTo(Burger_plate, {1, 1, 1}, 0.8f);
  resetPose(Burger_plate);
  show(CutedBuns, false);
  show(OnepattyBurgerOnPlate, false);
  if (Burger_plate && BurgerPlateParent) parentTo(Burger_plate, BurgerPlateParent);
  // Meat is not in this list: the patty that flew came from PattyList and was used up in
  // topBunOnBurger.
  for (GameObject* x : {cheese, BreadTwo, Tomatoes, lettuce, Onion, cucumber, Capsicum}) resetPose(x);
}

// --- cola ---

void Burger::startCoclaMachine() {
  awaitWithoutBobbing(Cocacolamachine);
  show(Glass_cocacola, true);
}

void Burger::pourCocacola() {
  markTaken(Cocacolamachine);
  show(cocacolaVfx, true);
  // Parented first, so that the move to local zero in colaPouring ends exactly at CocacolaPos.
  if (CoccolaOnGalss && CocacolaPos) parentTo(CoccolaOnGalss, CocacolaPos);
  audio().TeaoffePour();
  run(colaPouring());
}

Routine Burger::colaPouring() {
  // Growth and movement both take 5.5 seconds, so awaiting the move is enough before the glass is
  // offered.
  scaleTo(CoccolaOnGalss, {0.13f, 0.13f, 0.13f}, 5.5f);
  co_await localMoveTo(CoccolaOnGalss, {0, 0, 0}, 5.5f);
  say("Take the glass");
  show(cocacolaVfx, false);
  awaitWithoutBobbing(Glass_cocacola);
}

void Burger::resetCocacola() {
  resetPose(Glass_cocacola);
  // Shrinks the cola to nothing, so the next pour grows to 0.13 from an empty glass again.
  scaleTo(CoccolaOnGalss, {0, 0, 0}, 0.5f);
}

}  // namespace zk

using zk::Burger;

ZK_REGISTER_COMPONENT(Burger) {
  ZK_REFS(schema, Burger, breadlist, PattyList, FrenchFryList);
  ZK_REFS(schema, Burger, BurgerMakingPointS, OnePatty_BurgerIngredient, BurgerBuns, BurgerBunTray,
          BurgerBunCuttingAnim, CutedBuns, Burger_plate, BurgerPlateParent, platePosOnhand, OnepattyBurgerOnPlate);
  ZK_REFS(schema, Burger, Meat, MeatPlate, MeatPos, Tomatoes, tomatoPlate, TomatoPos, Onion, onionPlate, OnionPos,
          cucumber, cucumberPlate, cucumberPos, lettuce, lettucePlate, LettucePos, cheese, chesePlate, cheesePos,
          Capsicum, capsicumPlate, CapsicumPos, BreadTwo, BreadTwoPos);
  ZK_REFS(schema, Burger, Cocacolamachine, cocacolaVfx, Glass_cocacola, CoccolaOnGalss, CocacolaPos);
  ZK_REFS(schema, Burger, frenchFry, frenchFryTray, FrenChFryPosOnhand);
}
