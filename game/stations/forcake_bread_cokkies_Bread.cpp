// The bakery's bread and cookie paths: burger buns and sandwich bread (made once, kept on
// their counters through the save store) and chocolate-chip cookies (made per order and
// reset after the delivery).
#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "game/core/SaveKeys.h"
#include "engine/platform/SaveStore.h"
#include "game/core/AudioManager.h"
#include "game/restaurant/Resturent_Level_manager.h"
#include "game/restaurant/TrayForDiffFood.h"
#include "game/stations/forcake_bread_cokkies.h"

namespace zk {

namespace {
// Passed to takeIntoHand for the bun tray, the bread mold and their baked versions. The cookie
// trays use the larger value below, and the bread plate passes its own flatter one.
const Vec3 kHandScale{0.05f, 0.05f, 0.05f};
const Vec3 kCookieTrayHandScale{0.1f, 0.1f, 0.1f};
}  // namespace

// --- order starts ---

void forcake_bread_cokkies::ForBread() {
  // Each bread order shows its own task group and hides one bake point: BakePoint2 for the buns
  // here, BakePoint for the sandwich bread in ForSandBread.
  show(breadTaskElemnt, true);
  show(BakePoint2, false);
}

void forcake_bread_cokkies::ForSandBread() {
  show(sandwichTask, true);
  show(BakePoint, false);
}

void forcake_bread_cokkies::ForCookies() {
  for (GameObject* x : {eggOne, eggtwo, ButterOnBowl, cookiesTaskElement, unbakedCookiesTray, CookiesPlate, cookiesTray})
    show(x, true);
}

// --- burger buns ---

void forcake_bread_cokkies::PutBunDoeOnTray() {
  // The collider goes off before the routine starts, so the dough is no longer a target while it
  // is in the air. The collider sits on the dough, but the blinking and its color are on the bowl,
  // so both objects have to be handled.
  setCollider(BunnDoeOnBowl, false);
  setBlinking(BunDough_Bowl, false);
  setColorReset(BunDough_Bowl, true);
  run(bunDoughToTray());
  clearAction();
}

// The jump and the rotation both last 0.5 s and run side by side, so awaiting the rotation alone
// is enough to cover both. After that the flying dough is hidden and DoeOnTray takes its place.
// The tray becomes a target only at the end, so it cannot be taken before the dough has landed.
Routine forcake_bread_cokkies::bunDoughToTray() {
  jumpTo(BunnDoeOnBowl, BunDoughPosOnTray, 0.3f, 1, 0.5f);
  co_await rotateTo(BunnDoeOnBowl, BunDoughPosOnTray, 0.5f);
  show(BunnDoeOnBowl, false);
  show(DoeOnTray, true);
  say("Now take the tray");
  setCollider(BunDoeTray, true);
  setBlinking(BunDoeTray, true);
}

void forcake_bread_cokkies::TakeBunDoeTray() { run(bunTrayInHand()); }

// Every "in hand" routine of the bakery has this order: wait for the flight to the hand, then open
// the next target. Enabling the oven before the co_await would let the player use it while the
// tray is still on its way.
Routine forcake_bread_cokkies::bunTrayInHand() {
  co_await takeIntoHand(BunDoeTray, BunTrayPosOnHand, kHandScale, 0.3f);
  setCollider(oven, true);
  setBlinking(oven, true);
  say("Place it into the Oven ");
}

void forcake_bread_cokkies::PutBreadtrayOnTheOven() {
  markTaken(oven);
  run(bunTrayIntoOven());
  clearAction();
}

// The door is awaited first, so that the tray does not move through a closed one. The tray is then
// taken off its parent before the move and is replaced at the end by BunTrayOnOven, the object
// that the bake routine later hides.
Routine forcake_bread_cokkies::bunTrayIntoOven() {
  co_await ovenDoor(true, 0.6f);
  makeRoot(BunDoeTray);
  floorLayer(BunDoeTray);
  moveTo(BunDoeTray, moldposonoven, 0.2f);
  co_await rotateTo(BunDoeTray, moldposonoven, 0.2f);
  show(BunTrayOnOven, true);
  show(BunDoeTray, false);
  // Started, not awaited: the message below appears at once while the bake goes on by itself.
  run(BreadMaking_Timing2());
  say("Wait for the buns to bake  ");
}

// Runs the whole bake by fixed waits: 0.7 s before the sounds, the clock and the closing door,
// then 10.5 s of baking, so the baked buns appear about 11.2 s after the start. Without a
// levelManager only the clock is skipped; the timing stays the same.
Routine forcake_bread_cokkies::BreadMaking_Timing2() {
  co_await wait(0.7f);
  audio().OvenSfx();
  audio().Timersfx();
  show(OvenLight, true);
  if (levelManager) levelManager->ClockAnim(true);
  // Not awaited, so the 0.6 s of closing falls inside the 10.5 s wait below and does not lengthen
  // the bake.
  ovenDoor(false, 0.6f);
  interaction(ovenBody, false, true, false, false);  // blinks, cannot be acted on
  co_await wait(10.5f);
  if (levelManager) levelManager->ClockAnim(false);
  show(OvenLight, false);
  show(BunTrayOnOven, false);
  show(BakedBun, true);
  say("Wear the gloves ");
  // Ends the blinking that was set for the time of the bake, since the next step is the gloves and
  // not the oven.
  markTaken(ovenBody);
  GlovesColiderOn();
  ovenDoor(true, 0.6f);
}

void forcake_bread_cokkies::TakeBakedBunTray() { run(bakedBunInHand()); }

// The counter is opened for the buns only after they have reached the hand; the oven door closes
// last, as nothing more has to come out.
Routine forcake_bread_cokkies::bakedBunInHand() {
  co_await takeIntoHand(BakedBun, BunTrayPosOnHand, kHandScale, 0.3f);
  setCollider(finalBunTray, true);
  setBlinking(finalBunTray, true);
  say("Place it into the Burger Counter ");
  setOvenDoor(false);
}

void forcake_bread_cokkies::PuBakedBurgerBunOnTray() {
  setCollider(finalBunTray, false);
  setBlinking(finalBunTray, false);
  setColorReset(finalBunTray, true);
  makeRoot(BakedBun);
  floorLayer(BakedBun);
  run(bunsToCounter());
  clearAction();
}

// The carried tray is swapped for FinalBurgerBun only after the 0.5 s flight. The save comes right
// after that swap, so a run that ends before the buns land leaves no saved flag. The gloves stay
// on until the very end of this path.
Routine forcake_bread_cokkies::bunsToCounter() {
  moveTo(BakedBun, FinalBurgerBunPos, 0.5f);
  co_await rotateTo(BakedBun, FinalBurgerBunPos, 0.5f);
  say("Now fry some raw meats");
  show(BakedBun, false);
  show(FinalBurgerBun, true);
  SaveStore::instance().save(savekey::kFinalBurgerBun, true);
  show(breadTaskElemnt, false);
  glovesTaskDone();
}

// --- sandwich bread ---

void forcake_bread_cokkies::TakeSandwichBreadTrayTray() { run(breadMoldInHand()); }

Routine forcake_bread_cokkies::breadMoldInHand() {
  co_await takeIntoHand(SandwichBreadMold, sandBreadPosOnhand, kHandScale, 0.3f);
  setCollider(oven, true);
  setBlinking(oven, true);
  say("Place it into the Oven ");
}

void forcake_bread_cokkies::SandwichBreadMoldOnTheOven() {
  markTaken(oven);
  run(breadMoldIntoOven());
  clearAction();
}

// The bake starts as soon as the door is open, while the mold is still flying in.
Routine forcake_bread_cokkies::breadMoldIntoOven() {
  co_await ovenDoor(true, 0.6f);
  makeRoot(SandwichBreadMold);
  floorLayer(SandwichBreadMold);
  // Both routines now overlap: the mold needs 0.3 s to land, while the bake waits 0.7 s before it
  // closes the door, which leaves 0.4 s to spare. A flight longer than 0.7 s would have the door
  // closing on a moving mold.
  run(BreadMaking_Timing());
  moveTo(SandwichBreadMold, moldposonoven, 0.3f);
  co_await rotateTo(SandwichBreadMold, moldposonoven, 0.3f);
  show(SandwichBreadMold, false);
  show(sandwichMoldOnOven, true);
}

Routine forcake_bread_cokkies::BreadMaking_Timing() {
  co_await wait(0.7f);
  say("Wait for the bread to be backed ");
  audio().OvenSfx();
  audio().Timersfx();
  show(OvenLight, true);
  if (levelManager) levelManager->ClockAnim(true);
  ovenDoor(false, 0.6f);
  interaction(ovenBody, false, true, false, false);
  co_await wait(10.5f);
  if (levelManager) levelManager->ClockAnim(false);
  show(OvenLight, false);
  // This relies on breadMoldIntoOven having shown the object long before: it does so about 0.3 s
  // after the start, and this line runs at about 11.2 s.
  show(sandwichMoldOnOven, false);
  show(Baked_Bread, true);
  say("Wear the gloves ");
  markTaken(ovenBody);
  GlovesColiderOn();
  setOvenDoor(true);
}

void forcake_bread_cokkies::TakeBakedBread_mold() { run(bakedBreadInHand()); }

Routine forcake_bread_cokkies::bakedBreadInHand() {
  co_await takeIntoHand(Baked_Bread, sandBreadPosOnhand, kHandScale, 0.3f);
  setOvenDoor(false);
  setCollider(ChoppingBorad, true);
  setBlinking(ChoppingBorad, true);
  say("Place the mold on the chopping board ");
}

void forcake_bread_cokkies::placeBakedBreadOnTheChoppingBoard() {
  // The gloves are finished as soon as the mold is put down, before its flight; the bun path does
  // this only after landing.
  glovesTaskDone();
  setCollider(ChoppingBorad, false);
  setBlinking(ChoppingBorad, false);
  setColorReset(ChoppingBorad, true);
  makeRoot(Baked_Bread);
  floorLayer(Baked_Bread);
  run(breadToBoard());
  clearAction();
}

// The knife is opened as a target only once BakedBreadOnChoppingBoard has replaced the carried
// mold, so the cut cannot start on an empty board.
Routine forcake_bread_cokkies::breadToBoard() {
  moveTo(Baked_Bread, breadPosOnChoppigBoard, 0.3f);
  co_await rotateTo(Baked_Bread, breadPosOnChoppigBoard, 0.3f);
  say("Now take the knife and cut the bread ");
  show(Baked_Bread, false);
  show(BakedBreadOnChoppingBoard, true);
  await(Kinfe);
}

void forcake_bread_cokkies::breadCutAnim() {
  markTaken(Kinfe);
  show(BreadCutAnimation, true);
  // The player is switched off for the length of the cut and comes back in BreadCut_Timing. The
  // two calls form a pair: a change that ends that routine early must still reach PlayerOn.
  if (levelManager) levelManager->PlayerOff();
  run(BreadCut_Timing());
}

Routine forcake_bread_cokkies::BreadCut_Timing() {
  // These 7 s stand for the length of the cutting animation; nothing here asks the animation
  // whether it has ended, so a longer clip needs a longer wait.
  co_await wait(7);
  show(BakedBreadOnChoppingBoard, false);
  if (levelManager) levelManager->PlayerOn();
  show(SandwichBreadPlate, true);
  show(BreadCutAnimation, false);
  say("Take the bread plate ");
  setCollider(SandwichBreadPlate, true);
  setBlinking(SandwichBreadPlate, true);
}

void forcake_bread_cokkies::TakeBreadPlate() {
  run(breadPlateInHand());
  clearAction();
}

Routine forcake_bread_cokkies::breadPlateInHand() {
  co_await takeIntoHand(SandwichBreadPlate, platePosOnHand, {0.05f, 0.01f, 0.05f}, 0.3f);
  say("Put the bread  on the sandwich counter ");
  setCollider(FinalBreadPlate, true);
  setBlinking(FinalBreadPlate, true);
}

void forcake_bread_cokkies::PutfinalSandwichBreadOnPlate() {
  setCollider(FinalBreadPlate, false);
  setBlinking(FinalBreadPlate, false);
  setColorReset(FinalBreadPlate, true);
  makeRoot(SandwichBreadPlate);
  floorLayer(SandwichBreadPlate);
  run(breadToCounter());
  clearAction();
}

Routine forcake_bread_cokkies::breadToCounter() {
  moveTo(SandwichBreadPlate, finalSandBreadPosOnPlate, 0.3f);
  co_await rotateTo(SandwichBreadPlate, finalSandBreadPosOnPlate, 0.3f);
  // The plate in flight gives way to the fixed one on the counter, and the task group is hidden
  // before the result is saved.
  show(SandwichBreadPlate, false);
  show(FinalSandBreadOnPlate, true);
  show(sandwichTask, false);
  // Only the key's presence is read.
  SaveStore::instance().save(savekey::kFinalSandBreadOnPlate, "FinalSandBreadOnPlate");
}

// --- cookies ("choco" or "butter"; the levels make only "choco") ---

void forcake_bread_cokkies::TakeCookiesTray() { run(cookieTrayInHand()); }

Routine forcake_bread_cokkies::cookieTrayInHand() {
  co_await takeIntoHand(unbakedCookiesTray, BunTrayPosOnHand2, kCookieTrayHandScale, 0.4f);
  awaitWithoutBobbing(oven);
  say("Place it into the Oven ");
}

void forcake_bread_cokkies::PutCookiestrayOnTheOven(std::string cookiename) {
  markTaken(oven);
  run(cookieTrayIntoOven(cookiename));
  clearAction();
}

// The name is taken by value because the routine outlives the call that started it: the coroutine
// keeps its own copy across each co_await, where a reference could dangle.
Routine forcake_bread_cokkies::cookieTrayIntoOven(std::string cookiename) {
  co_await ovenDoor(true, 0.4f);
  floorLayer(unbakedCookiesTray);
  moveTo(unbakedCookiesTray, cookiesPosOnOven, 0.2f);
  co_await rotateTo(unbakedCookiesTray, cookiesPosOnOven, 0.2f);
  show(unbakedCookiesTray, false);
  show(unbakecookiesTrayOnOven, true);
  // Unlike the sandwich bread, the bake starts only after the tray has landed and been swapped, so
  // the 0.6 s wait in it counts from that moment.
  run(CookiesMaking_Timing(cookiename));
}

Routine forcake_bread_cokkies::CookiesMaking_Timing(std::string cookiename) {
  co_await wait(0.6f);
  audio().OvenSfx();
  audio().Timersfx();
  say("Wait for the cookies to be baked..");
  ovenDoor(false, 0.2f);
  if (levelManager) levelManager->ClockAnim(true);
  show(OvenLight, true);
  co_await wait(10.5f);
  if (levelManager) levelManager->ClockAnim(false);
  show(OvenLight, false);
  show(unbakecookiesTrayOnOven, false);
  show(BakedCookiesTray, true);
  // The tray is shown for every name, and the name picks only the cookies on it. An unknown name
  // is reported, but the gloves step still follows.
  if (cookiename == "butter")
    show(ButterCokiees, true);
  else if (cookiename == "choco")
    show(ChcocolateCookies, true);
  else
    unknownArgument("PutCookiestrayOnTheOven", cookiename);
  say("Now wear the gloves ");
  ovenDoor(true, 0.4f);
  GlovesColiderOn();
}

void forcake_bread_cokkies::TakeBakedCookies_tray() { run(bakedCookiesInHand()); }

Routine forcake_bread_cokkies::bakedCookiesInHand() {
  co_await takeIntoHand(BakedCookiesTray, BunTrayPosOnHand2, kCookieTrayHandScale, 0.4f);
  setOvenDoor(false);
  setCollider(ChoppingBorad2, true);
  setBlinking(ChoppingBorad2, true);
  // The board is made visible only while it marks the place to put the tray;
  // PlaceBakedCookiesOnBpard turns its renderer off again.
  setRenderer(ChoppingBorad2, true);
  say("Place it on the kitchen counter ");
}

void forcake_bread_cokkies::PlaceBakedCookiesOnBpard(std::string cookiesNmae) {
  markTaken(ChoppingBorad2);
  setRenderer(ChoppingBorad2, false);
  floorLayer(BakedCookiesTray);
  run(cookiesToBoard(cookiesNmae));
  clearAction();
}

Routine forcake_bread_cokkies::cookiesToBoard(std::string cookiesNmae) {
  moveTo(BakedCookiesTray, trayPosOnChoopingBoard, 0.2f);
  co_await rotateTo(BakedCookiesTray, trayPosOnChoopingBoard, 0.2f);
  glovesTaskDone();
  say("Pick up the Cookies and put it on the tray");
  show(BakedCookiesTray, false);
  // Each kind has its own board tray and its own pickable cookies: "choco" opens cookies2,
  // "butter" opens cookies. With an unknown name neither is opened, so there is nothing to pick up
  // next.
  if (cookiesNmae == "butter") {
    show(cokieTrayOnChoopingBoard, true);
    setCollider(cookies, true);
  } else if (cookiesNmae == "choco") {
    show(ChococokieTrayOnChoopingBoard, true);
    setCollider(cookies2, true);
  } else {
    unknownArgument("PlaceBakedCookiesOnBpard", cookiesNmae);
  }
}

void forcake_bread_cokkies::putCookiesOnPlate(std::string cookiesname) {
  run(cookiesOntoTray(cookiesname));
  clearAction();
}

Routine forcake_bread_cokkies::cookiesOntoTray(std::string cookiesname) {
  const bool butterKind = cookiesname == "butter";
  // The name is checked before anything is moved, so an unknown one leaves the cookies and the
  // board as they are.
  if (!butterKind && cookiesname != "choco") {
    unknownArgument("putCookiesOnPlate", cookiesname);
    co_return;
  }
  GameObject* board = butterKind ? cokieTrayOnChoopingBoard : ChococokieTrayOnChoopingBoard;
  GameObject* picked = butterKind ? cookies : cookies2;
  setBlinking(board, false);
  setColorReset(board, true);
  setCollider(picked, false);
  // Jump and rotation share the same 0.1 s, so the single co_await covers both before the picked
  // cookies are replaced by those on the serving tray.
  jumpTo(picked, cookiesposonplate, 0.5f, 1, 0.1f);
  co_await rotateTo(picked, cookiesposonplate, 0.1f);
  show(picked, false);
  show(butterKind ? cookiesOnPlate : chocoCookiesOnPlate, true);
  say("Now take the tray");
  setCollider(cookiesTray, true);
  setBlinking(cookiesTray, true);
}

void forcake_bread_cokkies::TakeCookiePlate() {
  run(servingTrayInHand());
  clearAction();
}

Routine forcake_bread_cokkies::servingTrayInHand() {
  // The hand position and the delivery point both come from the tray object, so without it no
  // delivery point is shown.
  Transform* hand = tray ? tray->TrayOnHandPosition : nullptr;
  co_await takeIntoHand(cookiesTray, hand, {0.6f, 0.6f, 0.6f}, 0.4f);
  say("Deliver at the delivery Window");
  if (tray) show(tray->DeliverPoint, true);
}

// Undoes what an order changed: positions, parents, scales and visibility. The trays and both
// board trays are reset whatever the name is; only the cookies of the named kind are restored.
void forcake_bread_cokkies::CookieElemetREset(std::string name) {
  show(cookiesTaskElement, false);
  for (GameObject* x : {unbakedCookiesTray, BakedCookiesTray, CookiesOnBowl, cookiesTray}) ResetPos(x);
  show(UnbakedCookiesOnTray, false);
  Transform* group = cookiesTaskElement ? &cookiesTaskElement->transform() : nullptr;
  parentTo(unbakedCookiesTray, group);
  // Taking a tray into the hand changes its parent and scale, so each gets its resting scale back.
  // This one is set at once, while the two below reach theirs over 0.8 s.
  if (unbakedCookiesTray) unbakedCookiesTray->transform().setLocalScale({0.14f, 0.14f, 0.14f});
  parentTo(BakedCookiesTray, group);
  scaleTo(BakedCookiesTray, {0.3f, 0.3f, 0.3f}, 0.8f);
  show(ChococokieTrayOnChoopingBoard, false);
  show(cokieTrayOnChoopingBoard, false);
  parentTo(cookiesTray, group);
  scaleTo(cookiesTray, {54, 51, 68}, 0.8f);
  floorLayer(cookiesTray);
  // The picked cookies come back too (hidden with their board tray), so that a second
  // cookie order has cookies to pick.
  if (name == "butter") {
    show(ButterCokiees, false);
    ResetPos(cookies);
    show(cookies, true);
    show(cookiesOnPlate, false);
  } else if (name == "choco") {
    show(ChcocolateCookies, false);
    ResetPos(cookies2);
    show(cookies2, true);
    show(chocoCookiesOnPlate, false);
  } else {
    unknownArgument("CookieElemetREset", name);
  }
}

}  // namespace zk
