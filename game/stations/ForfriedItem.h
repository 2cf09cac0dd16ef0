// ForfriedItem (on "TaskManager"): the fried-items corner of the kitchen. It makes the two
// fried items of the restaurant's opening day, each once in the game: the burger patties,
// grilled on the griller and carried on their plate to the burger counter, and the french
// fries, fried in the deep fryer (installed here) and put on their tray. The finished
// patties, the fryer and the fries are saved and shown again whenever the scene starts, so
// the burger counter of every later day has them.
//
// Level_three calls the operations when the awaited object is acted on ("Patty", "Griller",
// "Plate", "Plate.", "Potato", "FrenchFry") or the fryer's point tagged "sand" is reached.
// No state of its own: the level's step says where the work stands.
// Depends on: game/stations (Station), game/core (save keys), engine/time (routines).
#pragma once

#include <string>

#include "game/stations/Station.h"

namespace zk {

class ObjectBlinking;
class ObjectColorReset;
class Up_Down;

class ForfriedItem : public Station {
 public:
  // --- found when the station starts (the highlight set of its own object, if any) ---
  ObjectBlinking* blinkobject = nullptr;
  ObjectColorReset* resetcolor = nullptr;
  Up_Down* up_Down = nullptr;

  // --- grilled patties ---
  GameObject* BurgerPattyTaskElement = nullptr;  // the patty set, shown when the task opens
  GameObject* BurgerPlateOnMachine = nullptr;    // the plate beside the griller, later carried
  GameObject* rawburgerOnPlate = nullptr;        // the raw patties on it ("Patty")
  Transform* rawBurgerPosOnMachine = nullptr;    // anchor on the griller plate
  GameObject* RawBugerOnMachine = nullptr;       // raw patties lying on the griller
  GameObject* GrillMachine = nullptr;            // the griller's switch ("Griller")
  GameObject* grillvfx = nullptr;                // grilling smoke
  GameObject* GrillPattyOnMachine = nullptr;     // grilled patties on the griller ("Patty")
  Transform* PattyPosOnPlate = nullptr;          // anchor on the plate
  GameObject* GrillPattyOnPlate = nullptr;       // grilled patties shown on the plate
  Transform* PattyPosOnhand = nullptr;           // hand anchor for the plate
  GameObject* PattyPlateOnCounter = nullptr;     // the burger-counter spot ("Plate.")
  Transform* pattyPosOnCounterPlate = nullptr;   // anchor there
  GameObject* finalgriledPatty = nullptr;        // the finished patties on the burger counter

  // --- french fries ---
  GameObject* FrenchFryMachine = nullptr;       // the deep fryer, shown once installed
  GameObject* frenchFryMakingTask = nullptr;    // the fries set
  GameObject* FrenchcFryPointActive = nullptr;  // the walk-to point in front of the fryer, tag "sand"
  GameObject* oilVfx = nullptr;                 // boiling oil
  GameObject* Rawfrenchfry = nullptr;           // the raw potatoes ("Potato")
  Transform* frenchfryPosOnOil = nullptr;       // anchor in the oil
  GameObject* RawFrenchFryOnOil = nullptr;
  GameObject* FinalFriedFrenchFry = nullptr;    // the fried potatoes in the basket ("FrenchFry")
  GameObject* frenchFryPuttigAnim = nullptr;    // the fries being put on the tray (with its camera)
  GameObject* FrenchFryOnTray = nullptr;        // the finished fries on their tray

  void start() override;

  // --- grilled patties ---
  void BakePosActive();
  void RawBurgerOnplate();
  void for_GrillMaking();
  void PutGrillPattyOnPlate();
  void takeGrilledPattyPlate();
  void PutFinalGrilledPattyOnPlate(std::string foodName);

  // --- french fries ---
  void FrenchFryPosActive();
  void frencFryTaskStart();
  void RawFrenhFryOnMachine();
  void FrenchFryPuttingAnim(std::string foodname);

  // Seconds on the griller, in the oil, and of the hand-over to the tray.
  static constexpr float kGrillSeconds = 10.5f;
  static constexpr float kFrySeconds = 10.5f;
  static constexpr float kPutOnTraySeconds = 10.5f;

 private:
  Routine rawPattiesToGriller();
  Routine pattyMakingTime();
  Routine grilledPattiesToPlate();
  Routine plateIntoHand();
  Routine plateToCounter(std::string foodName);
  Routine potatoesIntoOil();
  Routine FrenchFryMakingTime();
  Routine FrenchFryPut_Timing();
};

}  // namespace zk
