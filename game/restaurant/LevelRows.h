// LevelRows: the short calls the restaurant levels' step tables are written in, and the
// station sequences more than one day serves the same way (the teas, the soup, the
// milkshake). A
// level `L` holds its stations as pointer members, so a row names the member and the
// operation; a station missing from the scene makes its rows do nothing (the level logs it
// at start). The sequences take the level's own step enumeration `E`: every level names
// these steps alike, each with its own values.
// Depends on: game/core (step tables); game/restaurant (levels, the scene controller);
// game/stations (the tea, soup, milkshake, sandwich and juice stations).
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/StepTable.h"
#include "game/restaurant/RestaurantLevel.h"
#include "game/restaurant/Resturent_Level_manager.h"
#include "game/stations/Juice.h"
#include "game/stations/Milkshake.h"
#include "game/stations/Sandwich.h"
#include "game/stations/Soup.h"
#include "game/stations/Tea.h"

namespace zk::level_rows {

// A station operation, when the station is there.
template <class S, class Fn>
void with(S* s, Fn fn) {
  if (s) fn(*s);
}
inline void on(GameObject* o, bool active) {
  if (o) o->setActive(active);
}

// A row that waits for `wait` and calls one operation of a station the level holds.
template <class L, class S>
StepRow<L> act(int step, const char* name, WaitCondition wait, S* L::*station, void (S::*op)(), int next) {
  return {step, name, std::move(wait), [station, op](L& l, int) { with(l.*station, [op](S& s) { (s.*op)(); }); },
          next};
}
template <class L, class S>
StepRow<L> act(int step, const char* name, WaitCondition wait, S* L::*station, void (S::*op)(std::string),
               const char* arg, int next) {
  return {step, name, std::move(wait),
          [station, op, arg](L& l, int) { with(l.*station, [op, arg](S& s) { (s.*op)(arg); }); }, next};
}

// The take-order step of an order: on every call while Zoya stands at the take-order point.
template <class L>
StepRow<L> takeOrder(int step, const char* name, RestaurantLevel::Order (*order)(L&), int next) {
  return {step, name, WaitCondition::point("TakeOrder"), [order](L& l, int n) { l.announceOrder(order(l), n); },
          next, Advance::Later, Fire::EveryFrame};
}
// A checkpoint between two orders: the take-order point on for the next one.
template <class L>
StepRow<L> nextOrder(int step, const char* name, int next) {
  return checkpoint<L>(step, name, [](L& l, int) { l.levelManager->TakeOrder(); }, next);
}
// The landlord's evening visit with the level's rent and bill, `next` once it is over.
template <class L>
StepRow<L> eveningVisit(int step, const char* name, int next) {
  return flagStep<L>(
      step, name, "the dialogue's next line", [](const L&) { return true; },
      [](L& l, int n) { l.dayEndVisit(n, L::kDailyRent, L::kBill); }, next, Advance::Later, Fire::EveryFrame);
}

// The kettle poured, once the tea station's water has boiled.
template <class L>
StepRow<L> pourKettle(int step, const char* name, Tea* L::*tea, int next) {
  return {step,
          name,
          WaitCondition::object("Switch"),
          [tea](L& l, int) { with(l.*tea, [](Tea& t) { t.KettlePour(); }); },
          next,
          Advance::Now,
          Fire::Once,
          [tea](const L& l) { return l.*tea && (l.*tea)->teadone; }};
}

// The green tea from the water to the tray, which leads to the delivery step.
template <class L, class E>
std::vector<StepRow<L>> greenTeaRows(Tea* L::*tea) {
  using W = WaitCondition;
  return {
      act(E::AddWater, "AddWater", W::object("Water"), tea, &Tea::PutWaterMilk, "Water", E::TurnOnSwitch),
      act(E::TurnOnSwitch, "TurnOnSwitch", W::object("Switch"), tea, &Tea::TurnOnSwitch, E::TakeKettle),
      pourKettle(E::TakeKettle, "TakeKettle", tea, E::PutTeaBag),
      act(E::PutTeaBag, "PutTeaBag", W::object("Box"), tea, &Tea::teaBagAnim, "GrnTea", E::TakeTeaTray),
      act(E::TakeTeaTray, "TakeTeaTray", W::object("Tray"), tea, &Tea::TakeTray, E::DeliverTea_1),
  };
}
// The milk tea, the milk before the sugar, to the tray, which leads to the delivery step.
template <class L, class E>
std::vector<StepRow<L>> milkTeaRows(Tea* L::*tea) {
  using W = WaitCondition;
  return {
      act(E::AddMilk, "AddMilk", W::object("Milk"), tea, &Tea::PutWaterMilk, "milk", E::AddSuagr),
      act(E::AddSuagr, "AddSuagr", W::object("Sugar"), tea, &Tea::Sugar, E::TurnOnSwitch2),
      act(E::TurnOnSwitch2, "TurnOnSwitch2", W::object("Switch"), tea, &Tea::TurnOnSwitch, E::TakeKettle2),
      pourKettle(E::TakeKettle2, "TakeKettle2", tea, E::PutTeaBag2),
      act(E::PutTeaBag2, "PutTeaBag2", W::object("Box"), tea, &Tea::teaBagAnim, "MilkTea", E::TakeTeaTray2),
      act(E::TakeTeaTray2, "TakeTeaTray2", W::object("Tray"), tea, &Tea::TakeTray, E::DeliverTea_2),
  };
}

// The soup from the meat bowl to the tray: `meat` names the soup's meat ("Shrimp",
// "chicken"); the spatula after the oil, before the lid. The tray taken leads to the
// delivery step, which the level writes itself.
template <class L, class E>
std::vector<StepRow<L>> soupRows(Soup* L::*soup, const char* meat) {
  using W = WaitCondition;
  return {
      act(E::TakeMeatBowl, "TakeMeatBowl", W::object("Bowl"), soup, &Soup::takeMeatBowlOnHand, E::PutMeatBowl),
      act(E::PutMeatBowl, "PutMeatBowl", W::object("Bowl."), soup, &Soup::PlaceMeatBowl, meat, E::PutPeas),
      act(E::PutPeas, "PutPeas", W::object("Peas"), soup, &Soup::putPeas, E::PutTomato),
      act(E::PutTomato, "PutTomato", W::object("Tomato"), soup, &Soup::putTomatoes, E::PutOnion),
      act(E::PutOnion, "PutOnion", W::object("Onion"), soup, &Soup::putOnions, E::PutCapsicum),
      act(E::PutCapsicum, "PutCapsicum", W::object("Capsicum"), soup, &Soup::putCapsicum, E::PutCarrot),
      act(E::PutCarrot, "PutCarrot", W::object("Carrot"), soup, &Soup::putCarrots, meat, E::PutMeatss),
      act(E::PutMeatss, "PutMeatss", W::object("Bowl."), soup, &Soup::putMeats, meat, E::addWater),
      act(E::addWater, "addWater", W::object("Water"), soup, &Soup::ForWater, E::AddSalt),
      act(E::AddSalt, "AddSalt", W::object("Salt"), soup, &Soup::ForSalt, E::AddOil),
      act(E::AddOil, "AddOil", W::object("Oil"), soup, &Soup::ForOil, E::SpaulaTaking),
      act(E::SpaulaTaking, "SpaulaTaking", W::object("Spatula"), soup, &Soup::spatulaAnim, E::closeLid),
      act(E::closeLid, "closeLid", W::object("Lid"), soup, &Soup::ForLid, meat, E::pouringSoup),
      act(E::pouringSoup, "pouringSoup", W::object("Pan"), soup, &Soup::SoupPuring, meat, E::takeChickenSOup),
      act(E::takeChickenSOup, "takeChickenSOup", W::object("Tray"), soup, &Soup::TakeSoupTray, E::DeliverChikenSoup),
  };
}

// The milkshake from the counter point to the tray: `flavour` names it ("Vanila",
// "Chocolate"); a `sauceStep` puts the chocolate sauce in after the sugar. The tray taken
// leads to the delivery step, which the level writes itself.
template <class L, class E>
std::vector<StepRow<L>> milkshakeRows(Milkshake* L::*shake, const char* flavour, std::optional<int> sauceStep = {}) {
  using W = WaitCondition;
  using M = Milkshake;
  std::vector<StepRow<L>> rows = {
      act(E::milkshaeTaskStarsted, "milkshaeTaskStarsted", W::point("coffee"), shake, &M::milkshakeTaskStart,
          E::takeIceCreamfromFridge),
      act(E::takeIceCreamfromFridge, "takeIceCreamfromFridge", W::object("IceCream"), shake, &M::TakeIceCreamBowl,
          E::placeIcecreamOnBowl),
      act(E::placeIcecreamOnBowl, "placeIcecreamOnBowl", W::object("Bowl"), shake, &M::PlaceicecreamOnBowl,
          E::PutMilkForShake),
      act(E::PutMilkForShake, "PutMilkForShake", W::object("Milk"), shake, &M::ForMilk, E::PutSugarForShake),
      act(E::PutSugarForShake, "PutSugarForShake", W::object("Sugar"), shake, &M::Sugar, flavour,
          sauceStep ? *sauceStep : static_cast<int>(E::putIceCeam)),
      act(E::putIceCeam, "putIceCeam", W::object("Bowl"), shake, &M::PuttingIcecream, E::PutJarOnMachine),
      act(E::PutJarOnMachine, "PutJarOnMachine", W::object("Jar"), shake, &M::PutJurOnMacine,
          E::ShartMilkshakemachine),
      act(E::ShartMilkshakemachine, "ShartMilkshakemachine", W::object("MilkshakeMaker"), shake, &M::MilkshakeMaking,
          flavour, E::poUrMilkshakeOnGalss),
      act(E::poUrMilkshakeOnGalss, "poUrMilkshakeOnGalss", W::object("Jar"), shake, &M::milkshakePouring, flavour,
          E::PutWhippedCream),
      act(E::PutWhippedCream, "PutWhippedCream", W::object("WhippedCream"), shake, &M::WhippedCream,
          E::TakeMilkshakeTray),
      act(E::TakeMilkshakeTray, "TakeMilkshakeTray", W::object("Tray"), shake, &M::TrayForMilkShake,
          E::DeviveryDoneFour),
  };
  if (sauceStep)
    rows.insert(rows.begin() + 5, act(*sauceStep, "AddChocolateSuaceOnMilkShake", W::object("ChocolateSauce"), shake,
                       &M::PuttingSauce, flavour, E::putIceCeam));
  return rows;
}

// The sandwich from the press's point to the plate taken: `bread` and `lid` are the
// arguments the bread and the press take for this filling, `filling` the object and
// operation of the filling, `plate` what the plate operation is told and `order` the dish the
// plate is taken for. The plate taken leads to the step that puts it on the tray.
struct SandwichFilling {
  const char* bread;
  const char* object;
  void (Sandwich::*put)();
  const char* lid;
  const char* plate;
  const char* order;
};
template <class L, class E>
std::vector<StepRow<L>> sandwichRows(Sandwich* L::*sandwich, SandwichFilling f) {
  using W = WaitCondition;
  using S = Sandwich;
  return {
      act(E::MakeSandwitch, "MakeSandwitch", W::point("sand"), sandwich, &S::BreadColiderOn, E::PutBreadOne),
      act(E::PutBreadOne, "PutBreadOne", W::object("Bread"), sandwich, &S::PutBreadOne, f.bread, E::PutCheese),
      act(E::PutCheese, "PutCheese", W::object(f.object), sandwich, f.put, E::PutCucumber),
      act(E::PutCucumber, "PutCucumber", W::object("Cucumber"), sandwich, &S::putCucumber, E::PutTomatoes),
      act(E::PutTomatoes, "PutTomatoes", W::object("Tomato"), sandwich, &S::putTomatos, E::PutLattuce),
      act(E::PutLattuce, "PutLattuce", W::object("Lettuce"), sandwich, &S::putlettuce, E::PutOtherBread),
      act(E::PutOtherBread, "PutOtherBread", W::object("Bread."), sandwich, &S::PutBreadTwo, E::CloseLid),
      act(E::CloseLid, "CloseLid", W::object("SandwichMaker"), sandwich, &S::Closesandwitchmaker, f.lid,
          E::putsanwichOnPlate),
      act(E::putsanwichOnPlate, "putsanwichOnPlate", W::object("Sandwich"), sandwich, &S::PutSandwichOntheplate,
          f.plate, E::TakePlate),
      act(E::TakePlate, "TakePlate", W::object("Plate"), sandwich, &S::TakePlate, f.order, E::PlacePlateOnTheTray),
  };
}

// The juice from the cut at the board to the jug poured: `cut` is what the cut is told,
// `fruit` the fruit the blender and the jug are told. The jug poured leads to the glass.
template <class L, class E>
std::vector<StepRow<L>> juiceRows(Juice* L::*juice, const char* cut, const char* fruit) {
  using W = WaitCondition;
  using J = Juice;
  return {
      act(E::CutSomeStrawberry, "CutSomeStrawberry", W::point("fruits"), juice, &J::FruitsCutAnim, cut,
          E::takeIceBowl),
      act(E::takeIceBowl, "takeIceBowl", W::object("Ice"), juice, &J::TakeiceBowl, E::puticeOnBowl),
      act(E::puticeOnBowl, "puticeOnBowl", W::object("IceBowl"), juice, &J::PlaceiceBowl, E::putStrawbery),
      act(E::putStrawbery, "putStrawbery", W::object("FruitsBowl"), juice, &J::PuttingFruits, fruit, E::putice),
      act(E::putice, "putice", W::object("IceBowl"), juice, &J::PuttingIce, E::putlid),
      act(E::putlid, "putlid", W::object("Lid"), juice, &J::PuttingLid, E::turnonBlender),
      act(E::turnonBlender, "turnonBlender", W::object("Switch"), juice, &J::startBlender, fruit, E::juicedone),
      act(E::juicedone, "juicedone", W::object("Jug"), juice, &J::PouringJuice, fruit, E::Takeglasss),
  };
}

// Appends `more` to `rows`, in order.
template <class L>
void append(std::vector<StepRow<L>>& rows, std::vector<StepRow<L>> more) {
  for (auto& r : more) rows.push_back(std::move(r));
}

}  // namespace zk::level_rows
