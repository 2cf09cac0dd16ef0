/*
 * Runs one glass of juice from fruit to pour as a chain of short steps. Each public operation
 * reacts to a player action, switches off the object just used and starts a coroutine, which waits
 * for the movement and then offers the next object. No step variable is kept, so the order is held
 * by which scene objects are offered, and the operations rely on being called in that order. The
 * fruit name is not stored either: the caller passes it again to each step that depends on it, and
 * it must stay the same fruit throughout an order. juiceTaskDone finally puts the props back and
 * empties the glass.
 */
#include "game/stations/Juice.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "game/core/AudioManager.h"

namespace zk {

// --- the fruit ---

void Juice::FruitsColiderOn(std::string fruitsname) {
  // The name only reveals the object to pick; the fruit that is actually carried comes from the
  // stock lists in TakefruitsOnhand.
  if (fruitsname == "Strawberry")
    show(Strawbery, true);
  else if (fruitsname == "Orange")
    show(orange, true);
  else
    unknownArgument("FruitsColiderOn", fruitsname);
}

// Lifts the first fruit of the stock but leaves it in its list. FruitsCutAnim removes that first
// entry later, so nothing may reorder the list between the two calls.
void Juice::TakefruitsOnhand(std::string fruitsname) {
  if (fruitsname == "Strawberry") {
    GameObject* fruit = firstOf(strawberyList);
    carryLayer(fruit);
    charge("STRAWBERRY", 30);
    run(fruitInHand(fruit, strawberyPosOnhand, 0.0001f, "Cut the strawberries "));
  } else if (fruitsname == "Orange") {
    charge("ORANGE", 30);
    GameObject* fruit = firstOf(OrangeList);
    carryLayer(fruit);
    run(fruitInHand(fruit, OrangePosOnhand, 0.2f, "Cut the Oranges"));
  } else {
    unknownArgument("TakefruitsOnhand", fruitsname);
  }
  clearAction();
}

// The parameters are taken by value because the routine outlives the call that starts it; a
// reference to the caller's string would dangle after the first wait.
Routine Juice::fruitInHand(GameObject* fruit, Transform* anchor, float scaleOffset, std::string text) {
  co_await liftIntoHand(fruit, anchor, Vec3(scaleOffset), 0.3f);
  say(text);
}

void Juice::fruitCutPoint() { show(FruitCutPoint, true); }

// Starts when the player reaches the board. The orange must arrive here as "Orange1"; plain
// "Orange" lands in the unknown branch, although every other step expects exactly that.
void Juice::FruitsCutAnim(std::string FruitsName) {
  show(FruitCutPoint, false);
  // Paired with playerOn in CutFruitssTiming, which is started for any name, so an unknown fruit
  // cannot leave the player switched off.
  playerOff();
  if (FruitsName == "Orange1") {
    show(OrangeCutAnimm, true);
    takeFirst(OrangeList);
    show(orange, false);
  } else if (FruitsName == "Strawberry") {
    takeFirst(strawberyList);
    show(strawberyCutAnim, true);
    show(Strawbery, false);
  } else {
    unknownArgument("FruitsCutAnim", FruitsName);
  }
  run(CutFruitssTiming(std::move(FruitsName)));
}

// Holds the cutting animation for 10 s with an orange and 15 s with strawberries, then swaps it
// for the cut pieces in the bowl. The waits are fixed numbers, so a longer animation needs a
// longer wait here.
Routine Juice::CutFruitssTiming(std::string FruitsName) {
  if (FruitsName == "Orange1") {
    co_await wait(10);
    show(OrangeCutAnimm, false);
    show(OrangeOnBowl, true);
  } else if (FruitsName == "Strawberry") {
    co_await wait(15);
    show(strawberyCutAnim, false);
    show(strawberyOnBowl, true);
  }
  // Any fruit, even one no branch takes (then at once, with no cut pieces).
  playerOn();
  say("Take the ice bowl from the fridge");
  await(ice);
  show(JuiceTask, true);
  show(ice, true);
  show(JuiceGlass, true);
  show(MainBlender, false);
}

// --- the ice ---

void Juice::TakeiceBowl() {
  markTaken(ice);
  run(iceBowlInHand());
  clearAction();
}

Routine Juice::iceBowlInHand() {
  co_await liftIntoHand(ice, bowlposOnhand, Vec3(40), 0.3f);
  say("Place it on the kitchen counter");
  await(IceBowl);
}

void Juice::PlaceiceBowl() {
  clearAction();
  // The bowl leaves the hand for the task set, otherwise it would keep following the player. Both
  // pointers are tested because the set's transform is dereferenced here.
  if (ice && JuiceTask) parentTo(ice, &JuiceTask->transform());
  floorLayer(ice);
  markTaken(IceBowl);
  run(iceBowlOnCounter());
}

// Three tweens run together and only the jump is awaited. The bowl is therefore swapped for the
// loose ice after 0.3 s, although its scaling is given 0.8 s.
Routine Juice::iceBowlOnCounter() {
  rotateTo(ice, icePosOnBowl, 0.3f);
  scaleToAnchor(ice, icePosOnBowl, Vec3(22), 0.8f);
  co_await jumpTo(ice, icePosOnBowl, 0.2f, 1, 0.3f);
  show(ice, false);
  show(iceOnBowl, true);
  await(FruitsBowl);
  say("Pick up the fruits and put them into the blender ");
}

// --- the blender ---

void Juice::PuttingFruits(std::string FruitsType) {
  markTaken(FruitsBowl);
  run(fruitsIntoBlender(std::move(FruitsType)));
  clearAction();
}

// Adds the second charge for the fruit: an orange costs 30 in the hand plus 50 here, 80 in all,
// and strawberries 30 + 100 = 130. The empty bowl's way home is not awaited, so the ice is offered
// while it still moves. With an unknown fruit the bowl stays at the blender and no next step is
// offered.
Routine Juice::fruitsIntoBlender(std::string FruitsType) {
  co_await moveAndRotateTo(FruitsBowl, BowlPosOnBlender, 0.5f);
  if (FruitsType == "Orange") {
    charge("ORANGE", 50);
    co_await moveAndRotateTo(OrangeOnBowl, OrangePosOnBlender, 0.5f);
    show(OrangeOnBowl, false);
    show(OrangeOnBlender, true);
    moveAndRotateTo(FruitsBowl, FruitsBowlPosOnCabinet, 0.5f);
    say("Pick up the ice qubes and put them into the blender  ");
    await(IceBowl);
  } else if (FruitsType == "Strawberry") {
    charge("STRAWBERRY", 100);
    co_await moveAndRotateTo(strawberyOnBowl, OrangePosOnBlender, 0.5f);
    show(strawberyOnBowl, false);
    show(strawberyOnBlender, true);
    // Slower home after strawberries, and the ice bowl does not bob.
    moveTo(FruitsBowl, FruitsBowlPosOnCabinet, 1.5f);
    rotateTo(FruitsBowl, FruitsBowlPosOnCabinet, 1.0f);
    say("Take the ice  bowl and put ice  peices in the blender  ");
    awaitWithoutBobbing(IceBowl);
  } else {
    unknownArgument("PuttingFruits", FruitsType);
  }
}

void Juice::PuttingIce() {
  // The same object has two turns: first as the spot where the ice is set down, now as the bowl
  // that is poured.
  markTaken(IceBowl);
  charge("ICE", 10);
  run(iceIntoBlender());
  clearAction();
}

// The bowl arrives first and the ice follows, 0.5 s each, so the ice changes to its blender
// version after 1 s.
Routine Juice::iceIntoBlender() {
  co_await moveAndRotateTo(IceBowl, BowlPosOnBlender, 0.5f);
  co_await moveAndRotateTo(iceOnBowl, icePosOnBlender, 0.5f);
  show(iceOnBowl, false);
  show(iceOnBlender, true);
  moveAndRotateTo(IceBowl, icelPosOnCabinet, 0.5f);
  say("Pick up the lid ");
  setCollider(lid, true);
  setBobbing(lid, true);
}

void Juice::PuttingLid() {
  // Switches off exactly the two things iceIntoBlender switched on for the lid.
  setCollider(lid, false);
  setBobbing(lid, false);
  run(lidOnBlender());
  clearAction();
}

Routine Juice::lidOnBlender() {
  co_await moveAndRotateTo(lid, lidPosOnBlender, 0.5f);
  say(" Now turn on the blender");
  setCollider(Switch, true);
  setBlinking(Switch, true);
}

// The juice column grows for 10.5 s, the same time JuiceMakinTime waits, so the jug is full just
// as the blending ends. Change both numbers together.
void Juice::startBlender(std::string FruitsType) {
  audio().Timersfx();
  audio().blender();
  markTaken(Switch);  // collider and blinking off, its own colour back
  say(" Juice is making...");
  clock(true);
  if (FruitsType == "Orange") {
    show(OraneAnimation, true);
    show(iceANimation, true);
    show(OrangeOnBlender, false);
    show(iceOnBlender, false);
    scaleTo(orangejuiceOnBlender, {1, 1.25f, 1}, 10.5f);
  } else if (FruitsType == "Strawberry") {
    show(StrawberyAnim, true);
    show(iceANimation, true);
    show(strawberyOnBlender, false);
    show(iceOnBlender, false);
    scaleTo(strawberyJuicceOnBlender, {1, 1.25f, 1}, 10.5f);
  } else {
    unknownArgument("startBlender", FruitsType);
  }
  run(JuiceMakinTime());
  clearAction();
}

// It is not told the fruit, so it hides both fruit animations; hiding the one that was not shown
// changes nothing.
Routine Juice::JuiceMakinTime() {
  co_await wait(10.5f);
  audio().stopSlot(AudioManager::kBlender);
  show(OraneAnimation, false);
  show(StrawberyAnim, false);
  show(iceANimation, false);
  clock(false);
  say(" Now take the blender jug and pour juice into the glass ");
  setCollider(blender, true);
  setBlinking(blender, true);
}

// --- the glass ---

void Juice::PouringJuice(std::string FruitsType) {
  markTaken(blender);  // collider and blinking off, its own colour back
  // This call copies the name and the next one moves it away; in the other order this routine
  // would receive a moved-from string.
  run(jugToGlass(FruitsType));
  // Counted from the press: it ends while the juice is still flowing.
  run(JuicePorringTime(std::move(FruitsType)));
  clearAction();
}

// The jug needs 1 s to arrive and the levels then change for 5.5 s, so the filling ends 6.5 s
// after the press. The glass content grows and rises while the jug content shrinks and sinks.
Routine Juice::jugToGlass(std::string FruitsType) {
  co_await moveAndRotateTo(blender, juicePourPos, 1.0f);
  if (FruitsType == "Orange") {
    audio().TeaoffePour();
    show(OrangeJuiceVfx, true);
    setRenderer(orangejuiceOnGalss, true);
    scaleTo(orangejuiceOnGalss, Vec3(0.9f), 5.5f);
    localMoveTo(orangejuiceOnGalss, {0, 0.07f, 0}, 5.5f);
    scaleTo(orangejuiceOnBlender, Vec3(0), 5.5f);
    localMoveTo(orangejuiceOnBlender, {0, -0.01f, 0}, 5.5f);
  } else if (FruitsType == "Strawberry") {
    audio().TeaoffePour();
    setRenderer(strawberyJuiceOnglass, true);
    show(StrawberyJuiceVfx, true);
    scaleTo(strawberyJuiceOnglass, Vec3(0.7f), 5.5f);
    localMoveTo(strawberyJuiceOnglass, {0, 0.08f, 0}, 5.5f);
    scaleTo(strawberyJuicceOnBlender, Vec3(0), 5.5f);
    localMoveTo(strawberyJuicceOnBlender, {0, -0.01f, 0}, 5.5f);
  } else {
    unknownArgument("PouringJuice", FruitsType);
  }
}

// At 4.5 s the jug's first move is long over, so sending it home does not compete with it. The
// stream has then been visible for 3.5 s, and the glass goes on filling for 2 s more.
Routine Juice::JuicePorringTime(std::string FruitsType) {
  co_await wait(4.5f);
  say(" Take the glass and put it on the tray ");
  moveAndRotateTo(blender, jugfposOnBlender, 1.0f);
  if (FruitsType == "Orange")
    show(OrangeJuiceVfx, false);
  else if (FruitsType == "Strawberry")
    show(StrawberyJuiceVfx, false);
  else
    co_return;  // no juice was poured: the glass is not offered
  setCollider(JuiceGlass, true);
  setBlinking(JuiceGlass, true);
}

// --- reset ---

void Juice::juiceTaskDone() {
  // Call it only after the glass has been delivered, since it ends by returning and emptying the
  // glass.
  show(JuiceTask, false);
  for (GameObject* x : {lid, iceOnBowl, strawberyOnBowl, OrangeOnBowl, ice}) ResetPos(x);
  JuiceGlassOn();
}

void Juice::JuiceGlassOn() {
  // The glass is emptied for the next order.
  ResetPos(JuiceGlass);
  // Zero width and depth make the juice vanish, as the renderers are left on. Both fruits are
  // emptied because no name is passed.
  for (GameObject* juice : {orangejuiceOnGalss, strawberyJuiceOnglass}) {
    scaleTo(juice, {0, 0.1f, 0}, 5.5f);
    localMoveTo(juice, {0, 0, 0}, 5.5f);
  }
}

}  // namespace zk

using zk::Juice;

// The lists use the member names themselves, so a field that is renamed in the header must be
// renamed here too.
ZK_REGISTER_COMPONENT(Juice) {
  ZK_REFS(schema, Juice, strawberyList, OrangeList, Strawbery, orange, strawberyPosOnhand, OrangePosOnhand,
          bowlposOnhand);
  ZK_REFS(schema, Juice, FruitCutPoint, OrangeCutAnimm, strawberyCutAnim, OrangeOnBowl, strawberyOnBowl);
  ZK_REFS(schema, Juice, FruitsBowl, FruitsBowlPosOnCabinet, ice, IceBowl, icelPosOnCabinet, icePosOnBowl, iceOnBowl,
          BowlPosOnBlender, OrangePosOnBlender, icePosOnBlender);
  ZK_REFS(schema, Juice, JuiceTask, MainBlender, lid, lidPosOnBlender, Switch, blender, juicePourPos,
          jugfposOnBlender, OrangeOnBlender, strawberyOnBlender, iceOnBlender, OraneAnimation, StrawberyAnim,
          iceANimation, orangejuiceOnBlender, strawberyJuicceOnBlender);
  ZK_REFS(schema, Juice, JuiceGlass, orangejuiceOnGalss, strawberyJuiceOnglass, OrangeJuiceVfx, StrawberyJuiceVfx);
}
