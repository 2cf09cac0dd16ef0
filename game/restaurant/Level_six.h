// Level_six (on "ResturentGameManager"): restaurant level 3, the last working day. Driven
// while levelNumber is 3. The day opens with the dirt swept into a bag (a close-up of the
// floor, each piece tapped), the bag thrown into the bin and the hands washed. Then twelve
// orders in a fixed sequence: cherry waffle, vegetable soup, black tea, cheese omelette,
// vanilla milkshake; the landlord's first evening visit with the rent and the bill;
// blueberry waffle, cherry pancake, milk tea, chicken soup, blueberry pancake; the second
// visit; green tea and strawberry milkshake. The call that hands the last milkshake out sends
// "Level_Completed_End" and shows the end-of-game panel; levelNumber stays 3, so a later
// start plays this day again from its last checkpoint (the strawberry milkshake).
//
// Progress is one value of Level_Six_Works, saved under "Level_Six_Works": 242 (first start,
// the dirt again), then one before each order (284, 285, 295, 296, 287, 288, 289, 294, 290,
// 291, 293, 292). Progress inside an order is not kept, so a restart serves that order again.
// The vanilla milkshake and the blueberry pancake save nothing: the visit that follows each
// saves once it is over.
// Depends on: game/core (step machinery), game/restaurant (scene controller, trays),
// game/stations (every station it orders from).
#pragma once

#include <cstdint>
#include <string>

#include "game/restaurant/RestaurantLevel.h"

namespace zk {

class GameObject;
class Text;
class Coffee;
class Tea;
class Burger;
class Sandwich;
class Juice;
class WafflePancake;
class forcake_bread_cokkies;
class ForfriedItem;
class cleaning_organising;
class Milkshake;
class Soup;
class Egg;

// The saved integers are these values: part of the save format. Values the step function
// does not handle: 2-5, 10-29, 39, 61, 93-95, 117, 124, 139, 146, 166, 179, 192, 195-198,
// 200, 201, 205-241; values no step stores (a burger-with-fries order this day does not
// serve): 6-9, 181-191, 193, 194, 199, 202-204, 286. The names are level 3's own (many
// repeat names of the other levels' steps), so they live in a namespace of their own.
namespace level_six {
enum Level_Six_Works : int32_t {
  DialougePanelOne = 0, DialougePanel_2 = 1, startLevelFive = 2, cleningTaskStart = 3, OrganisePlates = 4,
  WashHandAgain2 = 5, takeFrenchFryOne = 6, putFrenchFryOne = 7, takeFrenchFrytwo = 8, putFrenchFrytwo = 9,
  StartCookieTask = 10, putflour3 = 11, puteggCookie = 12, putegg4Cookie = 13, putbutter3 = 14, putsugarr3 = 15,
  putmilkss3 = 16, chocoChips = 17, startDoeMaker = 18, putcokkiesdoeontray = 19, takecookietary = 20,
  placecookietrayonoven = 21, takeBakedcookietray = 22, placeCookiesOnBoard = 23, putcokieSOnPlate = 24,
  TakcookiesPlate = 25, PlaceFinalCookies = 26, wearGloves2 = 27, wearglovesForBread = 28, winPanelOn = 29,
  takeOrderForPancake = 30, positionActive = 31, putflour = 32, putegg = 33, putegg2 = 34, putbutter = 35,
  putsugarr = 36, putmilkss = 37, putbakingpowder = 38, putcocoa = 39, startMachine = 40, PourCakeMixture = 41,
  PanCakeMixturedone = 42, putmixtureOnCounter = 43, putMixtureOnMachine = 44, StratMachine = 45,
  TakePancakeONE = 46, TakePancakeTwo = 47, AddStrawberySauce = 48, AddStrawbery = 49, TakePancakeTray = 50,
  deliverPancake = 51, takeOrderForPancake222 = 52, positionActive222 = 53, putflour222 = 54, putegg222 = 55,
  putegg2222 = 56, putbutter222 = 57, putsugarr222 = 58, putmilkss222 = 59, putbakingpowder222 = 60,
  putcocoa222 = 61, startMachine222 = 62, PourCakeMixture222 = 63, PanCakeMixturedone222 = 64,
  putmixtureOnCounter222 = 65, putMixtureOnMachine222 = 66, StratMachine222 = 67, TakePancakeONE222 = 68,
  TakePancakeTwo222 = 69, AddStrawberySauce222 = 70, AddStrawbery222 = 71, TakePancakeTray222 = 72,
  deliverPancake222 = 73, SpaulaTaking = 74, SpaulaTaking2 = 75, SoupTaskStart = 76, TakeMeatBowl = 77,
  PutMeatBowl = 78, PutMeatss = 79, PutPeas = 80, PutTomato = 81, PutOnion = 82, PutCapsicum = 83, PutCarrot = 84,
  addWater = 85, AddSalt = 86, AddOil = 87, closeLid = 88, pouringSoup = 89, takeChickenSOup = 90,
  DeliverChikenSoup = 91, SoupTaskStart2 = 92, TakeMeatBowl2 = 93, PutMeatBowl2 = 94, PutMeatss2 = 95,
  PutPeas2 = 96, PutTomato2 = 97, PutOnion2 = 98, PutCapsicum2 = 99, PutCarrot2 = 100, addWater2 = 101,
  AddSalt2 = 102, AddOil2 = 103, closeLid2 = 104, pouringSoup2 = 105, takeChickenSOup2 = 106,
  DeliverChikenSoup2 = 107, takeOrderForWaffle = 108, positionActive2 = 109, putflour2 = 110, putegg3 = 111,
  putegg4 = 112, putbutter2 = 113, putsugarr2 = 114, putmilkss2 = 115, putbakingpowder2 = 116, putcocoa2 = 117,
  startMachine2 = 118, PourCakeMixture2 = 119, WaffleMixtureDone = 120, PutWaffleMixOnCounter = 121,
  PourWaffleMixOnMachine = 122, StartWaffleMachine = 123, AddHoney = 124, TakeWaffle = 125, PourHoney = 126,
  AddFruitsOnWaffle = 127, TakeWaffleTray = 128, DeliverWaffleTray = 129, takeOrderForWaffle2 = 130,
  positionActive22 = 131, putflour22 = 132, putegg32 = 133, putegg42 = 134, putbutter22 = 135, putsugarr22 = 136,
  putmilkss22 = 137, putbakingpowder22 = 138, putcocoa22 = 139, startMachine22 = 140, PourCakeMixture22 = 141,
  WaffleMixtureDone2 = 142, PutWaffleMixOnCounter2 = 143, PourWaffleMixOnMachine2 = 144,
  StartWaffleMachine2 = 145, AddHoney2 = 146, TakeWaffle2 = 147, PourHoney2 = 148, AddFruitsOnWaffle2 = 149,
  TakeWaffleTray2 = 150, DeliverWaffleTray2 = 151, takeorderFourcomplete = 152, milkshaeTaskStarsted = 153,
  takeIceCreamfromFridge = 154, placeIcecreamOnBowl = 155, PutMilkForShake = 156, PutSugarForShake = 157,
  putIceCeam = 158, PutJarOnMachine = 159, ShartMilkshakemachine = 160, poUrMilkshakeOnGalss = 161,
  PutWhippedCream = 162, TakeMilkshakeTray = 163, AddChocolateSuaceOnMilkShake = 164, DeviveryDoneFour = 165,
  WashHandAgain = 166, takeorderFourcomplete2 = 167, milkshaeTaskStarsted2 = 168, takeIceCreamfromFridge2 = 169,
  placeIcecreamOnBowl2 = 170, PutMilkForShake2 = 171, PutSugarForShake2 = 172, putIceCeam2 = 173,
  PutJarOnMachine2 = 174, ShartMilkshakemachine2 = 175, poUrMilkshakeOnGalss2 = 176, PutWhippedCream2 = 177,
  TakeMilkshakeTray2 = 178, AddChocolateSuaceOnMilkShake2 = 179, DeviveryDoneFour2 = 180,
  TakeOrdeerForBurger = 181, beefBurger = 182, putbreadone = 183, putpatty = 184, putchesse = 185,
  putlattuce = 186, putCapsicum = 187, putOnion = 188, Putcucumbers = 189, puttomato = 190,
  putanotherbread = 191, takeBrgr = 192, takePlate = 193, PlaceOnTray = 194, makecoke = 195, takeGlass = 196,
  PutGlassOntfay = 197, takeTray_three = 198, DeliveryDoneTwo = 199, takeFrenchFry = 200,
  PlacefrenchFryOnTray = 201, takeBurgerColaTray = 202, BurgerMaking2ndTime = 203, BurgerTaskStrat = 204,
  takeOrderThree = 205, MakeSandwitch = 206, PutBreadOne = 207, PutCheese = 208, PutCucumber = 209,
  PutTomatoes = 210, PutLattuce = 211, PutOtherBread = 212, CloseLid = 213, putsanwichOnPlate = 214,
  PicKsomeStrawberis = 215, TakePlate = 216, PlacePlateOnTheTray = 217, CutSomeStrawberry = 218,
  putStrawbery = 219, putice = 220, putlid = 221, turnonBlender = 222, juicedone = 223, Takeglasss = 224,
  SandwichwithStrawberyJuiceTray = 225, DeliveryDoneThree = 226, takeIceBowl = 227, puticeOnBowl = 228,
  TakeOrderCmplt = 229, cappachinoCoffee = 230, cappachinoCoffeestart = 231, forsugar = 232, forMilk = 233,
  CofffeMaking = 234, forCup = 235, ForCake = 236, cakeOnHandd = 237, TakeTray_One = 238, DeliveryDone_One = 239,
  TakeOrder_two = 240, TakeOrderDone_two = 241, startLevelSix = 242, cleaninTaskstart = 243, TakePoly = 244,
  ThrowPly = 245, handwashTask = 246, teaMakinhStart = 247, AddWater = 248, TurnOnSwitch = 249, TakeKettle = 250,
  PutTeaBag = 251, TakeTeaTray = 252, DeliverTea_1 = 253, teaMakinhStart2 = 254, AddSuagr = 255, AddMilk = 256,
  TurnOnSwitch2 = 257, TakeKettle2 = 258, PutTeaBag2 = 259, TakeTeaTray2 = 260, DeliverTea_2 = 261,
  teaMakinhStart3 = 262, AddWater3 = 263, TurnOnSwitch3 = 264, TakeKettle3 = 265, PutTeaBag3 = 266,
  TakeTeaTray3 = 267, DeliverTea_3 = 268, eggtaskStart = 269, AddsomeOil = 270, addChesse = 271, AddOinion = 272,
  AddCapsicum = 273, AddToamtoes = 274, BeatTheEgg = 275, AddEggOne = 276, AddEggTwo = 277, AddsomeSalt = 278,
  AddPaper = 279, Takebowl = 280, Takespatula = 281, TakeEggtray = 282, DeliverEggOne = 283, SaveOrderOne = 284,
  SaveOrder_2 = 285, SaveOrder_3 = 286, SaveOrder_4 = 287, SaveOrder_5 = 288, SaveOrder_6 = 289, SaveOrder_7 = 290,
  SaveOrder_8 = 291, SaveOrder_9 = 292, SaveOrder_10 = 293, SaveOrder_11 = 294, SaveOrder_12 = 295,
  SaveOrder_13 = 296
};
}  // namespace level_six
using level_six::Level_Six_Works;

class Level_six : public RestaurantLevel {
 public:
  // --- found when the level starts, on "TaskManager" ---
  Burger* burger = nullptr;
  Milkshake* milkshake = nullptr;
  forcake_bread_cokkies* cake_Bread_Cokkies = nullptr;
  ForfriedItem* forfriedItem = nullptr;
  WafflePancake* wafflePancake = nullptr;
  Soup* soup = nullptr;
  cleaning_organising* cleaning = nullptr;
  Sandwich* sandwitch = nullptr;
  Juice* juice = nullptr;
  Coffee* coffee = nullptr;
  Tea* tea = nullptr;
  Egg* egg = nullptr;

  // --- scene references ---
  GameObject* GameOverPanel = nullptr;  // the end-of-game panel, shown after the last delivery
  Text* GameOverMoney = nullptr;        // its line with the restaurant's money (optional)
  // Dish pictures of the take-order panel (sprite names).
  std::string cherryWaffle = "cherryWaffle", VegSoup = "VegSoup", BlackTea = "BlackTea",
              cheeseOmellete = "cheeseOmellete", vanilaMilshake = "vanilaMilshake",
              BlueberryWaffle = "BlueberryWaffle", StrawberyPancake = "StrawberyPancake", MilkTea = "MilkTea",
              ChickenSoup = "ChickenSoup", BlueberryPancake = "BlueberryPancake", greentea = "greentea",
              strawberryMilshake = "strawberryMilshake";
  // Pictures of the shop slots (sprite names).
  std::string wafflemaker = "wafflemaker", WaflleMold = "WaflleMold", spatula = "spatula", SoupPan = "SoupPan",
              SoupBowl = "SoupBowl", Spatula = "Spatula", ElectricKettle = "ElectricKettle", cup = "cup", Pan = "Pan",
              EggBitter = "EggBitter", EggSpatula = "EggSpatula", MilkshakeMaker = "MilkshakeMaker",
              Glasss = "Glasss", pancakeMaker = "pancakeMaker";

  // --- state ---
  Level_Six_Works level_Six = level_six::startLevelSix;
  // Each order has been announced (its take-order panel opened). The two pancakes share
  // one flag and the two milkshakes another: the first of each pair clears it when it is
  // accepted, so that the second is announced again.
  bool iswaffle2 = false, iswaffle3 = false, isSoup2 = false, isSoup = false, IsBlackTea = false,
       ischeeseOmlette = false, ismilkshake = false, isPancake = false, isMilkTea = false, isGreenTea = false;
  // The vanilla milkshake's and the blueberry pancake's delivery has been started.
  bool BoolDialougePanel_1 = false, BoolDialougePanel_2 = false;
  bool islevelEnd = false;       // the last delivery has been started
  bool levelThreeStart = false;  // the opening step has run

  // The two evening visits: the day's rent and the bill the pay button takes, in cents.
  static constexpr int kFirstRent = 90, kFirstBill = 90;
  static constexpr int kSecondRent = 80, kSecondBill = 80;

  void start() override;

  // The step function, called by the scene controller while levelNumber is 3.
  void levelSix();

  // RestaurantLevel.
  int levelIndex() const override { return 3; }
  void step() override { levelSix(); }
  WaitCondition currentWait() const override;
  std::string stepName() const override;
  bool isFinished() const override { return islevelEnd; }
  int stepValue() const override { return static_cast<int>(level_Six); }
  void setStepValue(int step) override { level_Six = static_cast<Level_Six_Works>(step); }
  std::string_view saveKey() const override;
  int firstStep() const override { return level_six::startLevelSix; }

  // The steps that do more than call a station (the step table calls them).
  void openTheDay();
  void collectDirt(int next);
  void lastDelivery();
};

}  // namespace zk
