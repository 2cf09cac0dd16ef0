// Level_Four (on "ResturentGameManager"): restaurant level 1, the first full day of
// service. Driven while levelNumber is 1. The kitchen is stocked first (apples, oranges and
// strawberries sorted onto the fruit counter, then the hands washed); then thirteen orders
// come in a fixed sequence: green tea, cappuccino with cake, milk tea, cheese omelette,
// chocolate cookies, burger with cola and fries, blueberry waffle; the landlord's first
// evening visit with the rent and the bill; sandwich with strawberry juice (and the hands
// washed again), strawberry pancake, shrimp soup, vanilla milkshake; the second evening
// visit; black tea and strawberry cake. Eight seconds after the cake is handed out the
// level raises levelNumber to 2 and level 2 takes over in the same scene.
//
// Progress is one value of Level_four_Works, saved under "Level_four_Works" at the
// checkpoints: 2 (first start), 225, 227, 226 (each fruit's sorting), 228 (the kitchen
// ready) and one after each order's delivery (237, 229, 240, 238, 230, 231, 232, 233, 234,
// 235, 239, 236). A checkpoint re-opens the next order; progress inside an order is not
// kept, so a restart serves that order again from its take-order point. The waffle and the
// milkshake save nothing: the day-end dialogue that follows each saves once it is over.
// Depends on: game/core (step machinery), game/restaurant (scene controller, trays),
// game/stations (every station it orders from).
#pragma once

#include <cstdint>
#include <string>

#include "game/restaurant/RestaurantLevel.h"

namespace zk {

class GameObject;
class Coffee;
class Tea;
class Burger;
class Sandwich;
class Juice;
class WafflePancake;
class forcake_bread_cokkies;
class cleaning_organising;
class Milkshake;
class Soup;
class Egg;

// The saved integers are these values: part of the save format. Values the step function
// does not handle: 15, 26, 31, 32, 115, 122, 137, 186, 187. The names are level 1's own
// (several repeat names of level 0's steps), so they live in a namespace of their own.
namespace level_four {
enum Level_four_Works : int32_t {
  DialougePanelOne = 0, DialougePanel2 = 1, startLevelThree = 2, TakeOrderCmplt = 3, cappachinoCoffee = 4,
  cappachinoCoffeestart = 5, forsugar = 6, forMilk = 7, CofffeMaking = 8, forCup = 9, ForCake = 10, cakeOnHandd =
  11, TakeTray_One = 12, DeliveryDone_One = 13, TakeOrder_two = 14, TakeOrderDone_two = 15, beefBurger = 16,
  putbreadone = 17, putpatty = 18, putchesse = 19, putlattuce = 20, putCapsicum = 21, putOnion = 22, Putcucumbers =
  23, puttomato = 24, putanotherbread = 25, takeBrgr = 26, takePlate = 27, PlaceOnTray = 28, makecoke = 29,
  takeGlass = 30, PutGlassOntfay = 31, takeTray_three = 32, DeliveryDoneTwo = 33, takeFrenchFry = 34,
  PlacefrenchFryOnTray = 35, takeBurgerColaTray = 36, takeOrderThree = 37, MakeSandwitch = 38, PutBreadOne = 39,
  PutCheese = 40, PutCucumber = 41, PutTomatoes = 42, PutLattuce = 43, PutOtherBread = 44, CloseLid = 45,
  putsanwichOnPlate = 46, PicKsomeStrawberis = 47, TakePlate = 48, PlacePlateOnTheTray = 49, CutSomeStrawberry = 50,
  putStrawbery = 51, putice = 52, putlid = 53, turnonBlender = 54, juicedone = 55, Takeglasss = 56,
  SandwichwithStrawberyJuiceTray = 57, DeliveryDoneThree = 58, takeIceBowl = 59, puticeOnBowl = 60,
  takeorderFourcomplete = 61, milkshaeTaskStarsted = 62, takeIceCreamfromFridge = 63, placeIcecreamOnBowl = 64,
  PutMilkForShake = 65, PutSugarForShake = 66, putIceCeam = 67, PutJarOnMachine = 68, ShartMilkshakemachine = 69,
  poUrMilkshakeOnGalss = 70, PutWhippedCream = 71, TakeMilkshakeTray = 72, DeviveryDoneFour = 73,
  appleOranisTaskStart = 74, appleOrganiseTaskDone = 75, PurAppleBoxOnCounter = 76, OrangeOranisTaskStart = 77,
  OrangeOrganiseTaskDone = 78, PurOrangeBoxOnCounter = 79, StrawberyOranisTaskStart = 80, StrawberyOrganiseTaskDone
  = 81, PurStrawberyBoxOnCounter = 82, handwashTask = 83, positionActive = 84, putflour = 85, putegg = 86, putegg2 =
  87, putbutter = 88, putsugarr = 89, putmilkss = 90, putbakingpowder = 91, putcocoa = 92, startMachine = 93,
  PourCakeMixture = 94, CakeMixturedone = 95, putMoldOnOven = 96, wearGloves = 97, Takebakedcake = 98,
  placeCakeOnCabinet = 99, putcakeOnCakeBoard = 100, putchocolatesauce = 101, putWhippedcream = 102, putcherry =
  103, takeDecoratedCocoCake = 104, PutChocoCakeOntray = 105, takeOrderForWaffle = 106, positionActive2 = 107,
  putflour2 = 108, putegg3 = 109, putegg4 = 110, putbutter2 = 111, putsugarr2 = 112, putmilkss2 = 113,
  putbakingpowder2 = 114, putcocoa2 = 115, startMachine2 = 116, PourCakeMixture2 = 117, WaffleMixtureDone = 118,
  PutWaffleMixOnCounter = 119, PourWaffleMixOnMachine = 120, StartWaffleMachine = 121, AddHoney = 122, TakeWaffle =
  123, PourHoney = 124, AddFruitsOnWaffle = 125, TakeWaffleTray = 126, DeliverWaffleTray = 127, takeOrderForPancake
  = 128, positionActive_Sp = 129, putflour_Sp = 130, putegg_Sp = 131, putegg2_Sp = 132, putbutter_Sp = 133,
  putsugarr_Sp = 134, putmilkss_Sp = 135, putbakingpowder_Sp = 136, putcocoa_Sp = 137, startMachine_Sp = 138,
  PourCakeMixture_Sp = 139, PanCakeMixturedone = 140, putmixtureOnCounter = 141, putMixtureOnMachine = 142,
  StratMachine = 143, TakePancakeONE = 144, TakePancakeTwo = 145, AddStrawberySauce = 146, AddStrawbery = 147,
  TakePancakeTray = 148, deliverPancake = 149, SpaulaTaking = 150, SoupTaskStart = 151, TakeMeatBowl = 152,
  PutMeatBowl = 153, PutMeatss = 154, PutPeas = 155, PutTomato = 156, PutOnion = 157, PutCapsicum = 158, PutCarrot =
  159, addWater = 160, AddSalt = 161, AddOil = 162, closeLid = 163, pouringSoup = 164, takeChickenSOup = 165,
  DeliverChikenSoup = 166, WashHandAgain = 167, StartCookieTask = 168, putflour3 = 169, putegg3c = 170, putegg4c =
  171, putbutter3 = 172, putsugarr3 = 173, putmilkss3 = 174, chocoChips = 175, startDoeMaker = 176,
  putcokkiesdoeontray = 177, takecookietary = 178, placecookietrayonoven = 179, takeBakedcookietray = 180,
  placeCookiesOnBoard = 181, putcokieSOnPlate = 182, TakcookiesPlate = 183, PlaceFinalCookies = 184, wearGloves2 =
  185, wearglovesForBread = 186, winPanelOn = 187, teaMakinhStart = 188, AddWater = 189, TurnOnSwitch = 190,
  TakeKettle = 191, PutTeaBag = 192, TakeTeaTray = 193, DeliverTea_1 = 194, teaMakinhStart2 = 195, AddSuagr = 196,
  AddMilk = 197, TurnOnSwitch2 = 198, TakeKettle2 = 199, PutTeaBag2 = 200, TakeTeaTray2 = 201, DeliverTea_2 = 202,
  teaMakinhStart3 = 203, AddWater3 = 204, TurnOnSwitch3 = 205, TakeKettle3 = 206, PutTeaBag3 = 207, TakeTeaTray3 =
  208, DeliverTea_3 = 209, eggtaskStart = 210, AddsomeOil = 211, addChesse = 212, AddOinion = 213, AddCapsicum =
  214, AddToamtoes = 215, BeatTheEgg = 216, AddEggOne = 217, AddEggTwo = 218, AddsomeSalt = 219, AddPaper = 220,
  Takebowl = 221, Takespatula = 222, TakeEggtray = 223, DeliverEggOne = 224, saveeApple = 225, SaveStrawberry = 226,
  SaveOrange = 227, SaveOrderOne = 228, SaveOrder_2 = 229, SaveOrder_3 = 230, SaveOrder_4 = 231, SaveOrder_5 = 232,
  SaveOrder_6 = 233, SaveOrder_7 = 234, SaveOrder_8 = 235, SaveOrder_9 = 236, saveOrder_10 = 237, SaveOrder_11 =
  238, SaveOrder_12 = 239, SaveOrder_13 = 240
};
}  // namespace level_four
using level_four::Level_four_Works;

class Level_Four : public RestaurantLevel {
 public:
  // --- found when the level starts, on "TaskManager" ---
  Coffee* coffee = nullptr;
  Burger* burger = nullptr;
  Sandwich* sandwitch = nullptr;
  Juice* juice = nullptr;
  forcake_bread_cokkies* cake_Bread_Cokkies = nullptr;
  WafflePancake* wafflePancake = nullptr;
  Tea* tea = nullptr;
  cleaning_organising* organising = nullptr;
  Milkshake* milkshake = nullptr;
  Soup* soup = nullptr;
  Egg* egg = nullptr;

  // --- scene references ---
  // The tray sets of three orders.
  GameObject* CappachinoWithCookiesTray = nullptr;
  GameObject* OnePatyyBurgerWithcokeTray = nullptr;
  GameObject* sandwichwithstrawberyjuice = nullptr;
  // Kitchen machines, switched on or off as the orders need them.
  GameObject* cofffeMakerMachine = nullptr;
  GameObject* cocacolaMachinee = nullptr;
  GameObject* Wafllemachine = nullptr;
  GameObject* SandwichMakermachine = nullptr;
  GameObject* BlenderMachine = nullptr;
  GameObject* DoughMaker = nullptr;
  // Dish pictures of the take-order panel (sprite names).
  std::string cappacinooCoffee = "cappacinooCoffee", BurgerWithCocaCola = "BurgerWithCocaCola",
              BlueberryWaffle = "BlueberryWaffle", SandwichWithStrawberyJuice = "SandwichWithStrawberyJuice",
              StrawberyPancake = "StrawberyPancake", ShrimpSoup = "ShrimpSoup", vanilaMilshake = "vanilaMilshake",
              StrawberryCake = "StrawberryCake", ChcoclateCookies = "ChcoclateCookies",
              cheeseOmellete = "cheeseOmellete", greenTea = "greenTea", MilkTea = "MilkTea", BlackTea = "BlackTea";
  // Pictures of the shop slots (sprite names).
  std::string coffeemaker = "coffeemaker", cup = "cup", cocacolaMachine = "cocacolaMachine", Plate = "Plate",
              Glass = "Glass", wafflemaker = "wafflemaker", WaflleMold = "WaflleMold", spatula = "spatula",
              Sandwichmaker = "Sandwichmaker", Blender = "Blender", Glasss = "Glasss", pancakeMaker = "pancakeMaker",
              SoupPan = "SoupPan", SoupBowl = "SoupBowl", Spatula = "Spatula", MilkshakeMaker = "MilkshakeMaker",
              CakeMold = "CakeMold", cookiesTray = "cookiesTray", CookiesPlate = "CookiesPlate",
              doemaker = "doemaker", ElectricKettle = "ElectricKettle", Pan = "Pan", EggSpatula = "EggSpatula",
              EggBitter = "EggBitter";

  // --- state ---
  Level_four_Works levelFour = level_four::startLevelThree;
  // Each order has been announced (its take-order panel opened) in this session.
  bool iscofee = false, isburger = false, iswaffle = false, issandwice = false, isPancake = false, isSoup = false,
       ismilkshake = false, iscake = false, iscookies = false, isGreenTea = false, isMilkTea = false,
       IsBlackTea = false, ischeeseOmlette = false;
  // The waffle's and the milkshake's delivery has been started (each is started once).
  bool BoolDialougePanel_1 = false, BoolDialougePanel_2 = false;

  static constexpr float kLevelEndSeconds = 8.0f;
  // The day-end visit: the day's rent and the bill the pay button takes, in cents.
  static constexpr int kDailyRent = 80, kBill = 80;

  void start() override;

  // The step function, called by the scene controller while levelNumber is 1.
  void level_Four();
  // Started by the last delivery: 8 s later "Level_Completed" and levelNumber 2, saved.
  Routine LevelendTimimg();

  // RestaurantLevel.
  int levelIndex() const override { return 1; }
  void step() override { level_Four(); }
  WaitCondition currentWait() const override;
  std::string stepName() const override;
  bool isFinished() const override;
  int stepValue() const override { return static_cast<int>(levelFour); }
  void setStepValue(int step) override { levelFour = static_cast<Level_four_Works>(step); }
  std::string_view saveKey() const override;
  int firstStep() const override { return level_four::startLevelThree; }

  // The steps that do more than call a station (the step table calls them).
  void sortFruit(const char* camera, const char* fruit, int next);
  void lastDelivery();

 private:
  bool levelEnding_ = false;  // the last delivery has started the level's end
  bool finished_ = false;     // levelNumber has been raised in this session
};

}  // namespace zk
