/*
 * Runs the pancake and waffle dishes as a chain of taps, in which a step's method starts a Routine
 * that moves models, waits, prompts the player and arms the object for the next tap. That arming
 * keeps the steps in order, since the methods themselves do not check what came before. No chosen
 * topping is stored: steps that depend on it take its name and look up a Topping row again. Both
 * dishes share the mold's hand anchor and the fruit plates. Set-up shows the raw items, and the
 * resets bring moved or scaled objects back for another round.
 */
#include "game/stations/WafflePancake.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "game/core/AudioManager.h"
#include "game/core/Moves.h"
#include "game/restaurant/TrayForDiffFood.h"

namespace zk {

// --- toppings, by their argument ---
std::optional<WafflePancake::Topping> WafflePancake::pancakeTopping(const std::string& name, const char* operation) const {
  // The rows below fill Topping by position, so their values must follow the struct's declaration
  // order. Names are matched exactly, case included: "strawberry" gives a row, while "Strawberry"
  // goes to unknownArgument and yields nullopt.
  Topping t;
  if (name == "strawberry")
    t = {StrawberySauce, SaucePourPos, strawberyVfx, straberyLayer, StrawberySaucePosOnCabiinet,
         "Pick up the strawbery syrup", "Pick some  strawberries", strawberyplatte, Strawbery, 100, "STRAWBERRY",
         strawberyOnPancake, "Nice..Now take the tray"};
  else if (name == "Banana")
    t = {BananaSauce, BananaScPourPos, bananaVfx, bananaLayer, BananPosOnCbinet, "Pick up the banana syrup",
         "Pick some cherries", ChrryPlate, Cherry, 100, "CHERRY", cherryoncake, "Now take the tray"};
  else if (name == "Berry")
    t = {BerrySauce, BeeryPourPos, BerryVfx, Berrylayer, BerryPosOnCabinrt, "Pick up the blueberry syrup",
         "Pick some blueberries", berryPlate, BlueBerry, 100, "BLUEBERRY", bluberryOnCake, "Now take the tray"};
  else {
    unknownArgument(operation, name);
    return std::nullopt;
  }
  return t;
}

// Honey is common to the three rows, which differ only in what concerns the fruit, for instance 50
// cents for strawberries, 20 for cherries and 90 for blueberries. The bottle is null here, so a
// waffle row cannot drive the syrup Routines; the honey Routines move Honey itself.
std::optional<WafflePancake::Topping> WafflePancake::waffleTopping(const std::string& name, const char* operation) const {
  Topping t;
  if (name == "strawberry")
    t = {nullptr, HoneyPourrPos, HoneyVfx, HoneyLayer, HoneyPosOnCounter, "", "Pick some  strawberies",
         strawberyplatte, Strawberry2, 50, "STRAWBERRY", StrawberyOnWaffle, "Now take the tray"};
  else if (name == "Banana")
    t = {nullptr, HoneyPourrPos, HoneyVfx, HoneyLayer, HoneyPosOnCounter, "", "Pick some  cherries", ChrryPlate,
         Cherry2, 20, "CHERRY", CherryOnwaffle, "Now take the tray"};
  else if (name == "Berry")
    t = {nullptr, HoneyPourrPos, HoneyVfx, HoneyLayer, HoneyPosOnCounter, "", "Pick some  blueberries", berryPlate,
         BlueBerry2, 90, "BLUEBERRY", BlueberryOnwaffle, "Now take the tray"};
  else {
    unknownArgument(operation, name);
    return std::nullopt;
  }
  return t;
}

// The plate blinks; the fruit on it is what the view ray finds.
void WafflePancake::offerFruit(const Topping& t) const {
  interaction(t.plate, false, true, false, false);
  interaction(t.fruit, true, false, false, false);
}

// Sets the whole local rotation at once, so y and z become 0 and the lid takes the angle without a
// tween. A null lid is skipped.
void WafflePancake::setLid(GameObject* lid, float degrees) const {
  if (lid) lid->transform().setLocalEulerAngles({degrees, 0, 0});
}

// --- 1. set-up ---
void WafflePancake::PancakemakingTask() {
  for (GameObject* o : {PancakeTask, pancakeMold, Strawbery, BlueBerry, Cherry, PancakeTray}) show(o, true);
  // A finished round leaves these visible and the resets do not hide them, so the set-up has to.
  for (GameObject* o : {MoldPancakeMix, finalPancake, cherryoncake, bluberryOnCake, strawberyOnPancake}) show(o, false);
  setLid(pancakemachinelid, kLidReady);
  // The syrup layers grow during the pour and so have to begin at zero. The shrinking takes 2.5 s
  // and is not awaited.
  for (GameObject* o : {straberyLayer, bananaLayer, Berrylayer}) scaleTo(o, Vec3(0), 2.5f);
}

// Unlike the pancake set-up, this leaves the topping layer alone: HoneyLayer goes back to zero in
// ResetWaffleTaskElement, so that reset has to come between two waffles.
void WafflePancake::WafflemakingTaskStart() {
  for (GameObject* o : {WaffleMakingTask, waffleMold, Strawberry2, BlueBerry2, Cherry2, waffleTray}) show(o, true);
  for (GameObject* o : {FinalWafleMixOnBowl, WaffleonPlate, CherryOnwaffle, BlueberryOnwaffle, StrawberyOnWaffle})
    show(o, false);
  setLid(WaffleMaker, kMakerOpen);
}

// --- 2. the mold into hand ---
void WafflePancake::TakeMixtureOnhand() { run(carryMold(pancakeMold, PancakeMoldOncabinet, true)); }
void WafflePancake::TakeWaffleMixtureOnhand() { run(carryMold(waffleMold, WaflleMoldOncabinet, false)); }

// The counter spot is armed only after the carry has finished, so the mold is not put down while
// still on its way to the hand. For the pancake the spot's renderer is switched on as well; the
// waffle's is left as it is.
Routine WafflePancake::carryMold(GameObject* mold, GameObject* spot, bool pancake) {
  co_await takeIntoHand(mold, PancakeMoldonHand, Vec3(0.15f), 0.3f);
  if (pancake) setRenderer(spot, true);
  awaitWithoutBobbing(spot);
  say("Place it on the kitchen counter ");
}

// --- 3. the mold on the counter ---
void WafflePancake::placePancakeMixOnCounter() {
  markTaken(PancakeMoldOncabinet);
  run(setMoldDown(pancakeMold, pancakeMoldPos, MoldPancakeMix, spatula, "Pick the spatula and pour the mixture with it "));
}

void WafflePancake::placeWaffleMixOnCounter() {
  markTaken(WaflleMoldOncabinet);
  run(setMoldDown(waffleMold, WaffleMoldPos, FinalWafleMixOnBowl, spatula2,
                  "Pick the spatula and pour the mixture with it"));
}

// The pointer in text is kept across the await, so callers must pass something that outlives the
// Routine, as the string literals here do. The swap from mold to mixShown waits for the 0.3 s move
// to end, otherwise the mold would vanish on its way.
Routine WafflePancake::setMoldDown(GameObject* mold, Transform* place, GameObject* mixShown, GameObject* spatulaNext,
                                   const char* text) {
  floorLayer(mold);
  co_await moveAndRotateTo(mold, place, 0.3f);
  show(mold, false);
  show(mixShown, true);
  say(text);
  awaitWithoutBobbing(spatulaNext);
}

// --- 4. spreading with the spatula ---
void WafflePancake::PutMixOnMachine() {
  // The spatula that was tapped gives way to a separate animated one. spatulaANimTiming swaps them
  // back, so the two are not visible together.
  markTaken(spatula);
  show(spatula, false);
  show(spatulaAnim, true);
  run(spatulaANimTiming());
}

void WafflePancake::PutWaffleMixOnMachine() {
  markTaken(spatula2);
  show(spatula2, false);
  show(spatulaAnim2, true);
  run(spatulaANimTiming2());
}

// The batter appears on the machine only when the spreading is over, and only then is the lid
// armed, so cooking cannot be offered on an empty machine.
Routine WafflePancake::spatulaANimTiming() {
  co_await wait(4);
  show(spatulaAnim, false);
  show(spatula, true);
  show(pancakeOnMachine, true);
  say("Now turn on the pancake maker ");
  awaitWithoutBobbing(pancakemachinelid);
}

Routine WafflePancake::spatulaANimTiming2() {
  co_await wait(4);
  show(spatulaAnim2, false);
  show(spatula2, true);
  show(rawWaffleOnmachine, true);
  say("Now turn on the machine ");
  awaitWithoutBobbing(WaffleMaker);
}

// --- 5. cooking ---
void WafflePancake::turnOnPancakeMachine() {
  // The raw batter is hidden as soon as the lid closes. PancakeMakingTiming brings in the cooked
  // pancakes 10.5 s later and stops the clock that is started here.
  markTaken(pancakemachinelid);
  setLid(pancakemachinelid, kLidCooking);
  run(PancakeMakingTiming());
  show(pancakeOnMachine, false);
  clock(true);
  audio().lidoff();
  audio().Timersfx();
}

Routine WafflePancake::PancakeMakingTiming() {
  co_await wait(10.5f);
  audio().lidoff();
  clock(false);
  show(PancakeOne, true);
  show(Pancaketwo, true);
  setLid(pancakemachinelid, kLidDone);
  say("Pick up a pancake and put it on the plate ");
  // Both pancakes are visible by now but only the first is armed. PutPancakeOne arms the second
  // once the first has landed, which fixes the order of plating.
  awaitWithoutBobbing(PancakeOne);
}

// Follows the pancake's timeline with one cooked item instead of two. The maker opens to its
// set-up angle of 45° again, whereas the pancake lid goes to 80° and not back to 54°.
void WafflePancake::turnOnWaffleMachine() {
  audio().lidoff();
  audio().Timersfx();
  markTaken(WaffleMaker);
  setLid(WaffleMaker, kMakerClosed);
  run(waffleMakingTiming());
  show(rawWaffleOnmachine, false);
  clock(true);
}

Routine WafflePancake::waffleMakingTiming() {
  co_await wait(10.5f);
  show(FinalWaffleonMachine, true);
  clock(false);
  audio().lidoff();
  setLid(WaffleMaker, kMakerOpen);
  say("Pick up the waffle and put it on the plate ");
  awaitWithoutBobbing(FinalWaffleonMachine);
}

// --- 6. plating ---
Routine WafflePancake::plate(GameObject* item, Transform* place, std::function<void()> then) {
  markTaken(item);
  // The jump and the turn both last 0.3 s, so awaiting the turn covers the two, and then() finds
  // the item already on the plate.
  jumpTo(item, place, 0.5f, 1, 0.3f);
  co_await rotateTo(item, place, 0.3f);
  then();
}

void WafflePancake::PutPancakeOne() {
  run(plate(PancakeOne, PancakeOnePos, [this] {
    say("Pick another pancake ");
    awaitWithoutBobbing(Pancaketwo);
  }));
}

// The lambda copies name because it runs after this method has returned. The two pancakes are
// swapped for finalPancake before the topping is looked up, so an unknown name still gives a
// plated dish, but no syrup prompt and no armed bottle.
void WafflePancake::PutPancakeTwo(std::string name) {
  run(plate(Pancaketwo, PancaketwoPos, [this, name] {
    setLid(pancakemachinelid, kLidCooking);
    show(Pancaketwo, false);
    show(PancakeOne, false);
    show(finalPancake, true);
    if (auto t = pancakeTopping(name, "PutPancakeTwo")) {
      say(t->syrupPrompt);
      await(t->bottle);
    }
  }));
}

// No topping name is needed yet, as honey goes on whatever fruit follows; the name arrives with
// ForHoney.
void WafflePancake::PutWaffleOnPlate() {
  run(plate(FinalWaffleonMachine, WafflePosOnPlate, [this] {
    setLid(WaffleMaker, kMakerClosed);
    show(FinalWaffleonMachine, false);
    show(WaffleonPlate, true);
    say("Pour honey syrup on it");
    awaitWithoutBobbing(Honey);
  }));
}

// --- 7. syrup and honey ---
void WafflePancake::PuttingSauce(std::string name) {
  // Looking the topping up before charging means that an unknown name costs nothing. It also lets
  // pourSauce and SaucePourTime dereference their own lookups of the same name without a test, so
  // a new caller of either must check the name first.
  auto t = pancakeTopping(name, "PuttingSauce");
  if (!t) return;
  markTaken(t->bottle);
  charge("SAUCE", 50);
  run(pourSauce(name));
}

Routine WafflePancake::pourSauce(std::string name) {
  const Topping t = *pancakeTopping(name, "PuttingSauce");
  jumpTo(t.bottle, t.pour, 0.3f, 1, 1);
  co_await rotateTo(t.bottle, t.pour, 1);
  show(t.stream, true);
  // The layer grows for 2.5 s, the same time SaucePourTime waits, so the stream stops as the syrup
  // reaches full size. Change the two together.
  scaleTo(t.layer, Vec3(0.1f), 2.5f);
  run(SaucePourTime(name));
}

// Counted from the tap, tilting the bottle takes 1 s, pouring 2.5 s and the way back 1 s, so the
// fruit is offered after about 4.5 s.
Routine WafflePancake::SaucePourTime(std::string name) {
  const Topping t = *pancakeTopping(name, "SaucePourTime");
  co_await wait(2.5f);
  show(t.stream, false);
  jumpTo(t.bottle, t.rest, 0.3f, 1, 1);
  co_await rotateTo(t.bottle, t.rest, 1);
  say(t.fruitPrompt);
  offerFruit(t);
}

// Two Routines run side by side: pourHoney tilts the bottle and opens the stream, HoneyStayTiming
// closes it and takes the bottle back. Only their durations tie them together. The stream opens
// after about 1 s and closes at 5.5 s, so it shows for about 4.5 s.
void WafflePancake::ForHoney(std::string name) {
  charge("HONEY", 70);
  run(pourHoney());
  markTaken(Honey);
  run(HoneyStayTiming(name));
  clearAction();
}

Routine WafflePancake::pourHoney() {
  jumpTo(Honey, HoneyPourrPos, 0.2f, 1, 0.9f);
  co_await rotateTo(Honey, HoneyPourrPos, 1);
  show(HoneyVfx, true);
  // This growth begins about 1 s after the tap and lasts 5.5 s, so it ends near 6.5 s, when the
  // bottle is back on the counter. The negative y scale mirrors the layer along that axis.
  scaleTo(HoneyLayer, {0.009f, -0.009f, 0.01f}, 5.5f);
}

Routine WafflePancake::HoneyStayTiming(std::string name) {
  co_await wait(5.5f);
  show(HoneyVfx, false);
  jumpTo(Honey, HoneyPosOnCounter, 0.2f, 1, 0.9f);
  co_await rotateTo(Honey, HoneyPosOnCounter, 1);
  // The name matters only from here on, since the honey is the same for each topping. An unknown
  // one leaves no fruit to tap.
  if (auto t = waffleTopping(name, "HoneyStayTiming")) {
    say(t->fruitPrompt);
    offerFruit(*t);
  }
}

// --- 8. fruit ---
void WafflePancake::PutttingFruits(std::string name) {
  // The row is copied into the Routine's own parameter, so it stays valid after this local
  // optional is gone.
  if (auto t = pancakeTopping(name, "PutttingFruits")) run(fruitOnDish(*t, fruitsPos));
}

void WafflePancake::PutttingFruitsOnWaffle(std::string name) {
  if (auto t = waffleTopping(name, "PutttingFruitsOnWaffle")) run(fruitOnDish(*t, fruitsPos2));
}

Routine WafflePancake::fruitOnDish(Topping t, Transform* target) {
  charge(t.fruitLabel, t.fruitCents);
  markTaken(t.plate);
  // Switched off before the flight begins, so that the fruit is no longer offered while it moves.
  interaction(t.fruit, false, false, false, false);
  jumpTo(t.fruit, target, 0.5f, 1, 0.3f);
  co_await rotateTo(t.fruit, target, 0.3f);
  show(t.shown, true);
  show(t.fruit, false);
  say(t.finalPrompt);
  // The target tells the dishes apart: fruitsPos means the pancake tray, anything else the waffle
  // tray. A further dish would need a case of its own.
  awaitWithoutBobbing(target == fruitsPos ? PancakeTray : waffleTray);
}

// --- 9. the tray into hand ---
void WafflePancake::takePancakeTray() {
  run(trayIntoHand(PancakeTray, "Deliver at the delivery Window ", true));
  clearAction();
}

void WafflePancake::takeWaffleTray() {
  run(trayIntoHand(waffleTray, "Deliver at the delivery Window", false));
  clearAction();
}

// Without a tray component the hand anchor is null and no delivery point is shown. With one, the
// point appears only after the carry has ended. hideTask is true for the pancake alone; the
// waffle's working set stays until ResetWaffleTaskElement.
Routine WafflePancake::trayIntoHand(GameObject* dishTray, const char* text, bool hideTask) {
  Transform* hand = tray ? tray->TrayOnHandPosition : nullptr;
  markTaken(dishTray);
  co_await moves::takeIntoHand(dishTray, hand,
                               {.scaleAdd = Vec3(1), .scaleSeconds = 0.3f, .rotateSeconds = 0.3f, .moveSeconds = 0.3f,
                                .land = moves::Carry::Land::SnapPosition});
  say(text);
  if (tray) show(tray->DeliverPoint, true);
  if (hideTask) show(PancakeTask, false);
}

// --- 10. resets after the delivery ---
void WafflePancake::resetMold(GameObject* mold, GameObject* mix, GameObject* task) const {
  // A null task gives a null parent. The mix shrinks to zero so that the mold looks empty for the
  // next batter, and both 0.8 s scalings go on after this method has returned.
  Transform* group = task ? &task->transform() : nullptr;
  scaleTo(mold, Vec3(0.58f), 0.8f);
  parentTo(mold, group);
  ResetPos(mold);
  scaleTo(mix, Vec3(0), 0.8f);
  parentTo(mix, group);
}

// The tray goes back to the scale it rests and is carried at.
void WafflePancake::resetTray(GameObject* dishTray, GameObject* task) const {
  scaleTo(dishTray, Vec3(kTrayScale), 0.8f);
  parentTo(dishTray, task ? &task->transform() : nullptr);
  ResetPos(dishTray);
  floorLayer(dishTray);
}

// Hiding the set first keeps the objects under it from being seen as they go back.
void WafflePancake::PancakeTaskend() {
  show(PancakeTask, false);
  ResetPancakeElement();
}

void WafflePancake::ResetPancakeElement() {
  resetMold(pancakeMold, PancakeMixOnMold, PancakeTask);
  resetTray(PancakeTray, PancakeTask);
  for (GameObject* o : {Berrylayer, bananaLayer, straberyLayer}) scaleTo(o, Vec3(0), 2.5f);
  // Only the places are restored here. Whether these objects are visible is decided by the next
  // set-up and, for the two pancakes, by PancakeMakingTiming.
  for (GameObject* o : {Strawbery, BlueBerry, Cherry, PancakeOne, Pancaketwo}) ResetPos(o);
}

void WafflePancake::ResetWaffleTaskElement() {
  show(WaffleMakingTask, false);
  resetMold(waffleMold, WaffleMixOnBowl, WaffleMakingTask);
  resetTray(waffleTray, WaffleMakingTask);
  scaleTo(HoneyLayer, Vec3(0), 2.5f);
  for (GameObject* o : {FinalWaffleonMachine, Strawberry2, BlueBerry2, Cherry2}) ResetPos(o);
}

}  // namespace zk

using zk::WafflePancake;

ZK_REGISTER_COMPONENT(WafflePancake) {
  ZK_REFS(schema, WafflePancake, PancakeTask, pancakeMold, PancakeMixOnMold, pancakeMixPos, pancakeVfx,
          PancakeMoldonHand, PancakeMoldOncabinet, pancakeMoldPos, MoldPancakeMix, spatula, spatulaAnim,
          pancakeOnMachine, pancakemachinelid, PancakeOne, Pancaketwo, PancakeOnePos, PancaketwoPos, finalPancake,
          Strawbery, Cherry, BlueBerry, fruitsPos, strawberyOnPancake, cherryoncake, bluberryOnCake, PancakeTray);
  ZK_REFS(schema, WafflePancake, StrawberySauce, BananaSauce, BerrySauce, SaucePourPos, BananaScPourPos, BeeryPourPos,
          StrawberySaucePosOnCabiinet, BananPosOnCbinet, BerryPosOnCabinrt, strawberyVfx, bananaVfx, BerryVfx,
          straberyLayer, bananaLayer, Berrylayer);
  ZK_REFS(schema, WafflePancake, WaffleMakingTask, waffleMold, WaffleMixOnBowl, WaffleMixPos, Wafflevfx,
          WaflleMoldOncabinet, WaffleMoldPos, FinalWafleMixOnBowl, spatula2, spatulaAnim2, rawWaffleOnmachine,
          WaffleMaker, FinalWaffleonMachine, WafflePosOnPlate, WaffleonPlate, Strawberry2, Cherry2, BlueBerry2,
          fruitsPos2, StrawberyOnWaffle, CherryOnwaffle, BlueberryOnwaffle, waffleTray, Honey, HoneyPourrPos,
          HoneyPosOnCounter, HoneyVfx, HoneyLayer);
  ZK_REFS(schema, WafflePancake, strawberyplatte, ChrryPlate, berryPlate);
  // The set-up and reset methods are registered by name here; the tap steps are not. The strings
  // are separate from the method names, so renaming a method leaves its handler name as it was.
  schema.handler("PancakemakingTask", &WafflePancake::PancakemakingTask)
      .handler("WafflemakingTaskStart", &WafflePancake::WafflemakingTaskStart)
      .handler("PancakeTaskend", &WafflePancake::PancakeTaskend)
      .handler("ResetWaffleTaskElement", &WafflePancake::ResetWaffleTaskElement);
}
