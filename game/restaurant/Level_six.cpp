#include "game/restaurant/Level_six.h"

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
#include "game/stations/ForfriedItem.h"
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

using namespace level_six;
using W = WaitCondition;
using L = Level_six;
using E = Level_Six_Works;
using Order = RestaurantLevel::Order;
using B = forcake_bread_cokkies;
using C = cleaning_organising;
using T = TrayForDiffFood;
using namespace level_rows;

constexpr auto nextOrder = &level_rows::nextOrder<L>;
constexpr B* L::*kBakery = &L::cake_Bread_Cokkies;
constexpr Tea* L::*kTea = &L::tea;
constexpr WafflePancake* L::*kWaffle = &L::wafflePancake;
constexpr C* L::*kCleaning = &L::cleaning;
constexpr Milkshake* L::*kMilkshake = &L::milkshake;
constexpr Soup* L::*kSoup = &L::soup;
constexpr Egg* L::*kEgg = &L::egg;

// --- the orders, as their take-order steps announce them ---
std::vector<RestaurantLevel::ShopSlot> waffleShop(const L& l, int makerPrice) {
  return {{l.wafflemaker, "Waffle Maker", makerPrice}, {l.WaflleMold, "Mold", 100}, {l.spatula, "Spatula", 50}};
}
std::vector<RestaurantLevel::ShopSlot> pancakeShop(const L& l) {
  return {{l.pancakeMaker, "Pancake Maker", 500}, {l.WaflleMold, "Mold", 100}, {l.spatula, "Spatula", 50}};
}
std::vector<RestaurantLevel::ShopSlot> soupShop(const L& l) {
  return {{l.SoupPan, "Pan", 300}, {l.SoupBowl, "Bowl", 300}, {l.Spatula, "Spatula", 300}};
}
std::vector<RestaurantLevel::ShopSlot> teaShop(const L& l) {
  return {{l.ElectricKettle, "ElectricKettle", 1000}, {l.cup, "Cup", 150}};
}
std::vector<RestaurantLevel::ShopSlot> milkshakeShop(const L& l) {
  return {{l.MilkshakeMaker, "Milkshake Maker", 500}, {l.Glasss, "Glass", 130}};
}
// The waffle and the pancake: the batter at the bakery, the rest at their counter.
std::function<void()> waffleSetUp(L& l) {
  return [&l] {
    with(l.cake_Bread_Cokkies, [](B& b) { b.BakePosActive("cake"); });
    with(l.wafflePancake, [](WafflePancake& w) { w.WafflemakingTaskStart(); });
  };
}
std::function<void()> pancakeSetUp(L& l) {
  return [&l] {
    with(l.cake_Bread_Cokkies, [](B& b) { b.BakePosActive("cake"); });
    with(l.wafflePancake, [](WafflePancake& w) { w.PancakemakingTask(); });
  };
}
std::function<void()> teaSetUp(L& l, const char* kind) {
  return [&l, kind] { with(l.tea, [kind](Tea& t) { t.TeaTaskStart(kind); }); };
}
std::function<void()> milkshakeSetUp(L& l) {
  return [&l] { with(l.milkshake, [](Milkshake& k) { k.MilkshakePosActive(); }); };
}

Order cherryWaffleOrder(L& l) {
  return {"CHERRY WAFFLE", 180, l.cherryWaffle, &l.iswaffle2, "Waffle-4 Started", "Waffle;", false, {},
          waffleShop(l, 1000), "Make a waffle with  cherry toppings", waffleSetUp(l)};
}
// The vegetable soup's station set-up runs once, with the announcement (vegSoupTakeOrder).
Order vegSoupOrder(L& l) {
  return {"VEGETABLE SOUP", 120, l.VegSoup, &l.isSoup2, "", "", false, {}, soupShop(l),
          "Pick some peas and put into the pan", {}};
}
Order blackTeaOrder(L& l) {
  return {"BLACK TEA", 60, l.BlackTea, &l.IsBlackTea, "", "", false, {}, teaShop(l), "Make a cup of green Tea",
          teaSetUp(l, "blackTea")};
}
Order omeletteOrder(L& l) {
  return {"CHEESE OMELETTE", 120, l.cheeseOmellete, &l.ischeeseOmlette, "Omelette-4 Started", "Omelette;", false,
          {}, {{l.Pan, "Pan", 300}, {l.EggBitter, "Beater", 150}, {l.EggSpatula, "Spatula", 150}},
          "Make a cheese omelette", [&l] { with(l.egg, [](Egg& e) { e.EggTaskStart(); }); }};
}
Order vanillaMilkshakeOrder(L& l) {
  return {"VANILA MILKSHAKE", 120, l.vanilaMilshake, &l.ismilkshake, "", "", false, {}, milkshakeShop(l),
          "Make 2 glasses of strawberry milkshake", milkshakeSetUp(l)};
}
Order blueberryWaffleOrder(L& l) {
  return {"BLUEBERRY WAFFLE", 120, l.BlueberryWaffle, &l.iswaffle3, "", "", false, {}, waffleShop(l, 500),
          "Make a waflle with blueberry Toppings", waffleSetUp(l)};
}
// The cherry pancake is announced with the strawberry pancake's picture.
Order cherryPancakeOrder(L& l) {
  return {"CHERRY PANCAKE", 120, l.StrawberyPancake, &l.isPancake, "", "", false, {}, pancakeShop(l),
          "Make a pancake with cherry toppings", pancakeSetUp(l)};
}
Order milkTeaOrder(L& l) {
  return {"MILK TEA", 120, l.MilkTea, &l.isMilkTea, "MilkTea-4 Started", "Tea;", false, {}, teaShop(l),
          "Make a cup of green Tea", teaSetUp(l, "MilkTea")};
}
Order chickenSoupOrder(L& l) {
  return {"CHICKEN SOUP", 120, l.ChickenSoup, &l.isSoup, "", "", false, {}, soupShop(l), "Make chiken soup",
          [&l] { with(l.soup, [](Soup& p) { p.SoupTaskStart("chicken"); }); }};
}
Order blueberryPancakeOrder(L& l) {
  return {"BLUEBERRY PANCAKE", 120, l.BlueberryPancake, &l.isPancake, "", "", false, {}, pancakeShop(l),
          "Make a pancake with blueberry topings", pancakeSetUp(l)};
}
Order greenTeaOrder(L& l) {
  return {"GREEN TEA", 60, l.greentea, &l.isGreenTea, "", "", false, {}, teaShop(l), "Make a cup of green Tea",
          teaSetUp(l, "GrnTea")};
}
Order strawberryMilkshakeOrder(L& l) {
  return {"STRAWBERRY MILKSHAKE", 120, l.strawberryMilshake, &l.ismilkshake, "MilkTshake-4 Started", "Milkshake;",
          false, {}, milkshakeShop(l), "Make 2 glasses of strawberry milkshake", milkshakeSetUp(l)};
}

// A take-order step that, once its order is accepted, also does `accepted` (clears a shared
// flag so that the next order of the pair is announced again, or the controller's flag).
StepRow<L> takeOrderThen(int step, const char* name, Order (*order)(L&), int next, void (*accepted)(L&)) {
  return {step, name, W::point("TakeOrder"),
          [order, accepted](L& l, int n) {
            l.announceOrder(order(l), n);
            if (l.stepValue() == n) accepted(l);
          },
          next, Advance::Later, Fire::EveryFrame};
}
// The vegetable soup: the station is set up once, together with the announcement (for this
// soup its set-up offers the peas itself).
StepRow<L> vegSoupTakeOrder() {
  return {SoupTaskStart2, "SoupTaskStart2", W::point("TakeOrder"),
          [](L& l, int n) {
            const bool first = !l.isSoup2;
            l.announceOrder(vegSoupOrder(l), n);
            if (first && l.isSoup2) with(l.soup, [](Soup& s) { s.SoupTaskStart("Veg"); });
          },
          PutPeas2, Advance::Later, Fire::EveryFrame};
}

// A step names itself: {value, "name"}.
#define STEP(x) ZK_STEP(E, x)

// The strawberry milkshake: the strawberry sauce after the sugar; the tray taken tells the
// order has ended.
std::vector<StepRow<L>> strawberryMilkshakeRows() {
  std::vector<StepRow<L>> rows = milkshakeRows<L>(
      kMilkshake, "Strawberry",
      {STEP(milkshaeTaskStarsted2), STEP(takeIceCreamfromFridge2), STEP(placeIcecreamOnBowl2), STEP(PutMilkForShake2),
       STEP(PutSugarForShake2), STEP(putIceCeam2), STEP(PutJarOnMachine2), STEP(ShartMilkshakemachine2),
       STEP(poUrMilkshakeOnGalss2), STEP(PutWhippedCream2), STEP(TakeMilkshakeTray2), DeviveryDoneFour2},
      Sauce{STEP(AddChocolateSuaceOnMilkShake), "Strawberry"});
  StepRow<L>& tray = rows.back();
  tray.effects = [take = tray.effects](L& l, int next) {
    take(l, next);
    Analytics::instance().sendEvent("MilkTshake-4 end", "Milkshake;");
  };
  return rows;
}

std::vector<StepRow<L>> allRows() {
  std::vector<StepRow<L>> rows = {
      // --- the dirt swept into the bag, the bag into the bin, the hands washed ---
      {startLevelSix, "startLevelSix", W::none(), [](L& l, int) { l.openTheDay(); }, cleaninTaskstart},
      {cleaninTaskstart, "cleaninTaskstart", W::point("Dirt"), [](L& l, int next) { l.collectDirt(next); }, TakePoly,
       Advance::Later, Fire::EveryFrame},
      act(TakePoly, "TakePoly", W::object("Poly"), kCleaning, &C::TakePoly, ThrowPly),
      act(ThrowPly, "ThrowPly", W::object("Bin"), kCleaning, &C::ThrowPoly, handwashTask),
      act(handwashTask, "handwashTask", W::object("Handwash"), kCleaning, &C::WashHandTask, "Go and take order",
          SaveOrderOne),
      nextOrder(SaveOrderOne, "SaveOrderOne", takeOrderForWaffle),

      // --- cherry waffle ---
      takeOrderThen(takeOrderForWaffle, "takeOrderForWaffle", cherryWaffleOrder, positionActive2,
                    [](L& l) { l.iswaffle2 = false; }),
  };
  append(rows, waffleRows<L, E>(kBakery, kWaffle, {"Banana", "Cherry"}));
  append<L>(rows, {
      handOver<L>(DeliverWaffleTray, "DeliverWaffleTray", "Waffle", SaveOrder_2, "Waffle-4 End", "Waffle;"),
      nextOrder(SaveOrder_2, "SaveOrder_2", SoupTaskStart2),

      // --- vegetable soup: no meat bowl, the peas first ---
      vegSoupTakeOrder(),
  });
  append(rows, soupRows<L>(kSoup, "Veg",
                           {{-1, ""}, {-1, ""}, STEP(PutPeas2), STEP(PutTomato2), STEP(PutOnion2), STEP(PutCapsicum2),
                            STEP(PutCarrot2), {-1, ""}, STEP(addWater2), STEP(AddSalt2), STEP(AddOil2),
                            STEP(SpaulaTaking2), STEP(closeLid2), STEP(pouringSoup2), STEP(takeChickenSOup2),
                            DeliverChikenSoup2}));
  append<L>(rows, {
      handOver<L>(DeliverChikenSoup2, "DeliverChikenSoup2", "vegSoup", SaveOrder_12),
      nextOrder(SaveOrder_12, "SaveOrder_12", teaMakinhStart3),

      // --- black tea ---
      takeOrder(teaMakinhStart3, "teaMakinhStart3", blackTeaOrder, AddWater3),
  });
  append(rows, blackTeaRows<L, E>(kTea));
  append<L>(rows, {
      {DeliverTea_3, "DeliverTea_3", W::point("Delivered"),
       [](L& l, int) {
         with(l.tray, [](T& t) { t.DeliveryDone_("Tea"); });
         with(l.cake_Bread_Cokkies, [](B& b) { b.BakePosActive("cake"); });
       },
       SaveOrder_13},
      nextOrder(SaveOrder_13, "SaveOrder_13", eggtaskStart),

      // --- cheese omelette ---
      takeOrder(eggtaskStart, "eggtaskStart", omeletteOrder, AddsomeOil),
  });
  append(rows, omeletteRows<L, E>(kEgg, "cheese"));
  append<L>(rows, {
      handOver<L>(DeliverEggOne, "DeliverEggOne", "Egg", SaveOrder_4, "Omelette-4 End", "Omelette;"),
      nextOrder(SaveOrder_4, "SaveOrder_4", takeorderFourcomplete),

      // --- vanilla milkshake, then the first evening ---
      takeOrderThen(takeorderFourcomplete, "takeorderFourcomplete", vanillaMilkshakeOrder, milkshaeTaskStarsted,
                    [](L& l) { l.ismilkshake = false; }),
  });
  append(rows, milkshakeRows<L, E>(kMilkshake, "Vanila"));
  append<L>(rows, {
      {DeviveryDoneFour, "DeviveryDoneFour", W::point("Delivered"),
       [](L& l, int next) { l.deliverBeforeVisit(l.BoolDialougePanel_1, "MilkShakeVanila", true, next); },
       DialougePanelOne, Advance::Later, Fire::EveryFrame},
      eveningVisit<L>(DialougePanelOne, "DialougePanelOne", SaveOrder_5, L::kFirstRent, L::kFirstBill),
      nextOrder(SaveOrder_5, "SaveOrder_5", takeOrderForWaffle2),

      // --- blueberry waffle ---
      takeOrder(takeOrderForWaffle2, "takeOrderForWaffle2", blueberryWaffleOrder, positionActive22),
  });
  append(rows, waffleRows<L>(kBakery, kWaffle, {"Berry", "Blueberry"},
                             {{STEP(positionActive22), STEP(putflour22), STEP(putegg32), STEP(putegg42),
                               STEP(putbutter22), STEP(putsugarr22), STEP(putmilkss22), STEP(putbakingpowder22),
                               STEP(startMachine22), STEP(PourCakeMixture22)},
                              STEP(WaffleMixtureDone2), STEP(PutWaffleMixOnCounter2), STEP(PourWaffleMixOnMachine2),
                              STEP(StartWaffleMachine2), STEP(TakeWaffle2), STEP(PourHoney2), STEP(AddFruitsOnWaffle2),
                              STEP(TakeWaffleTray2), DeliverWaffleTray2}));
  append<L>(rows, {
      handOver<L>(DeliverWaffleTray2, "DeliverWaffleTray2", "Waffle", SaveOrder_6),
      nextOrder(SaveOrder_6, "SaveOrder_6", takeOrderForPancake),

      // --- cherry pancake: the cherries with the banana syrup ---
      takeOrderThen(takeOrderForPancake, "takeOrderForPancake", cherryPancakeOrder, positionActive,
                    [](L& l) { l.isPancake = false; }),
  });
  append(rows, pancakeRows<L, E>(kBakery, kWaffle, {"Banana", "Cherry"}));
  append<L>(rows, {
      handOver<L>(deliverPancake, "deliverPancake", "Pancake", SaveOrder_11),
      nextOrder(SaveOrder_11, "SaveOrder_11", teaMakinhStart2),

      // --- milk tea: the milk before the sugar ---
      takeOrder(teaMakinhStart2, "teaMakinhStart2", milkTeaOrder, AddMilk),
  });
  append(rows, milkTeaRows<L, E>(kTea));
  append<L>(rows, {
      handOver<L>(DeliverTea_2, "DeliverTea_2", "Tea", SaveOrder_7, "MilkTea-4 End", "Tea;"),
      nextOrder(SaveOrder_7, "SaveOrder_7", SoupTaskStart),

      // --- chicken soup ---
      takeOrderThen(SoupTaskStart, "SoupTaskStart", chickenSoupOrder, TakeMeatBowl, [](L& l) { l.isSoup = false; }),
  });
  append(rows, soupRows<L, E>(kSoup, "chicken"));
  append<L>(rows, {
      handOver<L>(DeliverChikenSoup, "DeliverChikenSoup", "ChickenSoup", SaveOrder_8),
      nextOrder(SaveOrder_8, "SaveOrder_8", takeOrderForPancake222),

      // --- blueberry pancake, then the second evening ---
      takeOrderThen(takeOrderForPancake222, "takeOrderForPancake222", blueberryPancakeOrder, positionActive222,
                    [](L& l) { l.levelManager->isDialougePanel = false; }),
  });
  append(rows, pancakeRows<L>(kBakery, kWaffle, {"Berry", "Blueberry"},
                              {{STEP(positionActive222), STEP(putflour222), STEP(putegg222), STEP(putegg2222),
                                STEP(putbutter222), STEP(putsugarr222), STEP(putmilkss222), STEP(putbakingpowder222),
                                STEP(startMachine222), STEP(PourCakeMixture222)},
                               STEP(PanCakeMixturedone222), STEP(putmixtureOnCounter222), STEP(putMixtureOnMachine222),
                               STEP(StratMachine222), STEP(TakePancakeONE222), STEP(TakePancakeTwo222),
                               STEP(AddStrawberySauce222), STEP(AddStrawbery222), STEP(TakePancakeTray222),
                               deliverPancake222}));
  append<L>(rows, {
      {deliverPancake222, "deliverPancake222", W::point("Delivered"),
       [](L& l, int next) { l.deliverBeforeVisit(l.BoolDialougePanel_2, "Pancake", false, next); }, DialougePanel_2,
       Advance::Later, Fire::EveryFrame},
      eveningVisit<L>(DialougePanel_2, "DialougePanel_2", SaveOrder_10, L::kSecondRent, L::kSecondBill),
      nextOrder(SaveOrder_10, "SaveOrder_10", teaMakinhStart),

      // --- green tea ---
      takeOrder(teaMakinhStart, "teaMakinhStart", greenTeaOrder, AddWater),
  });
  append(rows, greenTeaRows<L, E>(kTea));
  append<L>(rows, {
      handOver<L>(DeliverTea_1, "DeliverTea_1", "Tea", SaveOrder_9),
      nextOrder(SaveOrder_9, "SaveOrder_9", takeorderFourcomplete2),

      // --- strawberry milkshake, and the end of the game ---
      takeOrderThen(takeorderFourcomplete2, "takeorderFourcomplete2", strawberryMilkshakeOrder, milkshaeTaskStarsted2,
                    [](L& l) { l.ismilkshake = false; }),
  });
  append(rows, strawberryMilkshakeRows());
  // The last hand-over runs once; the step stays here and is not saved.
  StepRow<L> end{DeviveryDoneFour2, "DeviveryDoneFour2", W::point("Delivered"),
                 [](L& l, int) { l.lastDelivery(); }, DeviveryDoneFour2, Advance::Later};
  end.when = [](const L& l) { return !l.islevelEnd; };
  rows.push_back(std::move(end));
  return rows;
}

#undef STEP

// The step table. Checkpoint rows are saved under "Level_Six_Works" as soon as they are the
// current step and run on the next call, also as the first step after a restart. Step
// values without a row do nothing.
const StepTable<L>& steps() {
  static const StepTable<L> table(allRows());
  return table;
}

}  // namespace

// --- start ---
void Level_six::start() {
  RestaurantLevel::start();  // loads the saved step, or writes the first one before any frame runs
  findStations(std::pair{&burger, "Burger"}, std::pair{&milkshake, "Milkshake"},
               std::pair{&cake_Bread_Cokkies, "forcake_bread_cokkies"}, std::pair{&forfriedItem, "ForfriedItem"},
               std::pair{&wafflePancake, "WafflePancake"}, std::pair{&soup, "Soup"},
               std::pair{&cleaning, "cleaning_organising"}, std::pair{&sandwitch, "Sandwich"},
               std::pair{&juice, "Juice"}, std::pair{&coffee, "Coffee"}, std::pair{&tea, "Tea"},
               std::pair{&egg, "Egg"});
}

std::string_view Level_six::saveKey() const { return savekey::kLevelSixWorks; }

void Level_six::levelSix() {
  if (!levelManager) return;
  // The vanilla milkshake's take-order step clears the controller's flag on every call,
  // wherever Zoya stands.
  if (level_Six == takeorderFourcomplete) levelManager->isDialougePanel = false;
  play(steps(), level_Six);
  // The end-of-game panel shows the money as the last payment comes in.
  if (islevelEnd && GameOverMoney) GameOverMoney->text = std::to_string(levelManager->totalMoney) + " c";
}

// --- the steps that say more than a station call ---
void Level_six::openTheDay() {
  levelManager->PlayerOn();
  with(cleaning, [](C& c) { c.DirtCollectionPoint(); });
  levelThreeStart = true;
}

// On every call at the dirt: the close-up and a pass over the taps; once every piece is in
// the bag, the day has started.
void Level_six::collectDirt(int next) {
  if (!cleaning) return;
  cleaning->DirtTaskStart();
  cleaning->coolectDirt();
  if (!cleaning->DirtPos.empty()) return;
  sendLevelEvent("Level_Started");
  setStepValue(next);
}

// The strawberry milkshake goes out and the game is over: "Level_Completed_End", the panel,
// levelNumber saved as it stands (3). The payment still runs on its own.
void Level_six::lastDelivery() {
  if (tray) tray->DeliveryDone_One("MilkShakeStrawberry");
  sendLevelEvent("Level_Completed_End");
  show(GameOverPanel, true);
  SaveStore::Save(savekey::kLevelNumber, levelManager->levelNumber);
  islevelEnd = true;
}

// --- seen from outside ---
WaitCondition Level_six::currentWait() const {
  if (!levelManager || !isDriven() || islevelEnd) return W::none();
  // Panels over the kitchen first.
  if (W w = dayPanelWait(); w.kind != W::Kind::None) return w;
  switch (level_Six) {
    case DialougePanelOne:
    case DialougePanel_2:
      return visitWait();
    case cleaninTaskstart: {
      const W point = tableWait(steps(), level_Six);
      const bool closeUp = cleaning && cleaning->DirtTask && cleaning->DirtTask->activeInHierarchy();
      if (!cleaning || (!atPoint(point.name) && !closeUp)) return point;
      // In the close-up: tap the next piece of dirt.
      if (!cleaning->DirtList.empty() && cleaning->DirtList.front()) return W::tap(cleaning->DirtList.front()->name);
      return W::flag("the dirt close-up");
    }
    default: break;
  }
  return stepWait(steps(), level_Six);
}

std::string Level_six::stepName() const { return tableName(steps(), level_Six); }

}  // namespace zk

using zk::Level_six;

ZK_REGISTER_COMPONENT(Level_six) {
  ZK_REFS(schema, Level_six, GameOverPanel);
  ZK_OPTIONAL_REFS(schema, Level_six, GameOverMoney);
  ZK_FIELDS(schema, Level_six, cherryWaffle, VegSoup, BlackTea, cheeseOmellete, vanilaMilshake, BlueberryWaffle,
            StrawberyPancake, MilkTea, ChickenSoup, BlueberryPancake, greentea, strawberryMilshake);
  ZK_FIELDS(schema, Level_six, wafflemaker, WaflleMold, spatula, SoupPan, SoupBowl, Spatula, ElectricKettle, cup, Pan,
            EggBitter, EggSpatula, MilkshakeMaker, Glasss, pancakeMaker);
}
