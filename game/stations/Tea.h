// Tea: the tea corner on "TaskManager". One cup per order from the electric kettle: black
// and green tea from water, milk tea from milk and sugar. The kettle boils for 10.5 s, is
// poured into the cup, a tea bag is dipped, and the tea tray goes into the player's hands
// with the delivery point on; the tray component's delivery carries it off (it reads
// TeaTray) and calls ResetTeaTask.
//
// `teadone` is the flag a level polls before it lets the player pour: it goes up when the
// kettle has boiled the first time and stays up for the rest of the scene, so a later
// order passes the check at once; the kettle's collider, off while it boils, is what keeps
// the player from pouring early.
// Depends on: game/stations (the station terms), game/restaurant (the tray's hand anchor).
#pragma once

#include <string>

#include "game/stations/Station.h"

namespace zk {

class Tea : public Station {
 public:
  bool teadone = false;

  // --- the kettle ---
  GameObject* ElectricKetttle = nullptr;  // the kettle set, shown while tea is made
  GameObject* TeaMakerLead = nullptr;     // its lid, turned about its local z axis
  GameObject* Switch = nullptr;           // the kettle body: switched on, later poured with
  Transform* KettlePourPos = nullptr;
  Transform* KettleposOncounter = nullptr;
  GameObject* BoilVfx = nullptr;    // steam
  GameObject* KettleVfx = nullptr;  // the stream into the cup
  // --- ingredients with their pour and counter anchors and effects ---
  GameObject* Water = nullptr;
  Transform* WaterPourPos = nullptr;
  Transform* WaterPosOnounter = nullptr;
  GameObject* WaterVFx = nullptr;
  GameObject* Milk = nullptr;
  Transform* milkPourPos = nullptr;
  Transform* MilkPosOnounter = nullptr;
  GameObject* MilkVfx = nullptr;
  GameObject* sugar = nullptr;
  Transform* sugarpourpoa = nullptr;
  Transform* sugarPointOnCounter = nullptr;
  GameObject* Sugarvfx = nullptr;
  // --- the tea ---
  GameObject* BlackTeabag = nullptr;  // the tea-bag boxes, "Box"
  GameObject* GreenTeabag = nullptr;
  GameObject* TeaBaganimation = nullptr;  // the bag dipping in the cup
  GameObject* BlackTea = nullptr;         // the tea in the cup, grown under TeaPos
  GameObject* GreenTea = nullptr;
  GameObject* MilkTea = nullptr;
  Transform* TeaPos = nullptr;
  GameObject* TeaTray = nullptr;  // "Tray": the tray with the cup, carried to the window
  Transform* TeaTask = nullptr;   // where the tray rests between orders

  // --- operations the levels and the tray component call ---
  void TeaTaskStart(std::string name);  // "blackTea", "GrnTea", "MilkTea"
  void PutWaterMilk(std::string name);  // "Water", "milk"
  void Sugar();
  void TurnOnSwitch();
  void KettlePour();                   // only while teadone is up
  void teaBagAnim(std::string name);   // "blackTea", "GrnTea", "MilkTea"
  void TakeTray();
  void ResetTeaTask();  // after the tea is delivered

  // --- timed routines ---
  Routine MilkStayTiming();
  Routine WaterforCfeeStayTiming();
  Routine SugarStayTiming();
  Routine WaterBoilTiming();
  Routine kettleStayTiming();

 private:
  Routine dip(GameObject* teaBody);
  Routine trayToHand(Transform* hand);
};

}  // namespace zk
