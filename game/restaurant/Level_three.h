// Level_three (on "ResturentGameManager"): restaurant level 0, the opening day. Driven
// while levelNumber is 0. It plays the intro (Zoya arrives at her new restaurant), the
// rent dialogue with the landlord, and then four tasks that stock the new kitchen: burger
// buns and sandwich bread at the bakery, grilled patties and french fries at the
// fried-items station. Before each task the shop offers what it needs. When the sandwich
// bread is placed the level raises levelNumber to 1 and level 1 takes over in the same
// scene.
//
// Progress is one value of Level_Three_Works, saved under "Level_Three_Works" at the
// checkpoints 7 (first start), 0 (rent paid), 84 buns, 85 patties, 86 fries and 87 bread.
// Each of 84 to 87 puts its product in place and sets up the next task, and is the first
// step to run again after a restart.
// Depends on: game/core (step machinery), game/restaurant (scene controller), game/stations
// (bakery and fried-items stations).
#pragma once

#include <cstdint>
#include <string>

#include "game/restaurant/RestaurantLevel.h"

namespace zk {

class GameObject;
class PlayerPointDetection;
class forcake_bread_cokkies;
class ForfriedItem;

// The saved integers are these values: part of the save format.
enum Level_Three_Works : int32_t {
  StartLevelThree = 0, putdoughOnTray2 = 1, Taketray2 = 2, placetrayOnOven2 = 3, wearglovesForBread2 = 4,
  wearglovesForBread4 = 5, wearGloves = 6, Gotothekitchen = 7, positionActive = 8, putflour = 9, putegg = 10,
  putegg2 = 11, putbutter = 12, putsugarr = 13, putmilkss = 14, putbakingpowder = 15, putcocoa = 16,
  startMachine = 17, CakeMixturedone = 18, PourCakeMixture = 19, putMoldOnOven = 20, Takebakedcake = 21,
  placeCakeOnCabinet = 22, putcakeOnCakeBoard = 23, putchocolatesauce = 24, putWhippedcream = 25, putcherry = 26,
  takeDecoratedCocoCake = 27, PutChocoCakeOntray = 28, StartBreadTask = 29, TakeBowlFromMachine2 = 30,
  putflour2 = 31, putegg22 = 32, putegg33 = 33, putbutter2 = 34, putsugarr2 = 35, putmilkss2 = 36, putYeast = 37,
  putYeast2 = 38, StartMachine = 39, StartMachine2 = 40, TakeBowlFromMachine = 41, putdoughOnTray = 42,
  Taketray = 43, placetrayOnOven = 44, TakeSandBreadMold = 45, PutBreadMoldOnOven = 46, takefinalBunFromOven = 47,
  takefinalBunFromOven2 = 48, PutBakedBunOnTray = 49, takeBreadMold = 50, PutMoldOnChopiigBoard = 51,
  BreadCutAnim = 52, TakeCuttedBreadPlate = 53, PlaceCuttedBreadOnSandZone = 54, GrillPattyTaskActive = 55,
  putrawpattyOnGriller = 56, StartGriller = 57, putGrilledPattyOnPlate = 58, TakeGrillPattyPlate = 59,
  PlaceFinalGrillPatty = 60, frenchFrytaskstart = 61, putrawPotatoOnOil = 62, PutFriedPoato = 63,
  StartCookieTask = 64, putflour3 = 65, putegg3 = 66, putegg4 = 67, putbutter3 = 68, putsugarr3 = 69,
  putmilkss3 = 70, chocoChips = 71, startDoeMaker = 72, putcokkiesdoeontray = 73, takecookietary = 74,
  placecookietrayonoven = 75, takeBakedcookietray = 76, placeCookiesOnBoard = 77, putcokieSOnPlate = 78,
  TakcookiesPlate = 79, PlaceFinalCookies = 80, wearGloves2 = 81, wearglovesForBread = 82, winPanelOn = 83,
  SaveBurgerBread = 84, SaveBurgerPatties = 85, saveFrenchFry = 86, SaveSandwichBread = 87, DilaLougePanelOn = 88,
  Tutorialcase = 89,
};

class Level_three : public RestaurantLevel {
 public:
  // --- found when the level starts ---
  forcake_bread_cokkies* cake_Bread_Cokkies = nullptr;  // on "TaskManager"
  ForfriedItem* forfriedItem = nullptr;                 // on "TaskManager"

  // --- scene references ---
  GameObject* ScoreTextPanel = nullptr;  // the money panel, hidden during the intro
  GameObject* DoughMaker = nullptr;      // kitchen machines, switched on when a task needs them
  GameObject* Oven = nullptr;
  GameObject* Griller = nullptr;
  GameObject* ZoyaAnimFoJob = nullptr;  // the intro
  GameObject* TutorialPanel = nullptr;
  // Pictures of the shop slots (sprite names).
  std::string doemaker = "doughmaker", tray = "bakingtray", oven = "oven", griller = "griller",
              frenchfryMaker = "deepfryer", FrenchFryTray = "friestray", mold = "breadmold", Knife = "knife",
              choppingBoard = "choppingboard";

  // --- state ---
  Level_Three_Works level_3 = Gotothekitchen;
  bool firrstAnimaion = false;  // the intro has ended

  static constexpr float kIntroSeconds = 23.0f;

  void start() override;

  // The step function, called by the scene controller while levelNumber is 0.
  void level_threeee();
  // The tutorial's skip button.
  void OnClickSkip();
  // Opens the shop with what the named task needs, after a moment ("Zoya" ends the intro).
  Routine byingpanel_Timing(std::string name);

  // RestaurantLevel.
  int levelIndex() const override { return 0; }
  void step() override { level_threeee(); }
  WaitCondition currentWait() const override;
  std::string stepName() const override;
  bool isFinished() const override;
  int stepValue() const override { return static_cast<int>(level_3); }
  void setStepValue(int step) override { level_3 = static_cast<Level_Three_Works>(step); }
  std::string_view saveKey() const override;
  int firstStep() const override { return Gotothekitchen; }

  // The steps that do more than call a station (the step table calls them).
  void intro(int next);
  void rentDialogue(int next);
  void openKitchen();
  void grillerTask();
  void finish();

 private:
  bool introStarted_ = false;
  bool finished_ = false;  // the last step has run in this session
};

}  // namespace zk
