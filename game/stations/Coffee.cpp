/*
 * Runs one cup of coffee as a chain of pressed steps and timed routines. A handler marks its item
 * as taken, charges for it and starts the pour; the routine started beside it hides the effect,
 * returns the item and offers the next one. There is no step counter: the object being awaited is
 * the only record of how far the order has come. The recipe divides twice on a string, after the
 * powder and again at the switch, so both calls must name matching types.
 */
#include "game/stations/Coffee.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "game/core/AudioManager.h"
#include "game/core/Moves.h"

namespace zk {

// Switching the blinking of an awaited object on also lets go of its colour hold (a taken
// object holds its own colour), or the two would fight over the colour every frame.

void Coffee::CoffePosActive() { show(CoffeePoint, true); }

void Coffee::foroffeeColider() {
  show(CoffeePoint, false);
  await(coffee);
  say("Pick up the coffee packet and pour it into the coffee maker ");
  // The lid is set at once, without a tween, and stays at -80 degrees until ForCoffeeSwitch sets
  // it back to 0.
  if (coffeeMakerTop) coffeeMakerTop->transform().setLocalEulerAngles({-80, 0, 0});  // the lid opens
}

// Both strings pass by value into the routine, which reads them 5 s later, when the caller's own
// strings may be gone.
void Coffee::CoffeeMaking(std::string coffeType, std::string instruction) {
  markTaken(coffee);
  charge("COFFEE", 50);
  run(jumpAndPour(coffee, CoffeePointOnMachine, coffeevfx, &AudioManager::PowderItemPouring, 0.3f, 0.7f));
  run(CoffeeStayTimingforCappacino(coffeType, instruction));
  clearAction();
}

Routine Coffee::CoffeeStayTimingforCappacino(std::string coffeType, std::string instruction) {
  co_await wait(5.0f);
  show(coffeevfx, false);
  // The move's handle is kept so that the turn starts beside it; both last 0.7 s, so awaiting the
  // move covers the two.
  TweenWait moved = moveTo(coffee, coffeePointOnCounter, 0.7f);
  rotateTo(coffee, coffeePointOnCounter, 0.7f);
  co_await moved;
  if (coffeType == "Cappacino") {
    await(sugar);
  } else if (coffeType == "Expresso") {
    await(WaterforCoffee);
  } else {
    // An unknown type leaves before the instruction is spoken, and no further ingredient is
    // offered.
    unknownArgument("CoffeeMaking", coffeType);
    co_return;
  }
  say(instruction);
}

void Coffee::ForCoffeeWater() {
  markTaken(WaterforCoffee);
  charge("WATER", 15);
  run(jumpAndPour(WaterforCoffee, WaterPointOnMachine, WaterVFx, &AudioManager::LiquidItemPouring, 0.3f, 0.7f));
  run(WaterforCfeeStayTiming());
  clearAction();
}

// Water is the last espresso ingredient, so the switch follows it directly; the cappuccino reaches
// the same switch through sugar and milk.
Routine Coffee::WaterforCfeeStayTiming() {
  co_await wait(5.0f);
  show(WaterVFx, false);
  co_await moves::putBack(WaterforCoffee, WaterPointOnCounter, 0.7f, 0.7f);
  awaitWithoutBobbing(SwitchForoffeeMachine);
  say("Turn on the switch ");
}

void Coffee::Sugar() {
  markTaken(sugar);
  charge("SUGAR", 30);
  run(jumpAndPour(sugar, sugarpourpoa, Sugarvfx, &AudioManager::PowderItemPouring, 0.3f, 0.7f));
  run(SugarStayTiming());
  clearAction();
}

Routine Coffee::SugarStayTiming() {
  co_await wait(5.0f);
  show(Sugarvfx, false);
  co_await moves::putBack(sugar, sugarPointOnCounter, 0.7f, 0.7f);
  say("Pick up Milk and pour it into the cofeeMaker ");
  await(milk);
}

void Coffee::ForMilk() {
  markTaken(milk);
  charge("MILK", 50);
  run(jumpAndPour(milk, MilkPourPos, MilkVfx, &AudioManager::LiquidItemPouring, 0.3f, 0.7f));
  run(MilkStayTiming());
  clearAction();
}

Routine Coffee::MilkStayTiming() {
  co_await wait(5.0f);
  show(MilkVfx, false);
  jumpTo(milk, milkPosOncabinet, 0.7f, 1, 0.7f);
  co_await rotateTo(milk, milkPosOncabinet, 0.7f);
  awaitWithoutBobbing(SwitchForoffeeMachine);
  say("Turn on the coffee maker ");
}

void Coffee::ForCoffeeSwitch(std::string coffeType) {
  show(CfeBoilVfx, true);
  // The jug takes 10.5 s to fill, while pouring starts 6 s after the press, so the coffee still
  // rises during the first 4.5 s of the pour.
  scaleTo(ExpresooCoffeeOnKette, {1, 0.5f, 1}, 10.5f);
  localMoveTo(ExpresooCoffeeOnKette, {-0.7f, -12, -3.1f}, 10.5f);
  markTaken(SwitchForoffeeMachine);
  if (coffeeMakerTop) coffeeMakerTop->transform().setLocalEulerAngles({0, 0, 0});  // the lid closes
  say("Coffee is Making....Wait for the coffee to get gone ");
  clock(true);
  audio().WaterBoilig();
  audio().Timersfx();
  clearAction();
  run(CoffeeIsMaking2(coffeType));
}

Routine Coffee::CoffeeIsMaking2(std::string coffeType) {
  co_await wait(5.5f);
  show(CfeBoilVfx, false);
  audio().stopSlot(AudioManager::kWaterBoilig);

  co_await wait(0.5f);
  if (coffeType == "Expresso") {
    show(CoffeePourVfx, true);
    // The coffee is parented to its anchor before fillCup runs, because fillCup moves it to local
    // zero, which means the anchor itself.
    parentTo(CoffeeOncup, CoffeePos);
    audio().TeaoffePour();
    run(fillCup(CoffeeOncup, ExpresooCup));
  } else if (coffeType == "Cappacino") {
    show(CappachinoVfx, true);
    audio().TeaoffePour();
    parentTo(CoffeeOncup2, CoffeePos2);
    run(fillCup(CoffeeOncup2, CappacinoCup));
  } else if (coffeType == "Cappacino2") {
    show(CappachinoVfx, true);
    audio().TeaoffePour();
    parentTo(CoffeeOncup3, CoffeePos3);
    run(fillCup(CoffeeOncup3, CappacinoCup2));
  } else {
    unknownArgument("ForCoffeeSwitch", coffeType);
  }

  // This wait runs beside fillCup: 5.5 + 0.5 + 5.5 puts the end of the stream 11.5 s after the
  // press, as the cup fills. Both streams are hidden without asking which one ran.
  co_await wait(5.5f);
  show(CoffeePourVfx, false);
  show(CappachinoVfx, false);
  say("Coffee is ready!!!Put the cup on the tray ");
}

Routine Coffee::fillCup(GameObject* body, GameObject* cup) {
  scaleTo(body, {1, 1, 1}, 5.5f);
  co_await localMoveTo(body, {0, 0, 0}, 5.5f);
  clock(false);
  awaitWithoutBobbing(cup);
}


}  // namespace zk

using zk::Coffee;

ZK_REGISTER_COMPONENT(Coffee) {
  ZK_REFS(schema, Coffee, CoffeePoint, coffeeMakerTop, SwitchForoffeeMachine, CfeBoilVfx, ExpresooCoffeeOnKette,
          coffee, CoffeePointOnMachine, coffeePointOnCounter, coffeevfx, WaterforCoffee, WaterPointOnMachine,
          WaterPointOnCounter, WaterVFx, sugar, sugarpourpoa, sugarPointOnCounter, Sugarvfx, milk, MilkPourPos,
          milkPosOncabinet, MilkVfx, ExpresooCup, CoffeeOncup, CoffeePos, CappacinoCup, CoffeeOncup2, CoffeePos2,
          CappacinoCup2, CoffeeOncup3, CoffeePos3, CoffeePourVfx, CappachinoVfx);
  schema.handler("CoffePosActive", &Coffee::CoffePosActive)
      .handler("foroffeeColider", &Coffee::foroffeeColider)
      .handler("ForCoffeeWater", &Coffee::ForCoffeeWater)
      .handler("Sugar", &Coffee::Sugar)
      .handler("ForMilk", &Coffee::ForMilk)
      .handler("ForCoffeeSwitch", &Coffee::ForCoffeeSwitch);
}
