/*
 * Runs the opening day as a table of steps: each row waits for a tapped object, a reached point or
 * a flag, then calls a station through a small wrapper that tolerates a missing one. The level
 * manager calls the step function, which plays the row matching the current step. Most rows name
 * their successor and are advanced by the table, while the intro and the rent dialogue run
 * repeatedly and set the next step themselves. Shop offers run beside the table as timed routines,
 * and the last row hands over by raising and saving the level number.
 */
#include "game/restaurant/Level_three.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/platform/Analytics.h"
#include "game/core/SaveKeys.h"
#include "engine/platform/SaveStore.h"
#include "engine/ui/Button.h"
#include "game/core/PlayerPointDetection.h"
#include "game/restaurant/AdCalls.h"
#include "game/restaurant/Resturent_Level_manager.h"
#include "game/stations/ForfriedItem.h"
#include "game/stations/forcake_bread_cokkies.h"

namespace zk {

namespace {

using W = WaitCondition;
using L = Level_three;

// A station operation, when the station is there (a scene without it is logged at start).
template <class Fn>
void bakery(L& l, Fn fn) {
  // A missing station turns the operation into a no-op, and the row is told nothing about it. The
  // error logged in start() is the only sign.
  if (l.cake_Bread_Cokkies) fn(*l.cake_Bread_Cokkies);
}
template <class Fn>
void fried(L& l, Fn fn) {
  if (l.forfriedItem) fn(*l.forfriedItem);
}

// A row that waits for an object and calls one bakery operation.
StepRow<L> bake(int step, const char* name, const char* object, void (forcake_bread_cokkies::*op)(), int next) {
  // The lambda captures only the operation and receives the level as a parameter, so no row is
  // tied to one level object.
  return {step, name, W::object(object), [op](L& l, int) { bakery(l, [op](auto& b) { (b.*op)(); }); }, next};
}
StepRow<L> bake(int step, const char* name, const char* object, void (forcake_bread_cokkies::*op)(std::string),
                const char* arg, int next) {
  // Both op and arg are copied into the closure, but arg is a bare pointer: it must outlive the
  // static table, which the string literals used below do. A new std::string is made from it on
  // each call.
  return {step, name, W::object(object), [op, arg](L& l, int) { bakery(l, [op, arg](auto& b) { (b.*op)(arg); }); },
          next};
}
StepRow<L> fry(int step, const char* name, WaitCondition wait, void (ForfriedItem::*op)(), int next) {
  // Unlike bake, this takes a whole WaitCondition, because the fries task starts at a point
  // ("sand") while the other rows wait for objects.
  return {step, name, std::move(wait), [op](L& l, int) { fried(l, [op](auto& f) { (f.*op)(); }); }, next};
}

using B = forcake_bread_cokkies;
using F = ForfriedItem;

// The step table, in the order of play. Checkpoint rows are saved under
// "Level_Three_Works" as soon as they are the current step and run on the next call, also as
// the first step after a restart. Step values without a row do nothing.
const StepTable<L>& steps() {
  // Built once, on first use, and then shared by play, currentWait and stepName, so progress must
  // stay in the level and not in a row.
  static const StepTable<L> table = {
      // --- the opening: the intro once the loading panel has gone, then the rent dialogue ---
      flagStep<L>(
          Gotothekitchen, "Gotothekitchen", "IsLoadingPanelOff",
          [](const L& l) { return l.levelManager && l.levelManager->IsLoadingPanelOff; },
          [](L& l, int next) { l.intro(next); }, DilaLougePanelOn, Advance::Later, Fire::EveryFrame),
      flagStep<L>(
          DilaLougePanelOn, "DilaLougePanelOn", "the dialogue's next line",
          [](const L& l) { return l.levelManager && !l.levelManager->isCounter; },
          [](L& l, int next) { l.rentDialogue(next); }, StartLevelThree, Advance::Later, Fire::EveryFrame),
      checkpoint<L>(StartLevelThree, "StartLevelThree", [](L& l, int) { l.openKitchen(); }, StartBreadTask),

      // --- burger buns ---
      {StartBreadTask, "StartBreadTask", W::point("KitchenPoint2"),
       [](L& l, int) { bakery(l, [](B& b) { b.ForBread(), b.forflourColider(); }); }, putflour2},
      bake(putflour2, "putflour2", "Flour", &B::Putting_Flour, putegg22),
      bake(putegg22, "putegg22", "Egg", &B::Putting_Egg_One, putegg33),
      bake(putegg33, "putegg33", "Egg.", &B::Putting_Egg_two, putbutter2),
      bake(putbutter2, "putbutter2", "Butter", &B::Putting_Butter, putsugarr2),
      bake(putsugarr2, "putsugarr2", "Sugar", &B::for_Sugar, putmilkss2),
      bake(putmilkss2, "putmilkss2", "Milk", &B::ForMilk, "Bread", putYeast),
      bake(putYeast, "putYeast", "Yeast", &B::for_Yeast, StartMachine),
      bake(StartMachine, "StartMachine", "DoeMaker", &B::for_DoeMaker, "Bread", TakeBowlFromMachine),
      bake(TakeBowlFromMachine, "TakeBowlFromMachine", "Bowl", &B::for_cakeMixturepour, "Bread", putdoughOnTray),
      bake(putdoughOnTray, "putdoughOnTray", "BreadDough", &B::PutBunDoeOnTray, Taketray),
      bake(Taketray, "Taketray", "Tray", &B::TakeBunDoeTray, placetrayOnOven),
      bake(placetrayOnOven, "placetrayOnOven", "Oven", &B::PutBreadtrayOnTheOven, wearglovesForBread),
      bake(wearglovesForBread, "wearglovesForBread", "Gloves", &B::wearGloves, "bread", takefinalBunFromOven),
      bake(takefinalBunFromOven, "takefinalBunFromOven", "Tray", &B::TakeBakedBunTray, PutBakedBunOnTray),
      {PutBakedBunOnTray, "PutBakedBunOnTray", W::object("Tray."), [](L&, int) { AdCalls::current().ShowInterstitialAd(); },
       SaveBurgerBread},
      checkpoint<L>(SaveBurgerBread, "SaveBurgerBread",
                    [](L& l, int) { l.grillerTask(); },
                    GrillPattyTaskActive),

      // --- grilled patties ---
      fry(GrillPattyTaskActive, "GrillPattyTaskActive", W::object("Patty"), &F::RawBurgerOnplate, StartGriller),
      fry(StartGriller, "StartGriller", W::object("Griller"), &F::for_GrillMaking, putGrilledPattyOnPlate),
      fry(putGrilledPattyOnPlate, "putGrilledPattyOnPlate", W::object("Patty"), &F::PutGrillPattyOnPlate,
          TakeGrillPattyPlate),
      fry(TakeGrillPattyPlate, "TakeGrillPattyPlate", W::object("Plate"), &F::takeGrilledPattyPlate, PlaceFinalGrillPatty),
      {PlaceFinalGrillPatty, "PlaceFinalGrillPatty", W::object("Plate."), {}, SaveBurgerPatties},
      checkpoint<L>(SaveBurgerPatties, "SaveBurgerPatties",
                    [](L& l, int) {
                      // The patties must be placed here and not in the row before: after a restart
                      // at 85 this is the first step to run, and the scene starts without them.
                      // The comma only joins two calls, run left to right.
                      fried(l, [](F& f) { f.PutFinalGrilledPattyOnPlate("frenchFry"), f.FrenchFryPosActive(); });
                      l.startRoutine(l.byingpanel_Timing("frenchfry"));
                    },
                    frenchFrytaskstart),

      // --- french fries ---
      fry(frenchFrytaskstart, "frenchFrytaskstart", W::point("sand"), &F::frencFryTaskStart, putrawPotatoOnOil),
      fry(putrawPotatoOnOil, "putrawPotatoOnOil", W::object("Potato"), &F::RawFrenhFryOnMachine, PutFriedPoato),
      {PutFriedPoato, "PutFriedPoato", W::object("FrenchFry"),
       [](L& l, int) { fried(l, [](F& f) { f.FrenchFryPuttingAnim(" "); }); }, saveFrenchFry},
      checkpoint<L>(saveFrenchFry, "saveFrenchFry",
                    [](L& l, int) {
                      bakery(l, [](B& b) { b.BakePosActive("Sandwich"); });
                      // The row does not wait for this routine. The shop opens 12 seconds later,
                      // while positionActive is already waiting for the player at "KitchenPoint".
                      l.startRoutine(l.byingpanel_Timing("Bread2"));
                    },
                    positionActive),

      // --- sandwich bread ---
      {positionActive, "positionActive", W::point("KitchenPoint"),
       [](L& l, int) {
         // The dough steps that follow reuse the bun operations. ForSandBread is called here where
         // the buns call ForBread, and later for_DoeMaker and for_cakeMixturepour get "Sandwich"
         // instead of "Bread". ForMilk gets "Bread" in both tasks, so its argument does not tell
         // them apart.
         bakery(l, [](B& b) { b.ForSandBread(), b.forflourColider(); });
         // The kitchen point counts as left.
         if (l.pointDetection) l.pointDetection->pointName = " ";
       },
       putflour},
      bake(putflour, "putflour", "Flour", &B::Putting_Flour, putegg2),
      bake(putegg2, "putegg2", "Egg", &B::Putting_Egg_One, putegg3),
      bake(putegg3, "putegg3", "Egg.", &B::Putting_Egg_two, putbutter),
      bake(putbutter, "putbutter", "Butter", &B::Putting_Butter, putsugarr),
      bake(putsugarr, "putsugarr", "Sugar", &B::for_Sugar, putmilkss),
      bake(putmilkss, "putmilkss", "Milk", &B::ForMilk, "Bread", putYeast2),
      bake(putYeast2, "putYeast2", "Yeast", &B::for_Yeast, StartMachine2),
      bake(StartMachine2, "StartMachine2", "DoeMaker", &B::for_DoeMaker, "Sandwich", TakeBowlFromMachine2),
      bake(TakeBowlFromMachine2, "TakeBowlFromMachine2", "Bowl", &B::for_cakeMixturepour, "Sandwich", TakeSandBreadMold),
      bake(TakeSandBreadMold, "TakeSandBreadMold", "Mold", &B::TakeSandwichBreadTrayTray, PutBreadMoldOnOven),
      bake(PutBreadMoldOnOven, "PutBreadMoldOnOven", "Oven", &B::SandwichBreadMoldOnTheOven, wearglovesForBread4),
      bake(wearglovesForBread4, "wearglovesForBread4", "Gloves", &B::wearGloves, "bread", takefinalBunFromOven2),
      bake(takefinalBunFromOven2, "takefinalBunFromOven2", "Mold", &B::TakeBakedBread_mold, PutMoldOnChopiigBoard),
      bake(PutMoldOnChopiigBoard, "PutMoldOnChopiigBoard", "Board", &B::placeBakedBreadOnTheChoppingBoard, BreadCutAnim),
      bake(BreadCutAnim, "BreadCutAnim", "Knife", &B::breadCutAnim, TakeCuttedBreadPlate),
      bake(TakeCuttedBreadPlate, "TakeCuttedBreadPlate", "Plate", &B::TakeBreadPlate, PlaceCuttedBreadOnSandZone),
      {PlaceCuttedBreadOnSandZone, "PlaceCuttedBreadOnSandZone", W::object("Plate."), {}, SaveSandwichBread},
      // The end: the step value stays 87; level 1 is driven from the next update on.
      checkpoint<L>(SaveSandwichBread, "SaveSandwichBread", [](L& l, int) { l.finish(); }, SaveSandwichBread,
                    Advance::Later),
  };
  return table;
}

}  // namespace

// --- start ---
void Level_three::start() {
  RestaurantLevel::start();  // loads the saved step, or writes the first one before any frame runs
  // The search includes inactive objects, so the stations are found even while "TaskManager" is
  // switched off. If it is absent, both pointers stay null and both errors below are logged.
  if (GameObject* o = scene().findIncludingInactive("TaskManager")) {
    cake_Bread_Cokkies = o->getComponent<forcake_bread_cokkies>();
    forfriedItem = o->getComponent<ForfriedItem>();
  }
  if (!cake_Bread_Cokkies) spdlog::error("Level_three: no forcake_bread_cokkies on \"TaskManager\"");
  if (!forfriedItem) spdlog::error("Level_three: no ForfriedItem on \"TaskManager\"");
}

std::string_view Level_three::saveKey() const { return savekey::kLevelThreeWorks; }

void Level_three::level_threeee() {
  // The step methods and the shop routine use levelManager without testing it. This check is what
  // protects them, so reach them through the table.
  if (!levelManager) return;
  play(steps(), level_3);
}

// --- the steps that say more than a station call ---
void Level_three::intro(int next) {
  // Runs on each pass while the step is Gotothekitchen, so the flag keeps the set-up to one time.
  // The flag is not saved: a restart before the rent is agreed loads step 7 and plays the intro
  // again.
  if (!introStarted_) {
    introStarted_ = true;
    levelManager->PlayerOff();
    show(ZoyaAnimFoJob, true);
    startRoutine(byingpanel_Timing("Zoya"));
    show(ScoreTextPanel, false);
  }
  // Set by the "Zoya" routine after 23 seconds. Until then each pass ends here and the step stays
  // the same.
  if (!firrstAnimaion) return;
  sendLevelEvent("Level_Started");
  // The row uses Advance::Later, so without this call the level would stay in the intro.
  setStepValue(next);
}

// Each pass shows one line. Setting isCounter closes the row's own wait, so the next pass comes
// only after isCounter has been cleared from outside this method.
void Level_three::rentDialogue(int next) {
  Resturent_Level_manager& m = *levelManager;
  m.StartingDialougePnael();
  m.isCounter = true;
  // Read after StartingDialougePnael, so an end signalled during that call finishes the step in
  // the same pass.
  if (!m.isBoocounter) return;
  // The landlord's last line has gone: the rent is agreed.
  m.isBoocounter = false;
  // Undoes the value set above. Left true, it would make the dialogue look as if it were still
  // waiting for its next button.
  m.isCounter = false;
  setStepValue(next);
}

// Runs at checkpoint 0, after the dialogue or straight after a restart. It therefore sets every
// panel and machine it needs itself and does not rely on what the intro left behind.
void Level_three::openKitchen() {
  Resturent_Level_manager& m = *levelManager;
  show(ScoreTextPanel, true);
  m.PlayerOn();
  show(m.ByingPanel, true);
  // This first offer opens at once, without the delay of the later ones. The three slots carry
  // 400, 100 and 1000, which makes 1500 for the bun equipment.
  m.ByingGridPorperties0(doemaker, "DoughMaker", 400);
  m.ByingGridPorperties_1(tray, "Tray", 100);
  m.ByingGridPorperties_2(oven, "Oven", 1000);
  show(TutorialPanel, true);
  show(DoughMaker, true);
  show(Oven, true);
  show(m.DialougePanel, false);
  if (cake_Bread_Cokkies) cake_Bread_Cokkies->BakePosActive("Bread");
  say("Make some burger buns");
}

// Closes the bun task and opens the patty task in one step, so a restart at 84 gets both the
// finished buns and the griller. Each station is tested on its own, so one missing does not stop
// the other.
void Level_three::grillerTask() {
  if (cake_Bread_Cokkies) cake_Bread_Cokkies->PuBakedBurgerBunOnTray();
  if (forfriedItem) forfriedItem->BakePosActive();
  show(Griller, true);
  startRoutine(byingpanel_Timing("griller"));
}

// Must run once per game: each run raises levelNumber. The row names itself as its successor, so
// what ends the repetition is that this level is driven only while levelNumber is 0.
void Level_three::finish() {
  if (cake_Bread_Cokkies) cake_Bread_Cokkies->PutfinalSandwichBreadOnPlate();
  sendLevelEvent("Level_Completed");
  levelManager->levelNumber += 1;
  // Step 87 was saved before this method ran. If the game closes before this save, the restart
  // finds level 0 at step 87 and runs the method again, going from 0 to 1 as before.
  SaveStore::Save(savekey::kLevelNumber, levelManager->levelNumber);
  finished_ = true;
}

// Only reports the click; it changes neither the step nor the panel.
void Level_three::OnClickSkip() { Analytics::instance().sendEvent("Click_Skip", "skip;"); }

// The name is taken by value on purpose: the routine outlives the caller's statement, and a
// reference could dangle after the first co_await. An unknown name matches no block and the
// routine ends without effect.
Routine Level_three::byingpanel_Timing(std::string name) {
  // Each test stands on its own; a name matches one block at most.
  if (name == "griller") {
    co_await wait(0.7f);
    show(levelManager->ByingPanel, true);
    levelManager->ByingGridPorperties0(griller, "Griller", 1500);
  }
  if (name == "frenchfry") {
    co_await wait(0.7f);
    show(levelManager->ByingPanel, true);
    levelManager->ByingGridPorperties0(frenchfryMaker, "Deep Fryer", 1200);
    levelManager->ByingGridPorperties_1(FrenchFryTray, "Tray", 600);
  }
  if (name == "Bread2") {
    // Much longer than the 0.7 seconds of the other offers. The slots carry 200, 100 and 350,
    // together 650.
    co_await wait(12.0f);
    show(levelManager->ByingPanel, true);
    levelManager->ByingGridPorperties0(mold, "Mold", 200);
    levelManager->ByingGridPorperties_1(Knife, "Knife", 100);
    levelManager->ByingGridPorperties_2(choppingBoard, "Chopping Board", 350);
  }
  if (name == "Zoya") {
    co_await wait(kIntroSeconds);
    show(ZoyaAnimFoJob, false);
    // Releases intro(), which polls this flag. PlayerOn then pairs with the PlayerOff made when
    // the intro began.
    firrstAnimaion = true;
    levelManager->PlayerOn();
  }
}

// --- seen from outside ---
WaitCondition Level_three::currentWait() const {
  // Reports what the level is waiting for without changing anything. An open tutorial panel comes
  // before the step's own wait. The two opening steps are handled by hand because a button press
  // moves them on, which their table rows cannot express.
  if (!levelManager || !isDriven() || finished_) return W::none();
  WaitCondition panel = panelWait(TutorialPanel);
  if (panel.kind != W::Kind::None) return panel;
  const Resturent_Level_manager& m = *levelManager;
  switch (level_3) {
    case Gotothekitchen:
      if (m.menuPanel && m.menuPanel->activeInHierarchy()) {
        Button* play = m.menuPanel->getComponentInChildren<Button>();
        return W::dialogue(play ? play->gameObject().id : std::string());
      }
      // Once loading is over, the remaining wait is for the intro's timer, so the label changes
      // although the step is the same.
      return W::flag(m.IsLoadingPanelOff ? "the intro" : "IsLoadingPanelOff");
    case DilaLougePanelOn:
      // isCounter true means a line is on screen, so the button is what the level waits for.
      // Otherwise the next pass shows a line by itself.
      if (m.isCounter && m.nextbutton && m.nextbutton->activeInHierarchy()) return W::dialogue(m.nextbutton->id);
      return W::flag("the dialogue's next line");
    default: return tableWait(steps(), level_3);
  }
}

std::string Level_three::stepName() const { return tableName(steps(), level_3); }

bool Level_three::isFinished() const {
  // finished_ is lost on restart, so the saved values decide then. Step 87 with levelNumber 1 is
  // finished; step 87 with levelNumber 0 is not, because finish() still has to run.
  return finished_ || (level_3 == SaveSandwichBread && levelManager && levelManager->levelNumber > 0);
}

}  // namespace zk

using zk::Level_three;

ZK_REGISTER_COMPONENT(Level_three) {
  // The step and the intro flags are not listed here: the step comes from the save, and the flags
  // start false in each session.
  ZK_REFS(schema, Level_three, ScoreTextPanel, DoughMaker, Oven, Griller, ZoyaAnimFoJob, TutorialPanel);
  ZK_FIELDS(schema, Level_three, doemaker, tray, oven, griller, frenchfryMaker, FrenchFryTray, mold, Knife,
            choppingBoard);
  // The handler is bound by this string, so renaming it breaks any scene button that refers to it.
  schema.handler("OnClickSkip", &Level_three::OnClickSkip);
}
