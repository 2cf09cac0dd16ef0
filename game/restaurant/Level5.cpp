/*
 * Plays the second restaurant day as a chain of table rows, from the dirty dishes to the last
 * coffee. levelFive() hands the one static table and the current step to play(); a row waits for
 * its condition, calls stations or the tray, and names the step that follows. Rows marked
 * Advance::Later leave the change of step to their action. start() has to fill the station
 * pointers first, because the rows reach the stations through them. currentWait() and stepName()
 * read the same table, so what they report follows the step being played.
 */
#include "game/restaurant/Level5.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/SaveStore.h"
#include "engine/ui/Text.h"
#include "game/core/SaveKeys.h"
#include "game/restaurant/LevelRows.h"
#include "game/restaurant/Resturent_Level_manager.h"
#include "game/restaurant/TrayForDiffFood.h"
#include "game/stations/Burger.h"
#include "game/stations/Coffee.h"
#include "game/stations/Egg.h"
#include "game/stations/Juice.h"
#include "game/stations/Milkshake.h"
#include "game/stations/Sandwich.h"
#include "game/stations/Soup.h"
#include "game/stations/Tea.h"
#include "game/stations/WafflePancake.h"
#include "game/stations/cleaning_organising.h"
#include "game/stations/forcake_bread_cokkies.h"

namespace zk {

namespace {

using namespace level_five;
using W = WaitCondition;
using L = Level5;
using E = Level_five_Works;
using Order = RestaurantLevel::Order;
using B = forcake_bread_cokkies;
using C = cleaning_organising;
using T = TrayForDiffFood;
using namespace level_rows;

// --- the short calls the table is written in ---

// A row that waits for `wait` and calls one tray operation.
StepRow<L> onTray(int step, const char* name, W wait, void (T::*op)(), int next) {
  // The member pointer op is copied into both closures: the row sits in the static table long
  // after this call has returned, and a reference to the parameter would dangle.
  return {step, name, std::move(wait), [op](L& l, int) { with(l.tray, [op](T& t) { (t.*op)(); }); }, next};
}
// Fixes the level type once, so the rows below need not repeat it. A call through a function
// pointer gets no default arguments, which is why the rows spell out all three.
constexpr auto nextOrder = &level_rows::nextOrder<L>;
// These are pointers to members, not to stations. The table is built once and holds no station
// address; a row applies the member pointer to the level it is given and so finds what start()
// stored there.
constexpr B* L::*kBakery = &L::cake_Bread_Cokkies;
constexpr Tea* L::*kTea = &L::tea;
constexpr Coffee* L::*kCoffee = &L::coffee;
constexpr Burger* L::*kBurger = &L::burger;
constexpr Sandwich* L::*kSandwich = &L::sandwitch;
constexpr Juice* L::*kJuice = &L::juice;
constexpr WafflePancake* L::*kWaffle = &L::wafflePancake;
constexpr C* L::*kCleaning = &L::cleaning;
constexpr Milkshake* L::*kMilkshake = &L::milkshake;
constexpr Soup* L::*kSoup = &L::soup;
constexpr Egg* L::*kEgg = &L::egg;

// --- the orders, as their take-order steps announce them ---
Order espressoOrder(L& l) {
  // An Order carries the address of the level's announced flag and closures that hold the level by
  // reference, so it must not outlive the level. It is built afresh when asked for; what has to
  // last between calls lives in the flag.
  return {"EXPRESSO COFFEE", 120, l.ExpressoCoffee, &l.iscofee2, "EXPRESSO Start_3", "expresso;", false,
          [&l] { on(l.cofffeMakerMachine, true); },
          {{l.coffeemaker, "CoffeeMaker", 1000}, {l.cup, "Cup", 150}}, "Make a cup of expresso coffee",
          [&l] {
            with(l.coffee, [](Coffee& c) { c.CoffePosActive(); });
            on(l.ExpressoCoffeeWithCake, true);
          }};
}
void burgerShop(Resturent_Level_manager& m, const L& l) {
  // Slot 0 is not filled: the burger order offers two plates only.
  m.ByingGridPorperties_1(l.Plate, "Plate", 150);
  // Two slots offer the same plate at 150, one for each burger, so the pair costs 300.
  m.ByingGridPorperties_2(l.Plate, "Plate", 150);
}
Order burgerOrder(L& l) {
  // The shop list stays empty here on purpose: takeBurgerOrder() fills slots 1 and 2 through
  // burgerShop(), which leaves slot 0 as it was.
  return {"2 BURGER", 240, l.TwoPltaeBurger, &l.isburger, "", "", false, {}, {}, "Make two beef burgers",
          [&l] {
            on(l.twoPlateBurger, true);
          }};
}
Order pancakeOrder(L& l) {
  return {"BANANA PANCAKE", 240, l.cherryPancake, &l.isPancake, "", "", false,
          [&l] {
            // Cleared for this order and for the waffle, the two orders that a landlord's visit
            // follows. The manager is used without a test because levelFive() returns before any
            // row runs when there is none.
            l.levelManager->isDialougePanel = false;
            on(l.DoughMaker, true);
          },
          {{l.pancakeMaker, "Pancake Maker", 500}, {l.WaflleMold, "Mold", 100}, {l.spatula, "Spatula", 50}},
          "Make a pancake with cherry topings",
          [&l] {
            // The batter is mixed at the bakery and fried at the other counter, so the order has
            // to open two stations. The waffle does the same and differs in its second call.
            with(l.cake_Bread_Cokkies, [](B& b) { b.BakePosActive("cake"); });
            with(l.wafflePancake, [](WafflePancake& w) { w.PancakemakingTask(); });
          }};
}
Order greenTeaOrder(L& l) {
  // Green tea and milk tea share one station; the word passed here tells it which of the two to
  // set up.
  return {"GREEN TEA", 100, l.greentea, &l.isGreenTea, "", "", false, {},
          {{l.ElectricKettle, "ElectricKettle", 1000}, {l.cup, "Cup", 150}}, "Make a cup of green Tea",
          [&l] { with(l.tea, [](Tea& t) { t.TeaTaskStart("GrnTea"); }); }};
}
Order omeletteOrder(L& l) {
  // The start event named here has its counterpart in the DeliverEggOne row, which passes the end
  // event to handOver.
  return {"OMELETTE", 150, l.EggOmmlete, &l.ischeeseOmlette, "OMELETTE Start_3", "omelette;", false, {},
          {{l.Pan, "Pan", 300}, {l.EggBitter, "Beater", 150}, {l.EggSpatula, "Spatula", 150}}, "Make an melette",
          [&l] { with(l.egg, [](Egg& e) { e.EggTaskStart(); }); }};
}
Order milkshakeOrder(L& l) {
  return {"CHOCOLATE MILKSHAKE", 200, l.ChocoMilshake, &l.ismilkshake, "", "", false, {},
          {{l.MilkshakeMaker, "Milkshake Maker", 500}, {l.Glasss, "Glass", 130}},
          "Make 2 glasses of chocolate milkshake",
          [&l] { with(l.milkshake, [](Milkshake& k) { k.MilkshakePosActive(); }); }};
}
Order cakeOrder(L& l) {
  return {"CHOCOLATE CAKE", 300, l.chocolateCake, &l.iscake, "", "", false, [&l] { on(l.DoughMaker, true); },
          {{l.CakeMold, "Mold", 100}, {l.doemaker, "DoughMaker", 500}}, "",
          [&l] {
            // A comma joins the two calls into one statement, and they run from left to right.
            // BakePosActive() is missing here because the SaveOrder_5 checkpoint has already
            // called it.
            with(l.cake_Bread_Cokkies, [](B& b) { b.forflourColider(), b.forCake(); });
            // This is the flag takeBurgerOrder() reads as acceptance. Taking it back here keeps
            // the cake's acceptance from still standing when the soup order comes up.
            l.levelManager->isTakeOrderDone = false;
          }};
}
Order soupOrder(L& l) {
  return {"CHICKEN SOUP", 200, l.ChickenSoup, &l.isSoup, "", "", false, {},
          {{l.SoupPan, "Pan", 300}, {l.SoupBowl, "Bowl", 300}, {l.Spatula, "Spatula", 300}},
          "Make two bowls soup with chicken", [&l] { with(l.soup, [](Soup& p) { p.SoupTaskStart("chicken"); }); }};
}
Order waffleOrder(L& l) {
  // Just the start event is given here. The waffle does not leave through handOver, so its end
  // event is sent by hand in the DeliverWaffleTray row.
  return {"STRAWBERRY WAFFLE", 200, l.StrawberryWaffle, &l.iswaffle, "WAFFLE Start_3", "waffle;", false,
          [&l] { l.levelManager->isDialougePanel = false; },
          {{l.wafflemaker, "Waffle Maker", 500}, {l.WaflleMold, "Mold", 100}, {l.spatula, "Spatula", 50}},
          "Make a waflle with strawberry toppings",
          [&l] {
            with(l.cake_Bread_Cokkies, [](B& b) { b.BakePosActive("cake"); });
            with(l.wafflePancake, [](WafflePancake& w) { w.WafflemakingTaskStart(); });
          }};
}
Order sandwichOrder(L& l) {
  return {"SANDWICH WITH JUICE", 200, l.SandwichWithOrangeJuice, &l.issandwice, "", "", false, {},
          {{l.Sandwichmaker, "Sandwich Maker", 1000}, {l.Blender, "Blender", 500}, {l.Glasss, "Glass", 50}},
          "Make a ham sandwich",
          [&l] {
            // The tray for the sandwich and the juice comes out at once, but the sandwich station
            // alone is opened. The oranges have to wait until the PlacePlateOnTheTray row, when
            // the sandwich is finished.
            on(l.SandwichWithOrangeTray, true);
            with(l.sandwitch, [](Sandwich& s) { s.sandwitchPosActive(); });
          }};
}
Order milkTeaOrder(L& l) {
  return {"MILK TEA", 200, l.MilkTea, &l.isMilkTea, "", "", false, {},
          {{l.ElectricKettle, "ElectricKettle", 100}, {l.cup, "Cup", 50}}, "Make a cup of green Tea",
          [&l] { with(l.tea, [](Tea& t) { t.TeaTaskStart("MilkTea"); }); }};
}
Order cappuccinoOrder(L& l) {
  return {"CAPPUCCINO COFFEE", 150, l.coffeewithcookie, &l.iscofee, "", "", false,
          [&l] { on(l.cofffeMakerMachine, true); },
          {{l.coffeemaker, "CoffeeMaker", 1000}, {l.cup, "Cup", 150}}, "Make a cup of cappuccino coffee",
          [&l] {
            // The same station and the same opening call serve the espresso. The kind of coffee is
            // settled later, by the word the cappachinoCoffee row passes to CoffeeMaking().
            with(l.coffee, [](Coffee& c) { c.CoffePosActive(); });
            on(l.coffeewithCoookie, true);
          }};
}

// The take-order step of the burgers: the shop's slots 1 and 2 only.
StepRow<L> takeBurgerOrder() {
  // Later and EveryFrame belong together here: the action runs again on each call while the player
  // stands at the counter, and the step moves on when the order has been dealt with, not after the
  // first run.
  return {TakeOrdeerForBurger, "TakeOrdeerForBurger", W::point("TakeOrder"),
          [](L& l, int n) {
            // Read before announceOrder(), so that nothing the call does to the flag can alter
            // whether the shop is filled this time.
            const bool accepting = l.levelManager->isTakeOrderDone;
            l.announceOrder(burgerOrder(l), n);
            // Comes after the announcement, so the plates are the last thing written to the slots.
            // Without the flag the shop is left alone, although the row runs on each call.
            if (accepting) burgerShop(*l.levelManager, l);
          },
          BurgerTaskStrat, Advance::Later, Fire::EveryFrame};
}

// The sequence is set by the next value of each row, not by the enum's numbers. The day runs 11,
// 12, 13, then 132 for the hands, 196 for the checkpoint and 0 for the espresso order; from there
// it goes to 2, 1 and 3. To insert a step, redirect the row before it and give the new row the old
// target.
std::vector<StepRow<L>> allRows() {
  std::vector<StepRow<L>> rows = {
      // --- the dishes: the dirty plates into the dishwasher, the clean ones onto the rack ---
      {startLevelFive, "startLevelFive", W::none(), [](L& l, int) { l.openTheDay(); }, cleningTaskStart},
      {cleningTaskStart, "cleningTaskStart", W::point("Dirt"), [](L& l, int next) { l.cleanPlates(next); },
       OrganisePlates, Advance::Later, Fire::EveryFrame},
      {OrganisePlates, "OrganisePlates", W::none(), [](L& l, int next) { l.organisePlates(next); }, WashHandAgain,
       Advance::Later, Fire::EveryFrame},
      act(WashHandAgain, "WashHandAgain", W::object("Handwash"), kCleaning, &C::WashHandTask, "Go and take order",
          SaveOrderOne),
      nextOrder(SaveOrderOne, "SaveOrderOne", TakeOrderCmplt2),

      // --- espresso with cake ---
      takeOrder(TakeOrderCmplt2, "TakeOrderCmplt2", espressoOrder, cappachinoCoffeestart2),
      {cappachinoCoffeestart2, "cappachinoCoffeestart2", W::point("coffee"),
       [](L& l, int) { with(l.coffee, [](Coffee& c) { c.foroffeeColider(); }); }, cappachinoCoffee2},
      {cappachinoCoffee2, "cappachinoCoffee2", W::object("Coffee"),
       [](L& l, int) {
         // The text tells the player about the step after this one. That is forsugar2, which waits
         // for the water whatever its name says, so text and target have to be changed together.
         with(l.coffee, [](Coffee& c) { c.CoffeeMaking("Expresso", "Pick up water and pour it into the coffeemaker"); });
       },
       forsugar2},
      act(forsugar2, "forsugar2", W::object("Water"), kCoffee, &Coffee::ForCoffeeWater, CofffeMaking2),
      act(CofffeMaking2, "CofffeMaking2", W::object("Switch"), kCoffee, &Coffee::ForCoffeeSwitch, "Expresso", forCup2),
      {forCup2, "forCup2", W::object("Cup"),
       [](L& l, int) { with(l.tray, [](T& t) { t.CappachinocoffeeCup3("Take the cake plate and put it on the tray"); }); },
       ForCake2},
      onTray(ForCake2, "ForCake2", W::object("Cake"), &T::cake3, cakeOnHandd2),
      onTray(cakeOnHandd2, "cakeOnHandd2", W::object("Plate"), &T::cakeForTary3, TakeTray_One2),
      onTray(TakeTray_One2, "TakeTray_One2", W::object("Tray"), &T::TrayForCoffeeWithCake3, DeliveryDone_One2),
      handOver<L>(DeliveryDone_One2, "DeliveryDone_One2", "ExpressocooffewithCookies", SaveOrder_2, "EXPRESSO END_3",
               "expresso;", true),
      nextOrder(SaveOrder_2, "SaveOrder_2", TakeOrdeerForBurger),

      // --- two beef burgers: the burger steps run once for each plate ---
      takeBurgerOrder(),
      act(BurgerTaskStrat, "BurgerTaskStrat", W::none(), kBurger, &Burger::BurgerPosPosActive, beefBurger),
      act(beefBurger, "beefBurger", W::point("sand"), kBurger, &Burger::BunColiderOn, putbreadone),
      act(putbreadone, "putbreadone", W::object("Bread"), kBurger, &Burger::PutBread, putpatty),
      act(putpatty, "putpatty", W::object("Patty"), kBurger, &Burger::putMeats, puttomato),
      act(puttomato, "puttomato", W::object("Tomato"), kBurger, &Burger::putTomatos, putOnion),
      act(putOnion, "putOnion", W::object("Onion"), kBurger, &Burger::putOnion, Putcucumbers),
      act(Putcucumbers, "Putcucumbers", W::object("Cucumber"), kBurger, &Burger::putCucumber, putlattuce),
      act(putlattuce, "putlattuce", W::object("Lettuce"), kBurger, &Burger::putlettuce, putchesse),
      act(putchesse, "putchesse", W::object("Cheese"), kBurger, &Burger::putChesse, putCapsicum),
      act(putCapsicum, "putCapsicum", W::object("Capsicum"), kBurger, &Burger::putCapsicum, putanotherbread),
      act(putanotherbread, "putanotherbread", W::object("Bread."), kBurger, &Burger::PutBreadTwo, takePlate),
      {takePlate, "takePlate", W::object("Plate"),
       [](L& l, int) {
         // The flag is false on the first pass, which takes plate BurgerOne, and true on the
         // second, which takes BurgerTwo. The pointer can be captured by value because string
         // literals live as long as the program.
         const char* plate = l.issenondTimeBurgerMaking ? "BurgerTwo" : "BurgerOne";
         with(l.burger, [plate](Burger& b) { b.TakePlate(plate); });
       },
       PlaceOnTray},
      {PlaceOnTray, "PlaceOnTray", W::object("Plate."),
       [](L& l, int) {
         // Second pass: the tray is complete, so the step jumps to takeBurgerColaTray and the
         // return skips the preparation of another burger. The row's own next value describes the
         // first pass; being Advance::Later, the row sets the step itself on both paths.
         if (l.issenondTimeBurgerMaking) {
           with(l.tray, [](T& t) { t.placesBurgerTwo(); });
           l.setStepValue(takeBurgerColaTray);
           return;
         }
         with(l.tray, [](T& t) { t.placesBurgerOne(); });
         with(l.burger, [](Burger& b) { b.BurgerPosPosActive(); });
         on(l.twoPlateBurger, true);
         // The flag is still false here and is raised by the row this leads to. The burgers thus
         // run 146, 155, 156, through the building steps to 145, and back to 146, where the raised
         // flag leads to 154 and the delivery at 151. Raising it earlier, before the first plate
         // is down, would send the first burger down the second path.
         l.setStepValue(BurgerMaking2ndTime);
       },
       BurgerMaking2ndTime, Advance::Later},
      {BurgerMaking2ndTime, "BurgerMaking2ndTime", W::none(), [](L& l, int) { l.issenondTimeBurgerMaking = true; },
       BurgerTaskStrat},
      onTray(takeBurgerColaTray, "takeBurgerColaTray", W::object("Tray"), &T::TakeBurgerTrayTwo, DeliveryDoneTwo),
      handOver<L>(DeliveryDoneTwo, "DeliveryDoneTwo", "Burger2", SaveOrder_3),
      nextOrder(SaveOrder_3, "SaveOrder_3", takeOrderForPancake),

      // --- banana pancake: the batter at the bakery, the pancakes at their counter ---
      takeOrder(takeOrderForPancake, "takeOrderForPancake", pancakeOrder, positionActive),
  };
  // The shared rows take their step values from this level's enum. They have to join up with their
  // neighbours: the take-order row above leads to positionActive, and the rows listed by hand
  // resume at deliverPancake. The same holds for the other shared groups below.
  append(rows, pancakeRows<L, E>(kBakery, kWaffle, {"Banana", "Cherry"}));  // the banana pancake's topping is cherries
  append<L>(rows, {
      {deliverPancake, "deliverPancake", W::point("Delivered"),
       [](L& l, int next) { l.deliverBeforeVisit(l.BoolDialougePanel_1, "Pancake", false, next); }, DialougePanelOne,
       Advance::Later, Fire::EveryFrame},
      // --- the first evening: the landlord, the rent and the bill ---
      eveningVisit<L>(DialougePanelOne, "DialougePanelOne", SaveOrder_10),
      nextOrder(SaveOrder_10, "SaveOrder_10", teaMakinhStart),

      // --- green tea ---
      takeOrder(teaMakinhStart, "teaMakinhStart", greenTeaOrder, AddWater),
  });
  // Covers the way from AddWater, named by the take-order row, to DeliverTea_1, where the cup is
  // handed over.
  append(rows, greenTeaRows<L, E>(kTea));
  append<L>(rows, {
      handOver<L>(DeliverTea_1, "DeliverTea_1", "Tea", SaveOrder_13),
      nextOrder(SaveOrder_13, "SaveOrder_13", eggtaskStart),

      // --- omelette ---
      takeOrder(eggtaskStart, "eggtaskStart", omeletteOrder, AddsomeOil),
  });
  append(rows, omeletteRows<L, E>(kEgg, "egg"));
  append<L>(rows, {
      handOver<L>(DeliverEggOne, "DeliverEggOne", "Egg", SaveOrder_4, "OMELETTE end_3", "omelette;"),
      nextOrder(SaveOrder_4, "SaveOrder_4", takeorderFourcomplete),

      // --- chocolate milkshake ---
      takeOrder(takeorderFourcomplete, "takeorderFourcomplete", milkshakeOrder, milkshaeTaskStarsted),
  });
  // The chocolate sauce step is handed in as a value beside the enum, together with the flavour it
  // belongs to. The group has to end at DeviveryDoneFour, the next row listed here.
  append(rows, milkshakeRows<L, E>(kMilkshake, "Chocolate", AddChocolateSuaceOnMilkShake));
  append<L>(rows, {
      handOver<L>(DeviveryDoneFour, "DeviveryDoneFour", "MilkShakeChoco", SaveOrder_5, nullptr, nullptr, true),
      checkpoint<L>(SaveOrder_5, "SaveOrder_5",
                    [](L& l, int) {
                      // Written out because this checkpoint does more than open the order: it also
                      // places the bakery, which cakeOrder() does not do. Since a restart at 201
                      // runs this row first, the bakery is in place then too. Moving the call to
                      // an earlier row would lose it after a restart.
                      l.levelManager->TakeOrder();
                      with(l.cake_Bread_Cokkies, [](B& b) { b.BakePosActive("cake"), b.forCake(); });
                    },
                    positionActiveK),

      // --- chocolate cake ---
      takeOrder(positionActiveK, "positionActiveK", cakeOrder, putflourK),
      act(putflourK, "putflourK", W::object("Flour"), kBakery, &B::Putting_Flour, puteggK),
      act(puteggK, "puteggK", W::object("Egg"), kBakery, &B::Putting_Egg_One, putegg2K),
      act(putegg2K, "putegg2K", W::object("Egg."), kBakery, &B::Putting_Egg_two, putbutterK),
      act(putbutterK, "putbutterK", W::object("Butter"), kBakery, &B::Putting_Butter, putsugarrK),
      act(putsugarrK, "putsugarrK", W::object("Sugar"), kBakery, &B::for_Sugar, putmilkssK),
      act(putmilkssK, "putmilkssK", W::object("Milk"), kBakery, &B::ForMilk, "Cake", putbakingpowderK),
      act(putbakingpowderK, "putbakingpowderK", W::object("BakingPowder"), kBakery, &B::for_BakingPowder, "cake",
          putcocoaK),
      act(putcocoaK, "putcocoaK", W::object("CocoPowder"), kBakery, &B::for_cocoPowder, startMachineK),
      act(startMachineK, "startMachineK", W::object("DoeMaker"), kBakery, &B::for_DoeMaker, "cake", PourCakeMixtureK),
      act(PourCakeMixtureK, "PourCakeMixtureK", W::object("Bowl"), kBakery, &B::for_cakeMixturepour, "cake",
          CakeMixturedoneK),
      act(CakeMixturedoneK, "CakeMixturedoneK", W::object("Mold"), kBakery, &B::TakeMold, putMoldOnOven),
      act(putMoldOnOven, "putMoldOnOven", W::object("Oven"), kBakery, &B::for_cakeMaking, wearGlovesK),
      act(wearGlovesK, "wearGlovesK", W::object("Gloves"), kBakery, &B::wearGloves, "cake", Takebakedcake),
      act(Takebakedcake, "Takebakedcake", W::object("BakedCake"), kBakery, &B::TakeBackedCake, placeCakeOnCabinet),
      act(placeCakeOnCabinet, "placeCakeOnCabinet", W::object("CakeBoard"), kBakery, &B::PutThecakeOnCabinet,
          putcakeOnCakeBoard),
      act(putcakeOnCakeBoard, "putcakeOnCakeBoard", W::object("Cake"), kBakery, &B::putcakOnTheCakeBoard, "chocolate",
          putchocolatesauce),
      act(putchocolatesauce, "putchocolatesauce", W::object("ChocolateSauce"), kBakery, &B::putChocolateSauce,
          "chocolate", putWhippedcream),
      act(putWhippedcream, "putWhippedcream", W::object("WhippedCream"), kBakery, &B::ForwhippedCream, "chocolate",
          putcherry),
      act(putcherry, "putcherry", W::object("Cherry"), kBakery, &B::Put_Cherry, "chocolate", takeDecoratedCocoCake),
      act(takeDecoratedCocoCake, "takeDecoratedCocoCake", W::object("Tray"), kBakery, &B::TakeDecoratedcakeCake,
          PutChocoCakeOntray),
      handOver<L>(PutChocoCakeOntray, "PutChocoCakeOntray", "cake", SaveOrder_6),
      nextOrder(SaveOrder_6, "SaveOrder_6", SoupTaskStart),

      // --- chicken soup: the spatula after the oil, before the lid ---
      takeOrder(SoupTaskStart, "SoupTaskStart", soupOrder, TakeMeatBowl),
  });
  // The dish word is the one soupOrder() gives to TaskStart, so a change of soup has to be made in
  // both places.
  append(rows, soupRows<L, E>(kSoup, "chicken"));
  append<L>(rows, {
      handOver<L>(DeliverChikenSoup, "DeliverChikenSoup", "ChickenSoup", SaveOrder_7),
      nextOrder(SaveOrder_7, "SaveOrder_7", takeOrderForWaffle),

      // --- strawberry waffle ---
      takeOrder(takeOrderForWaffle, "takeOrderForWaffle", waffleOrder, positionActive2),
  });
  // The two words differ in their first letter's case and are separate arguments, so one spelling
  // cannot be assumed to do for both.
  append(rows, waffleRows<L, E>(kBakery, kWaffle, {"strawberry", "Strawberry"}));
  append<L>(rows, {
      {DeliverWaffleTray, "DeliverWaffleTray", W::point("Delivered"),
       [](L& l, int next) {
         // The row fires on each call, so the flag is what limits the event to one. It must be
         // tested before deliverBeforeVisit() receives it, because once the delivery has started
         // the flag is true and the event would be skipped.
         if (!l.BoolDialougePanel_2) Analytics::instance().sendEvent("WAFFLE END_3", "waffle;");
         l.deliverBeforeVisit(l.BoolDialougePanel_2, "Waffle", false, next);
       },
       DialougePanel_2, Advance::Later, Fire::EveryFrame},
      // --- the second evening ---
      eveningVisit<L>(DialougePanel_2, "DialougePanel_2", SaveOrder_8),
      nextOrder(SaveOrder_8, "SaveOrder_8", takeOrderThree),

      // --- ham sandwich with orange juice, then the hands washed ---
      takeOrder(takeOrderThree, "takeOrderThree", sandwichOrder, MakeSandwitch),
  });
  // The filling is a parameter of the shared rows: its words and the Sandwich method that lays it
  // on are passed together and have to describe the same filling.
  append(rows, sandwichRows<L, E>(
                   kSandwich, {"Beef", "Meat", &Sandwich::putMeats, "Beef", "Beef", "SandWithOrangeJuice"}));
  append<L>(rows, {
      {PlacePlateOnTheTray, "PlacePlateOnTheTray", W::object("Plate."),
       [](L& l, int) {
         with(l.tray, [](T& t) { t.PlaceMeatSadwichOnTray(); });
         // Readies the oranges one step ahead, because the next row waits for the object Orange.
         with(l.juice, [](Juice& j) { j.FruitsColiderOn("Orange"); });
       },
       PicKsomeStrawberis},
      {PicKsomeStrawberis, "PicKsomeStrawberis", W::object("Orange"),
       [](L& l, int) {
         // Whatever the step's name says, the fruit is an orange. One touch does three things: the
         // fruit goes to the hand, the sandwich station deals with its plate, and the cutting
         // place is set for the CutSomeStrawberry step.
         with(l.juice, [](Juice& j) { j.TakefruitsOnhand("Orange"); });
         with(l.sandwitch, [](Sandwich& s) { s.ForSandwichPlate(); });
         with(l.juice, [](Juice& j) { j.fruitCutPoint(); });
       },
       CutSomeStrawberry},
  });
  append(rows, juiceRows<L, E>(kJuice, "Orange1", "Orange"));
  append<L>(rows, {
      onTray(Takeglasss, "Takeglasss", W::object("Glass"), &T::OrangeJuiceGlass, SandwichwithStrawberyJuiceTray),
      {SandwichwithStrawberyJuiceTray, "SandwichwithStrawberyJuiceTray", W::object("Tray"),
       [](L& l, int) {
         with(l.tray, [](T& t) { t.TakeSandwichWithOrangeJuiceTray(); });
         with(l.juice, [](Juice& j) { j.juiceTaskDone(); });
       },
       DeliveryDoneThree},
      {DeliveryDoneThree, "DeliveryDoneThree", W::point("Delivered"),
       [](L& l, int) {
         // Delivered directly and not through handOver, because washing the hands comes before the
         // checkpoint. Progress is saved at SaveOrder_9, after the wash, so a restart with
         // unwashed hands goes back to 204 and serves the sandwich again.
         with(l.tray, [](T& t) { t.DeliveryDone_("SandwichWithOrangetJuice"); });
         if (l.levelManager->diretionText) l.levelManager->diretionText->text = "Wash your hand";
       },
       WashHandAgain2},
      act(WashHandAgain2, "WashHandAgain2", W::object("Handwash"), kCleaning, &C::WashHandTask, "Now take order",
          SaveOrder_9),
      nextOrder(SaveOrder_9, "SaveOrder_9", teaMakinhStart2),

      // --- milk tea: the milk before the sugar ---
      takeOrder(teaMakinhStart2, "teaMakinhStart2", milkTeaOrder, AddMilk),
  });
  // Uses the same station member as the green tea but its own step values, from AddMilk to
  // DeliverTea_2, so the two teas cannot be confused in the table.
  append(rows, milkTeaRows<L, E>(kTea));
  append<L>(rows, {
      handOver<L>(DeliverTea_2, "DeliverTea_2", "Tea", SaveOrder_11),
      nextOrder(SaveOrder_11, "SaveOrder_11", TakeOrderCmplt),

      // --- cappuccino with cookies, and the day's end ---
      takeOrder(TakeOrderCmplt, "TakeOrderCmplt", cappuccinoOrder, cappachinoCoffeestart),
      {cappachinoCoffeestart, "cappachinoCoffeestart", W::point("coffee"),
       [](L& l, int) { with(l.coffee, [](Coffee& c) { c.foroffeeColider(); }); }, cappachinoCoffee},
      {cappachinoCoffee, "cappachinoCoffee", W::object("Coffee"),
       [](L& l, int) { with(l.coffee, [](Coffee& c) { c.CoffeeMaking("Cappacino", "Put sugar on machine"); }); },
       forsugar},
      act(forsugar, "forsugar", W::object("Sugar"), kCoffee, &Coffee::Sugar, forMilk),
      act(forMilk, "forMilk", W::object("Milk"), kCoffee, &Coffee::ForMilk, CofffeMaking),
      act(CofffeMaking, "CofffeMaking", W::object("Switch"), kCoffee, &Coffee::ForCoffeeSwitch, "Cappacino2", forCup),
      {forCup, "forCup", W::object("Cup"),
       [](L& l, int) {
         // As with the espresso, the text belongs to the step that follows: ForCake waits for the
         // cookies.
         with(l.tray, [](T& t) { t.CappachinocoffeeCup2(" Take the cookies plate put it on the tray "); });
       },
       ForCake},
      onTray(ForCake, "ForCake", W::object("Cookies"), &T::cookies, cakeOnHandd),
      onTray(cakeOnHandd, "cakeOnHandd", W::object("Plate"), &T::CookiesForTary, TakeTray_One),
      onTray(TakeTray_One, "TakeTray_One", W::object("Tray"), &T::TrayForCoffeeWithCookie, DeliveryDone_One),
      // The level ends in the call that starts the last delivery; the step stays here.
      {DeliveryDone_One, "DeliveryDone_One", W::point("Delivered"), [](L& l, int) { l.lastDelivery(); },
       DeliveryDone_One, Advance::Later},
  });
  return rows;
}

// The step table. Checkpoint rows are saved under "Level_five_Works" as soon as they are the
// current step and run on the next call, also as the first step after a restart. Step
// values without a row do nothing.
const StepTable<L>& steps() {
  // Built on the first call and kept for the rest of the run, so callers may hold the reference.
  // Sharing it between level objects works because the rows receive the level as an argument and
  // store none.
  static const StepTable<L> table(allRows());
  return table;
}

}  // namespace

// --- start ---
void Level5::start() {
  RestaurantLevel::start();  // loads the saved step, or writes the first one before any frame runs
  // Each pair joins the address of a station pointer to the component name it is looked up by, and
  // the pointers are filled in place. A new station needs its pair here as well as a member
  // pointer for the table, or its rows will find the field still null.
  findStations(std::pair{&burger, "Burger"}, std::pair{&milkshake, "Milkshake"},
               std::pair{&cake_Bread_Cokkies, "forcake_bread_cokkies"}, std::pair{&wafflePancake, "WafflePancake"},
               std::pair{&soup, "Soup"}, std::pair{&cleaning, "cleaning_organising"},
               std::pair{&sandwitch, "Sandwich"}, std::pair{&juice, "Juice"}, std::pair{&coffee, "Coffee"},
               std::pair{&tea, "Tea"}, std::pair{&egg, "Egg"});
}

// Checkpoints are stored under this key, so changing it would leave existing progress unread and
// start the day over.
std::string_view Level5::saveKey() const { return savekey::kLevelFiveWorks; }

void Level5::levelFive() {
  // One test for the whole table: the row actions and openTheDay() use the manager without
  // checking it again.
  if (!levelManager) return;
  play(steps(), level_Five);
}

// --- the steps that say more than a station call ---
void Level5::openTheDay() {
  levelManager->PlayerOn();
  with(cleaning, [](C& c) { c.cleantaskStart(); });
  on(levelManager->ByingPanel, true);
  // The dishwasher goes into slot 0 at 3000. By the slot's own rule, money of 2999 brings up the
  // free button and 3000 the buy button.
  levelManager->ByingGridPorperties0(DishWasher, "Dishwasher", kDishwasherPrice);
  say("Clean some plates then organise those plates");
  on(DishwasherMain, true);
}

// On every call at the dishwasher: the close-up and a pass over the taps; once every dirty
// plate is inside, the day has started.
void Level5::cleanPlates(int next) {
  // Without the station the step is left as it is, so the day does not skip the dishes.
  if (!cleaning) return;
  cleaning->clean_plateTask();
  // Tested after the station's turn, so a plate put away in this very call counts, and the step
  // moves on without waiting for another.
  if (!cleaning->plateInsidePosList.empty()) return;
  // Sent once, although the row fires on each call: the step changes right below, and this row is
  // not reached again.
  sendLevelEvent("Level_Started");
  setStepValue(next);
}

void Level5::organisePlates(int next) {
  if (!cleaning) return;
  // Same pattern as cleanPlates(), with PlatePos as the list that has to run empty. No event is
  // sent here.
  cleaning->Organise_plateStrat();
  if (cleaning->PlatePos.empty()) setStepValue(next);
}

// The cappuccino goes out, and in the same call the day is over: "Level_Completed" with
// this level's number, then levelNumber 3, saved. The payment still runs on its own.
void Level5::lastDelivery() {
  // A missing tray skips the delivery alone; the level is still completed and saved.
  if (tray) tray->DeliveryDone_One("cooffewithCookies");
  sendLevelEvent("Level_Completed");
  // Raised after the event, which reports the level just played, and before the save, which has to
  // store the new number. Swapping these lines would report 3 or save 2.
  levelManager->levelNumber += 1;
  SaveStore::Save(savekey::kLevelNumber, levelManager->levelNumber);
  // The step stays at DeliveryDone_One, whose row waits for the delivery point. This flag keeps
  // currentWait() from still asking for that.
  finished_ = true;
}

// --- seen from outside ---
WaitCondition Level5::currentWait() const {
  if (!levelManager || !isDriven() || finished_) return W::none();
  // Panels over the kitchen first.
  if (W w = dayPanelWait(); w.kind != W::Kind::None) return w;
  // Tests the whole parent chain, so a close-up that is switched on under a hidden parent does not
  // count as open.
  auto upNow = [](const GameObject* o) { return o && o->activeInHierarchy(); };
  // The cases listed are steps where the table's own wait does not say what the player has to do
  // next. The rest fall through to stepWait() below.
  switch (level_Five) {
    case level_five::DialougePanelOne:
    case level_five::DialougePanel_2:
      return visitWait();
    case level_five::cleningTaskStart: {
      const W point = tableWait(steps(), level_Five);
      // Until the player is at the sink or the close-up is open, the answer is the place to walk
      // to. Being at the point is enough to go on, even if the close-up has not opened yet.
      if (!cleaning || (!atPoint(point.name) && !upNow(cleaning->PlateCleaningTask))) return point;
      // In the dishwasher close-up: tap the next dirty plate once the rack is out.
      const bool rackOut = cleaning->Platestand && cleaning->Platestand->transform().localPosition().z > 0.449f;
      // The order of the tests matters: front() on an empty list is undefined, and its entry may
      // be null. With the rack at z 0.44 the answer is the flag below; at 0.45 it is a tap on the
      // first plate.
      if (rackOut && !cleaning->PlateList.empty() && cleaning->PlateList.front())
        return W::tap(cleaning->PlateList.front()->name);
      return W::flag("the rack out");
    }
    case level_five::OrganisePlates:
      // The table has no wait for this step, so there is no place to fall back on. Until the
      // close-up is up and a plate is left in PlateList2, a flag is reported.
      if (cleaning && upNow(cleaning->OrganisePlateTask) && !cleaning->PlateList2.empty() &&
          cleaning->PlateList2.front())
        return W::tap(cleaning->PlateList2.front()->name);
      return W::flag("the rack close-up");
    default: break;
  }
  return stepWait(steps(), level_Five);
}

std::string Level5::stepName() const { return tableName(steps(), level_Five); }

}  // namespace zk

using zk::Level5;

ZK_REGISTER_COMPONENT(Level5) {
  // The station pointers are left out because start() finds them, and the step and the session
  // flags because they are running state, not scene data.
  ZK_REFS(schema, Level5, DishwasherMain, cofffeMakerMachine, DoughMaker, ExpressoCoffeeWithCake, coffeewithCoookie,
          twoPlateBurger, SandwichWithOrangeTray);
  ZK_FIELDS(schema, Level5, ExpressoCoffee, TwoPltaeBurger, cherryPancake, greentea, EggOmmlete, ChocoMilshake,
            chocolateCake, ChickenSoup, StrawberryWaffle, SandwichWithOrangeJuice, MilkTea, coffeewithcookie);
  // Names here are case-sensitive: spatula belongs to the pancake and waffle shops, Spatula to the
  // soup shop, and both are registered.
  ZK_FIELDS(schema, Level5, DishWasher, coffeemaker, cup, Plate, pancakeMaker, WaflleMold, spatula, ElectricKettle,
            Pan, EggBitter, EggSpatula, MilkshakeMaker, Glasss, CakeMold, doemaker, SoupPan, SoupBowl, Spatula,
            wafflemaker, Sandwichmaker, Blender);
}
