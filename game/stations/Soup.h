// Soup: the soup pan's corner on "TaskManager". Two bowls of soup on a tray per order: the
// meat bowl fetched from the fridge and set on the counter, peas, tomatoes, onions,
// capsicums and carrots tipped into the pan one bowl after the other, the meat pieces,
// water, salt and oil, a stirring scene with the spatula while Zoya is away, the lid and
// the cooking, the pan poured into bowl one and bowl two (in sight, from where Zoya
// stands), and `SoupTray` carried to the delivery window. Three kinds, spelled as the levels
// spell them: "chicken", "Shrimp" and "Veg" (no meat steps). Nothing is saved.
//
// The tray component's delivery calls SoupTaskEnd, which empties the bowls, puts the
// vegetables and the meat bowl back and shows the idle dressing again.
#pragma once

#include <string>

#include "game/stations/Station.h"

namespace zk {

class Soup : public Station {
 public:
  // --- the corner ---
  GameObject* fakeSoupElement = nullptr;  // the idle dressing
  GameObject* SoupTaskElement = nullptr;  // the working set
  GameObject* SoupTray = nullptr;         // "Tray", with the two bowls

  // --- meat ---
  GameObject* BowlinFridge = nullptr;  // "Bowl": the meat bowl in the fridge
  GameObject* ChickenonBowl = nullptr;
  GameObject* ShrimponBowl = nullptr;
  Transform* SoupBowlPos = nullptr;       // hand anchor
  GameObject* MeatBowlOnCounter = nullptr;  // "Bowl.": its place, tipped into the pan later
  Transform* MeatBowlPos = nullptr;
  GameObject* FinalChicken = nullptr;
  GameObject* FinalShrimp = nullptr;

  // --- vegetables: a bowl, what is in it, its place on the counter ---
  GameObject* PeasBowl = nullptr;  // "Peas"
  GameObject* TomatoBowl = nullptr;  // "Tomato"
  GameObject* OnionBowl = nullptr;  // "Onion"
  GameObject* capsicumBowl = nullptr;  // "Capsicum"
  GameObject* CarrotBowl = nullptr;  // "Carrot"
  GameObject* PeasOnBowl = nullptr;
  GameObject* TomatoOnBowl = nullptr;
  GameObject* OnionoOnBowl = nullptr;
  GameObject* capsicumOnBowl = nullptr;
  GameObject* CarrotOnBowl = nullptr;
  Transform* PeasPosOnCounter = nullptr;
  Transform* TomatoPosOnCounter = nullptr;
  Transform* OnionPosOnCounter = nullptr;
  Transform* capsicumPosOnCounter = nullptr;
  Transform* CarrotPosOnCounter = nullptr;
  Transform* BowlPourPos = nullptr;                // over the pan, for every bowl
  Transform* PanPositionforVegPeasBowl = nullptr;  // where the contents land in the pan

  // --- liquids ---
  GameObject* WaterforCoffee = nullptr;  // "Water": the jug
  Transform* WaterPointOnMachine = nullptr;
  Transform* WaterPointOnCounter = nullptr;
  GameObject* WaterVFx = nullptr;
  GameObject* salt = nullptr;  // "Salt"
  Transform* SaltPourPos = nullptr;
  Transform* SaltPosOnCounter = nullptr;
  GameObject* saltVfx = nullptr;
  GameObject* Oil = nullptr;  // "Oil"
  Transform* OilPourPos = nullptr;
  Transform* OilPosOnCounter = nullptr;
  GameObject* OilVfx = nullptr;

  // --- cooking ---
  GameObject* spatula = nullptr;      // "Spatula"
  GameObject* cookingAnim = nullptr;  // the stirring scene, with its own camera
  GameObject* lid = nullptr;          // "Lid"
  Transform* LidPosOnPan = nullptr;
  Transform* LidPosOnCounter = nullptr;
  Transform* SoupOnPanPos = nullptr;
  GameObject* soupVfxOnpan = nullptr;

  // --- pouring ---
  GameObject* pan = nullptr;  // "Pan"
  Transform* PanPourPosone = nullptr;
  Transform* PanPourPosTwo = nullptr;
  Transform* panPosOnounter = nullptr;
  GameObject* panVfxOne = nullptr;
  GameObject* PanvfxTwo = nullptr;
  Transform* SoupBowlPosOne = nullptr;
  Transform* SoupBowlPosTwo = nullptr;
  GameObject* soupOnBowlVfxOne = nullptr;
  GameObject* SoupOnBowlVfxTwo = nullptr;

  // --- the soup of each kind: in the pan, in bowl one, in bowl two ---
  GameObject* ChienSoupOnPan = nullptr;
  GameObject* ShrimpSoupOnPan = nullptr;
  GameObject* VegSoupOnPan = nullptr;
  GameObject* ChikenSoupOnBowlOne = nullptr;
  GameObject* ShrimpSoupOnBowlOne = nullptr;
  GameObject* VegSoupOnBowlOne = nullptr;
  GameObject* ChikenSoupOnBowlTwo = nullptr;
  GameObject* ShrimpSoupOnBowlTwo = nullptr;
  GameObject* VegSoupOnBowlTwo = nullptr;

  // --- operations, in the order an order calls them ---
  void SoupTaskStart(std::string name);
  void PeasColiderOn();
  void takeMeatBowlOnHand();
  void PlaceMeatBowl(std::string name);
  void putPeas();
  void putTomatoes();
  void putOnions();
  void putCapsicum();
  void putCarrots(std::string name);
  void putMeats(std::string name);
  void ForWater();
  void ForSalt();
  void ForOil();
  void spatulaAnim();
  void ForLid(std::string name);
  void SoupPuring(std::string name);
  void TakeSoupTray();
  void SoupTaskEnd(std::string name);

 private:
  struct Kind {
    GameObject* onPan;
    GameObject* bowlOne;
    GameObject* bowlTwo;
  };
  // The kind's soup bodies; all null for a kind no branch takes.
  Kind kind(const std::string& name) const;
  struct Vegetable;
  static const Vegetable* vegetables();
  void putVegetable(const Vegetable& v, std::string name);

  Routine meatBowlInHand();
  Routine meatBowlOnCounter(std::string name);
  Routine vegetableIntoPan(const Vegetable* v, std::string name);
  Routine meatIntoPan(std::string name);
  Routine spatulaTime();
  Routine LidStayTiming(std::string name);
  Routine panToBowlOne(std::string name);
  Routine SoupPorTiming(std::string name);
  Routine panToBowlTwo(TweenWait turned, std::string name);
};

}  // namespace zk
