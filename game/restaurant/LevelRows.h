// LevelRows: the short calls the restaurant levels' step tables are written in, and the
// station sequences more than one day serves the same way (the teas, the soup, the
// milkshake). A
// level `L` holds its stations as pointer members, so a row names the member and the
// operation; a station missing from the scene makes its rows do nothing (the level logs it
// at start). The sequences take the level's own step enumeration `E`: every level names
// these steps alike, each with its own values.
// Depends on: game/core (step tables); game/restaurant (levels, the scene controller);
// game/stations (the tea, soup, milkshake, omelette, bakery batter, waffle and pancake,
// sandwich and juice stations).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Analytics.h"
#include "game/core/StepTable.h"
#include "game/restaurant/RestaurantLevel.h"
#include "game/restaurant/Resturent_Level_manager.h"
#include "game/restaurant/TrayForDiffFood.h"
#include "game/stations/Egg.h"
#include "game/stations/Juice.h"
#include "game/stations/Milkshake.h"
#include "game/stations/Sandwich.h"
#include "game/stations/Soup.h"
#include "game/stations/Tea.h"
#include "game/stations/WafflePancake.h"
#include "game/stations/forcake_bread_cokkies.h"

namespace zk::level_rows {

// A step of a sequence as the level names it: its value and its name. A level whose steps
// carry a day's suffix ("PutPeas2", "AddWater3") gives its own; `ZK_STEP(E, x)` names the
// step `x` of the enumeration `E` as it stands.
struct Step {
  int value;
  const char* name;
};
#define ZK_STEP(E, x) ::zk::level_rows::Step{static_cast<int>(E::x), #x}

// A station operation, when the station is there.
template <class S, class Fn>
void with(S* s, Fn fn) {
  if (s) fn(*s);
}
inline void on(GameObject* o, bool active) {
  if (o) o->setActive(active);
}

// Appends `more` to `rows`, in order.
template <class L>
void append(std::vector<StepRow<L>>& rows, std::vector<StepRow<L>> more) {
  for (auto& r : more) rows.push_back(std::move(r));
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
// The hand-over at the window of a dish the window's table names, with the order's end
// event where it has one; coffee-family dishes go out by DeliveryDone_One.
template <class L>
StepRow<L> handOver(int step, const char* name, const char* food, int next, const char* event = nullptr,
                    const char* parameter = nullptr, bool coffeeFamily = false) {
  return {step, name, WaitCondition::point("Delivered"),
          [food, event, parameter, coffeeFamily](L& l, int) {
            if (event) Analytics::instance().sendEvent(event, parameter);
            with(l.tray, [food, coffeeFamily](TrayForDiffFood& t) {
              coffeeFamily ? t.DeliveryDone_One(food) : t.DeliveryDone_(food);
            });
          },
          next};
}
// A checkpoint between two orders: the take-order point on for the next one.
template <class L>
StepRow<L> nextOrder(int step, const char* name, int next) {
  return checkpoint<L>(step, name, [](L& l, int) { l.levelManager->TakeOrder(); }, next);
}
// The landlord's evening visit with `rent` and `bill` (by default the level's own), `next`
// once it is over.
template <class L>
StepRow<L> eveningVisit(int step, const char* name, int next, int rent = L::kDailyRent, int bill = L::kBill) {
  return flagStep<L>(
      step, name, "the dialogue's next line", [](const L&) { return true; },
      [rent, bill](L& l, int n) { l.dayEndVisit(n, rent, bill); }, next, Advance::Later, Fire::EveryFrame);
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

// A tea from the water: the water, the switch, the kettle poured, the tea bag `bag`
// ("GrnTea", "blackTea"), the tray taken, which leads to the delivery step.
struct WaterTeaSteps {
  Step water, switchOn, kettle, bag, tray;
  int delivery;
};
template <class L>
std::vector<StepRow<L>> waterTeaRows(Tea* L::*tea, const char* bag, const WaterTeaSteps& s) {
  using W = WaitCondition;
  return {
      act(s.water.value, s.water.name, W::object("Water"), tea, &Tea::PutWaterMilk, "Water", s.switchOn.value),
      act(s.switchOn.value, s.switchOn.name, W::object("Switch"), tea, &Tea::TurnOnSwitch, s.kettle.value),
      pourKettle(s.kettle.value, s.kettle.name, tea, s.bag.value),
      act(s.bag.value, s.bag.name, W::object("Box"), tea, &Tea::teaBagAnim, bag, s.tray.value),
      act(s.tray.value, s.tray.name, W::object("Tray"), tea, &Tea::TakeTray, s.delivery),
  };
}
// The green tea, under the names every level gives its steps.
template <class L, class E>
std::vector<StepRow<L>> greenTeaRows(Tea* L::*tea) {
  return waterTeaRows<L>(tea, "GrnTea",
                         {ZK_STEP(E, AddWater), ZK_STEP(E, TurnOnSwitch), ZK_STEP(E, TakeKettle), ZK_STEP(E, PutTeaBag),
                          ZK_STEP(E, TakeTeaTray), E::DeliverTea_1});
}
// The black tea, under the names every level gives its steps.
template <class L, class E>
std::vector<StepRow<L>> blackTeaRows(Tea* L::*tea) {
  return waterTeaRows<L>(tea, "blackTea",
                         {ZK_STEP(E, AddWater3), ZK_STEP(E, TurnOnSwitch3), ZK_STEP(E, TakeKettle3),
                          ZK_STEP(E, PutTeaBag3), ZK_STEP(E, TakeTeaTray3), E::DeliverTea_3});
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

// The soup from the meat bowl to the tray: `meat` names the soup ("Shrimp", "chicken",
// "Veg"); the spatula after the oil, before the lid. A soup without meat (the vegetable
// soup) has no meat-bowl and meat steps (their values -1): the carrots lead to the water.
// The tray taken leads to the delivery step, which the level writes itself.
struct SoupSteps {
  Step takeBowl, putBowl, peas, tomato, onion, capsicum, carrot, meats, water, salt, oil, spatula, lid, pour, tray;
  int delivery;
};
template <class L>
std::vector<StepRow<L>> soupRows(Soup* L::*soup, const char* meat, const SoupSteps& s) {
  using W = WaitCondition;
  const bool withMeat = s.takeBowl.value >= 0;
  std::vector<StepRow<L>> rows;
  if (withMeat) {
    rows.push_back(act(s.takeBowl.value, s.takeBowl.name, W::object("Bowl"), soup, &Soup::takeMeatBowlOnHand,
                       s.putBowl.value));
    rows.push_back(act(s.putBowl.value, s.putBowl.name, W::object("Bowl."), soup, &Soup::PlaceMeatBowl, meat,
                       s.peas.value));
  }
  append<L>(rows, {
      act(s.peas.value, s.peas.name, W::object("Peas"), soup, &Soup::putPeas, s.tomato.value),
      act(s.tomato.value, s.tomato.name, W::object("Tomato"), soup, &Soup::putTomatoes, s.onion.value),
      act(s.onion.value, s.onion.name, W::object("Onion"), soup, &Soup::putOnions, s.capsicum.value),
      act(s.capsicum.value, s.capsicum.name, W::object("Capsicum"), soup, &Soup::putCapsicum, s.carrot.value),
      act(s.carrot.value, s.carrot.name, W::object("Carrot"), soup, &Soup::putCarrots, meat,
          withMeat ? s.meats.value : s.water.value),
  });
  if (withMeat)
    rows.push_back(act(s.meats.value, s.meats.name, W::object("Bowl."), soup, &Soup::putMeats, meat, s.water.value));
  append<L>(rows, {
      act(s.water.value, s.water.name, W::object("Water"), soup, &Soup::ForWater, s.salt.value),
      act(s.salt.value, s.salt.name, W::object("Salt"), soup, &Soup::ForSalt, s.oil.value),
      act(s.oil.value, s.oil.name, W::object("Oil"), soup, &Soup::ForOil, s.spatula.value),
      act(s.spatula.value, s.spatula.name, W::object("Spatula"), soup, &Soup::spatulaAnim, s.lid.value),
      act(s.lid.value, s.lid.name, W::object("Lid"), soup, &Soup::ForLid, meat, s.pour.value),
      act(s.pour.value, s.pour.name, W::object("Pan"), soup, &Soup::SoupPuring, meat, s.tray.value),
      act(s.tray.value, s.tray.name, W::object("Tray"), soup, &Soup::TakeSoupTray, s.delivery),
  });
  return rows;
}
// The soup with meat, under the names every level gives its steps.
template <class L, class E>
std::vector<StepRow<L>> soupRows(Soup* L::*soup, const char* meat) {
  return soupRows<L>(soup, meat,
                     {ZK_STEP(E, TakeMeatBowl), ZK_STEP(E, PutMeatBowl), ZK_STEP(E, PutPeas), ZK_STEP(E, PutTomato),
                      ZK_STEP(E, PutOnion), ZK_STEP(E, PutCapsicum), ZK_STEP(E, PutCarrot), ZK_STEP(E, PutMeatss),
                      ZK_STEP(E, addWater), ZK_STEP(E, AddSalt), ZK_STEP(E, AddOil), ZK_STEP(E, SpaulaTaking),
                      ZK_STEP(E, closeLid), ZK_STEP(E, pouringSoup), ZK_STEP(E, takeChickenSOup),
                      E::DeliverChikenSoup});
}

// The milkshake from the counter point to the tray: `flavour` names it ("Vanila",
// "Chocolate", "Strawberry"); a sauce (its step and the object poured, "ChocolateSauce",
// "Strawberry") goes in after the sugar. The tray taken leads to the delivery step, which
// the level writes itself.
struct MilkshakeSteps {
  Step start, iceCream, bowl, milk, sugar, iceCreamIn, jar, machine, pour, cream, tray;
  int delivery;
};
struct Sauce {
  Step step;
  const char* object;
};
template <class L>
std::vector<StepRow<L>> milkshakeRows(Milkshake* L::*shake, const char* flavour, const MilkshakeSteps& s,
                                      std::optional<Sauce> sauce = {}) {
  using W = WaitCondition;
  using M = Milkshake;
  std::vector<StepRow<L>> rows = {
      act(s.start.value, s.start.name, W::point("coffee"), shake, &M::milkshakeTaskStart, s.iceCream.value),
      act(s.iceCream.value, s.iceCream.name, W::object("IceCream"), shake, &M::TakeIceCreamBowl, s.bowl.value),
      act(s.bowl.value, s.bowl.name, W::object("Bowl"), shake, &M::PlaceicecreamOnBowl, s.milk.value),
      act(s.milk.value, s.milk.name, W::object("Milk"), shake, &M::ForMilk, s.sugar.value),
      act(s.sugar.value, s.sugar.name, W::object("Sugar"), shake, &M::Sugar, flavour,
          sauce ? sauce->step.value : s.iceCreamIn.value),
      act(s.iceCreamIn.value, s.iceCreamIn.name, W::object("Bowl"), shake, &M::PuttingIcecream, s.jar.value),
      act(s.jar.value, s.jar.name, W::object("Jar"), shake, &M::PutJurOnMacine, s.machine.value),
      act(s.machine.value, s.machine.name, W::object("MilkshakeMaker"), shake, &M::MilkshakeMaking, flavour,
          s.pour.value),
      act(s.pour.value, s.pour.name, W::object("Jar"), shake, &M::milkshakePouring, flavour, s.cream.value),
      act(s.cream.value, s.cream.name, W::object("WhippedCream"), shake, &M::WhippedCream, s.tray.value),
      act(s.tray.value, s.tray.name, W::object("Tray"), shake, &M::TrayForMilkShake, s.delivery),
  };
  if (sauce)
    rows.insert(rows.begin() + 5, act(sauce->step.value, sauce->step.name, W::object(sauce->object), shake,
                                      &M::PuttingSauce, flavour, s.iceCreamIn.value));
  return rows;
}
// The milkshake under the names every level gives its steps; a `sauceStep` pours the
// chocolate sauce.
template <class L, class E>
std::vector<StepRow<L>> milkshakeRows(Milkshake* L::*shake, const char* flavour, std::optional<int> sauceStep = {}) {
  std::optional<Sauce> sauce;
  if (sauceStep) sauce = Sauce{{*sauceStep, "AddChocolateSuaceOnMilkShake"}, "ChocolateSauce"};
  return milkshakeRows<L>(shake, flavour,
                          {ZK_STEP(E, milkshaeTaskStarsted), ZK_STEP(E, takeIceCreamfromFridge),
                           ZK_STEP(E, placeIcecreamOnBowl), ZK_STEP(E, PutMilkForShake), ZK_STEP(E, PutSugarForShake),
                           ZK_STEP(E, putIceCeam), ZK_STEP(E, PutJarOnMachine), ZK_STEP(E, ShartMilkshakemachine),
                           ZK_STEP(E, poUrMilkshakeOnGalss), ZK_STEP(E, PutWhippedCream), ZK_STEP(E, TakeMilkshakeTray),
                           E::DeviveryDoneFour},
                          sauce);
}

// The omelette from the oil to the tray: the `variant` "cheese" puts the cheese in after
// the onion, "egg" goes on to the tomatoes. The tray taken leads to the delivery step.
template <class L, class E>
std::vector<StepRow<L>> omeletteRows(Egg* L::*egg, const char* variant) {
  using W = WaitCondition;
  const bool cheese = std::string_view(variant) == "cheese";
  std::vector<StepRow<L>> rows = {
      act(E::AddsomeOil, "AddsomeOil", W::object("Oil"), egg, &Egg::ForOil, E::AddOinion),
      act(E::AddOinion, "AddOinion", W::object("Onion"), egg, &Egg::putOnion, variant,
          cheese ? E::addChesse : E::AddToamtoes),
  };
  if (cheese) rows.push_back(act(E::addChesse, "addChesse", W::object("Cheese"), egg, &Egg::putChesse, E::AddToamtoes));
  append<L>(rows, {
      act(E::AddToamtoes, "AddToamtoes", W::object("Tomato"), egg, &Egg::putTomatos, E::AddCapsicum),
      act(E::AddCapsicum, "AddCapsicum", W::object("Capsicum"), egg, &Egg::putCapsicum, E::AddEggOne),
      act(E::AddEggOne, "AddEggOne", W::object("Egg"), egg, &Egg::Putting_Egg_One, E::AddEggTwo),
      act(E::AddEggTwo, "AddEggTwo", W::object("Egg."), egg, &Egg::Putting_Egg_two, E::AddsomeSalt),
      act(E::AddsomeSalt, "AddsomeSalt", W::object("Salt"), egg, &Egg::ForSalt, E::AddPaper),
      act(E::AddPaper, "AddPaper", W::object("Spice"), egg, &Egg::ForPeper, E::BeatTheEgg),
      act(E::BeatTheEgg, "BeatTheEgg", W::object("Box"), egg, &Egg::eggBeater, E::Takebowl),
      act(E::Takebowl, "Takebowl", W::object("Bowl"), egg, &Egg::eggBowl, E::Takespatula),
      act(E::Takespatula, "Takespatula", W::object("Spatula"), egg, &Egg::SpatulaAnim, E::TakeEggtray),
      act(E::TakeEggtray, "TakeEggtray", W::object("Tray"), egg, &Egg::TakeTray, E::DeliverEggOne),
  });
  return rows;
}

// The batter of a pancake or a waffle at the bakery, from its kitchen point to the bowl
// poured into the mold (`pourFor`: "Pancake", "Waffle"), which leads to `next`.
struct BatterSteps {
  Step kitchenPoint, flour, egg, egg2, butter, sugar, milk, bakingPowder, machine, pour;
};
template <class L>
std::vector<StepRow<L>> batterRows(forcake_bread_cokkies* L::*bakery, const BatterSteps& s, const char* pourFor,
                                   int next) {
  using W = WaitCondition;
  using B = forcake_bread_cokkies;
  return {
      act(s.kitchenPoint.value, s.kitchenPoint.name, W::point("KitchenPoint"), bakery, &B::forflourColider,
          s.flour.value),
      act(s.flour.value, s.flour.name, W::object("Flour"), bakery, &B::Putting_Flour, s.egg.value),
      act(s.egg.value, s.egg.name, W::object("Egg"), bakery, &B::Putting_Egg_One, s.egg2.value),
      act(s.egg2.value, s.egg2.name, W::object("Egg."), bakery, &B::Putting_Egg_two, s.butter.value),
      act(s.butter.value, s.butter.name, W::object("Butter"), bakery, &B::Putting_Butter, s.sugar.value),
      act(s.sugar.value, s.sugar.name, W::object("Sugar"), bakery, &B::for_Sugar, s.milk.value),
      act(s.milk.value, s.milk.name, W::object("Milk"), bakery, &B::ForMilk, "Cake", s.bakingPowder.value),
      act(s.bakingPowder.value, s.bakingPowder.name, W::object("BakingPowder"), bakery, &B::for_BakingPowder,
          "Pancake", s.machine.value),
      act(s.machine.value, s.machine.name, W::object("DoeMaker"), bakery, &B::for_DoeMaker, "Pancake", s.pour.value),
      act(s.pour.value, s.pour.name, W::object("Bowl"), bakery, &B::for_cakeMixturepour, pourFor, next),
  };
}

// A topping of the waffle and pancake station: the argument its operations take
// ("strawberry", "Banana", "Berry") and the fruit object put on ("Strawberry", "Cherry",
// "Blueberry").
struct Topping {
  const char* name;
  const char* fruit;
};

// The waffle from the batter to the tray, which leads to the delivery step.
struct WaffleSteps {
  BatterSteps batter;
  Step mold, counter, spread, machine, waffle, honey, fruit, tray;
  int delivery;
};
template <class L>
std::vector<StepRow<L>> waffleRows(forcake_bread_cokkies* L::*bakery, WafflePancake* L::*station, Topping topping,
                                   const WaffleSteps& s) {
  using W = WaitCondition;
  using P = WafflePancake;
  std::vector<StepRow<L>> rows = batterRows<L>(bakery, s.batter, "Waffle", s.mold.value);
  append<L>(rows, {
      act(s.mold.value, s.mold.name, W::object("Mold"), station, &P::TakeWaffleMixtureOnhand, s.counter.value),
      act(s.counter.value, s.counter.name, W::object("Bowl."), station, &P::placeWaffleMixOnCounter, s.spread.value),
      act(s.spread.value, s.spread.name, W::object("Spatula"), station, &P::PutWaffleMixOnMachine, s.machine.value),
      act(s.machine.value, s.machine.name, W::object("WaffleMaker"), station, &P::turnOnWaffleMachine,
          s.waffle.value),
      act(s.waffle.value, s.waffle.name, W::object("Waffle"), station, &P::PutWaffleOnPlate, s.honey.value),
      act(s.honey.value, s.honey.name, W::object("Honey"), station, &P::ForHoney, topping.name, s.fruit.value),
      act(s.fruit.value, s.fruit.name, W::object(topping.fruit), station, &P::PutttingFruitsOnWaffle, topping.name,
          s.tray.value),
      act(s.tray.value, s.tray.name, W::object("Tray"), station, &P::takeWaffleTray, s.delivery),
  });
  return rows;
}

// The waffle under the names every level gives its steps.
template <class L, class E>
std::vector<StepRow<L>> waffleRows(forcake_bread_cokkies* L::*bakery, WafflePancake* L::*station, Topping topping) {
  return waffleRows<L>(bakery, station, topping,
                       {{ZK_STEP(E, positionActive2), ZK_STEP(E, putflour2), ZK_STEP(E, putegg3), ZK_STEP(E, putegg4),
                         ZK_STEP(E, putbutter2), ZK_STEP(E, putsugarr2), ZK_STEP(E, putmilkss2),
                         ZK_STEP(E, putbakingpowder2), ZK_STEP(E, startMachine2), ZK_STEP(E, PourCakeMixture2)},
                        ZK_STEP(E, WaffleMixtureDone), ZK_STEP(E, PutWaffleMixOnCounter),
                        ZK_STEP(E, PourWaffleMixOnMachine), ZK_STEP(E, StartWaffleMachine), ZK_STEP(E, TakeWaffle),
                        ZK_STEP(E, PourHoney), ZK_STEP(E, AddFruitsOnWaffle), ZK_STEP(E, TakeWaffleTray),
                        E::DeliverWaffleTray});
}

// The pancakes from the batter to the tray, which leads to the delivery step.
struct PancakeSteps {
  BatterSteps batter;
  Step mold, counter, spread, machine, pancake, pancake2, syrup, fruit, tray;
  int delivery;
};
template <class L>
std::vector<StepRow<L>> pancakeRows(forcake_bread_cokkies* L::*bakery, WafflePancake* L::*station, Topping topping,
                                    const PancakeSteps& s) {
  using W = WaitCondition;
  using P = WafflePancake;
  std::vector<StepRow<L>> rows = batterRows<L>(bakery, s.batter, "Pancake", s.mold.value);
  append<L>(rows, {
      act(s.mold.value, s.mold.name, W::object("Mold"), station, &P::TakeMixtureOnhand, s.counter.value),
      act(s.counter.value, s.counter.name, W::object("Bowl."), station, &P::placePancakeMixOnCounter, s.spread.value),
      act(s.spread.value, s.spread.name, W::object("Spatula"), station, &P::PutMixOnMachine, s.machine.value),
      act(s.machine.value, s.machine.name, W::object("PancakeMaker"), station, &P::turnOnPancakeMachine,
          s.pancake.value),
      act(s.pancake.value, s.pancake.name, W::object("Pancake"), station, &P::PutPancakeOne, s.pancake2.value),
      act(s.pancake2.value, s.pancake2.name, W::object("Pancake."), station, &P::PutPancakeTwo, topping.name,
          s.syrup.value),
      act(s.syrup.value, s.syrup.name, W::object("Syrup"), station, &P::PuttingSauce, topping.name, s.fruit.value),
      act(s.fruit.value, s.fruit.name, W::object(topping.fruit), station, &P::PutttingFruits, topping.name,
          s.tray.value),
      act(s.tray.value, s.tray.name, W::object("Tray"), station, &P::takePancakeTray, s.delivery),
  });
  return rows;
}

// The pancakes under the names every level gives its steps, `batter` the batter's own
// (a day may name those with a suffix).
template <class L, class E>
std::vector<StepRow<L>> pancakeRows(forcake_bread_cokkies* L::*bakery, WafflePancake* L::*station, Topping topping,
                                    const BatterSteps& batter) {
  return pancakeRows<L>(bakery, station, topping,
                        {batter, ZK_STEP(E, PanCakeMixturedone), ZK_STEP(E, putmixtureOnCounter),
                         ZK_STEP(E, putMixtureOnMachine), ZK_STEP(E, StratMachine), ZK_STEP(E, TakePancakeONE),
                         ZK_STEP(E, TakePancakeTwo), ZK_STEP(E, AddStrawberySauce), ZK_STEP(E, AddStrawbery),
                         ZK_STEP(E, TakePancakeTray), E::deliverPancake});
}
template <class L, class E>
std::vector<StepRow<L>> pancakeRows(forcake_bread_cokkies* L::*bakery, WafflePancake* L::*station, Topping topping) {
  return pancakeRows<L, E>(bakery, station, topping,
                           {ZK_STEP(E, positionActive), ZK_STEP(E, putflour), ZK_STEP(E, putegg), ZK_STEP(E, putegg2),
                            ZK_STEP(E, putbutter), ZK_STEP(E, putsugarr), ZK_STEP(E, putmilkss),
                            ZK_STEP(E, putbakingpowder), ZK_STEP(E, startMachine), ZK_STEP(E, PourCakeMixture)});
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


}  // namespace zk::level_rows
