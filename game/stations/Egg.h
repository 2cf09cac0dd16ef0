// Egg: the omelette pan's corner on "TaskManager". One omelette on a tray per order: oil
// into the frying pan, onion (then cheese for the cheese omelette), tomato and capsicum
// into the bowl, two eggs cracked, salt and pepper, the mixture beaten, poured into the
// pan and stirred, and `EggTray` carried to the delivery window. The variant is given at
// the onion: "egg" (plain) or "cheese". Nothing is saved.
//
// The tray component's delivery calls ResetEggTasKElement, which puts the pieces back on
// their plates and the two eggs back in their bowl.
#pragma once

#include <string>

#include "game/stations/Station.h"

namespace zk {

class Egg : public Station {
 public:
  // --- the corner ---
  GameObject* EggTaskElemet = nullptr;    // the working set
  GameObject* EggTray = nullptr;          // "Tray"
  GameObject* FinalCheeseEggg = nullptr;  // the finished omelette

  // --- oil ---
  GameObject* Oil = nullptr;  // "Oil"
  Transform* OilPourPos = nullptr;
  Transform* OilPosOnCounter = nullptr;
  GameObject* OilVfx = nullptr;
  GameObject* OilOnPan = nullptr;

  // --- pieces on plates: the piece, its plate, where it lands, what shows in the bowl ---
  GameObject* Onion = nullptr;  // "Onion"
  GameObject* onionPlate = nullptr;
  Transform* bowlPos = nullptr;
  GameObject* finalOnion = nullptr;
  GameObject* Cheese = nullptr;  // "Cheese"
  GameObject* CheesePlate = nullptr;
  Transform* CheesePos = nullptr;
  GameObject* FinalChesse = nullptr;
  GameObject* Tomato = nullptr;  // "Tomato"
  GameObject* tomatPlate = nullptr;
  Transform* tomatoPos = nullptr;
  GameObject* FinalTomato = nullptr;
  GameObject* Capsicum = nullptr;  // "Capsicum"
  GameObject* CapsicumPlate = nullptr;
  Transform* CapsicumPos = nullptr;
  GameObject* finalcapsicum = nullptr;

  // --- eggs ---
  GameObject* eggOne = nullptr;  // "Egg"
  GameObject* eggtwo = nullptr;  // "Egg."
  Transform* eggpointonmachine = nullptr;
  GameObject* egg_anim = nullptr;  // the egg cracking

  // --- seasoning ---
  GameObject* salt = nullptr;  // "Salt"
  Transform* SaltPourPos = nullptr;
  Transform* SaltPosOnCounter = nullptr;
  GameObject* saltVfx = nullptr;
  GameObject* Spice = nullptr;  // "Spice": the pepper
  Transform* SpicePourPos = nullptr;
  Transform* SpicePosOnCounter = nullptr;
  GameObject* pepervfx = nullptr;

  // --- mixing and frying ---
  GameObject* EggBeater = nullptr;  // "Box"
  GameObject* EggBeaterAnimOne = nullptr;
  GameObject* EggLayerOnBowl = nullptr;
  GameObject* Bowl = nullptr;  // "Bowl"
  Transform* BowlPourPos = nullptr;
  Transform* BowlPosOnCounter = nullptr;
  GameObject* eggDanceANim = nullptr;  // the omelette frying, a tween animation
  GameObject* Spatula = nullptr;       // "Spatula"
  GameObject* SpatulaAnimOne = nullptr;

  // --- operations, in the order an order calls them ---
  void EggTaskStart();
  void ForOil();
  void putOnion(std::string name);
  void putChesse();
  void putTomatos();
  void putCapsicum();
  void Putting_Egg_One();
  void Putting_Egg_two();
  void ForSalt();
  void ForPeper();
  void eggBeater();
  void eggBowl();
  void SpatulaAnim();
  void TakeTray();
  void ResetEggTasKElement();

 private:
  struct Piece;
  static const Piece* pieces();
  void putPiece(const Piece& p, std::string name);
  // Offer piece P on plate Q: P findable, Q blinking.
  void offer(GameObject* piece, GameObject* plate) const;

  Routine OilStayTiming();
  Routine pieceIntoBowl(const Piece* p, std::string name);
  Routine eggIntoBowl(GameObject* egg, GameObject* next, std::string text);
  Routine EggAnimTiming();
  Routine EGGBeaterStayTiming();
  Routine EGGBowlStayTiming(TweenWait turned);
  Routine spatulaStayTiming();
};

}  // namespace zk
