/*
 * Plays one restaurant day as a table of steps, from stocking fruit through thirteen orders and
 * two evening visits to the end of the level. Each row pairs a step value with what the player has
 * to reach or tap, the action to run and the step that follows, so control moves by step value and
 * the current one is held in levelFour. The actions mostly forward to station components, which
 * start() looks up, and to the tray. Recipes are spliced in from shared row builders, and their
 * first and last steps must meet the rows written here. The same table also answers what the level
 * is waiting for and what the current step is called, so play and reporting cannot drift apart.
 */
#include "game/restaurant/Level_Four.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/SaveStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerPointDetection.h"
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

using namespace level_four;
using W = WaitCondition;
using L = Level_Four;
using E = Level_four_Works;
using Order = RestaurantLevel::Order;
using namespace level_rows;

// --- the short calls the table is written in ---

void instruct(L& l, const char* text) {
  // Both the manager and its text are tested, so a level without either skips the prompt and the
  // rest of the row still runs.
  if (l.levelManager && l.levelManager->diretionText) l.levelManager->diretionText->text = text;
}
void event(const char* name, const char* parameter) { Analytics::instance().sendEvent(name, parameter); }

// Fixes the template argument once, so the rows below can call nextOrder without spelling out the
// level type. Inside this unnamed namespace the name hides the template of the same name.
constexpr auto nextOrder = &level_rows::nextOrder<L>;
// The bakery's dough chain, row by row (flour, two eggs, butter, sugar, milk).
using B = forcake_bread_cokkies;
// These constants name a field of the level, not a station object. The field is read from the
// level handed in when a row runs, so the table can be built without any station and still reach
// whatever start() put in the field.
constexpr B* L::*kBakery = &L::cake_Bread_Cokkies;
constexpr Tea* L::*kTea = &L::tea;
constexpr Coffee* L::*kCoffee = &L::coffee;
constexpr Burger* L::*kBurger = &L::burger;
constexpr Sandwich* L::*kSandwich = &L::sandwitch;
constexpr Juice* L::*kJuice = &L::juice;
constexpr WafflePancake* L::*kWaffle = &L::wafflePancake;
using C = cleaning_organising;
constexpr C* L::*kOrganising = &L::organising;
constexpr Milkshake* L::*kMilkshake = &L::milkshake;
constexpr Soup* L::*kSoup = &L::soup;
constexpr Egg* L::*kEgg = &L::egg;

// --- the orders, as their take-order steps announce them ---
Order greenTeaOrder(L& l) {
  // The values are positional, so a new entry has to keep its place in the list. The order flag
  // goes in by address so that it can be written on the level itself, and the lambda holds the
  // level by reference, so an Order must not outlive the level it was made for.
  return {"GREEN TEA", 300, l.greenTea, &l.isGreenTea, "", "", false, {},
          {{l.ElectricKettle, "ElectricKettle", 1000}, {l.cup, "Cup", 150}}, "Make a cup of green Tea",
          [&l] { with(l.tea, [](Tea& t) { t.TeaTaskStart("GrnTea"); }); }};
}
Order cappuccinoOrder(L& l) {
  // The start event given here has its counterpart in the DeliveryDone_One row, which sends
  // "Cappacino-2_end" with the same "cappacino;" parameter. Change the two together, or the start
  // and end no longer pair up.
  return {"CAPPUCCINO COFFEE", 300, l.cappacinooCoffee, &l.iscofee, "Cappacino-2_start", "cappacino;", false,
          [&l] { on(l.cofffeMakerMachine, true); },
          {{l.coffeemaker, "CoffeeMaker", 1000}, {l.cup, "Cup", 150}}, "Make a cup of  cappuccino coffee",
          [&l] {
            // Two things are readied for this order: the coffee station, and the tray that the
            // later cup and cake steps fill.
            with(l.coffee, [](Coffee& c) { c.CoffePosActive(); });
            on(l.CappachinoWithCookiesTray, true);
          }};
}
Order milkTeaOrder(L& l) {
  // Milk tea shares the tea station and both kitchen items with green tea. The string passed to
  // TeaTaskStart is what tells the station which tea to prepare.
  return {"MILK TEA", 360, l.MilkTea, &l.isMilkTea, "", "", false, {},
          {{l.ElectricKettle, "ElectricKettle", 1000}, {l.cup, "Cup", 150}}, "Make a cup of green Tea",
          [&l] { with(l.tea, [](Tea& t) { t.TeaTaskStart("MilkTea"); }); }};
}
Order omeletteOrder(L& l) {
  // "ChesseOmlette-2_start" is matched by "ChesseOmlette-2_end" in the DeliverEggOne row. The
  // spelling is part of the event name and has to stay alike in both places.
  return {"CHEESE OMELETTE", 300, l.cheeseOmellete, &l.ischeeseOmlette, "ChesseOmlette-2_start", "Omelette;", true,
          {}, {{l.Pan, "Pan", 300}, {l.EggBitter, "Beater", 150}, {l.EggSpatula, "Spatula", 150}},
          "Make a cheese omelette", [&l] { with(l.egg, [](Egg& e) { e.EggTaskStart(); }); }};
}
Order cookiesOrder(L& l) {
  // DoughMaker is one object shared by many orders, and its state carries over from one to the
  // next. Cookies, waffle, pancake and cake switch it on; burger, sandwich and soup switch it off;
  // the teas, cappuccino, omelette and milkshake leave it as they find it. So it is on from the
  // cookies, off for the burger, on again for the waffle, and so on.
  return {"CHOCOLATE COOKIES", 360, l.ChcoclateCookies, &l.iscookies, "", "", false,
          [&l] { on(l.DoughMaker, true); },
          {{l.cookiesTray, "Tray", 200}, {l.CookiesPlate, "Plate", 150}, {l.doemaker, "DoughMaker", 1500}}, "",
          [&l] { with(l.cake_Bread_Cokkies, [](B& b) { b.ForCookies(), b.forflourColider(); }); }};
}
Order burgerOrder(L& l) {
  return {"BURGER With COKE & FRIES", 300, l.BurgerWithCocaCola, &l.isburger, "BURGER STARTED-2", "Burger;", false,
          [&l] {
            // The cookies before this order left the dough maker on, so it is cleared here before
            // the cola machine appears.
            on(l.DoughMaker, false);
            on(l.cocacolaMachinee, true);
          },
          {{l.cocacolaMachine, "CocacolaMachine", 500}, {l.Plate, "Plate", 150}, {l.Glass, "Glass", 150}},
          "Make a Beef Burger with french fries and coke",
          [&l] {
            // The tray is switched on along with the burger station because the PlaceOnTray, fries
            // and cola steps of this order build on it.
            with(l.burger, [](Burger& b) { b.BurgerPosPosActive(); });
            on(l.OnePatyyBurgerWithcokeTray, true);
          }};
}
Order waffleOrder(L& l) {
  return {"Blueberry Waffle", 300, l.BlueberryWaffle, &l.iswaffle, "", "", false,
          [&l] {
            // The waffle and the milkshake are the two orders that clear this flag, and they are
            // also the two whose delivery leads into an evening visit. levelManager can be used
            // untested because level_Four() returns early without one.
            l.levelManager->isDialougePanel = false;
            on(l.DoughMaker, true);
            on(l.Wafllemachine, true);
          },
          {{l.wafflemaker, "Waffle Maker", 500}, {l.WaflleMold, "Mold", 200}, {l.spatula, "Spatula", 150}},
          "Make a waffle with blueBerry toppings",
          [&l] {
            // Two stations take part in a waffle. The bakery is set up with "cake" because the
            // batter is mixed there first; the waffle station then takes over, which is why
            // waffleRows is given both fields.
            with(l.cake_Bread_Cokkies, [](B& b) { b.BakePosActive("cake"); });
            with(l.wafflePancake, [](WafflePancake& w) { w.WafflemakingTaskStart(); });
          }};
}
Order sandwichOrder(L& l) {
  return {"SANDWICH WITH JUICE", 300, l.SandwichWithStrawberyJuice, &l.issandwice, "", "", false,
          [&l] {
            // The waffle order left the dough maker on. It is cleared here, and both machines of
            // the combined order, for the sandwich and for the juice, are switched on together.
            on(l.DoughMaker, false);
            on(l.SandwichMakermachine, true);
            on(l.BlenderMachine, true);
          },
          {{l.Sandwichmaker, "Sandwich Maker", 1000}, {l.Blender, "Blender", 500}, {l.Glasss, "Glass", 50}},
          "Make a cheese sandwich",
          [&l] {
            // The shared tray is made visible at the start, since the sandwich plate goes on it
            // first and the juice glass joins it many steps later.
            on(l.sandwichwithstrawberyjuice, true);
            with(l.sandwitch, [](Sandwich& s) { s.sandwitchPosActive(); });
          }};
}
Order pancakeOrder(L& l) {
  // Pancakes use the same station component as waffles but enter it through PancakemakingTask
  // instead of WafflemakingTaskStart. The start event pairs with "Pancake-2_end" in the
  // deliverPancake row.
  return {"STRAWBERRY PANCAKE", 300, l.StrawberyPancake, &l.isPancake, "Pancake-2_start", "Pancake;", true,
          [&l] { on(l.DoughMaker, true); },
          {{l.pancakeMaker, "Pancake Maker", 500}, {l.WaflleMold, "Mold", 200}, {l.spatula, "Spatula", 150}},
          "Make a pancake with strawberry toppings",
          [&l] {
            with(l.cake_Bread_Cokkies, [](B& b) { b.BakePosActive("cake"); });
            with(l.wafflePancake, [](WafflePancake& w) { w.PancakemakingTask(); });
          }};
}
Order soupOrder(L& l) {
  // The soup is chosen by the string "Shrimp", which soupRows receives as well; the start call and
  // the recipe rows have to agree on it.
  return {"SHRIMP SOUP", 300, l.ShrimpSoup, &l.isSoup, "", "", false, [&l] { on(l.DoughMaker, false); },
          {{l.SoupPan, "Pan", 300}, {l.SoupBowl, "Bowl", 300}, {l.Spatula, "Spatula", 300}},
          "Make two bowls soup with shrimp", [&l] { with(l.soup, [](Soup& p) { p.SoupTaskStart("Shrimp"); }); }};
}
Order milkshakeOrder(L& l) {
  // Clears the panel flag as the waffle order does, because the delivery of the milkshake leads
  // into the second evening visit.
  return {"VANILA MILKSHAKE", 240, l.vanilaMilshake, &l.ismilkshake, "", "", false,
          [&l] { l.levelManager->isDialougePanel = false; },
          {{l.MilkshakeMaker, "Milkshake Maker", 100}, {l.Glasss, "Glass", 30}}, "Make 2 glasses of vanila milkshake",
          [&l] { with(l.milkshake, [](Milkshake& k) { k.MilkshakePosActive(); }); }};
}
Order blackTeaOrder(L& l) {
  // The third tea at the same station, selected by "blackTea". Its start event is closed by "BLACK
  // TEA END_2" in the DeliverTea_3 row.
  return {"BLACK TEA", 120, l.BlackTea, &l.IsBlackTea, "BLACK TEA START_2", "blackTea;", false, {},
          {{l.ElectricKettle, "ElectricKettle", 1000}, {l.cup, "Cup", 150}}, "",
          [&l] { with(l.tea, [](Tea& t) { t.TeaTaskStart("blackTea"); }); }};
}
Order cakeOrder(L& l) {
  // The lambda joins its two calls with the comma operator, so they run left to right:
  // forflourColider, then forCake. The cookies order calls its own pair the other way round, with
  // ForCookies ahead of forflourColider.
  return {"STRAWBERRY CAKE", 300, l.StrawberryCake, &l.iscake, "", "", false, [&l] { on(l.DoughMaker, true); },
          {{l.CakeMold, "Mold", 100}, {l.doemaker, "DoughMaker", 1000}}, "",
          [&l] { with(l.cake_Bread_Cokkies, [](B& b) { b.forflourColider(), b.forCake(); }); }};
}

// The rows, in the order of play.
std::vector<StepRow<L>> allRows() {
  // A row reads: step, its name, the wait, the action, the next step. The last value decides where
  // play goes, not the position in the list, so a moved row still works but a mistyped next step
  // breaks the chain. A trailing dot belongs to an object's name: "Box" is taken in one step and
  // "Box." is where the following step waits, just as with "Egg" and "Egg." or "Bread" and
  // "Bread.".
  std::vector<StepRow<L>> rows = {
      // --- the kitchen stocked: apples, oranges, strawberries, then the hands washed ---
      {startLevelThree, "startLevelThree", W::none(), {}, saveeApple},
      checkpoint<L>(saveeApple, "saveeApple",
                    [](L& l, int) {
                      // This is a checkpoint action, so it also runs when the game restarts on
                      // this step. It therefore sets up all that the apple sorting needs: the
                      // dough maker out of the way, the player on, and the station started for
                      // apples.
                      on(l.DoughMaker, false);
                      l.levelManager->PlayerOn();
                      with(l.organising, [](C& c) { c.organisingTaskStart("Apple"); });
                    },
                    appleOranisTaskStart),
      {appleOranisTaskStart, "appleOranisTaskStart", W::point("fruits"),
       [](L& l, int next) { l.sortFruit("Apple", "Apple", next); }, appleOrganiseTaskDone,
       Advance::Later, Fire::EveryFrame},
      act(appleOrganiseTaskDone, "appleOrganiseTaskDone", W::object("Box"), kOrganising, &C::TakeBoxOnhand, "Apple",
            PurAppleBoxOnCounter),
      act(PurAppleBoxOnCounter, "PurAppleBoxOnCounter", W::object("Box."), kOrganising, &C::PlaceicecreamOnBowl,
            "Apple", SaveOrange),
      checkpoint<L>(SaveOrange, "SaveOrange", [](L& l, int) { with(l.organising, [](C& c) { c.organisingTaskStart("Orange"); }); },
                    OrangeOranisTaskStart),
      {OrangeOranisTaskStart, "OrangeOranisTaskStart", W::point("fruitss"),
       [](L& l, int next) { l.sortFruit("Orange", "Orange", next); }, OrangeOrganiseTaskDone,
       Advance::Later, Fire::EveryFrame},
      act(OrangeOrganiseTaskDone, "OrangeOrganiseTaskDone", W::object("Box"), kOrganising, &C::TakeBoxOnhand, "Orange",
            PurOrangeBoxOnCounter),
      act(PurOrangeBoxOnCounter, "PurOrangeBoxOnCounter", W::object("Box."), kOrganising, &C::PlaceicecreamOnBowl,
            "Orange", SaveStrawberry),
      checkpoint<L>(SaveStrawberry, "SaveStrawberry",
                    [](L& l, int) { with(l.organising, [](C& c) { c.organisingTaskStart("Strawberry"); }); },
                    StrawberyOranisTaskStart),
      // The strawberries are sorted from the apples' point, with the apples' camera.
      {StrawberyOranisTaskStart, "StrawberyOranisTaskStart", W::point("fruits"),
       [](L& l, int next) { l.sortFruit("Apple", "Strawberry", next); }, StrawberyOrganiseTaskDone,
       Advance::Later, Fire::EveryFrame},
      act(StrawberyOrganiseTaskDone, "StrawberyOrganiseTaskDone", W::object("Box"), kOrganising, &C::TakeBoxOnhand,
            "Strawberry", PurStrawberyBoxOnCounter),
      act(PurStrawberyBoxOnCounter, "PurStrawberyBoxOnCounter", W::object("Box."), kOrganising, &C::PlaceicecreamOnBowl, "Strawberry", handwashTask),
      act(handwashTask, "handwashTask", W::object("Handwash"), kOrganising, &C::WashHandTask, "Go and take Order",
            SaveOrderOne),
      nextOrder(SaveOrderOne, "SaveOrderOne", teaMakinhStart),

      // --- green tea ---
      takeOrder(teaMakinhStart, "teaMakinhStart", greenTeaOrder, AddWater),
  };
  // The take-order row above leads to AddWater and the next row written here is DeliverTea_1, so
  // the shared rows have to bridge exactly that span. A step value without a row does nothing, and
  // a gap would leave play standing there.
  append(rows, greenTeaRows<L, E>(kTea));
  append<L>(rows, {
      {DeliverTea_1, "DeliverTea_1", W::point("Delivered"),
       [](L& l, int) { with(l.tray, [](TrayForDiffFood& t) { t.DeliveryDone_("Tea"); }); }, saveOrder_10},
      nextOrder(saveOrder_10, "saveOrder_10", TakeOrderCmplt),

      // --- cappuccino with cake ---
      takeOrder(TakeOrderCmplt, "TakeOrderCmplt", cappuccinoOrder, cappachinoCoffeestart),
      {cappachinoCoffeestart, "cappachinoCoffeestart", W::point("coffee"),
       [](L& l, int) { with(l.coffee, [](Coffee& c) { c.foroffeeColider(); }); }, cappachinoCoffee},
      {cappachinoCoffee, "cappachinoCoffee", W::object("Coffee"),
       [](L& l, int) {
         // The second argument is the prompt for what comes next: the following row, forsugar,
         // waits for "Sugar". Reordering the ingredients means changing this text too.
         with(l.coffee, [](Coffee& c) { c.CoffeeMaking("Cappacino", "Pick up the sugar and pour it into the coffeemaker"); });
       },
       forsugar},
      act(forsugar, "forsugar", W::object("Sugar"), kCoffee, &Coffee::Sugar, forMilk),
      act(forMilk, "forMilk", W::object("Milk"), kCoffee, &Coffee::ForMilk, CofffeMaking),
      act(CofffeMaking, "CofffeMaking", W::object("Switch"), kCoffee, &Coffee::ForCoffeeSwitch, "Cappacino", forCup),
      {forCup, "forCup", W::object("Cup"),
       [](L& l, int) {
         // The text passed in again announces the next row, ForCake, which waits for the cake.
         with(l.tray, [](TrayForDiffFood& t) { t.CappachinocoffeeCup(" Take the cake plate and put it on the tray "); });
       },
       ForCake},
      {ForCake, "ForCake", W::object("Cake"), [](L& l, int) { with(l.tray, [](TrayForDiffFood& t) { t.cake(); }); },
       cakeOnHandd},
      {cakeOnHandd, "cakeOnHandd", W::object("Plate"),
       [](L& l, int) { with(l.tray, [](TrayForDiffFood& t) { t.cakeForTary(); }); }, TakeTray_One},
      {TakeTray_One, "TakeTray_One", W::object("Tray"),
       [](L& l, int) { with(l.tray, [](TrayForDiffFood& t) { t.TrayForCoffeeWithCake(); }); }, DeliveryDone_One},
      {DeliveryDone_One, "DeliveryDone_One", W::point("Delivered"),
       [](L& l, int) {
         // Closes the pair opened by cappuccinoOrder. It is sent on reaching the delivery point,
         // before the tray is handed over.
         event("Cappacino-2_end", "cappacino;");
         with(l.tray, [](TrayForDiffFood& t) { t.DeliveryDone_One("cooffewithCake"); });
       },
       SaveOrder_2},
      nextOrder(SaveOrder_2, "SaveOrder_2", teaMakinhStart2),

      // --- milk tea: the milk before the sugar ---
      takeOrder(teaMakinhStart2, "teaMakinhStart2", milkTeaOrder, AddMilk),
  });
  // Milk tea enters at AddMilk where green tea enters at AddWater. The shared rows must lead from
  // there to DeliverTea_2, which has its own step value because it goes on to a different
  // checkpoint than DeliverTea_1.
  append(rows, milkTeaRows<L, E>(kTea));
  append<L>(rows, {
      {DeliverTea_2, "DeliverTea_2", W::point("Delivered"),
       [](L& l, int) { with(l.tray, [](TrayForDiffFood& t) { t.DeliveryDone_("Tea"); }); }, SaveOrder_13},
      nextOrder(SaveOrder_13, "SaveOrder_13", eggtaskStart),

      // --- cheese omelette ---
      takeOrder(eggtaskStart, "eggtaskStart", omeletteOrder, AddsomeOil),
  });
  // Bridges AddsomeOil and DeliverEggOne; "cheese" picks the variant of the omelette.
  append(rows, omeletteRows<L, E>(kEgg, "cheese"));
  // The cookie rows call many of the same bakery methods as the strawberry cake at the end of the
  // day, but need step values of their own, since a step has one successor: putflour3 leads to
  // putegg3c, while putflour leads to putegg. The string arguments, such as "Cookies" against
  // "Cake" for ForMilk, tell the bakery which recipe it is serving.
  append<L>(rows, {
      {DeliverEggOne, "DeliverEggOne", W::point("Delivered"),
       [](L& l, int) {
         event("ChesseOmlette-2_end", "Omelette;");
         with(l.tray, [](TrayForDiffFood& t) { t.DeliveryDone_("Egg"); });
       },
       SaveOrder_11},
      nextOrder(SaveOrder_11, "SaveOrder_11", StartCookieTask),

      // --- chocolate cookies ---
      takeOrder(StartCookieTask, "StartCookieTask", cookiesOrder, putflour3),
      act(putflour3, "putflour3", W::object("Flour"), kBakery, &B::Putting_Flour, putegg3c),
      act(putegg3c, "putegg3c", W::object("Egg"), kBakery, &B::Putting_Egg_One, putegg4c),
      act(putegg4c, "putegg4c", W::object("Egg."), kBakery, &B::Putting_Egg_two, putbutter3),
      act(putbutter3, "putbutter3", W::object("Butter"), kBakery, &B::Putting_Butter, putsugarr3),
      act(putsugarr3, "putsugarr3", W::object("Sugar"), kBakery, &B::for_Sugar, putmilkss3),
      act(putmilkss3, "putmilkss3", W::object("Milk"), kBakery, &B::ForMilk, "Cookies", chocoChips),
      act(chocoChips, "chocoChips", W::object("ChocoChips"), kBakery, &B::for_ChocoChips, startDoeMaker),
      act(startDoeMaker, "startDoeMaker", W::object("DoeMaker"), kBakery, &B::for_DoeMaker, "Cookies",
          putcokkiesdoeontray),
      act(putcokkiesdoeontray, "putcokkiesdoeontray", W::object("Bowl"), kBakery, &B::for_cakeMixturepour, "Cookies",
          takecookietary),
      act(takecookietary, "takecookietary", W::object("Tray"), kBakery, &B::TakeCookiesTray, placecookietrayonoven),
      act(placecookietrayonoven, "placecookietrayonoven", W::object("Oven"), kBakery, &B::PutCookiestrayOnTheOven,
          "choco", wearGloves2),
      act(wearGloves2, "wearGloves2", W::object("Gloves"), kBakery, &B::wearGloves, "cookies", takeBakedcookietray),
      act(takeBakedcookietray, "takeBakedcookietray", W::object("Tray"), kBakery, &B::TakeBakedCookies_tray,
          placeCookiesOnBoard),
      act(placeCookiesOnBoard, "placeCookiesOnBoard", W::object("Board"), kBakery, &B::PlaceBakedCookiesOnBpard,
          "choco", putcokieSOnPlate),
      act(putcokieSOnPlate, "putcokieSOnPlate", W::object("Cookies"), kBakery, &B::putCookiesOnPlate, "choco",
          TakcookiesPlate),
      act(TakcookiesPlate, "TakcookiesPlate", W::object("Tray"), kBakery, &B::TakeCookiePlate, PlaceFinalCookies),
      {PlaceFinalCookies, "PlaceFinalCookies", W::point("Delivered"),
       [](L& l, int) { with(l.tray, [](TrayForDiffFood& t) { t.DeliveryDone_("cookies"); }); }, SaveOrder_3},
      nextOrder(SaveOrder_3, "SaveOrder_3", TakeOrder_two),

      // --- burger with cola and fries ---
      takeOrder(TakeOrder_two, "TakeOrder_two", burgerOrder, beefBurger),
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
      act(takePlate, "takePlate", W::object("Plate"), kBurger, &Burger::TakePlate, "onePattyWithCoke", PlaceOnTray),
      {PlaceOnTray, "PlaceOnTray", W::object("Plate."),
       [](L& l, int) {
         // The next row waits for "FrenchFry", so the fries are made available in the same action
         // that sets the burger on the tray.
         with(l.burger, [](Burger& b) { b.frenchFryColiderOn(); });
         with(l.tray, [](TrayForDiffFood& t) { t.placesBurgerOnTray(); });
       },
       takeFrenchFry},
      {takeFrenchFry, "takeFrenchFry", W::object("FrenchFry"),
       [](L& l, int) { with(l.burger, [](Burger& b) { b.TakefrenchfryOnHand("BgOne"), b.BurgerTaskEnd(); }); },
       PlacefrenchFryOnTray},
      {PlacefrenchFryOnTray, "PlacefrenchFryOnTray", W::object("Tray"),
       [](L& l, int) {
         with(l.tray, [](TrayForDiffFood& t) { t.frenchFryOnTray(); });
         // Prepares the cola machine for the next row, makecoke, which waits for its "Switch".
         with(l.burger, [](Burger& b) { b.startCoclaMachine(); });
       },
       makecoke},
      act(makecoke, "makecoke", W::object("Switch"), kBurger, &Burger::pourCocacola, takeGlass),
      {takeGlass, "takeGlass", W::object("Glass"),
       [](L& l, int) { with(l.tray, [](TrayForDiffFood& t) { t.putCocacolaGlassOngray(); }); }, takeBurgerColaTray},
      {takeBurgerColaTray, "takeBurgerColaTray", W::object("Tray"),
       [](L& l, int) { with(l.tray, [](TrayForDiffFood& t) { t.TakeBurgerTrayWithColaTrayyyyyy(); }); },
       DeliveryDoneTwo},
      {DeliveryDoneTwo, "DeliveryDoneTwo", W::point("Delivered"),
       [](L& l, int) {
         // Counterpart of "BURGER STARTED-2" in burgerOrder, sent with the same "Burger;"
         // parameter.
         event("BURGER END_2", "Burger;");
         with(l.tray, [](TrayForDiffFood& t) { t.DeliveryDone_("burgerWithCola"); });
       },
       SaveOrder_4},
      // The burger counter's eighth bun, patty and fries portion go before the next order.
      checkpoint<L>(SaveOrder_4, "SaveOrder_4",
                    [](L& l, int) {
                      with(l.burger, [](Burger& b) {
                        // The loop goes over addresses, so the station's own lists are read
                        // without copying them. Index 7 is the eighth entry, hence the size test:
                        // a list of 8 has it as its last entry, while a list of 7 or fewer is
                        // skipped. Switching an object off twice changes nothing, so the action
                        // may run again after a restart.
                        for (auto* list : {&b.breadlist, &b.PattyList, &b.FrenchFryList})
                          if (list->size() > 7) on((*list)[7], false);
                      });
                      // This row is built with checkpoint and an action of its own instead of
                      // nextOrder, so it has to ask for the next order itself.
                      l.levelManager->TakeOrder();
                    },
                    takeOrderForWaffle),

      // --- blueberry waffle: the batter at the bakery, the waffle at its counter ---
      takeOrder(takeOrderForWaffle, "takeOrderForWaffle", waffleOrder, positionActive2),
  });
  // Takes both station fields because the recipe changes counters midway. The rows must lead from
  // positionActive2 to DeliverWaffleTray.
  append(rows, waffleRows<L, E>(kBakery, kWaffle, {"Berry", "Blueberry"}));
  // Advance::Later with Fire::EveryFrame means the action is called again and again at the
  // delivery point and the step does not move on by itself. That is why the lambda passes the next
  // step along: deliverBeforeVisit decides when to go there. Each evening has its own panel flag,
  // BoolDialougePanel_1 here and BoolDialougePanel_2 after the milkshake.
  append<L>(rows, {
      {DeliverWaffleTray, "DeliverWaffleTray", W::point("Delivered"),
       [](L& l, int next) { l.deliverBeforeVisit(l.BoolDialougePanel_1, "Waffle", false, next); }, DialougePanelOne,
       Advance::Later, Fire::EveryFrame},

      // --- the first evening: the landlord, the rent and the bill ---
      eveningVisit<L>(DialougePanelOne, "DialougePanelOne", SaveOrder_5),
      nextOrder(SaveOrder_5, "SaveOrder_5", takeOrderThree),

      // --- cheese sandwich with strawberry juice, then the hands washed ---
      takeOrder(takeOrderThree, "takeOrderThree", sandwichOrder, MakeSandwitch),
  });
  // The filling is described by strings plus a pointer to the Sandwich method that adds it, so the
  // shared rows can serve other fillings. They cover MakeSandwitch up to PlacePlateOnTheTray.
  append(rows, sandwichRows<L, E>(
                   kSandwich, {"cheese", "Cheese", &Sandwich::putCheese, "Cheese", "cheese",
                               "SandWithStrawberyJuice"}));
  append<L>(rows, {
      {PlacePlateOnTheTray, "PlacePlateOnTheTray", W::object("Plate."),
       [](L& l, int) {
         // The sandwich half ends and the juice half begins in this one action: once the plate is
         // on the tray, the strawberries are made available, because the next row waits for one.
         with(l.tray, [](TrayForDiffFood& t) { t.PlaceCheeseSadwichOnTray(); });
         with(l.juice, [](Juice& j) { j.FruitsColiderOn("Strawberry"); });
       },
       PicKsomeStrawberis},
      {PicKsomeStrawberis, "PicKsomeStrawberis", W::object("Strawberry"),
       [](L& l, int) {
         // Picking the fruit also finishes with the sandwich plate and opens the cutting point, in
         // that order. CutSomeStrawberry, the step that follows, is the first of the shared juice
         // rows.
         with(l.juice, [](Juice& j) { j.TakefruitsOnhand("Strawberry"); });
         with(l.sandwitch, [](Sandwich& s) { s.ForSandwichPlate(); });
         with(l.juice, [](Juice& j) { j.fruitCutPoint(); });
       },
       CutSomeStrawberry},
  });
  // Bridges CutSomeStrawberry and Takeglasss, with strawberry as the fruit.
  append(rows, juiceRows<L, E>(kJuice, "Strawberry", "Strawberry"));
  append<L>(rows, {
      {Takeglasss, "Takeglasss", W::object("Glass"),
       [](L& l, int) { with(l.tray, [](TrayForDiffFood& t) { t.StrawberyJuiceGlass("Now Make Sanwitch"); }); },
       SandwichwithStrawberyJuiceTray},
      {SandwichwithStrawberyJuiceTray, "SandwichwithStrawberyJuiceTray", W::object("Tray"),
       [](L& l, int) {
         // The juice station is closed only after the tray holding the finished glass has been
         // picked up.
         with(l.tray, [](TrayForDiffFood& t) { t.TakeSandwichWithStrawberyJuiceTray(); });
         with(l.juice, [](Juice& j) { j.juiceTaskDone(); });
       },
       DeliveryDoneThree},
      {DeliveryDoneThree, "DeliveryDoneThree", W::point("Delivered"),
       [](L& l, int) {
         with(l.tray, [](TrayForDiffFood& t) { t.DeliveryDone_("SandwichWithStJuice"); });
         // A hand wash follows here instead of an order checkpoint, so the row writes the prompt
         // itself. The wash then replaces it with "Now take order".
         instruct(l, "Go and wash your hand");
       },
       WashHandAgain},
      act(WashHandAgain, "WashHandAgain", W::object("Handwash"), kOrganising, &C::WashHandTask, "Now take order",
            SaveOrder_6),
      nextOrder(SaveOrder_6, "SaveOrder_6", takeOrderForPancake),

      // --- strawberry pancake: the batter at the bakery, the pancakes at their counter ---
      takeOrder(takeOrderForPancake, "takeOrderForPancake", pancakeOrder, positionActive_Sp),
  });
  // The batter steps of the pancake have their own _Sp values, so they are passed in as step and
  // name pairs. The ten entries are in mixing order, from positionActive_Sp, where the take-order
  // row leads, to pouring the mixture; swapping two would give the wrong step to an ingredient.
  append(rows, pancakeRows<L, E>(kBakery, kWaffle, {"strawberry", "Strawberry"},
                                 {ZK_STEP(E, positionActive_Sp), ZK_STEP(E, putflour_Sp), ZK_STEP(E, putegg_Sp),
                                  ZK_STEP(E, putegg2_Sp), ZK_STEP(E, putbutter_Sp), ZK_STEP(E, putsugarr_Sp),
                                  ZK_STEP(E, putmilkss_Sp), ZK_STEP(E, putbakingpowder_Sp), ZK_STEP(E, startMachine_Sp),
                                  ZK_STEP(E, PourCakeMixture_Sp)}));
  append<L>(rows, {
      {deliverPancake, "deliverPancake", W::point("Delivered"),
       [](L& l, int) {
         // Ends the pair that pancakeOrder began with "Pancake-2_start".
         event("Pancake-2_end", "Pancake;");
         with(l.tray, [](TrayForDiffFood& t) { t.DeliveryDone_("Pancake"); });
       },
       SaveOrder_7},
      nextOrder(SaveOrder_7, "SaveOrder_7", SoupTaskStart),

      // --- shrimp soup ---
      takeOrder(SoupTaskStart, "SoupTaskStart", soupOrder, TakeMeatBowl),
  });
  // Bridges TakeMeatBowl and DeliverChikenSoup. The delivery step is named after chicken, but it
  // hands over "ShrimpSoup".
  append(rows, soupRows<L, E>(kSoup, "Shrimp"));
  append<L>(rows, {
      {DeliverChikenSoup, "DeliverChikenSoup", W::point("Delivered"),
       [](L& l, int) { with(l.tray, [](TrayForDiffFood& t) { t.DeliveryDone_("ShrimpSoup"); }); }, SaveOrder_8},
      nextOrder(SaveOrder_8, "SaveOrder_8", takeorderFourcomplete),

      // --- vanilla milkshake ---
      takeOrder(takeorderFourcomplete, "takeorderFourcomplete", milkshakeOrder, milkshaeTaskStarsted),
  });
  // Bridges milkshaeTaskStarsted and DeviveryDoneFour, the delivery that opens the second evening.
  append(rows, milkshakeRows<L, E>(kMilkshake, "Vanila"));
  append<L>(rows, {
      {DeviveryDoneFour, "DeviveryDoneFour", W::point("Delivered"),
       [](L& l, int next) { l.deliverBeforeVisit(l.BoolDialougePanel_2, "MilkShakeVanila", true, next); },
       DialougePanel2, Advance::Later, Fire::EveryFrame},

      // --- the second evening ---
      eveningVisit<L>(DialougePanel2, "DialougePanel2", SaveOrder_12),
      nextOrder(SaveOrder_12, "SaveOrder_12", teaMakinhStart3),

      // --- black tea ---
      takeOrder(teaMakinhStart3, "teaMakinhStart3", blackTeaOrder, AddWater3),
  });
  // Bridges AddWater3 and DeliverTea_3. The values differ from those of green tea because both
  // recipes live in the same table and lead to different deliveries.
  append(rows, blackTeaRows<L, E>(kTea));
  append<L>(rows, {
      {DeliverTea_3, "DeliverTea_3", W::point("Delivered"),
       [](L& l, int) {
         event("BLACK TEA END_2", "blackTea;");
         with(l.tray, [](TrayForDiffFood& t) { t.DeliveryDone_("Tea"); });
         // The cake comes next, and cakeOrder has no BakePosActive call, unlike the waffle and
         // pancake orders. The bakery is put in place here, before the checkpoint that leads to
         // the cake.
         with(l.cake_Bread_Cokkies, [](B& b) { b.BakePosActive("cake"); });
       },
       SaveOrder_9},
      nextOrder(SaveOrder_9, "SaveOrder_9", positionActive),

      // --- strawberry cake, and the day's end ---
      takeOrder(positionActive, "positionActive", cakeOrder, putflour),
      act(putflour, "putflour", W::object("Flour"), kBakery, &B::Putting_Flour, putegg),
      act(putegg, "putegg", W::object("Egg"), kBakery, &B::Putting_Egg_One, putegg2),
      act(putegg2, "putegg2", W::object("Egg."), kBakery, &B::Putting_Egg_two, putbutter),
      act(putbutter, "putbutter", W::object("Butter"), kBakery, &B::Putting_Butter, putsugarr),
      act(putsugarr, "putsugarr", W::object("Sugar"), kBakery, &B::for_Sugar, putmilkss),
      act(putmilkss, "putmilkss", W::object("Milk"), kBakery, &B::ForMilk, "Cake", putbakingpowder),
      act(putbakingpowder, "putbakingpowder", W::object("BakingPowder"), kBakery, &B::for_BakingPowder, "cake",
          putcocoa),
      act(putcocoa, "putcocoa", W::object("CocoPowder"), kBakery, &B::for_cocoPowder, startMachine),
      act(startMachine, "startMachine", W::object("DoeMaker"), kBakery, &B::for_DoeMaker, "cake", PourCakeMixture),
      act(PourCakeMixture, "PourCakeMixture", W::object("Bowl"), kBakery, &B::for_cakeMixturepour, "cake",
          CakeMixturedone),
      act(CakeMixturedone, "CakeMixturedone", W::object("Mold"), kBakery, &B::TakeMold, putMoldOnOven),
      act(putMoldOnOven, "putMoldOnOven", W::object("Oven"), kBakery, &B::for_cakeMaking, wearGloves),
      act(wearGloves, "wearGloves", W::object("Gloves"), kBakery, &B::wearGloves, "cake", Takebakedcake),
      act(Takebakedcake, "Takebakedcake", W::object("BakedCake"), kBakery, &B::TakeBackedCake, placeCakeOnCabinet),
      act(placeCakeOnCabinet, "placeCakeOnCabinet", W::object("CakeBoard"), kBakery, &B::PutThecakeOnCabinet, putcakeOnCakeBoard),
      act(putcakeOnCakeBoard, "putcakeOnCakeBoard", W::object("Cake"), kBakery, &B::putcakOnTheCakeBoard, "berry", putchocolatesauce),
      act(putchocolatesauce, "putchocolatesauce", W::object("StrawberrySauce"), kBakery, &B::putChocolateSauce, "berry", putWhippedcream),
      act(putWhippedcream, "putWhippedcream", W::object("WhippedCream"), kBakery, &B::ForwhippedCream, "berry", putcherry),
      act(putcherry, "putcherry", W::object("Strawberry"), kBakery, &B::Put_Cherry, "berry", takeDecoratedCocoCake),
      act(takeDecoratedCocoCake, "takeDecoratedCocoCake", W::object("Tray"), kBakery, &B::TakeDecoratedcakeCake, PutChocoCakeOntray),
      // The cake goes out; 106 is stored but never acted on (the take-order point stays off).
      {PutChocoCakeOntray, "PutChocoCakeOntray", W::point("Delivered"), [](L& l, int) { l.lastDelivery(); },
       takeOrderForWaffle},
  });
  return rows;
}

// The step table, in the order of play. Checkpoint rows are saved under "Level_four_Works"
// as soon as they are the current step and run on the next call, also as the first step
// after a restart. Step values without a row do nothing.
const StepTable<L>& steps() {
  // Built on the first call and kept for the rest of the run. Sharing it between levels works
  // because the rows hold no level: they get it as an argument, and the order functions are called
  // with one too.
  static const StepTable<L> table(allRows());
  return table;
}

}  // namespace

// --- start ---
void Level_Four::start() {
  RestaurantLevel::start();  // loads the saved step, or writes the first one before any frame runs
  // Each pair couples the address of a station field with the name to look it up by. The addresses
  // let the fields be filled in place, and the rows reach the stations through those same fields.
  findStations(std::pair{&coffee, "Coffee"}, std::pair{&burger, "Burger"}, std::pair{&sandwitch, "Sandwich"},
               std::pair{&juice, "Juice"}, std::pair{&cake_Bread_Cokkies, "forcake_bread_cokkies"},
               std::pair{&wafflePancake, "WafflePancake"}, std::pair{&tea, "Tea"},
               std::pair{&organising, "cleaning_organising"}, std::pair{&milkshake, "Milkshake"},
               std::pair{&soup, "Soup"}, std::pair{&egg, "Egg"});
}

// Progress is found again by this key, so changing it would leave steps saved under the old one
// unread.
std::string_view Level_Four::saveKey() const { return savekey::kLevelFourWorks; }

void Level_Four::level_Four() {
  // Many rows use levelManager without testing it, so nothing is played until it is set.
  if (!levelManager) return;
  play(steps(), levelFour);
}

// --- the steps that say more than a station call ---
// On every call at the fruit's point: the close-up camera and a pass over the taps; once
// every fruit of the kind is in its place the box can be taken. The apples' end is where
// the level's opening ends.
void Level_Four::sortFruit(const char* camera, const char* fruit, int next) {
  // Without the station the step simply stays where it is, since setStepValue is not reached.
  if (!organising) return;
  organising->CameraOn(camera);
  organising->OrganiseApples(fruit);
  // Copied into a string so that == compares the text; on two const char pointers it would compare
  // addresses.
  const std::string kind = fruit;
  // The fruit, not the camera, picks the list: the strawberry row passes camera "Apple" and fruit
  // "Strawberry" and ends up with StrawberyPosList. Any name other than "Apple" or "Orange" falls
  // through to that list as well. The reference avoids a copy on a path that runs on every call.
  const auto& slotsLeft = kind == "Apple"    ? organising->OranngeApplePosList
                          : kind == "Orange" ? organising->OranngeApplePosList2
                                             : organising->StrawberyPosList;
  // Read after OrganiseApples, so a change that call makes to the list counts at once. Entries
  // left mean places still to fill; a list that is empty from the start counts as finished.
  if (!slotsLeft.empty()) return;
  // Has to stay ahead of setStepValue, because it asks which step is ending. Only the apples send
  // the event; oranges and strawberries end silently.
  if (levelFour == level_four::appleOranisTaskStart) sendLevelEvent("Level_Started");
  // The rows that call this are marked Advance::Later, so the move to the next step is made here
  // and nowhere else in the sorting.
  setStepValue(next);
}

// Meant to run once per level, since a second call would start the ending routine again and raise
// the level number twice. The row that calls it uses the default advance and so moves on after a
// single run.
void Level_Four::lastDelivery() {
  if (tray) tray->DeliveryDone_("cake");
  // Set before the routine starts, so currentWait() reports the ending for the whole of the delay.
  levelEnding_ = true;
  startRoutine(LevelendTimimg());
}

Routine Level_Four::LevelendTimimg() {
  // The coroutine pauses here without blocking the game; the lines below run once the time is up.
  co_await wait(kLevelEndSeconds);
  sendLevelEvent("Level_Completed");
  // The number is raised in memory first and the raised value is then stored, so a level number of
  // 4 is saved as 5.
  levelManager->levelNumber += 1;
  SaveStore::Save(savekey::kLevelNumber, levelManager->levelNumber);
  // Comes last, so isFinished() turns true only after the completion event and the save call.
  finished_ = true;
}

// --- seen from outside ---
WaitCondition Level_Four::currentWait() const {
  // There is nothing to wait for without a manager, when the level is not being driven, or once
  // the ending has run.
  if (!levelManager || !isDriven() || finished_) return W::none();
  // Panels over the kitchen first.
  if (W w = dayPanelWait(); w.kind != W::Kind::None) return w;
  // Must come before the step lookup. The last row moves levelFour on to takeOrderForWaffle, which
  // has a row of its own, so without this test the level would report the waffle order as its wait
  // during the ending.
  if (levelEnding_) return W::flag("the day's end");
  switch (levelFour) {
    case level_four::DialougePanelOne:
    case level_four::DialougePanel2:
      // On the two evening steps the visit itself knows what it needs next, so it is asked in
      // place of the table.
      return visitWait();
    case level_four::appleOranisTaskStart:
    case level_four::OrangeOranisTaskStart:
    case level_four::StrawberyOranisTaskStart: {
      // The table gives the place to go to. Until the player is there, or if the station is
      // missing, that is the whole answer; strawberries report "fruits", the same point as the
      // apples.
      const W point = tableWait(steps(), levelFour);
      if (!atPoint(point.name) || !organising) return point;
      // At the fruit table: tap the next fruit where the close-up shows it.
      const std::vector<GameObject*>& fruits = levelFour == level_four::appleOranisTaskStart ? organising->AppleList
                                               : levelFour == level_four::OrangeOranisTaskStart ? organising->OrangeList
                                                                                                : organising->StrawberyList;
      // The first fruit in the list is the one to tap. Both an empty list and a null first entry
      // are ruled out before its name is read.
      if (!fruits.empty() && fruits.front()) return W::tap(fruits.front()->name);
      // No fruit is left to tap but the step has not moved on, so what remains is for sortFruit to
      // find its places filled.
      return W::flag("the fruit in its place");
    }
    default: break;
  }
  // Every other step takes its answer from its row in the table.
  return stepWait(steps(), levelFour);
}

std::string Level_Four::stepName() const { return tableName(steps(), levelFour); }

bool Level_Four::isFinished() const { return finished_; }

}  // namespace zk

using zk::Level_Four;

// Makes the level known to the engine along with the members that are set from outside.
ZK_REGISTER_COMPONENT(Level_Four) {
  // The objects that the orders switch on and off as they begin.
  ZK_REFS(schema, Level_Four, CappachinoWithCookiesTray, OnePatyyBurgerWithcokeTray, sandwichwithstrawberyjuice,
          cofffeMakerMachine, cocacolaMachinee, Wafllemachine, SandwichMakermachine, BlenderMachine, DoughMaker);
  // One entry for each of the thirteen orders, the third value of its Order.
  ZK_FIELDS(schema, Level_Four, cappacinooCoffee, BurgerWithCocaCola, BlueberryWaffle, SandwichWithStrawberyJuice,
            StrawberyPancake, ShrimpSoup, vanilaMilshake, StrawberryCake, ChcoclateCookies, cheeseOmellete, greenTea,
            MilkTea, BlackTea);
  // The kitchen items named in the orders' lists. Several names are nearly alike but separate:
  // Glass belongs to the burger and Glasss to the sandwich and milkshake, spatula to waffle and
  // pancake and Spatula to the soup, while cocacolaMachine is the listed item and cocacolaMachinee
  // the object that gets switched on.
  ZK_FIELDS(schema, Level_Four, coffeemaker, cup, cocacolaMachine, Plate, Glass, wafflemaker, WaflleMold, spatula,
            Sandwichmaker, Blender, Glasss, pancakeMaker, SoupPan, SoupBowl, Spatula, MilkshakeMaker, CakeMold,
            cookiesTray, CookiesPlate, doemaker, ElectricKettle, Pan, EggSpatula, EggBitter);
}
