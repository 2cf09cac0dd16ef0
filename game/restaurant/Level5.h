// Level5 (on "ResturentGameManager"): restaurant level 2, the second working day. Driven
// while levelNumber is 2. The day opens with the dishes: the dirty plates into the
// dishwasher (the shop offers one), the clean plates onto the wall rack, the hands washed.
// Then twelve orders in a fixed sequence: espresso with cake, two beef burgers, banana
// pancake; the landlord's first evening visit with the rent and the bill; green tea,
// omelette, chocolate milkshake, chocolate cake, chicken soup, strawberry waffle; the second
// visit; ham sandwich with orange juice (and the hands washed again), milk tea, cappuccino
// with cookies. The level ends in the call that hands the cappuccino out: "Level_Completed",
// levelNumber 3 saved, and level 3 takes over in the same scene while the payment still runs.
//
// Progress is one value of Level_five_Works, saved under "Level_five_Works" at the
// checkpoints: 11 (first start), then one before each order (196, 197, 199, 206, 209, 200,
// 201, 202, 203, 204, 205, 207). A checkpoint re-opens the next order; progress inside an
// order is not kept, so a restart serves that order again (both burgers, for the burger
// order). The pancake and the waffle save nothing: the visit that follows each saves once
// it is over.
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
// does not handle: 4, 38-57, 67, 105, 112, 144, 147-150, 152, 153, 192, 193, 198, 208, 225,
// 228. The names are level 2's own (many repeat names of the other levels' steps), so they
// live in a namespace of their own.
namespace level_five {
enum Level_five_Works : int32_t {
  TakeOrderCmplt2 = 0, cappachinoCoffee2 = 1, cappachinoCoffeestart2 = 2, forsugar2 = 3, forMilk2 = 4,
  CofffeMaking2 = 5, forCup2 = 6, ForCake2 = 7, cakeOnHandd2 = 8, TakeTray_One2 = 9, DeliveryDone_One2 = 10,
  startLevelFive = 11, cleningTaskStart = 12, OrganisePlates = 13, WashHandAgain2 = 14, positionActiveK = 15,
  putflourK = 16, puteggK = 17, putegg2K = 18, putbutterK = 19, putsugarrK = 20, putmilkssK = 21,
  putbakingpowderK = 22, putcocoaK = 23, startMachineK = 24, CakeMixturedoneK = 25, PourCakeMixtureK = 26,
  SpaulaTaking = 27, putMoldOnOven = 28, Takebakedcake = 29, placeCakeOnCabinet = 30, putcakeOnCakeBoard = 31,
  putchocolatesauce = 32, putWhippedcream = 33, putcherry = 34, takeDecoratedCocoCake = 35, PutChocoCakeOntray =
  36, wearGlovesK = 37, StartCookieTask = 38, putflour3 = 39, puteggCookie = 40, putegg4Cookie = 41, putbutter3 =
  42, putsugarr3 = 43, putmilkss3 = 44, chocoChips = 45, startDoeMaker = 46, putcokkiesdoeontray = 47,
  takecookietary = 48, placecookietrayonoven = 49, takeBakedcookietray = 50, placeCookiesOnBoard = 51,
  putcokieSOnPlate = 52, TakcookiesPlate = 53, PlaceFinalCookies = 54, wearGloves2 = 55, wearglovesForBread = 56,
  winPanelOn = 57, takeOrderForPancake = 58, positionActive = 59, putflour = 60, putegg = 61, putegg2 = 62,
  putbutter = 63, putsugarr = 64, putmilkss = 65, putbakingpowder = 66, putcocoa = 67, startMachine = 68,
  PourCakeMixture = 69, PanCakeMixturedone = 70, putmixtureOnCounter = 71, putMixtureOnMachine = 72, StratMachine
  = 73, TakePancakeONE = 74, TakePancakeTwo = 75, AddStrawberySauce = 76, AddStrawbery = 77, TakePancakeTray =
  78, deliverPancake = 79, SoupTaskStart = 80, TakeMeatBowl = 81, PutMeatBowl = 82, PutMeatss = 83, PutPeas = 84,
  PutTomato = 85, PutOnion = 86, PutCapsicum = 87, PutCarrot = 88, addWater = 89, AddSalt = 90, AddOil = 91,
  closeLid = 92, pouringSoup = 93, takeChickenSOup = 94, DeliverChikenSoup = 95, takeOrderForWaffle = 96,
  positionActive2 = 97, putflour2 = 98, putegg3 = 99, putegg4 = 100, putbutter2 = 101, putsugarr2 = 102,
  putmilkss2 = 103, putbakingpowder2 = 104, putcocoa2 = 105, startMachine2 = 106, PourCakeMixture2 = 107,
  WaffleMixtureDone = 108, PutWaffleMixOnCounter = 109, PourWaffleMixOnMachine = 110, StartWaffleMachine = 111,
  AddHoney = 112, TakeWaffle = 113, PourHoney = 114, AddFruitsOnWaffle = 115, TakeWaffleTray = 116,
  DeliverWaffleTray = 117, takeorderFourcomplete = 118, milkshaeTaskStarsted = 119, takeIceCreamfromFridge = 120,
  placeIcecreamOnBowl = 121, PutMilkForShake = 122, PutSugarForShake = 123, putIceCeam = 124, PutJarOnMachine =
  125, ShartMilkshakemachine = 126, poUrMilkshakeOnGalss = 127, PutWhippedCream = 128, TakeMilkshakeTray = 129,
  AddChocolateSuaceOnMilkShake = 130, DeviveryDoneFour = 131, WashHandAgain = 132, TakeOrdeerForBurger = 133,
  beefBurger = 134, putbreadone = 135, putpatty = 136, putchesse = 137, putlattuce = 138, putCapsicum = 139,
  putOnion = 140, Putcucumbers = 141, puttomato = 142, putanotherbread = 143, takeBrgr = 144, takePlate = 145,
  PlaceOnTray = 146, makecoke = 147, takeGlass = 148, PutGlassOntfay = 149, takeTray_three = 150, DeliveryDoneTwo
  = 151, takeFrenchFry = 152, PlacefrenchFryOnTray = 153, takeBurgerColaTray = 154, BurgerMaking2ndTime = 155,
  BurgerTaskStrat = 156, takeOrderThree = 157, MakeSandwitch = 158, PutBreadOne = 159, PutCheese = 160,
  PutCucumber = 161, PutTomatoes = 162, PutLattuce = 163, PutOtherBread = 164, CloseLid = 165, putsanwichOnPlate
  = 166, PicKsomeStrawberis = 167, TakePlate = 168, PlacePlateOnTheTray = 169, CutSomeStrawberry = 170,
  putStrawbery = 171, putice = 172, putlid = 173, turnonBlender = 174, juicedone = 175, Takeglasss = 176,
  SandwichwithStrawberyJuiceTray = 177, DeliveryDoneThree = 178, takeIceBowl = 179, puticeOnBowl = 180,
  TakeOrderCmplt = 181, cappachinoCoffee = 182, cappachinoCoffeestart = 183, forsugar = 184, forMilk = 185,
  CofffeMaking = 186, forCup = 187, ForCake = 188, cakeOnHandd = 189, TakeTray_One = 190, DeliveryDone_One = 191,
  TakeOrder_two = 192, TakeOrderDone_two = 193, DialougePanelOne = 194, DialougePanel_2 = 195, SaveOrderOne =
  196, SaveOrder_2 = 197, SaveOrder_22 = 198, SaveOrder_3 = 199, SaveOrder_4 = 200, SaveOrder_5 = 201,
  SaveOrder_6 = 202, SaveOrder_7 = 203, SaveOrder_8 = 204, SaveOrder_9 = 205, SaveOrder_10 = 206, SaveOrder_11 =
  207, SaveOrder_12 = 208, SaveOrder_13 = 209, teaMakinhStart = 210, AddWater = 211, TurnOnSwitch = 212,
  TakeKettle = 213, PutTeaBag = 214, TakeTeaTray = 215, DeliverTea_1 = 216, teaMakinhStart2 = 217, AddSuagr =
  218, AddMilk = 219, TurnOnSwitch2 = 220, TakeKettle2 = 221, PutTeaBag2 = 222, TakeTeaTray2 = 223, DeliverTea_2
  = 224, teaMakinhStart3 = 225, eggtaskStart = 226, AddsomeOil = 227, addChesse = 228, AddOinion = 229,
  AddCapsicum = 230, AddToamtoes = 231, BeatTheEgg = 232, AddEggOne = 233, AddEggTwo = 234, AddsomeSalt = 235,
  AddPaper = 236, Takebowl = 237, Takespatula = 238, TakeEggtray = 239, DeliverEggOne = 240
};
}  // namespace level_five
using level_five::Level_five_Works;

class Level5 : public RestaurantLevel {
 public:
  // --- found when the level starts, on "TaskManager" ---
  Burger* burger = nullptr;
  Milkshake* milkshake = nullptr;
  forcake_bread_cokkies* cake_Bread_Cokkies = nullptr;
  WafflePancake* wafflePancake = nullptr;
  Soup* soup = nullptr;
  cleaning_organising* cleaning = nullptr;
  Sandwich* sandwitch = nullptr;
  Juice* juice = nullptr;
  Coffee* coffee = nullptr;
  Tea* tea = nullptr;
  Egg* egg = nullptr;

  // --- scene references ---
  GameObject* DishwasherMain = nullptr;  // the dishwasher in the kitchen
  GameObject* cofffeMakerMachine = nullptr;
  GameObject* DoughMaker = nullptr;
  // The tray sets of four orders.
  GameObject* ExpressoCoffeeWithCake = nullptr;
  GameObject* coffeewithCoookie = nullptr;
  GameObject* twoPlateBurger = nullptr;
  GameObject* SandwichWithOrangeTray = nullptr;
  // Dish pictures of the take-order panel (sprite names).
  std::string ExpressoCoffee = "ExpressoCoffee", TwoPltaeBurger = "TwoPltaeBurger", cherryPancake = "cherryPancake",
              greentea = "greentea", EggOmmlete = "EggOmmlete", ChocoMilshake = "ChocoMilshake",
              chocolateCake = "chocolateCake", ChickenSoup = "ChickenSoup", StrawberryWaffle = "StrawberryWaffle",
              SandwichWithOrangeJuice = "SandwichWithOrangeJuice", MilkTea = "MilkTea",
              coffeewithcookie = "coffeewithcookie";
  // Pictures of the shop slots (sprite names).
  std::string DishWasher = "DishWasher", coffeemaker = "coffeemaker", cup = "cup", Plate = "Plate",
              pancakeMaker = "pancakeMaker", WaflleMold = "WaflleMold", spatula = "spatula",
              ElectricKettle = "ElectricKettle", Pan = "Pan", EggBitter = "EggBitter", EggSpatula = "EggSpatula",
              MilkshakeMaker = "MilkshakeMaker", Glasss = "Glasss", CakeMold = "CakeMold", doemaker = "doemaker",
              SoupPan = "SoupPan", SoupBowl = "SoupBowl", Spatula = "Spatula", wafflemaker = "wafflemaker",
              Sandwichmaker = "Sandwichmaker", Blender = "Blender";

  // --- state ---
  Level_five_Works level_Five = level_five::startLevelFive;
  // Each order has been announced (its take-order panel opened) in this session.
  bool iscofee2 = false, isburger = false, isPancake = false, isGreenTea = false, ischeeseOmlette = false,
       ismilkshake = false, iscake = false, isSoup = false, iswaffle = false, issandwice = false, isMilkTea = false,
       iscofee = false;
  // The pancake's and the waffle's delivery has been started (each is started once).
  bool BoolDialougePanel_1 = false, BoolDialougePanel_2 = false;
  // The first burger is on the tray: the burger steps build the second one.
  bool issenondTimeBurgerMaking = false;

  // The day-end visit: the day's rent and the bill the pay button takes, in cents.
  static constexpr int kDailyRent = 80, kBill = 80;
  static constexpr int kDishwasherPrice = 3000;

  void start() override;

  // The step function, called by the scene controller while levelNumber is 2.
  void levelFive();

  // RestaurantLevel.
  int levelIndex() const override { return 2; }
  void step() override { levelFive(); }
  WaitCondition currentWait() const override;
  std::string stepName() const override;
  bool isFinished() const override { return finished_; }
  int stepValue() const override { return static_cast<int>(level_Five); }
  void setStepValue(int step) override { level_Five = static_cast<Level_five_Works>(step); }
  std::string_view saveKey() const override;
  int firstStep() const override { return level_five::startLevelFive; }

  // The steps that do more than call a station (the step table calls them).
  void openTheDay();
  void cleanPlates(int next);
  void organisePlates(int next);
  void lastDelivery();

 private:
  bool finished_ = false;  // levelNumber has been raised in this session
};

}  // namespace zk
