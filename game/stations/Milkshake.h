// Milkshake: the milkshake corner on "TaskManager". Two glasses of milkshake on a tray per
// order: the ice-cream bowl fetched from the fridge and set on the counter bowl, milk and
// sugar poured into the machine's jar, a sauce for chocolate and strawberry, the ice cream
// tipped in, the jar on the machine, 10.5 s of mixing, the jar poured into glass one and
// then glass two, whipped cream on top, and `milkshakeTray` carried to the delivery window.
// Three flavours, spelled as the levels spell them: "Vanila", "Chocolate", "Strawberry".
// Nothing is saved.
//
// The station ends with the tray in hand and the delivery point on; the tray component's
// delivery calls milkShakeTaskDone, which brings back the idle machine with empty glasses.
#pragma once

#include <optional>
#include <string>

#include "game/stations/Station.h"

namespace zk {

class Milkshake : public Station {
 public:
  // --- the corner ---
  GameObject* MilkShakeMakingPoint = nullptr;  // walk-to point, tag "coffee"
  GameObject* MilkshakeMakingtask = nullptr;   // the working set
  GameObject* OrginalMilkshakeMaker = nullptr; // the idle machine
  GameObject* milkshakeTray = nullptr;         // "Tray", with the two glasses

  // --- ice cream ---
  GameObject* icacreambowl = nullptr;  // "IceCream": the bowl in the fridge
  Transform* bowlposOnhand = nullptr;
  GameObject* Bowl = nullptr;  // "Bowl": the counter bowl, tipped into the machine later
  Transform* icecreamposonBowl = nullptr;
  GameObject* icecreamOnBowl = nullptr;
  Transform* bowlPosOnMachine = nullptr;
  Transform* icecreamOposOnBlender = nullptr;
  Transform* BowlPosOnCounter = nullptr;

  // --- milk and sugar ---
  GameObject* milk = nullptr;  // "Milk"
  Transform* MilkPourPos = nullptr;
  Transform* milkPosOncabinet = nullptr;
  GameObject* MilkVfx = nullptr;
  GameObject* sugar = nullptr;  // "Sugar"
  Transform* sugarpourpoa = nullptr;
  Transform* sugarPointOnCounter = nullptr;
  GameObject* Sugarvfx = nullptr;

  // --- sauces ---
  GameObject* chocolateSauce = nullptr;  // "ChocolateSauce"
  Transform* ChcoSauceOnCabinet = nullptr;
  GameObject* ChcocpourVfx = nullptr;
  GameObject* StrawberySauce = nullptr;  // "Strawberry"
  Transform* StrawberyPosonCabinet = nullptr;
  GameObject* StrawbberryPourVfx = nullptr;
  Transform* PourPos = nullptr;

  // --- machine and jar ---
  GameObject* jar = nullptr;  // "Jar"
  Transform* jasPosOnMachine = nullptr;
  Transform* bowlPourPosOne = nullptr;
  Transform* BowlPourPostwo = nullptr;
  GameObject* machine = nullptr;  // "MilkshakeMaker"
  GameObject* vanilamilkshakeOnJar = nullptr;
  GameObject* chocolateshakeOnJar = nullptr;
  GameObject* StrawberyShakeOnjar = nullptr;

  // --- glasses: the contents grow inside, the streams pour into them ---
  GameObject* VanilaMilkshakeGlassone = nullptr;
  GameObject* ChcocolateonGlassOne = nullptr;
  GameObject* StrBerryOnGalssOne = nullptr;
  GameObject* VanilavfxOne = nullptr;
  GameObject* CocoVfxOnGlassOne = nullptr;
  GameObject* StrawberryVfxOGlassOne = nullptr;
  GameObject* VanilaMilkshakeGlass_2 = nullptr;
  GameObject* ChocolateOnGalssTwo = nullptr;
  GameObject* StrawberryOnGalssTwo = nullptr;
  GameObject* VanilaVfXTwo = nullptr;
  GameObject* CocoVfxOnGlassTWO = nullptr;
  GameObject* StrawberryVfxOGlassTWO = nullptr;

  // --- whipped cream ---
  GameObject* whippedCream = nullptr;  // "WhippedCream"
  Transform* whippedCreamPosOne = nullptr;
  Transform* whippedCreamPosTwo = nullptr;
  Transform* WhippedcreamPosOmCounter = nullptr;
  GameObject* whippedcreamlayer = nullptr;
  GameObject* whippedcreamlayer2 = nullptr;

  // --- operations, in the order an order calls them ---
  void MilkshakePosActive();
  void milkshakeTaskStart();
  void TakeIceCreamBowl();
  void PlaceicecreamOnBowl();
  void ForMilk();
  void Sugar(std::string name);
  void PuttingSauce(std::string name);
  void PuttingIcecream();
  void PutJurOnMacine();
  void MilkshakeMaking(std::string name);
  void milkshakePouring(std::string name);
  void WhippedCream();
  void TrayForMilkShake();
  void milkShakeTaskDone(std::string name);

 private:
  // One flavour's things; null for a flavour no branch takes.
  struct Flavour {
    GameObject* jarContent;
    GameObject* glassOne;
    GameObject* streamOne;
    GameObject* glassTwo;
    GameObject* streamTwo;
  };
  std::optional<Flavour> flavour(const std::string& name) const;

  Routine bowlInHand();
  Routine bowlOnCounter();
  void afterSugar(const std::string& name);
  Routine SaucePourTime(TweenWait turned, std::string name);
  Routine iceCreamIntoMachine();
  Routine jarOnMachine();
  Routine milkshkaemakingTime(std::string name);
  Routine jarToGlassOne(std::string name);
  Routine MilkshakePorTiming(std::string name);
  Routine glassTwo(TweenWait turned, std::string name);
  Routine whippedCreamOnGlasses();
  Routine WhippedCreamTiming();
};

}  // namespace zk
