// The bakery: its start, the order start, the shared dough chain (flour, eggs, butter,
// sugar, milk, the product's own ingredient, the dough maker, the pour) and the oven gloves.
#include "game/stations/forcake_bread_cokkies.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "game/core/SaveKeys.h"
#include "engine/platform/SaveStore.h"
#include "game/core/AudioManager.h"

namespace zk {

namespace {
// End scales for the batter tweens: a mix grows to kFull in the bowl and shrinks to kNone once
// poured. The pancake and waffle pour also uses kNone as a local position, the origin of its
// anchor.
const Vec3 kFull{1, 1, 1};
const Vec3 kNone{0, 0, 0};
}  // namespace

void forcake_bread_cokkies::start() {
  Station::start();
  // The waffle station is matched by its type name, so this code needs nothing of its class. With
  // no match pancake stays null, which pancakeObject and bowlPour both test for.
  for (const auto& c : gameObject().components())
    if (c->typeName() == "WafflePancake") pancake = c.get();
  if (!pancake) spdlog::debug("{}: no WafflePancake here yet; the pancake and waffle pours are skipped", gameObject().name);
  // Finished products stay on their counters for good.
  const SaveStore& store = SaveStore::instance();
  // Only the existence of a key counts; its stored value is not read.
  if (store.exists(savekey::kFinalBurgerBun)) show(FinalBurgerBun, true);
  if (store.exists(savekey::kFinalSandBreadOnPlate)) show(FinalSandBreadOnPlate, true);
}

// Reads a reference of the waffle station by field name: the registry gives the component's type,
// the type gives the reference, its getter gives an object id, and the scene resolves that id. The
// result is null when the station is absent, the type or field is not registered, or the id is not
// a string, so callers must expect null.
GameObject* forcake_bread_cokkies::pancakeObject(const char* field) const {
  if (!pancake) return nullptr;
  const ComponentType* type = ComponentRegistry::instance().find(pancake->typeName());
  const RefSpec* ref = type ? type->findRef(field) : nullptr;
  if (!ref) return nullptr;
  Json id = ref->get(*pancake);
  return id.is_string() ? scene().findById(id.get<std::string>()) : nullptr;
}

// --- order start ---

void forcake_bread_cokkies::BakePosActive(std::string name) {
  // Names are compared exactly, case included, and each method has its own spellings: this one
  // takes "cake" and "Cookie", ForMilk takes "Cake" and "Cookies", wearGloves takes "cookies".
  // Check the receiving method before passing a name on.
  if (name == "cake" || name == "Sandwich")
    show(BakePoint, true);
  else if (name == "Bread")
    show(BakePoint2, true);
  else if (name == "Cookie")
    show(BakePoint3, true);
  else
    unknownArgument("BakePosActive", name);
  // The previous order hid these three: the eggs when they cracked, the slices when they sank into
  // the machine. They are shown again whatever the name was.
  show(eggOne, true);
  show(eggtwo, true);
  show(ButterOnBowl, true);
}

void forcake_bread_cokkies::forflourColider() {
  // This method is not told which point BakePosActive showed, so it hides all three.
  show(BakePoint2, false);
  show(BakePoint, false);
  show(BakePoint3, false);
  await(flour);
  say("Pour flour into the machine  ");
  if (DoeMakerTop) DoeMakerTop->transform().setLocalEulerAngles({-60, 0, 0});  // the lid opens
}

// --- the ingredient pours ---

forcake_bread_cokkies::Pour forcake_bread_cokkies::pourOf(Ingredient i) const {
  using A = AudioManager;
  // Each row is built from the current member pointers, so it is valid only once the scene
  // references are bound. The braces hold power, move seconds and rotate seconds: flour's {0.5,
  // 0.7, 0.7} is a jump lasting 0.7 s, while sugar's {0, 0.7, 0.7} is a plain move of the same
  // length.
  switch (i) {
    case Ingredient::Flour:
      return {"FLOUR", 40, flour, flourPointOnMachine, {0.5f, 0.7f, 0.7f}, flourvfx, &A::PowderItemPouring, 5,
              flourPointOnCounter, {0.7f, 0.7f, 0.7f}};
    case Ingredient::Sugar:
      return {"SUGAR", 25, sugar, sugarpourpoa, {0, 0.7f, 0.7f}, Sugarvfx, &A::PowderItemPouring, 5,
              sugarPointOnCounter, {0, 0.7f, 0.7f}};
    case Ingredient::Milk:
      return {"MILK", 15, milk, MilkPourPos, {0, 0.7f, 0.7f}, MilkVfx, &A::LiquidItemPouring, 4.9f,
              milkPosOncabinet, {0.7f, 0.7f, 0.7f}};
    case Ingredient::BakingPowder:
      return {"BACKING POWDER", 30, bakingpowder, BaingPPosoNmachine, {0, 0.4f, 0.4f}, bakingVfx,
              &A::PowderItemPouring, 5, bakingPosonCouter, {0.7f, 1, 1.3f}};
    case Ingredient::Cocoa:
      return {"COCOA POWDER", 30, Cocoapowder, CocoaOnMachine, {0, 0.5f, 0.5f}, cocovfx, &A::PowderItemPouring, 5,
              cocoaOnCounter, {0.7f, 1, 1.3f}};
    // Yeast shares the baking powder's effect object, so a change to bakingVfx shows in both
    // pours.
    case Ingredient::Yeast:
      return {"YEAST", 20, yeast, yeastPosOnMachine, {0, 1, 1}, bakingVfx, &A::PowderItemPouring, 5,
              yeastPosOnCounter, {0.7f, 0.7f, 0.7f}};
    case Ingredient::ChocoChips:
      return {"CHOCO CHIPS", 30, ChocoChips, ChocoChipsOnMaxhine, {0, 0.5f, 0.5f}, ChocochipsVFx,
              &A::PowderItemPouring, 5, chocochipsOnCounter, {0.7f, 1, 1.3f}};
  }
  return {};
}

// The tween started here is not awaited. Both callers wait on the rotation to the same anchor
// instead, so rotateSeconds decides when their next step begins: baking powder going back moves
// for 1 s but turns for 1.3 s, and the next prompt waits for the 1.3 s.
void forcake_bread_cokkies::fly(GameObject* x, Transform* anchor, Flight f) {
  if (f.power > 0)
    jumpTo(x, anchor, f.power, 1, f.seconds);
  else
    moveTo(x, anchor, f.seconds);
}

// Two routines run side by side, one for the flight in and one for the stay. The stay must
// therefore be longer than the flight's rotation, or the effect would be switched off before it is
// switched on. For flour the effect starts at 0.7 s and ends at 5 s, about 4.3 s of pouring.
void forcake_bread_cokkies::pour(Ingredient i, Routine stay) {
  const Pour p = pourOf(i);
  charge(p.label, p.cents);
  markTaken(p.item);
  run(pourToMachine(p));
  run(std::move(stay));  // counted from the press
  clearAction();
}

// The row is taken by value because pour() returns, and its local copy dies, while this routine is
// still suspended.
Routine forcake_bread_cokkies::pourToMachine(Pour p) {
  fly(p.item, p.machine, p.there);
  co_await rotateTo(p.item, p.machine, p.there.rotateSeconds);
  show(p.vfx, true);
  (audio().*p.cue)();
}

// Callers await this, so their prompt comes after the stay and the return flight: about 5.7 s
// after the press for flour (5 + 0.7) and 6.3 s for chocolate chips (5 + 1.3).
Routine forcake_bread_cokkies::pourBack(Pour p) {
  co_await wait(p.stay);
  show(p.vfx, false);
  fly(p.item, p.counter, p.back);
  co_await rotateTo(p.item, p.counter, p.back.rotateSeconds);
}

// Ends the ingredient chain for cake, bread and cookies. The pancake path ends in
// Bakingpowder_Timing with await(DoeMaker) instead.
void forcake_bread_cokkies::machineReady(const char* text) {
  say(text);
  setCollider(DoeMaker, true);
  setBlinking(DoeMaker, true);
}

void forcake_bread_cokkies::Putting_Flour() { pour(Ingredient::Flour, flourStayTiming()); }

// The order of the chain lives in these stay routines: each one awaits the next object when its
// own ingredient is back. Flour leads to the first egg, then come the second egg, butter, sugar,
// milk and the product's own ingredient.
Routine forcake_bread_cokkies::flourStayTiming() {
  co_await pourBack(pourOf(Ingredient::Flour));
  say("Pick an egg from the bowl");
  await(eggOne);
}

void forcake_bread_cokkies::for_Sugar() {
  // The eggs and butter are finished by the time sugar is offered, so this is where they return to
  // their places for the next order.
  ForEggAndButter();
  pour(Ingredient::Sugar, SugarStay_Timing());
}

Routine forcake_bread_cokkies::SugarStay_Timing() {
  co_await pourBack(pourOf(Ingredient::Sugar));
  say("Pour milk into the machine ");
  await(milk);
}

void forcake_bread_cokkies::ForMilk(std::string foodname) { pour(Ingredient::Milk, MilkStayTiming(foodname)); }

Routine forcake_bread_cokkies::MilkStayTiming(std::string foodname) {
  co_await pourBack(pourOf(Ingredient::Milk));
  // "Cake" is the branch that leads to baking powder. Pancakes need baking powder too, and
  // for_BakingPowder tells the two apart afterwards. An unknown name awaits no further object
  // here.
  if (foodname == "Cake") {
    say("Pour Baking powder into the machine  ");
    await(bakingpowder);
  } else if (foodname == "Bread") {
    say("Pour  yeast into the machine ");
    await(yeast);
  } else if (foodname == "Cookies") {
    say("Pour  chocolate chips into the machine  ");
    await(ChocoChips);
  } else {
    unknownArgument("ForMilk", foodname);
  }
}

void forcake_bread_cokkies::for_BakingPowder(std::string name) {
  pour(Ingredient::BakingPowder, Bakingpowder_Timing(name));
}

Routine forcake_bread_cokkies::Bakingpowder_Timing(std::string name) {
  co_await pourBack(pourOf(Ingredient::BakingPowder));
  // A cake still needs cocoa, while a pancake goes straight to the dough maker.
  if (name == "cake") {
    say("Put some coco powder ");
    await(Cocoapowder);
  } else if (name == "Pancake") {
    say("Turn on the doughmaker");
    await(DoeMaker);
  } else {
    unknownArgument("for_BakingPowder", name);
  }
}

void forcake_bread_cokkies::for_cocoPowder() { pour(Ingredient::Cocoa, Cocoapowder_Timing()); }

Routine forcake_bread_cokkies::Cocoapowder_Timing() {
  co_await pourBack(pourOf(Ingredient::Cocoa));
  machineReady("Turn on the machine");
}

void forcake_bread_cokkies::for_Yeast() { pour(Ingredient::Yeast, yeast_Timing()); }

Routine forcake_bread_cokkies::yeast_Timing() {
  co_await pourBack(pourOf(Ingredient::Yeast));
  machineReady("Turn on the machine ");
}

void forcake_bread_cokkies::for_ChocoChips() { pour(Ingredient::ChocoChips, chocochips_Timing()); }

Routine forcake_bread_cokkies::chocochips_Timing() {
  co_await pourBack(pourOf(Ingredient::ChocoChips));
  machineReady("Turn on the machine ");
}

// --- eggs and butter ---

void forcake_bread_cokkies::Putting_Egg_One() {
  markTaken(eggOne);
  run(eggIntoMachine(eggOne, eggtwo, "Pick another egg "));
  clearAction();
}

void forcake_bread_cokkies::Putting_Egg_two() {
  // One charge covers both eggs; Putting_Egg_One charges nothing.
  charge("EGGS", 45);
  show(egg_anim, false);
  markTaken(eggtwo);
  run(eggIntoMachine(eggtwo, butter, "Pick up butter slices from the bowl "));
  clearAction();
}

Routine forcake_bread_cokkies::eggIntoMachine(GameObject* egg, GameObject* next, std::string text) {
  moveTo(egg, eggpointonmachine, 0.7f);
  co_await rotateTo(egg, eggpointonmachine, 0.7f);
  // The timer runs beside this routine, so the next object is offered at once and not after the
  // 0.7 s of the cracking animation.
  run(EggAnimTiming());
  show(egg_anim, true);
  show(egg, false);
  await(next);
  say(text);
}

Routine forcake_bread_cokkies::EggAnimTiming() {
  co_await wait(0.7f);
  show(egg_anim, false);
}

void forcake_bread_cokkies::Putting_Butter() {
  charge("BUTTER", 70);
  markTaken(butter);
  run(butterIntoMachine());
  clearAction();
}

Routine forcake_bread_cokkies::butterIntoMachine() {
  moveTo(butter, butterPosOnMachine, 0.7f);
  co_await rotateTo(butter, butterPosOnMachine, 0.7f);
  // Both routines start together. The slices need 1 s to sink and be hidden; the butter waits 0.5
  // s and flies back in 0.7 s, so sugar is awaited at about 1.2 s. Keep the second total above the
  // first, because for_Sugar resets the slices and must not meet their running tween.
  run(slicesIntoBowl());
  run(ButterStayTiming());
}

Routine forcake_bread_cokkies::slicesIntoBowl() {
  moveTo(ButterOnBowl, butterposinsideMachie, 1);
  co_await rotateTo(ButterOnBowl, butterposinsideMachie, 1);
  show(ButterOnBowl, false);
}

Routine forcake_bread_cokkies::ButterStayTiming() {
  co_await wait(0.5f);
  rotateTo(butter, ButterPosOncunter, 0.7f);
  co_await moveTo(butter, ButterPosOncunter, 0.7f);
  say("Pour sugar into the machine  ");
  await(sugar);
}

void forcake_bread_cokkies::ForEggAndButter() {
  ResetPos(eggOne);
  ResetPos(eggtwo);
  // At rest the slices belong under the butter, so they are parented back before their reset. The
  // test is needed because the address of its transform is taken.
  if (butter) parentTo(ButterOnBowl, &butter->transform());
  ResetPos(ButterOnBowl);
}

// --- the dough maker and the pour ---

void forcake_bread_cokkies::for_DoeMaker(std::string foodname) {
  audio().DoughMaker();
  if (DoeMakerTop) DoeMakerTop->transform().setLocalEulerAngles({0, 0, 0});  // the lid closes
  say("Wait for the dough to make done ");
  markTaken(DoeMaker);
  setAnimator(doemakerblade, true);
  // Each mix grows for 5.5 s, the same time CakeDoeMakingtime waits before it stops the blade.
  // Change the two together. Bread, sandwich and pancake share one batter object.
  if (foodname == "cake")
    scaleTo(cakeMixerOnbowl, kFull, 5.5f);
  else if (foodname == "Bread" || foodname == "Sandwich" || foodname == "Pancake")
    scaleTo(breadmixonBowl, kFull, 5.5f);
  else if (foodname == "Cookies")
    scaleTo(cookieMixOnBowl, kFull, 5.5f);
  else
    unknownArgument("for_DoeMaker", foodname);
  run(CakeDoeMakingtime(foodname));
  clearAction();
}

Routine forcake_bread_cokkies::CakeDoeMakingtime(std::string foodname) {
  co_await wait(5.5f);
  audio().TingSfx();
  setAnimator(doemakerblade, false);
  // Only buns and cookies get a separate dough object here; bowlPour later flies it out of the
  // machine. The other products pour with an effect and a growing batter.
  if (foodname == "Bread") show(BunDoughOnMachine, true);
  if (foodname == "Cookies") show(CookiesOnBowl, true);
  say("Take the bowl from the dough maker and pour the mixture into the mold ");
  awaitWithoutBobbing(bowl);
}

void forcake_bread_cokkies::for_cakeMixturepour(std::string foodname) {
  run(bowlPour(foodname));
  markTaken(bowl);
  clearAction();
}

// After the bowl's 1.5 s flight each product plays its own pour and then starts
// MixturePour_Timing, which brings the bowl back. A branch that does not start it leaves the bowl
// at the pouring spot.
Routine forcake_bread_cokkies::bowlPour(std::string foodname) {
  moveTo(bowl, bowlpourpos, 1.5f);
  co_await rotateTo(bowl, bowlpourpos, 1.5f);
  if (foodname == "cake") {
    show(CakePourVfx, true);
    if (cakeMixerPos) parentTo(cakemixtureOnMold, cakeMixerPos);
    // The batter spreads to a tenth of full height while it rises to local y 2. Its 5.5 s must
    // match the cake wait in MixturePour_Timing, which ends the pouring effect.
    scaleTo(cakemixtureOnMold, {1, 0.1f, 1}, 5.5f);
    localMoveTo(cakemixtureOnMold, {0, 2, 0}, 5.5f);
    run(MixturePour_Timing(foodname));
  } else if (foodname == "Pancake" || foodname == "Waffle") {
    const bool isPancake = foodname == "Pancake";
    GameObject* vfx = pancakeObject(isPancake ? "pancakeVfx" : "Wafflevfx");
    GameObject* mix = pancakeObject(isPancake ? "PancakeMixOnMold" : "WaffleMixOnBowl");
    GameObject* at = pancakeObject(isPancake ? "pancakeMixPos" : "WaffleMixPos");
    // Testing this late is harmless, since the lookups above return null without the station.
    if (!pancake) {
      spdlog::debug("{}: for_cakeMixturepour(\"{}\"): no WafflePancake, nothing to pour into", gameObject().name,
                    foodname);
      co_return;
    }
    show(vfx, true);
    // Parenting comes first because the move below is local: it ends at the anchor's own origin.
    if (at) parentTo(mix, &at->transform());
    scaleTo(mix, {1, 0.1f, 1}, 5.5f);
    localMoveTo(mix, kNone, 5.5f);
    run(MixturePour_Timing(foodname));
  } else if (foodname == "Bread") {
    moveTo(BunDoughOnMachine, BunDoePosOnBowl, 1);
    co_await rotateTo(BunDoughOnMachine, BunDoePosOnBowl, 1);
    show(BunDoughOnMachine, false);
    show(BunnDoeOnBowl, true);
    run(MixturePour_Timing(foodname));
  } else if (foodname == "Sandwich") {
    show(sandBreadVfx, true);
    // The growth is awaited here, unlike the cake's, and MixturePour_Timing then waits 3.5 s more,
    // so the effect shows for about 7 s.
    co_await scaleTo(sandbreadDough, kFull, 3.5f);
    run(MixturePour_Timing(foodname));
  } else if (foodname == "Cookies") {
    moveTo(CookiesOnBowl, CookieposOnTray, 1);
    co_await rotateTo(CookiesOnBowl, CookieposOnTray, 1);
    show(CookiesOnBowl, false);
    show(UnbakedCookiesOnTray, true);
    run(MixturePour_Timing(foodname));
  } else {
    unknownArgument("for_cakeMixturepour", foodname);
  }
}

// Runs in three stages: the product's own wait and the shrinking of the batter in the bowl, the
// bowl's return shared by all, then the next prompt. A cake prompt comes about 6.5 s after the
// batter starts (5.5 + 0.5 + 0.5), a bun prompt 2.5 s after the dough lands.
Routine forcake_bread_cokkies::MixturePour_Timing(std::string foodname) {
  if (foodname == "cake") {
    co_await wait(5.5f);
    show(CakePourVfx, false);
    // Not awaited: this 1.5 s shrink is still running when the bowl lands 1 s later.
    scaleTo(cakeMixerOnbowl, kNone, 1.5f);
  }
  if (foodname == "Pancake") {
    co_await wait(5.5f);
    show(pancakeObject("pancakeVfx"), false);
    scaleTo(breadmixonBowl, kNone, 0.5f);
  }
  if (foodname == "Waffle") {
    co_await wait(5.5f);
    show(pancakeObject("Wafflevfx"), false);
    scaleTo(breadmixonBowl, kNone, 0.5f);
  }
  if (foodname == "Bread") {
    co_await wait(1.5f);
    scaleTo(breadmixonBowl, kNone, 1.5f);
  }
  // The sandwich mold is offered here, before the bowl goes back, so this product has no branch in
  // the last stage.
  if (foodname == "Sandwich") {
    co_await wait(3.5f);
    show(sandBreadVfx, false);
    scaleTo(breadmixonBowl, kNone, 1.5f);
    setCollider(SandwichBreadMold, true);
    setBlinking(SandwichBreadMold, true);
    say("Take the bread mold");
  }
  if (foodname == "Cookies") {
    co_await wait(0.5f);
    scaleTo(cookieMixOnBowl, kNone, 1.5f);
  }
  co_await wait(0.5f);
  jumpTo(bowl, BowlPosOnchunter, 0.1f, 1, 0.5f);
  co_await rotateTo(bowl, BowlPosOnchunter, 0.5f);
  if (foodname == "cake") {
    say("Take the mold");
    awaitWithoutBobbing(cakemold);
  } else if (foodname == "Bread") {
    say("Put the dough on the Bun baking tray");
    // The blinking and the collider go to two different objects, so both are needed to point out
    // the dough and make it respond.
    setBlinking(BunDough_Bowl, true);
    setCollider(BunnDoeOnBowl, true);
  } else if (foodname == "Cookies") {
    say("Put the dough on the tray");
    awaitWithoutBobbing(unbakedCookiesTray);
  } else if (foodname == "Pancake") {
    say("Take the mold");
    awaitWithoutBobbing(pancakeObject("pancakeMold"));
  } else if (foodname == "Waffle") {
    say("Take the mold");
    awaitWithoutBobbing(pancakeObject("waffleMold"));
  }
}

// --- oven gloves ---

void forcake_bread_cokkies::GlovesColiderOn() { interaction(gloves, true, false, false, true); }

void forcake_bread_cokkies::wearGloves(std::string name) {
  if (name == "cake") {
    say("Now take the cake mold from oven");
    setBlinking(BackedCake, true);
    setCollider(BackedCake, true);
  } else if (name == "cookies") {
    say("Now take the cookies tray from oven");
    setCollider(BakedCookiesTray, true);
    setBlinking(BakedCookiesTray, true);
  } else if (name == "bread") {
    say("Now take the mold from oven");
    // "bread" stands for buns and sandwich bread alike, so both baked objects are enabled.
    for (GameObject* baked : {BakedBun, Baked_Bread}) {
      setCollider(baked, true);
      setBlinking(baked, true);
    }
  } else {
    unknownArgument("wearGloves", name);
  }
  // The gloves change from hook to hand even when the name is unknown. glovesTaskDone reverses
  // this.
  show(gloves, false);
  show(glovesOnhand, true);
}

void forcake_bread_cokkies::glovesTaskDone() {
  interaction(gloves, false, false, false, false);
  show(gloves, true);
  show(glovesOnhand, false);
}

// The returned wait can be awaited to hold a routine until the door has turned, or dropped to let
// it turn alongside. setOvenDoor jumps to the same angles with no tween.
TweenWait forcake_bread_cokkies::ovenDoor(bool open, float seconds) {
  return localRotateTo(oven, open ? Vec3{0, 0, 128} : Vec3{0, 0, 0}, seconds);
}

void forcake_bread_cokkies::setOvenDoor(bool open) {
  if (oven) oven->transform().setLocalEulerAngles(open ? Vec3{0, 0, 128} : Vec3{0, 0, 0});
}

// Every reference of the bakery is required: a scene that leaves one unbound is refused
// with its file and path. The cake path adds its own block with forcake_bread_cokkies_Cake.cpp.
ZK_REGISTER_COMPONENT(forcake_bread_cokkies) {
  // A new scene reference must be added to one of these lists as well as to the class, or it stays
  // null. The pancake pointer is left out on purpose: start() looks it up, and it may be absent.
  ZK_REFS(schema, forcake_bread_cokkies, BakePoint, BakePoint2, BakePoint3,
          flour, flourPointOnMachine, flourPointOnCounter, eggOne, eggtwo, eggpointonmachine, egg_anim,
          butter, butterPosOnMachine, ButterPosOncunter, ButterOnBowl, butterposinsideMachie,
          sugar, sugarpourpoa, sugarPointOnCounter, milk, MilkPourPos, milkPosOncabinet,
          bakingpowder, BaingPPosoNmachine, bakingPosonCouter, Cocoapowder, CocoaOnMachine, cocoaOnCounter,
          flourvfx, Sugarvfx, MilkVfx, bakingVfx, cocovfx, CakePourVfx, gloves, glovesOnhand,
          DoeMaker, DoeMakerTop, doemakerblade, bowl, bowlpourpos, BowlPosOnchunter,
          cakeMixerOnbowl, breadmixonBowl, cookieMixOnBowl, oven, ovenBody, OvenLight, moldposonoven);
  ZK_REFS(schema, forcake_bread_cokkies, breadTaskElemnt, sandwichTask, yeast, yeastPosOnMachine, yeastPosOnCounter,
          BunDoughOnMachine, BunDoePosOnBowl, BunnDoeOnBowl, BunDough_Bowl, BunDoughPosOnTray, DoeOnTray,
          BunDoeTray, BunTrayPosOnHand, BunTrayOnOven, BakedBun, finalBunTray, FinalBurgerBunPos, FinalBurgerBun,
          sandBreadVfx, sandbreadDough, SandwichBreadMold, sandBreadPosOnhand, sandwichMoldOnOven, Baked_Bread,
          ChoppingBorad, breadPosOnChoppigBoard, BakedBreadOnChoppingBoard, Kinfe, BreadCutAnimation,
          SandwichBreadPlate, platePosOnHand, FinalBreadPlate, finalSandBreadPosOnPlate, FinalSandBreadOnPlate);
  ZK_REFS(schema, forcake_bread_cokkies, cookiesTaskElement, ChocoChips, ChocoChipsOnMaxhine, chocochipsOnCounter,
          ChocochipsVFx, CookiesOnBowl, CookieposOnTray, UnbakedCookiesOnTray, unbakedCookiesTray, cookiesPosOnOven,
          unbakecookiesTrayOnOven, BakedCookiesTray, ButterCokiees, ChcocolateCookies, BunTrayPosOnHand2,
          ChoppingBorad2, trayPosOnChoopingBoard, cokieTrayOnChoopingBoard, ChococokieTrayOnChoopingBoard,
          cookies, cookies2, cookiesposonplate, cookiesOnPlate, chocoCookiesOnPlate, cookiesTray, CookiesPlate);
  forcake_bread_cokkies::describeCake(schema);
}

}  // namespace zk
