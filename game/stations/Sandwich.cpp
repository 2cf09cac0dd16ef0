#include "game/stations/Sandwich.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "game/core/AudioManager.h"
#include "game/restaurant/TrayForDiffFood.h"

namespace zk {

// The fillings in the order they go on the bread: each flies from its plate into the
// machine, then offers the next one on its plate.
struct Sandwich::Filling {
  GameObject* Sandwich::*item;
  GameObject* Sandwich::*plate;
  const char* label;
  int cents;
  Transform* Sandwich::*anchor;
  GameObject* Sandwich::*nextItem;
  GameObject* Sandwich::*nextPlate;  // null: the next item is awaited without bobbing
  const char* text;
};

namespace {
using S = Sandwich;
const Sandwich::Filling kMeat{&S::Meat, &S::meatPlate, "MEAT", 50, &S::MeatPos,
                              &S::Cucumber, &S::CucumberPlate, "Pick some cucumber"};
const Sandwich::Filling kCheese{&S::chesse, &S::ChessePlate, "CHEESE", 50, &S::CheesePos,
                                &S::Cucumber, &S::CucumberPlate, "Pick some cucumbers"};
const Sandwich::Filling kCucumber{&S::Cucumber, &S::CucumberPlate, "CUCUMBER", 30, &S::CucumberPos,
                                  &S::Tomatoes, &S::TomatoPlate, "Pick some tomatoes"};
const Sandwich::Filling kTomato{&S::Tomatoes, &S::TomatoPlate, "TOMATOES", 30, &S::TomatoPos,
                                &S::lettuce, &S::lettucePlate, "Pick some lettuce"};
const Sandwich::Filling kLettuce{&S::lettuce, &S::lettucePlate, "LETTUCE", 20, &S::LettucePos,
                                 &S::BreadTwo, nullptr, "Now take another bread"};
}  // namespace

void Sandwich::setLid(float degrees) {
  if (sandwitchmakerLid) sandwitchmakerLid->transform().setLocalEulerAngles({degrees, 0, 0});
}

void Sandwich::sandwitchPosActive() {
  show(sandwichMaker, true);
  show(sadwitchMakingPointS, true);
  setLid(kLidOpen);
  show(SandwitchIngredient, true);
}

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

void Sandwich::putMeats() { putFilling(kMeat); }
void Sandwich::putCheese() { putFilling(kCheese); }
void Sandwich::putCucumber() { putFilling(kCucumber); }
void Sandwich::putTomatos() { putFilling(kTomato); }
void Sandwich::putlettuce() { putFilling(kLettuce); }

void Sandwich::putFilling(const Filling& row) {
  setCollider(this->*row.item, false);
  markTaken(this->*row.plate);
  charge(row.label, row.cents);
  run(fillingInMachine(&row));
  clearAction();
}

Routine Sandwich::fillingInMachine(const Filling* row) {
  GameObject* item = this->*row->item;
  Transform* anchor = this->*row->anchor;
  jumpTo(item, anchor, 0.1f, 1, 0.6f);
  co_await rotateTo(item, anchor, 0.6f);
  GameObject* next = this->*row->nextItem;
  if (row->nextPlate) {
    setCollider(next, true);
    interaction(this->*row->nextPlate, false, true, false, false);
  } else {
    awaitWithoutBobbing(next);
  }
  say(row->text);
}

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

Routine Sandwich::sandwitchMakingTime(std::string sandwichtype) {
  co_await wait(7);
  say("Sandwitch is making...Wait for the sandwich to be done");
  for (GameObject* x : {BreadOne, Meat, chesse, Cucumber, Tomatoes, lettuce, BreadTwo}) resetPose(x);
  show(SandwitchIngredient, false);

  co_await wait(3);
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

void Sandwich::ForSandwichPlate() {
  scaleTo(SandPlate, {1, 1, 1}, 0.8f);
  resetPose(SandPlate);
  // Only the beef sandwich is cleared from the plate; the cheese one keeps its activation.
  show(beefSanwich, false);
  if (SandPlate && SandwichPlateParent) parentTo(SandPlate, SandwichPlateParent);
  show(sandwichMaker, false);
}

}  // namespace zk

using zk::Sandwich;

ZK_REGISTER_COMPONENT(Sandwich) {
  ZK_REFS(schema, Sandwich, sandwichMaker, sadwitchMakingPointS, sandwitchmakerLid, sandwichVFx);
  ZK_REFS(schema, Sandwich, SandwitchIngredient, BreadOne, breadonePos, BreadTwo, BreadTwoPos, Meat, meatPlate,
          MeatPos, chesse, ChessePlate, CheesePos, Cucumber, CucumberPlate, CucumberPos, Tomatoes, TomatoPlate,
          TomatoPos, lettuce, lettucePlate, LettucePos);
  ZK_REFS(schema, Sandwich, BeefsandwitchOnMatchine, cheeseSandOnMachine, sandwicOnPlatePos, beefSanwich,
          chesseSadwich, SandPlate, SandwichPlateParent, sandwitchposOnHand);
}
