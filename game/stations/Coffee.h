// Coffee: the coffee corner on "TaskManager". One cup per order at the coffee maker, in two
// recipes: espresso (coffee powder, water, switch) and cappuccino (coffee powder, sugar,
// milk, switch). Two strings choose the recipe: the coffee type given with the powder
// ("Expresso" or "Cappacino") decides which ingredient follows it, and the cup type given at
// the switch ("Expresso", "Cappacino" or "Cappacino2") decides which cup is filled; the two
// cappuccino cups brew the same coffee. The tray component then takes the cup (it reads
// ExpresooCup, CappacinoCup and CappacinoCup2).
//
// The station has no reset of its own: the coffee in the cups keeps its full size and the
// jug keeps its raised level, so the next brew tweens on from what it finds.
// Depends on: game/stations (the station terms).
#pragma once

#include <string>

#include "game/stations/Station.h"

namespace zk {

class Coffee : public Station {
 public:
  // --- the trigger point in front of the coffee maker (tag "coffee") ---
  GameObject* CoffeePoint = nullptr;
  // --- the coffee maker ---
  GameObject* coffeeMakerTop = nullptr;          // the lid, opened about its x axis
  GameObject* SwitchForoffeeMachine = nullptr;   // "Switch"
  GameObject* CfeBoilVfx = nullptr;              // steam while the water boils
  GameObject* ExpresooCoffeeOnKette = nullptr;   // the coffee rising in the machine's jug
  // --- ingredients, each with its machine anchor, counter anchor and pouring effect ---
  GameObject* coffee = nullptr;  // the coffee packet, "Coffee"
  Transform* CoffeePointOnMachine = nullptr;
  Transform* coffeePointOnCounter = nullptr;
  GameObject* coffeevfx = nullptr;
  GameObject* WaterforCoffee = nullptr;  // "Water"
  Transform* WaterPointOnMachine = nullptr;
  Transform* WaterPointOnCounter = nullptr;
  GameObject* WaterVFx = nullptr;
  GameObject* sugar = nullptr;  // "Sugar"
  Transform* sugarpourpoa = nullptr;
  Transform* sugarPointOnCounter = nullptr;
  GameObject* Sugarvfx = nullptr;
  GameObject* milk = nullptr;  // "Milk"
  Transform* MilkPourPos = nullptr;
  Transform* milkPosOncabinet = nullptr;
  GameObject* MilkVfx = nullptr;
  // --- the cups ("Cup"), the coffee in each and the anchor it grows under ---
  GameObject* ExpresooCup = nullptr;
  GameObject* CoffeeOncup = nullptr;
  Transform* CoffeePos = nullptr;
  GameObject* CappacinoCup = nullptr;
  GameObject* CoffeeOncup2 = nullptr;
  Transform* CoffeePos2 = nullptr;
  GameObject* CappacinoCup2 = nullptr;
  GameObject* CoffeeOncup3 = nullptr;
  Transform* CoffeePos3 = nullptr;
  GameObject* CoffeePourVfx = nullptr;  // the stream into an espresso cup
  GameObject* CappachinoVfx = nullptr;  // the stream into a cappuccino cup

  // --- operations the levels call ---
  void CoffePosActive();                                        // a coffee order is taken
  void foroffeeColider();                                       // at the point "coffee"
  void CoffeeMaking(std::string coffeType, std::string instruction);  // "Coffee"
  void ForCoffeeWater();                                        // "Water"
  void Sugar();                                                 // "Sugar"
  void ForMilk();                                               // "Milk"
  void ForCoffeeSwitch(std::string coffeType);                  // "Switch"

  // --- timed routines ---
  Routine CoffeeStayTimingforCappacino(std::string coffeType, std::string instruction);
  Routine WaterforCfeeStayTiming();
  Routine SugarStayTiming();
  Routine MilkStayTiming();
  Routine CoffeeIsMaking2(std::string coffeType);

 private:
  // Coffee growing in a cup; when it has filled the cup, the cup can be taken.
  Routine fillCup(GameObject* body, GameObject* cup);
};

}  // namespace zk
