// WafflePancake: the pancake and waffle counter on "TaskManager". Two twin dishes: a pancake
// plate (two pancakes, a syrup, a fruit) and a waffle plate (one waffle, honey, a fruit),
// each on its own tray. The bakery makes the batter and pours it into this station's mold;
// from there the mold is carried to the counter, the batter spread onto the machine with
// the spatula (4 s), cooked with the machine closed (10.5 s), plated, finished with syrup or
// honey and fruit, and the tray goes into Zoya's hands for the window. The topping is a
// string: "strawberry" (lower case), "Banana" (banana syrup, cherries) or "Berry"
// (blueberries); any other topping offers nothing after plating. The tray component's
// delivery calls the resets. Nothing is saved.
//
// The machines turn about their local x axis only: the pancake lid stands at 54° when set
// up, 185° while cooking and after plating, 80° when the pancakes are done; the waffle
// maker at 45° when set up and done, -68° while cooking and after plating.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "game/stations/Station.h"

namespace zk {

class WafflePancake : public Station {
 public:
  // --- pancake ---
  GameObject* PancakeTask = nullptr;  // the working set
  GameObject* pancakeMold = nullptr;  // "Mold": the bakery pours into it
  GameObject* PancakeMixOnMold = nullptr;
  Transform* pancakeMixPos = nullptr;
  GameObject* pancakeVfx = nullptr;
  Transform* PancakeMoldonHand = nullptr;   // shared by both molds
  GameObject* PancakeMoldOncabinet = nullptr;  // "Bowl.": the counter spot
  Transform* pancakeMoldPos = nullptr;
  GameObject* MoldPancakeMix = nullptr;
  GameObject* spatula = nullptr;  // "Spatula"
  GameObject* spatulaAnim = nullptr;
  GameObject* pancakeOnMachine = nullptr;
  GameObject* pancakemachinelid = nullptr;  // "PancakeMaker"
  GameObject* PancakeOne = nullptr;  // "Pancake"
  GameObject* Pancaketwo = nullptr;  // "Pancake."
  Transform* PancakeOnePos = nullptr;
  Transform* PancaketwoPos = nullptr;
  GameObject* finalPancake = nullptr;
  GameObject *Strawbery = nullptr, *Cherry = nullptr, *BlueBerry = nullptr;
  Transform* fruitsPos = nullptr;
  GameObject *strawberyOnPancake = nullptr, *cherryoncake = nullptr, *bluberryOnCake = nullptr;
  GameObject* PancakeTray = nullptr;  // "Tray"
  // Syrups: bottles, pour and rest anchors, streams, layers on the pancake.
  GameObject *StrawberySauce = nullptr, *BananaSauce = nullptr, *BerrySauce = nullptr;
  Transform *SaucePourPos = nullptr, *BananaScPourPos = nullptr, *BeeryPourPos = nullptr;
  Transform *StrawberySaucePosOnCabiinet = nullptr, *BananPosOnCbinet = nullptr, *BerryPosOnCabinrt = nullptr;
  GameObject *strawberyVfx = nullptr, *bananaVfx = nullptr, *BerryVfx = nullptr;
  GameObject *straberyLayer = nullptr, *bananaLayer = nullptr, *Berrylayer = nullptr;

  // --- waffle ---
  GameObject* WaffleMakingTask = nullptr;
  GameObject* waffleMold = nullptr;  // "Mold"
  GameObject* WaffleMixOnBowl = nullptr;
  Transform* WaffleMixPos = nullptr;
  GameObject* Wafflevfx = nullptr;
  GameObject* WaflleMoldOncabinet = nullptr;  // "Bowl."
  Transform* WaffleMoldPos = nullptr;
  GameObject* FinalWafleMixOnBowl = nullptr;
  GameObject* spatula2 = nullptr;  // "Spatula"
  GameObject* spatulaAnim2 = nullptr;
  GameObject* rawWaffleOnmachine = nullptr;
  GameObject* WaffleMaker = nullptr;  // "WaffleMaker"
  GameObject* FinalWaffleonMachine = nullptr;  // "Waffle"
  Transform* WafflePosOnPlate = nullptr;
  GameObject* WaffleonPlate = nullptr;
  GameObject *Strawberry2 = nullptr, *Cherry2 = nullptr, *BlueBerry2 = nullptr;
  Transform* fruitsPos2 = nullptr;
  GameObject *StrawberyOnWaffle = nullptr, *CherryOnwaffle = nullptr, *BlueberryOnwaffle = nullptr;
  GameObject* waffleTray = nullptr;  // "Tray"
  GameObject* Honey = nullptr;  // "Honey"
  Transform *HoneyPourrPos = nullptr, *HoneyPosOnCounter = nullptr;
  GameObject *HoneyVfx = nullptr, *HoneyLayer = nullptr;

  // --- fruit plates of both dishes ---
  GameObject *strawberyplatte = nullptr, *ChrryPlate = nullptr, *berryPlate = nullptr;

  // --- pancake operations ---
  void PancakemakingTask();
  void TakeMixtureOnhand();
  void placePancakeMixOnCounter();
  void PutMixOnMachine();
  void turnOnPancakeMachine();
  void PutPancakeOne();
  void PutPancakeTwo(std::string name);
  void PuttingSauce(std::string name);
  void PutttingFruits(std::string name);
  void takePancakeTray();
  void PancakeTaskend();
  void ResetPancakeElement();
  // --- waffle operations ---
  void WafflemakingTaskStart();
  void TakeWaffleMixtureOnhand();
  void placeWaffleMixOnCounter();
  void PutWaffleMixOnMachine();
  void turnOnWaffleMachine();
  void PutWaffleOnPlate();
  void ForHoney(std::string name);
  void PutttingFruitsOnWaffle(std::string name);
  void takeWaffleTray();
  void ResetWaffleTaskElement();

  // The machines' open and closed angles (local x rotation).
  static constexpr float kLidReady = 54, kLidCooking = 185, kLidDone = 80;
  static constexpr float kMakerOpen = 45, kMakerClosed = -68;
  // A tray at rest and in hand has the hand anchor's scale plus one.
  static constexpr float kTrayScale = 2;

 private:
  // One topping of a dish, by its argument.
  struct Topping {
    GameObject* bottle;       // pancake syrup (null for the waffle's honey)
    Transform* pour;
    GameObject* stream;
    GameObject* layer;
    Transform* rest;
    const char* syrupPrompt;  // pancake only
    const char* fruitPrompt;
    GameObject* plate;
    GameObject* fruit;
    int fruitCents;
    const char* fruitLabel;
    GameObject* shown;
    const char* finalPrompt;
  };
  std::optional<Topping> pancakeTopping(const std::string& name, const char* operation) const;
  std::optional<Topping> waffleTopping(const std::string& name, const char* operation) const;
  void offerFruit(const Topping& t) const;
  void setLid(GameObject* lid, float degrees) const;

  Routine carryMold(GameObject* mold, GameObject* spot, bool pancake);
  Routine setMoldDown(GameObject* mold, Transform* place, GameObject* mixShown, GameObject* spatulaNext,
                      const char* text);
  Routine spatulaANimTiming();
  Routine spatulaANimTiming2();
  Routine PancakeMakingTiming();
  Routine waffleMakingTiming();
  Routine plate(GameObject* item, Transform* place, std::function<void()> then);
  Routine SaucePourTime(std::string name);
  Routine HoneyStayTiming(std::string name);
  Routine pourSauce(std::string name);
  Routine pourHoney();
  Routine fruitOnDish(Topping t, Transform* target);
  Routine trayIntoHand(GameObject* dishTray, const char* text, bool hideTask);
  void resetTray(GameObject* dishTray, GameObject* task) const;
  void resetMold(GameObject* mold, GameObject* mix, GameObject* task) const;
};

}  // namespace zk
