// Burger: the burger counter on "TaskManager". One beef burger per order: the bun is cut
// while Zoya is hidden for 4 s, the patty and six toppings are stacked in a fixed order,
// the top bun goes on and the plate is carried to the tray. It also serves the two side
// items of burger orders: a glass of cola from the cola machine and a portion of fries
// from the fries tray. The tray component reads `Burger_plate`, `FrenchFryList` and
// `Glass_cocacola` directly. Nothing is saved.
//
// The stocks `breadlist` and `PattyList` lose one element per burger and are never
// refilled; `FrenchFryList` is shrunk by the tray when the portion is set down.
#pragma once

#include <string>
#include <vector>

#include "game/stations/Station.h"

namespace zk {

class PlayerPointDetection;

class Burger : public Station {
 public:
  // Found when the station starts: the player's hands, whose walk-to point it clears.
  PlayerPointDetection* pointDetection = nullptr;  // on "Hands"

  // --- stocks (element 0 is used next) ---
  std::vector<GameObject*> breadlist;
  std::vector<GameObject*> PattyList;
  std::vector<GameObject*> FrenchFryList;

  // --- the burger counter ---
  GameObject* BurgerMakingPointS = nullptr;  // walk-to point at the counter, tag "sand"
  GameObject* OnePatty_BurgerIngredient = nullptr;
  GameObject* BurgerBuns = nullptr;  // "Bread"
  GameObject* BurgerBunTray = nullptr;
  GameObject* BurgerBunCuttingAnim = nullptr;
  GameObject* CutedBuns = nullptr;
  GameObject* Burger_plate = nullptr;  // "Plate"
  Transform* BurgerPlateParent = nullptr;
  Transform* platePosOnhand = nullptr;
  GameObject* OnepattyBurgerOnPlate = nullptr;

  // --- toppings: item, its plate, its place on the burger ---
  GameObject* Meat = nullptr;  // "Patty": the collider over the patty stack
  GameObject* MeatPlate = nullptr;
  Transform* MeatPos = nullptr;
  GameObject* Tomatoes = nullptr;
  GameObject* tomatoPlate = nullptr;
  Transform* TomatoPos = nullptr;
  GameObject* Onion = nullptr;
  GameObject* onionPlate = nullptr;
  Transform* OnionPos = nullptr;
  GameObject* cucumber = nullptr;
  GameObject* cucumberPlate = nullptr;
  Transform* cucumberPos = nullptr;
  GameObject* lettuce = nullptr;
  GameObject* lettucePlate = nullptr;
  Transform* LettucePos = nullptr;
  GameObject* cheese = nullptr;
  GameObject* chesePlate = nullptr;
  Transform* cheesePos = nullptr;
  GameObject* Capsicum = nullptr;
  GameObject* capsicumPlate = nullptr;
  Transform* CapsicumPos = nullptr;
  GameObject* BreadTwo = nullptr;  // "Bread."
  Transform* BreadTwoPos = nullptr;

  // --- cola ---
  GameObject* Cocacolamachine = nullptr;  // "Switch"
  GameObject* cocacolaVfx = nullptr;
  GameObject* Glass_cocacola = nullptr;  // "Glass"
  GameObject* CoccolaOnGalss = nullptr;
  Transform* CocacolaPos = nullptr;

  // --- fries ---
  GameObject* frenchFry = nullptr;  // "FrenchFry"
  GameObject* frenchFryTray = nullptr;
  Transform* FrenChFryPosOnhand = nullptr;

  void start() override;

  // --- operations, in the order an order calls them ---
  void BurgerPosPosActive();
  void BunColiderOn();
  void PutBread();
  void putMeats();
  void putTomatos();
  void putOnion();
  void putCucumber();
  void putlettuce();
  void putChesse();
  void putCapsicum();
  void PutBreadTwo();
  void TakePlate(std::string orders);
  void frenchFryColiderOn();
  void TakefrenchfryOnHand(std::string name);
  void BurgerTaskEnd();
  void startCoclaMachine();
  void pourCocacola();
  void resetCocacola();

 private:
  Routine BurgerBreadCuttingTiming();
  Routine topBunOnBurger();
  Routine plateInHand(std::string orders);
  Routine friesInHand(std::string name, bool hasPortion);
  Routine colaPouring();
};

}  // namespace zk
