// Sandwich: the sandwich maker on "TaskManager". One toasted sandwich per order: bottom
// bread, a filling (meat or cheese), cucumber, tomatoes, lettuce, top bread, the lid
// closed for 10.5 s of toasting, the sandwich lifted onto the plate and the plate carried
// to the tray. The tray component reads `SandPlate` directly. Nothing is saved.
//
// The kind is spelled differently per operation: the bread step takes "Beef" or "cheese",
// the lid step "Beef" or "Cheese", the plate step "Beef" or "cheese"; the hand-over names
// the tray spot ("SandWithOrangeJuice", "SandWithStrawberyJuice").
#pragma once

#include <string>

#include "game/stations/Station.h"

namespace zk {

class Sandwich : public Station {
 public:
  static constexpr float kLidOpen = 30.0f;     // local x rotation of the lid, degrees
  static constexpr float kLidClosed = -68.0f;

  // --- the machine ---
  GameObject* sandwichMaker = nullptr;          // shown while an order runs
  GameObject* sadwitchMakingPointS = nullptr;   // walk-to point in front of it, tag "sand"
  GameObject* sandwitchmakerLid = nullptr;      // "SandwichMaker"
  GameObject* sandwichVFx = nullptr;            // steam

  // --- ingredients: item, its plate, its place in the machine ---
  GameObject* SandwitchIngredient = nullptr;
  GameObject* BreadOne = nullptr;  // "Bread"
  Transform* breadonePos = nullptr;
  GameObject* BreadTwo = nullptr;  // "Bread."
  Transform* BreadTwoPos = nullptr;
  GameObject* Meat = nullptr;
  GameObject* meatPlate = nullptr;
  Transform* MeatPos = nullptr;
  GameObject* chesse = nullptr;  // "Cheese"
  GameObject* ChessePlate = nullptr;
  Transform* CheesePos = nullptr;
  GameObject* Cucumber = nullptr;
  GameObject* CucumberPlate = nullptr;
  Transform* CucumberPos = nullptr;
  GameObject* Tomatoes = nullptr;  // "Tomato"
  GameObject* TomatoPlate = nullptr;
  Transform* TomatoPos = nullptr;
  GameObject* lettuce = nullptr;
  GameObject* lettucePlate = nullptr;
  Transform* LettucePos = nullptr;

  // --- results ---
  GameObject* BeefsandwitchOnMatchine = nullptr;  // "Sandwich"
  GameObject* cheeseSandOnMachine = nullptr;      // "Sandwich"
  Transform* sandwicOnPlatePos = nullptr;
  GameObject* beefSanwich = nullptr;
  GameObject* chesseSadwich = nullptr;
  GameObject* SandPlate = nullptr;  // "Plate"
  Transform* SandwichPlateParent = nullptr;
  Transform* sandwitchposOnHand = nullptr;

  // --- operations, in the order an order calls them ---
  void sandwitchPosActive();
  void BreadColiderOn();
  void PutBreadOne(std::string sandwitchname);
  void putMeats();
  void putCheese();
  void putCucumber();
  void putTomatos();
  void putlettuce();
  void PutBreadTwo();
  void Closesandwitchmaker(std::string sandwichtype);
  void PutSandwichOntheplate(std::string sandwichtype);
  void TakePlate(std::string trayName);
  void ForSandwichPlate();

 private:
  void setLid(float degrees);
  Routine breadInMachine(std::string sandwitchname);
  Routine topBreadInMachine();
  Routine sandwitchMakingTime(std::string sandwichtype);
  Routine sandwichOntoPlate(GameObject* toasted, GameObject* onPlate);
  Routine plateInHand(std::string trayName);
};

}  // namespace zk
