// forcake_bread_cokkies: the bakery corner of the kitchen, on "TaskManager". Every cake,
// bun, sandwich bread, cookie, pancake and waffle order starts at its dough maker: the
// player reaches a bakery point, pours flour, two eggs, butter, sugar and milk into the
// machine, adds the product's own ingredient, runs the machine and pours the bowl; then the
// product's own path follows (oven, gloves, counters).
//
//   forcake_bread_cokkies.cpp        order start, the shared dough chain, oven gloves
//   forcake_bread_cokkies_Bread.cpp  burger buns, sandwich bread, chocolate-chip cookies
//   forcake_bread_cokkies_Cake.cpp   the cake's own path (joins with the cake station)
//
// The station keeps no step of its own: the calling level's step says where an order is.
// The pancake and waffle molds belong to the waffle station (`WafflePancake` on the same
// object); its branches here are skipped, with a debug line, while that station is absent.
// Depends on: game/stations/Station (the station terms), game/core (save keys, audio).
#pragma once

#include <string>

#include "game/stations/Station.h"

namespace zk {

template <class T>
class Schema;

class forcake_bread_cokkies : public Station {
 public:
  // --- found when the bakery starts ---
  Component* pancake = nullptr;  // the waffle station on "TaskManager", when it is there

  // --- bakery trigger points (tags "KitchenPoint", "KitchenPoint2", "KitchenPoint3") ---
  GameObject* BakePoint = nullptr;   // cake, sandwich bread, pancake, waffle
  GameObject* BakePoint2 = nullptr;  // burger buns
  GameObject* BakePoint3 = nullptr;  // cookies

  // --- the ingredient shelf and where each ingredient pours and rests ---
  GameObject* flour = nullptr;
  Transform* flourPointOnMachine = nullptr;
  Transform* flourPointOnCounter = nullptr;
  GameObject* eggOne = nullptr;
  GameObject* eggtwo = nullptr;
  Transform* eggpointonmachine = nullptr;
  GameObject* egg_anim = nullptr;  // the egg cracking over the machine
  GameObject* butter = nullptr;
  Transform* butterPosOnMachine = nullptr;
  Transform* ButterPosOncunter = nullptr;
  GameObject* ButterOnBowl = nullptr;  // the butter slices, a child of `butter` at rest
  Transform* butterposinsideMachie = nullptr;
  GameObject* sugar = nullptr;
  Transform* sugarpourpoa = nullptr;
  Transform* sugarPointOnCounter = nullptr;
  GameObject* milk = nullptr;
  Transform* MilkPourPos = nullptr;
  Transform* milkPosOncabinet = nullptr;
  GameObject* bakingpowder = nullptr;
  Transform* BaingPPosoNmachine = nullptr;
  Transform* bakingPosonCouter = nullptr;
  GameObject* Cocoapowder = nullptr;
  Transform* CocoaOnMachine = nullptr;
  Transform* cocoaOnCounter = nullptr;

  // --- pouring effects ---
  GameObject* flourvfx = nullptr;
  GameObject* Sugarvfx = nullptr;
  GameObject* MilkVfx = nullptr;
  GameObject* bakingVfx = nullptr;  // baking powder and yeast
  GameObject* cocovfx = nullptr;
  GameObject* CakePourVfx = nullptr;

  // --- oven gloves (on the hook, worn) ---
  GameObject* gloves = nullptr;
  GameObject* glovesOnhand = nullptr;

  // --- the dough maker ---
  GameObject* DoeMaker = nullptr;       // the switch the player presses
  GameObject* DoeMakerTop = nullptr;    // its lid
  GameObject* doemakerblade = nullptr;  // spins while its animator runs
  GameObject* bowl = nullptr;
  Transform* bowlpourpos = nullptr;
  Transform* BowlPosOnchunter = nullptr;
  GameObject* cakeMixerOnbowl = nullptr;
  GameObject* breadmixonBowl = nullptr;  // bread, sandwich, pancake and waffle
  GameObject* cookieMixOnBowl = nullptr;

  // --- the oven ---
  GameObject* oven = nullptr;      // the door, turned by local rotation
  GameObject* ovenBody = nullptr;  // blinks while something bakes
  GameObject* OvenLight = nullptr;
  Transform* moldposonoven = nullptr;

  // --- bread starts ---
  GameObject* breadTaskElemnt = nullptr;
  GameObject* sandwichTask = nullptr;

  // --- yeast ---
  GameObject* yeast = nullptr;
  Transform* yeastPosOnMachine = nullptr;
  Transform* yeastPosOnCounter = nullptr;

  // --- burger buns ---
  GameObject* BunDoughOnMachine = nullptr;
  Transform* BunDoePosOnBowl = nullptr;
  GameObject* BunnDoeOnBowl = nullptr;
  GameObject* BunDough_Bowl = nullptr;
  Transform* BunDoughPosOnTray = nullptr;
  GameObject* DoeOnTray = nullptr;
  GameObject* BunDoeTray = nullptr;
  Transform* BunTrayPosOnHand = nullptr;
  GameObject* BunTrayOnOven = nullptr;
  GameObject* BakedBun = nullptr;
  GameObject* finalBunTray = nullptr;
  Transform* FinalBurgerBunPos = nullptr;
  GameObject* FinalBurgerBun = nullptr;

  // --- sandwich bread ---
  GameObject* sandBreadVfx = nullptr;
  GameObject* sandbreadDough = nullptr;
  GameObject* SandwichBreadMold = nullptr;
  Transform* sandBreadPosOnhand = nullptr;
  GameObject* sandwichMoldOnOven = nullptr;
  GameObject* Baked_Bread = nullptr;
  GameObject* ChoppingBorad = nullptr;
  Transform* breadPosOnChoppigBoard = nullptr;
  GameObject* BakedBreadOnChoppingBoard = nullptr;
  GameObject* Kinfe = nullptr;
  GameObject* BreadCutAnimation = nullptr;
  GameObject* SandwichBreadPlate = nullptr;
  Transform* platePosOnHand = nullptr;
  GameObject* FinalBreadPlate = nullptr;
  Transform* finalSandBreadPosOnPlate = nullptr;
  GameObject* FinalSandBreadOnPlate = nullptr;

  // --- cookies ---
  GameObject* cookiesTaskElement = nullptr;
  GameObject* ChocoChips = nullptr;
  Transform* ChocoChipsOnMaxhine = nullptr;
  Transform* chocochipsOnCounter = nullptr;
  GameObject* ChocochipsVFx = nullptr;
  GameObject* CookiesOnBowl = nullptr;
  Transform* CookieposOnTray = nullptr;
  GameObject* UnbakedCookiesOnTray = nullptr;
  GameObject* unbakedCookiesTray = nullptr;
  Transform* cookiesPosOnOven = nullptr;
  GameObject* unbakecookiesTrayOnOven = nullptr;
  GameObject* BakedCookiesTray = nullptr;
  GameObject* ButterCokiees = nullptr;
  GameObject* ChcocolateCookies = nullptr;
  Transform* BunTrayPosOnHand2 = nullptr;
  GameObject* ChoppingBorad2 = nullptr;  // its mesh shows only while it is awaited
  Transform* trayPosOnChoopingBoard = nullptr;
  GameObject* cokieTrayOnChoopingBoard = nullptr;
  GameObject* ChococokieTrayOnChoopingBoard = nullptr;
  GameObject* cookies = nullptr;   // butter cookies to pick
  GameObject* cookies2 = nullptr;  // chocolate cookies to pick
  Transform* cookiesposonplate = nullptr;
  GameObject* cookiesOnPlate = nullptr;
  GameObject* chocoCookiesOnPlate = nullptr;
  GameObject* cookiesTray = nullptr;  // the serving tray carried to the window
  GameObject* CookiesPlate = nullptr;

  // === the cake (forcake_bread_cokkies_Cake.cpp, with the cake station) ===
  // The cake set: the mold and its batter, the mold baking and the baked cake, the counter
  // spot (its mesh shows only while awaited), the loose cake and the cake on the board.
  GameObject* cakeTaskElement = nullptr;  // the group of the cake set
  GameObject* cakemold = nullptr;
  Transform* moldOnhand = nullptr;
  GameObject* cakemixtureOnMold = nullptr;
  Transform* cakeMixerPos = nullptr;
  GameObject* CakeM0ldOnOven = nullptr;
  GameObject* BackedCake = nullptr;
  GameObject* CakeBoard = nullptr;
  Transform* BackedCakePosOncabinet = nullptr;
  GameObject* bakedcakeOnCabinet = nullptr;
  GameObject* cake = nullptr;
  Transform* cakePosOncakeBoard = nullptr;
  GameObject* cakeOnBoard = nullptr;
  // The decorations: two sauces with their pour and rest anchors, effects and layers; the
  // whipped cream and its piping; the cherries and the strawberries on their plates.
  GameObject* chcolatesauce = nullptr;
  GameObject* strawberrysauce = nullptr;
  Transform* chocoSaucePourPos = nullptr;
  Transform* chocoSaucePosOnCabinet = nullptr;
  Transform* strawberySosPosOncanimet = nullptr;
  GameObject* chocolatSauceVfx = nullptr;
  GameObject* strawberyyVfX = nullptr;
  GameObject* chocolatelayer = nullptr;
  GameObject* StrawberyLayer = nullptr;
  GameObject* whippedCream = nullptr;
  GameObject* whippedcreamAnim = nullptr;
  GameObject* whippedCreamOnCake = nullptr;
  GameObject* whippedcreamOnStrawberyCake = nullptr;
  GameObject* Cherry = nullptr;
  GameObject* CherryPlate = nullptr;
  GameObject* strawberry = nullptr;
  GameObject* berryPlate = nullptr;
  Transform* cherryPos = nullptr;
  GameObject* CherryOnCake = nullptr;
  GameObject* StrawberyOncake = nullptr;
  GameObject* CakeTrayForDelivery = nullptr;  // the tray under the cake board, carried to the window

  // Order start; oven and gloves; decoration ("chocolate" or "berry") and hand-over; the
  // reset after delivery.
  void forCake();
  void TakeMold();
  void for_cakeMaking();
  void TakeBackedCake();
  void PutThecakeOnCabinet();
  void putcakOnTheCakeBoard(std::string name);
  void putChocolateSauce(std::string name);
  void ForwhippedCream(std::string name);
  void Put_Cherry(std::string name);
  void TakeDecoratedcakeCake();
  void cakeTaskElementReset(std::string name);
  // Registers the cake set's references and operations (called by the bakery's registration).
  static void describeCake(Schema<forcake_bread_cokkies>& schema);
  // === end of the cake ===

  void start() override;

  // --- order start ---
  void BakePosActive(std::string name);
  void forflourColider();

  // --- the shared dough chain ---
  void Putting_Flour();
  void Putting_Egg_One();
  void Putting_Egg_two();
  void Putting_Butter();
  void for_Sugar();
  void ForMilk(std::string foodname);
  void for_BakingPowder(std::string name);
  void for_cocoPowder();
  void for_DoeMaker(std::string foodname);
  void for_cakeMixturepour(std::string foodname);
  void ForEggAndButter();

  // --- oven gloves ---
  void GlovesColiderOn();
  void wearGloves(std::string name);
  void glovesTaskDone();

  // --- bread and cookie starts and their own ingredients ---
  void ForBread();
  void ForSandBread();
  void ForCookies();
  void for_Yeast();
  void for_ChocoChips();

  // --- burger buns ---
  void PutBunDoeOnTray();
  void TakeBunDoeTray();
  void PutBreadtrayOnTheOven();
  void TakeBakedBunTray();
  void PuBakedBurgerBunOnTray();

  // --- sandwich bread ---
  void TakeSandwichBreadTrayTray();
  void SandwichBreadMoldOnTheOven();
  void TakeBakedBread_mold();
  void placeBakedBreadOnTheChoppingBoard();
  void breadCutAnim();
  void TakeBreadPlate();
  void PutfinalSandwichBreadOnPlate();

  // --- cookies ---
  void TakeCookiesTray();
  void PutCookiestrayOnTheOven(std::string cookiename);
  void TakeBakedCookies_tray();
  void PlaceBakedCookiesOnBpard(std::string cookiesNmae);
  void putCookiesOnPlate(std::string cookiesname);
  void TakeCookiePlate();
  void CookieElemetREset(std::string name);

 private:
  // One member of the ingredient-pour family: what it charges, how it flies to the machine
  // and back (a jump when `power` is above zero, else a move; the rotate tween to the same
  // anchor has its own duration), its effect and cue, and how long it stays, counted from
  // the press.
  struct Flight {
    float power;
    float seconds;
    float rotateSeconds;
  };
  struct Pour {
    const char* label;
    int cents;
    GameObject* item;
    Transform* machine;
    Flight there;
    GameObject* vfx;
    void (AudioManager::*cue)();
    float stay;
    Transform* counter;
    Flight back;
  };

  // --- timed routines of the chain (each keeps its own copy of its argument) ---
  Routine pourToMachine(Pour p);
  Routine flourStayTiming();
  Routine SugarStay_Timing();
  Routine MilkStayTiming(std::string foodname);
  Routine Bakingpowder_Timing(std::string name);
  Routine Cocoapowder_Timing();
  Routine yeast_Timing();
  Routine chocochips_Timing();
  Routine EggAnimTiming();
  Routine eggIntoMachine(GameObject* egg, GameObject* next, std::string text);
  Routine butterIntoMachine();
  Routine slicesIntoBowl();
  Routine ButterStayTiming();
  Routine CakeDoeMakingtime(std::string foodname);
  Routine bowlPour(std::string foodname);
  Routine MixturePour_Timing(std::string foodname);
  // The members of the pour family, in one table.
  enum class Ingredient { Flour, Sugar, Milk, BakingPowder, Cocoa, Yeast, ChocoChips };
  Pour pourOf(Ingredient i) const;
  // Charges, marks taken, flies the ingredient to the machine and starts its stay routine.
  void pour(Ingredient i, Routine stay);
  // The stay: waits the stay time from the press, ends the effect, flies the ingredient
  // back; the stay routine then says and awaits.
  Routine pourBack(Pour p);
  static void fly(GameObject* x, Transform* anchor, Flight f);
  void machineReady(const char* text);  // the dough maker findable and blinking, not bobbing

  // --- the waffle station's objects, read through its schema while it may be absent ---
  GameObject* pancakeObject(const char* field) const;

  // --- timed routines of the bread and cookie paths ---
  Routine bunDoughToTray();
  Routine bunTrayInHand();
  Routine bunTrayIntoOven();
  Routine BreadMaking_Timing2();
  Routine bakedBunInHand();
  Routine bunsToCounter();
  Routine breadMoldInHand();
  Routine breadMoldIntoOven();
  Routine BreadMaking_Timing();
  Routine bakedBreadInHand();
  Routine breadToBoard();
  Routine BreadCut_Timing();
  Routine breadPlateInHand();
  Routine breadToCounter();
  Routine cookieTrayInHand();
  Routine cookieTrayIntoOven(std::string cookiename);
  Routine CookiesMaking_Timing(std::string cookiename);
  Routine bakedCookiesInHand();
  Routine cookiesToBoard(std::string cookiesNmae);
  Routine cookiesOntoTray(std::string cookiesname);
  Routine servingTrayInHand();
  // --- timed routines of the cake path ---
  Routine moldInHand();
  Routine moldIntoOven();
  Routine cakeMake_Timing();
  Routine bakedCakeInHand();
  Routine cakeToCounter();
  Routine cakeToBoard(std::string name);
  Routine sauceOnCake(std::string name);
  Routine ChocosaucePour_Timing(std::string name);
  Routine WhippedCream_Timing(std::string name);
  Routine toppingOnCake(std::string name);
  Routine cakeTrayInHand();
  // Doors: the oven door's local rotation, open (0, 0, 128) or shut.
  TweenWait ovenDoor(bool open, float seconds);
  void setOvenDoor(bool open);
};

}  // namespace zk
