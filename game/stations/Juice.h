// Juice: the fruit-juice corner on "TaskManager". One glass of juice per order: a fruit
// from the stock, cut at the board while Zoya is hidden, the ice bowl fetched from the
// fridge and set on the counter, fruit and then ice poured into the blender, the lid, the
// switch, the juice poured into `JuiceGlass`, which the tray component carries off. Two
// fruits: "Orange" and "Strawberry" (the cut takes "Orange1" for the orange). Nothing is
// saved.
//
// A fruit that is cut leaves its stock list for good. After the reset the working blender
// set is hidden and the idle one stays hidden too, until the next order's cut.
#pragma once

#include <string>
#include <vector>

#include "game/stations/Station.h"

namespace zk {

class Juice : public Station {
 public:
  // --- fruit stock (element 0 is taken next) and what the player picks ---
  std::vector<GameObject*> strawberyList;
  std::vector<GameObject*> OrangeList;
  GameObject* Strawbery = nullptr;  // "Strawberry"
  GameObject* orange = nullptr;     // "Orange"

  // --- hand anchors ---
  Transform* strawberyPosOnhand = nullptr;
  Transform* OrangePosOnhand = nullptr;
  Transform* bowlposOnhand = nullptr;

  // --- cutting ---
  GameObject* FruitCutPoint = nullptr;  // walk-to point at the board, tag "fruits"
  GameObject* OrangeCutAnimm = nullptr;
  GameObject* strawberyCutAnim = nullptr;
  GameObject* OrangeOnBowl = nullptr;
  GameObject* strawberyOnBowl = nullptr;

  // --- bowls ---
  GameObject* FruitsBowl = nullptr;  // "FruitsBowl"
  Transform* FruitsBowlPosOnCabinet = nullptr;
  GameObject* ice = nullptr;      // "Ice": the ice bowl in the fridge
  GameObject* IceBowl = nullptr;  // "IceBowl": its place on the counter, poured later
  Transform* icelPosOnCabinet = nullptr;
  Transform* icePosOnBowl = nullptr;
  GameObject* iceOnBowl = nullptr;
  Transform* BowlPosOnBlender = nullptr;
  Transform* OrangePosOnBlender = nullptr;  // where fruit pieces fly, both fruits
  Transform* icePosOnBlender = nullptr;

  // --- blender ---
  GameObject* JuiceTask = nullptr;
  GameObject* MainBlender = nullptr;
  GameObject* lid = nullptr;  // "Lid"
  Transform* lidPosOnBlender = nullptr;
  GameObject* Switch = nullptr;   // "Switch"
  GameObject* blender = nullptr;  // "Jug"
  Transform* juicePourPos = nullptr;
  Transform* jugfposOnBlender = nullptr;
  GameObject* OrangeOnBlender = nullptr;
  GameObject* strawberyOnBlender = nullptr;
  GameObject* iceOnBlender = nullptr;
  GameObject* OraneAnimation = nullptr;
  GameObject* StrawberyAnim = nullptr;
  GameObject* iceANimation = nullptr;
  GameObject* orangejuiceOnBlender = nullptr;
  GameObject* strawberyJuicceOnBlender = nullptr;

  // --- glass ---
  GameObject* JuiceGlass = nullptr;  // "Glass"
  GameObject* orangejuiceOnGalss = nullptr;
  GameObject* strawberyJuiceOnglass = nullptr;
  GameObject* OrangeJuiceVfx = nullptr;
  GameObject* StrawberyJuiceVfx = nullptr;

  // --- operations, in the order an order calls them ---
  void FruitsColiderOn(std::string fruitsname);
  void TakefruitsOnhand(std::string fruitsname);
  void fruitCutPoint();
  void FruitsCutAnim(std::string FruitsName);
  void TakeiceBowl();
  void PlaceiceBowl();
  void PuttingFruits(std::string FruitsType);
  void PuttingIce();
  void PuttingLid();
  void startBlender(std::string FruitsType);
  void PouringJuice(std::string FruitsType);
  void juiceTaskDone();
  void JuiceGlassOn();

 private:
  Routine fruitInHand(GameObject* fruit, Transform* anchor, float scaleOffset, std::string text);
  Routine CutFruitssTiming(std::string FruitsName);
  Routine iceBowlInHand();
  Routine iceBowlOnCounter();
  Routine fruitsIntoBlender(std::string FruitsType);
  Routine iceIntoBlender();
  Routine lidOnBlender();
  Routine JuiceMakinTime();
  Routine jugToGlass(std::string FruitsType);
  Routine JuicePorringTime(std::string FruitsType);
};

}  // namespace zk
