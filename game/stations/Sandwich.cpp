/*
 * Takes one sandwich order from the open machine to the plate on the tray. A typical operation
 * marks its item as taken, charges for it where it costs something, starts a routine for the
 * movement and clears the current action; the routine then offers the item for the next step, so
 * the order advances from one to the other. The filling steps share one table of rows, in which
 * the row and not the caller decides what follows. No step is remembered in a variable: progress
 * lives in which objects are shown, offered or marked taken, so the operations have to come in
 * sequence.
 */
#include "game/stations/Sandwich.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "game/core/AudioManager.h"
#include "game/restaurant/TrayForDiffFood.h"

namespace zk {

namespace {
// The fillings in the order they go on the bread: each flies from its plate into the machine,
// then offers the next one on its plate.
using S = Sandwich;
using Filling = Station::LayerRow<Sandwich>;
// The rows hold pointers to members, not objects, so one constant table serves whichever Sandwich
// calls putLayer. Meat and cheese both lead to the cucumber: an order uses one of the two rows and
// shares the rest of the chain.
const Filling kMeat{&S::Meat, &S::meatPlate, "MEAT", 50, &S::MeatPos, &S::Cucumber, &S::CucumberPlate,
                    "Pick some cucumber"};
const Filling kCheese{&S::chesse, &S::ChessePlate, "CHEESE", 50, &S::CheesePos, &S::Cucumber, &S::CucumberPlate,
                      "Pick some cucumbers"};
const Filling kCucumber{&S::Cucumber, &S::CucumberPlate, "CUCUMBER", 30, &S::CucumberPos, &S::Tomatoes,
                        &S::TomatoPlate, "Pick some tomatoes"};
const Filling kTomato{&S::Tomatoes, &S::TomatoPlate, "TOMATOES", 30, &S::TomatoPos, &S::lettuce, &S::lettucePlate,
                      "Pick some lettuce"};
// Bread two has no plate of its own, hence the null in the place where the other rows name the
// next plate.
const Filling kLettuce{&S::lettuce, &S::lettucePlate, "LETTUCE", 20, &S::LettucePos, &S::BreadTwo, nullptr,
                       "Now take another bread"};
constexpr float kFillingSeconds = 0.6f;
}  // namespace

// Snaps the lid without a tween. The y and z angles are written as 0, so the lid may turn about
// its local x axis alone. A missing lid is skipped.
void Sandwich::setLid(float degrees) {
  if (sandwitchmakerLid) sandwitchmakerLid->transform().setLocalEulerAngles({degrees, 0, 0});
}

void Sandwich::sandwitchPosActive() {
  show(sandwichMaker, true);
  show(sadwitchMakingPointS, true);
  setLid(kLidOpen);
  show(SandwitchIngredient, true);
}

// Swaps the walk-to point for the first item, so it belongs after sandwitchPosActive, which shows
// that point and the ingredients.
void Sandwich::BreadColiderOn() {
  show(SandPlate, true);
  show(sadwitchMakingPointS, false);
  awaitWithoutBobbing(BreadOne);
  say("Take a bread and put it on the sandwich maker");
}

void Sandwich::PutBreadOne(std::string sandwitchname) {
  markTaken(BreadOne);
  charge("BREAD", 20);
  run(breadInMachine(std::move(sandwitchname)));
  clearAction();
}

// Chooses the filling, the one place where the order branches before the lid. The name is taken by
// value because it is read after the wait, when the caller's string is gone. With an unknown name
// the bread still lands, but no filling is offered and the order goes no further.
Routine Sandwich::breadInMachine(std::string sandwitchname) {
  // The rotation ends 0.2 s before the jump: the next item is offered with the bread in the air.
  jumpTo(BreadOne, breadonePos, 0.1f, 1, 1.0f);
  co_await rotateTo(BreadOne, breadonePos, 0.8f);
  if (sandwitchname == "Beef") {
    interaction(meatPlate, false, true, false, false);
    setCollider(Meat, true);
    say("Pick some meats pieces");
  } else if (sandwitchname == "cheese") {
    setCollider(chesse, true);
    interaction(ChessePlate, false, true, false, false);
    say("Pick some cheese slices");
  } else {
    unknownArgument("PutBreadOne", sandwitchname);
  }
}

// Each of these pairs a row with its own item and the shared flight time; what is offered
// afterwards comes from the row.
void Sandwich::putMeats() { putLayer(kMeat, Meat, kFillingSeconds); }
void Sandwich::putCheese() { putLayer(kCheese, chesse, kFillingSeconds); }
void Sandwich::putCucumber() { putLayer(kCucumber, Cucumber, kFillingSeconds); }
void Sandwich::putTomatos() { putLayer(kTomato, Tomatoes, kFillingSeconds); }
void Sandwich::putlettuce() { putLayer(kLettuce, lettuce, kFillingSeconds); }

// The second bread is charged like the first. With the amounts in the rows, either kind adds up to
// 20 + 50 + 30 + 30 + 20 + 20 = 170.
void Sandwich::PutBreadTwo() {
  markTaken(BreadTwo);
  charge("BREAD", 20);
  run(topBreadInMachine());
  clearAction();
}

Routine Sandwich::topBreadInMachine() {
  jumpTo(BreadTwo, BreadTwoPos, 0.1f, 1, 0.6f);
  co_await rotateTo(BreadTwo, BreadTwoPos, 0.6f);
  say("Turn on the sandwitch maker");
  awaitWithoutBobbing(sandwitchmakerLid);
}

// Starts the toasting and turns on the steam and the clock, both of which sandwitchMakingTime
// turns off again. The lid has to be down before the routine swaps the ingredients for the
// finished sandwich.
void Sandwich::Closesandwitchmaker(std::string sandwichtype) {
  markTaken(sandwitchmakerLid);
  setLid(kLidClosed);
  run(sandwitchMakingTime(std::move(sandwichtype)));
  clearAction();
  show(sandwichVFx, true);
  clock(true);
  audio().Timersfx();
  audio().lidoff();
  // The instruction stays "Turn on the sandwitch maker" for the first 7 s.
}

// Runs 7 + 3 + 0.5 = 10.5 s. The ingredients go at 7 s, the toasted sandwich appears at 10 s and
// the lid opens at 10.5 s, so the exchange takes place under the closed lid.
Routine Sandwich::sandwitchMakingTime(std::string sandwichtype) {
  co_await wait(7);
  say("Sandwitch is making...Wait for the sandwich to be done");
  // Both meat and cheese are in the list, so the reset needs no check of which one was used.
  for (GameObject* x : {BreadOne, Meat, chesse, Cucumber, Tomatoes, lettuce, BreadTwo}) resetPose(x);
  show(SandwitchIngredient, false);

  co_await wait(3);
  // The comparison is case-sensitive and expects "Cheese" here. With another spelling no sandwich
  // appears, though the steam, lid and clock below are still put back.
  GameObject* toasted = sandwichtype == "Beef" ? BeefsandwitchOnMatchine
                        : sandwichtype == "Cheese" ? cheeseSandOnMachine
                                                   : nullptr;
  if (toasted) {
    show(toasted, true);
    setCollider(toasted, true);
  } else {
    unknownArgument("Closesandwitchmaker", sandwichtype);
  }

  co_await wait(0.5f);
  show(sandwichVFx, false);
  setLid(kLidOpen);
  audio().lidoff();
  say(" Sandwitch is ready!!..Put it on the plate");
  clock(false);
}

void Sandwich::PutSandwichOntheplate(std::string sandwichtype) {
  if (sandwichtype == "Beef")
    run(sandwichOntoPlate(BeefsandwitchOnMatchine, beefSanwich));
  else if (sandwichtype == "cheese")
    run(sandwichOntoPlate(cheeseSandOnMachine, chesseSadwich));
  else
    unknownArgument("PutSandwichOntheplate", sandwichtype);
  clearAction();
}

// Exchanges the sandwich on the machine for its twin on the plate once the 0.3 s jump has landed.
// The collider goes off before the jump, and the plate is offered after the exchange, so it is
// never offered empty.
Routine Sandwich::sandwichOntoPlate(GameObject* toasted, GameObject* onPlate) {
  setCollider(toasted, false);
  co_await jumpTo(toasted, sandwicOnPlatePos, 0.2f, 1, 0.3f);
  show(toasted, false);
  show(onPlate, true);
  say("Now take the plate ");
  awaitWithoutBobbing(SandPlate);
  setLid(kLidClosed);
}

void Sandwich::TakePlate(std::string trayName) {
  run(plateInHand(std::move(trayName)));
  clearAction();
}

// The juice in the tray name decides the spot: strawberry goes with the cheese sandwich, orange
// with the meat one. A missing tray component leaves the spot null as well, and is reported in the
// same way as an unknown name.
Routine Sandwich::plateInHand(std::string trayName) {
  // Marks the plate taken in this frame; goes on once the plate sits on the anchor.
  co_await takeIntoHand(SandPlate, sandwitchposOnHand, {0.2f, 0.2f, 0.2f}, 0.3f);
  say("Put it on the tray ");
  GameObject* spot = nullptr;
  if (tray) {
    if (trayName == "SandWithStrawberyJuice") spot = tray->CheeseSandwichPosOnTray;
    else if (trayName == "SandWithOrangeJuice") spot = tray->MeatSandwichPosOnTray;
  }
  if (spot)
    awaitWithoutBobbing(spot);
  else
    unknownArgument("TakePlate", trayName);
}

// Makes the plate ready for another order and hides the machine, which sandwitchPosActive shows
// again.
void Sandwich::ForSandwichPlate() {
  scaleTo(SandPlate, {1, 1, 1}, 0.8f);
  resetPose(SandPlate);
  // Only the beef sandwich is cleared from the plate; the cheese one keeps its activation.
  show(beefSanwich, false);
  // With either of the two missing, the plate keeps the parent it has.
  if (SandPlate && SandwichPlateParent) parentTo(SandPlate, SandwichPlateParent);
  show(sandwichMaker, false);
}

}  // namespace zk

using zk::Sandwich;

// Every object and transform pointer the class declares is listed here, so a newly added one
// belongs in these lists too.
ZK_REGISTER_COMPONENT(Sandwich) {
  ZK_REFS(schema, Sandwich, sandwichMaker, sadwitchMakingPointS, sandwitchmakerLid, sandwichVFx);
  ZK_REFS(schema, Sandwich, SandwitchIngredient, BreadOne, breadonePos, BreadTwo, BreadTwoPos, Meat, meatPlate,
          MeatPos, chesse, ChessePlate, CheesePos, Cucumber, CucumberPlate, CucumberPos, Tomatoes, TomatoPlate,
          TomatoPos, lettuce, lettucePlate, LettucePos);
  ZK_REFS(schema, Sandwich, BeefsandwitchOnMatchine, cheeseSandOnMachine, sandwicOnPlatePos, beefSanwich,
          chesseSadwich, SandPlate, SandwichPlateParent, sandwitchposOnHand);
}
