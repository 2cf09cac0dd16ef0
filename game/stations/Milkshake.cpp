/*
 * Makes one order of two milkshake glasses, from the ice cream in the fridge to the tray at the
 * delivery window. Each operation switches off the object the player just used and starts a
 * coroutine that plays the movement and then offers the next object, so the scene itself records
 * how far the order has come. Vanilla skips the sauce step; chocolate and strawberry pass through
 * it, and all three meet again when the ice cream goes into the machine. The flavour is not
 * remembered between steps, so callers must pass the same name from Sugar to milkShakeTaskDone.
 * That last call undoes the changes for the next order.
 */
#include "game/stations/Milkshake.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "game/core/AudioManager.h"
#include "game/restaurant/Resturent_Level_manager.h"
#include "game/restaurant/TrayForDiffFood.h"

namespace zk {

// Maps an order name to its five scene objects. The values are positional: jar content, content of
// glass one, its stream, content of glass two, its stream. Swapping two of them would still
// compile but show the wrong object. An unknown name gives nullopt, which each caller must test
// before reading a field.
std::optional<Milkshake::Flavour> Milkshake::flavour(const std::string& name) const {
  if (name == "Vanila")
    return Flavour{vanilamilkshakeOnJar, VanilaMilkshakeGlassone, VanilavfxOne, VanilaMilkshakeGlass_2, VanilaVfXTwo};
  if (name == "Chocolate")
    return Flavour{chocolateshakeOnJar, ChcocolateonGlassOne, CocoVfxOnGlassOne, ChocolateOnGalssTwo, CocoVfxOnGlassTWO};
  if (name == "Strawberry")
    return Flavour{StrawberyShakeOnjar, StrBerryOnGalssOne, StrawberryVfxOGlassOne, StrawberryOnGalssTwo,
                   StrawberryVfxOGlassTWO};
  return std::nullopt;
}

// --- the corner ---

void Milkshake::MilkshakePosActive() {
  // Swaps the idle milkshake maker for the working set. The ice-cream bowl is only made visible
  // here; milkshakeTaskStart makes it usable once the player has come to the point.
  show(MilkShakeMakingPoint, true);
  show(MilkshakeMakingtask, true);
  show(milkshakeTray, true);
  show(icacreambowl, true);
  show(OrginalMilkshakeMaker, false);
}

void Milkshake::milkshakeTaskStart() {
  show(MilkShakeMakingPoint, false);
  setCollider(icacreambowl, true);
  setBlinking(icacreambowl, true);
  setBobbing(icacreambowl, true);
  say("Take ice cream from fridge");
}

// --- the ice cream ---

void Milkshake::TakeIceCreamBowl() {
  markTaken(icacreambowl);  // blinking and bobbing off, its own colour, no longer findable
  run(bowlInHand());
  clearAction();
}

// The counter spot is offered only after the lift has finished, so the bowl cannot be set down
// while it is still on its way to the hand.
Routine Milkshake::bowlInHand() {
  co_await liftIntoHand(icacreambowl, bowlposOnhand, Vec3(0.0001f), 0.4f);
  say("Place it on the kitchen counter");
  setCollider(Bowl, true);
  setBlinking(Bowl, true);
}

void Milkshake::PlaceicecreamOnBowl() {
  clearAction();
  // Detaches the bowl from the hand, otherwise it would move with the player during its jump to
  // the counter. milkShakeTaskDone later puts it back under the task set.
  makeRoot(icacreambowl);
  floorLayer(icacreambowl);
  markTaken(Bowl);
  run(bowlOnCounter());
}

// Turn and jump both take 0.4 s, so awaiting the jump covers both. Then the carried bowl is hidden
// and the ice cream in the counter bowl takes its place.
Routine Milkshake::bowlOnCounter() {
  rotateTo(icacreambowl, icecreamposonBowl, 0.4f);
  co_await jumpTo(icacreambowl, icecreamposonBowl, 0.2f, 1, 0.4f);
  show(icacreambowl, false);
  show(icecreamOnBowl, true);
  setCollider(milk, true);
  setBobbing(milk, true);
  say("Pour milk into the machine");
}

// --- milk and sugar ---

void Milkshake::ForMilk() {
  charge("MILK", 50);
  setCollider(milk, false);
  setBobbing(milk, false);
  // MilkStayTiming: 5 s of pouring, counted from the press.
  run(pourAndPutBack({milk, MilkPourPos, 0.4f, 0.7f, 0.7f, MilkVfx, &AudioManager::LiquidItemPouring, 5,
                      milkPosOncabinet, 0.7f, 1, 1},
                     [this] {
                       // The sugar is offered from this follow-up step rather than from ForMilk
                       // itself, which returns while the milk is still being poured.
                       setCollider(sugar, true);
                       setBobbing(sugar, true);
                       say("Pour sugar into the machine");
                     }));
  clearAction();
}

// The flavour is captured by value in the follow-up step because this call, with its own string,
// is over long before the pouring ends.
void Milkshake::Sugar(std::string name) {
  charge("SUGAR", 30);
  setBobbing(sugar, false);
  setCollider(sugar, false);
  // SugarStayTiming: 5 s of pouring; then the flavour decides what follows.
  run(pourAndPutBack({sugar, sugarpourpoa, 0.7f, 0.7f, 0.7f, Sugarvfx, &AudioManager::PowderItemPouring, 5,
                      sugarPointOnCounter, 0.7f, 1, 1},
                     [this, name] { afterSugar(name); }));
  clearAction();
}

// The point where the recipes part. Vanilla offers the ice-cream bowl at once; the other two offer
// their sauce, and SaucePourTime offers the same bowl afterwards. A new flavour needs a branch
// here as well as an entry in flavour().
void Milkshake::afterSugar(const std::string& name) {
  if (name == "Vanila") {
    say("Put ice-cream into the machine ");
    setCollider(Bowl, true);
    setBobbing(Bowl, true);
  } else if (name == "Chocolate") {
    say("Pour some chocolate sauce");
    awaitWithoutBobbing(chocolateSauce);
  } else if (name == "Strawberry") {
    say("Pour some strawberry sauce");
    awaitWithoutBobbing(StrawberySauce);
  } else {
    unknownArgument("Sugar", name);  // nothing is offered: the order stops here
  }
}

// --- the sauce: chocolate and strawberry only ---

void Milkshake::PuttingSauce(std::string name) {
  if (name == "Strawberry") {
    markTaken(StrawberySauce);
    charge("STRAWBERRY", 70);
  } else if (name == "Chocolate") {
    markTaken(chocolateSauce);
    charge("CHOCOLATE", 70);
  } else {
    unknownArgument("PuttingSauce", name);
    // Leaving here matters: the choices below test only for strawberry, so any other name would
    // pour the chocolate sauce.
    return;
  }
  // Worked out before the name is moved into the routine below, after which the string can no
  // longer be relied on.
  bool strawberry = name == "Strawberry";
  TweenWait turned = pourOver(strawberry ? StrawberySauce : chocolateSauce, PourPos, 0.3f, 1, 1,
                              strawberry ? StrawbberryPourVfx : ChcocpourVfx);
  run(SaucePourTime(turned, std::move(name)));
}

// Receives the running tween instead of starting its own, so the 2.5 s of pouring begin only when
// the bottle has been turned. The ice-cream bowl is offered after pourDone has been awaited.
Routine Milkshake::SaucePourTime(TweenWait turned, std::string name) {
  co_await turned;  // counted from the pour's start
  co_await wait(2.5f);
  if (name == "Strawberry") {
    charge("STRAWBERRY", 70);  // a strawberry order pays for its sauce twice
    co_await pourDone(StrawberySauce, StrawbberryPourVfx, StrawberyPosonCabinet, 0.3f, 1, 1);
  } else {
    co_await pourDone(chocolateSauce, ChcocpourVfx, ChcoSauceOnCabinet, 0.3f, 1, 1);
  }
  say("Put ice-cream into the machine");
  setCollider(Bowl, true);
  setBobbing(Bowl, true);
}

// --- the machine ---

void Milkshake::PuttingIcecream() {
  // The bowl was offered by collider and bobbing, without blinking, so these two calls take back
  // everything that was switched on.
  setCollider(Bowl, false);
  setBobbing(Bowl, false);
  charge("ICE CREAM", 100);
  run(iceCreamIntoMachine());
  clearAction();
}

// The bowl takes 0.7 s to reach the machine and the ice cream another 0.3 s to drop in, so it
// disappears after 1 s. The bowl's return is not awaited; the jar can be used meanwhile.
Routine Milkshake::iceCreamIntoMachine() {
  co_await moveAndRotateTo(Bowl, bowlPosOnMachine, 0.7f);
  co_await moveAndRotateTo(icecreamOnBowl, icecreamOposOnBlender, 0.3f);
  show(icecreamOnBowl, false);
  moveAndRotateTo(Bowl, BowlPosOnCounter, 1);
  say("Put the milksahe jar into the machine");
  setCollider(jar, true);
  setBlinking(jar, true);
}

void Milkshake::PutJurOnMacine() {
  markTaken(jar);
  run(jarOnMachine());
}

// The jump lasts 1 s and the turn 1.3 s. Awaiting the longer one ensures the jar has settled
// before the machine can be switched on.
Routine Milkshake::jarOnMachine() {
  jumpTo(jar, jasPosOnMachine, 0.3f, 1, 1);
  co_await rotateTo(jar, jasPosOnMachine, 1.3f);
  setCollider(machine, true);
  setBlinking(machine, true);
  say("Turn on the milkshake maker");
}

// Starts the clock that milkshkaemakingTime stops after its 10.5 s wait. Keep that stop ahead of
// the flavour test, so that an unknown name cannot leave the clock running.
void Milkshake::MilkshakeMaking(std::string name) {
  say("Milkshake is making..Wait for the milkshake to get done");
  audio().Timersfx();
  clock(true);
  markTaken(machine);
  run(milkshkaemakingTime(std::move(name)));
}

Routine Milkshake::milkshkaemakingTime(std::string name) {
  co_await wait(10.5f);
  clock(false);
  if (std::optional<Flavour> f = flavour(name))
    show(f->jarContent, true);
  else
    unknownArgument("MilkshakeMaking", name);  // the jar stays empty
  setCollider(jar, true);  // findable, not blinking
  say("Take the jar and pour milkshake on the glasses");
}

// --- the glasses ---

void Milkshake::milkshakePouring(std::string name) {
  setCollider(jar, false);
  run(jarToGlassOne(std::move(name)));
  clearAction();
}

Routine Milkshake::jarToGlassOne(std::string name) {
  jumpTo(jar, bowlPourPosOne, 0.3f, 1, 1);
  co_await rotateTo(jar, bowlPourPosOne, 1);
  std::optional<Flavour> f = flavour(name);
  if (!f) {
    unknownArgument("milkshakePouring", name);  // nothing pours: the order stops here
    co_return;
  }
  audio().TeaoffePour();
  show(f->streamOne, true);
  setRenderer(f->glassOne, true);
  scaleTo(f->glassOne, Vec3(1), 5.5f);
  localMoveTo(f->glassOne, {0, 0.35f, 0}, 5.5f);
  run(MilkshakePorTiming(std::move(name)));
}

// Times the rest of the pour, with zero at the start of glass one's filling. At 4 s the first
// stream stops and the jar moves on; at 4.5 s glass two starts to fill; at 5.5 s glass one is
// full. At 9.5 s the second stream stops and the jar returns, while glass two finishes at 10 s.
// The cream is offered at 10.8 s, when the jar has turned back.
Routine Milkshake::MilkshakePorTiming(std::string name) {
  co_await wait(4);
  // All three streams are hidden without looking up the flavour; the two that were not running are
  // hidden already.
  for (GameObject* s : {VanilavfxOne, CocoVfxOnGlassOne, StrawberryVfxOGlassOne}) show(s, false);
  moveTo(jar, BowlPourPostwo, 0.5f);
  // Glass two waits for this turn in a routine of its own, which leaves this one free to count its
  // 5.5 s from the start of the move.
  TweenWait turned = rotateTo(jar, BowlPourPostwo, 0.5f);
  run(glassTwo(turned, name));
  co_await wait(5.5f);  // counted from the move, while glass two fills
  for (GameObject* s : {VanilaVfXTwo, CocoVfxOnGlassTWO, StrawberryVfxOGlassTWO}) show(s, false);
  jumpTo(jar, jasPosOnMachine, 0.3f, 1, 1);
  co_await rotateTo(jar, jasPosOnMachine, 1.3f);
  show(vanilamilkshakeOnJar, false);  // the other flavours left the jar when glass two began
  say("Decorate the milkshake with the whipped cream");
  setCollider(whippedCream, true);
  setBlinking(whippedCream, true);
}

// The flavour was already checked in jarToGlassOne, which starts this chain only for a known name,
// so the early exit here needs no report.
Routine Milkshake::glassTwo(TweenWait turned, std::string name) {
  co_await turned;
  std::optional<Flavour> f = flavour(name);
  if (!f) co_return;
  audio().TeaoffePour();
  // The jar is shown empty as soon as the second glass begins to fill, since nothing is left to
  // pour after it.
  show(f->jarContent, false);
  show(f->streamTwo, true);
  setRenderer(f->glassTwo, true);
  scaleTo(f->glassTwo, Vec3(1), 5.5f);
  localMoveTo(f->glassTwo, {0, 0.35f, 0}, 5.5f);
}

// --- the cream and the tray ---

void Milkshake::WhippedCream() {
  markTaken(whippedCream);
  charge("WHIPPED CREAM", 80);
  run(whippedCreamOnGlasses());
  clearAction();
}

// The layer on glass one appears when the can arrives, after 0.5 s. The second glass and the way
// home are left to WhippedCreamTiming.
Routine Milkshake::whippedCreamOnGlasses() {
  co_await moveAndRotateTo(whippedCream, whippedCreamPosOne, 0.5f);
  show(whippedcreamlayer, true);
  run(WhippedCreamTiming());
}

// Counted from the can's arrival at glass one: it stays 0.5 s, then needs 1.3 s to turn and 1.5 s
// to move to glass two. The second layer therefore appears at 1.8 s and the can leaves at 2 s. The
// tray is offered at 3.3 s, when the turn home ends, 0.2 s before the can is back in place.
Routine Milkshake::WhippedCreamTiming() {
  co_await wait(0.5f);
  moveTo(whippedCream, whippedCreamPosTwo, 1.5f);
  TweenWait second = rotateTo(whippedCream, whippedCreamPosTwo, 1.3f);
  run(showWhen(second, whippedcreamlayer2));
  co_await wait(1.5f);
  moveTo(whippedCream, WhippedcreamPosOmCounter, 1.5f);
  co_await rotateTo(whippedCream, WhippedcreamPosOmCounter, 1.3f);
  say("Now take the milksahke tray");
  setCollider(milkshakeTray, true);
  setBlinking(milkshakeTray, true);
}

void Milkshake::TrayForMilkShake() {
  markTaken(milkshakeTray);
  // The tray component supplies the window anchor; without one a null anchor is passed on instead
  // of dereferencing a null pointer.
  run(trayToWindow(milkshakeTray, tray ? tray->MilkshakeTrayPos : nullptr, Vec3(0), 0.4f,
                   "Deliver at the delivery Window "));
  clearAction();
}

// --- reset, after the delivery ---

void Milkshake::milkShakeTaskDone(std::string name) {
  // Everything down to the flavour lookup is common to all orders and runs even with an unknown
  // name; only the emptying of the glasses depends on the flavour.
  show(MilkshakeMakingtask, false);
  show(OrginalMilkshakeMaker, true);
  show(whippedcreamlayer2, false);
  show(whippedcreamlayer, false);
  ResetPos(jar);
  ResetPos(icecreamOnBowl);
  scaleTo(icacreambowl, Vec3(0.009f), 0.8f);
  // Returns the bowl to the set it left when PlaceicecreamOnBowl made it a root object, so that it
  // is shown and hidden with the set again.
  if (MilkshakeMakingtask) parentTo(icacreambowl, &MilkshakeMakingtask->transform());
  ResetPos(icacreambowl);
  ResetPos(milkshakeTray);
  floorLayer(milkshakeTray);
  if (MilkshakeMakingtask) parentTo(milkshakeTray, &MilkshakeMakingtask->transform());
  scaleTo(milkshakeTray, Vec3(0.64f), 0.8f);
  std::optional<Flavour> f = flavour(name);
  if (!f) {
    unknownArgument("milkShakeTaskDone", name);
    return;
  }
  // Undoes the fill: size 1 and height 0.35 both go back to 0. The renderers go off first, so the
  // 5.5 s of shrinking are not seen. Only the named flavour is emptied, so the name must be the
  // one that was poured.
  for (GameObject* content : {f->glassOne, f->glassTwo}) {
    setRenderer(content, false);
    scaleTo(content, Vec3(0), 5.5f);
    localMoveTo(content, Vec3(0), 5.5f);
  }
}

}  // namespace zk

using zk::Milkshake;

// The reference lists use the member names, while the handlers below are found by their strings.
// Renaming a method is therefore harmless to callers only if its string stays the same.
ZK_REGISTER_COMPONENT(Milkshake) {
  ZK_REFS(schema, Milkshake, MilkShakeMakingPoint, MilkshakeMakingtask, OrginalMilkshakeMaker, milkshakeTray);
  ZK_REFS(schema, Milkshake, icacreambowl, bowlposOnhand, Bowl, icecreamposonBowl, icecreamOnBowl, bowlPosOnMachine,
          icecreamOposOnBlender, BowlPosOnCounter);
  ZK_REFS(schema, Milkshake, milk, MilkPourPos, milkPosOncabinet, MilkVfx, sugar, sugarpourpoa, sugarPointOnCounter,
          Sugarvfx);
  ZK_REFS(schema, Milkshake, chocolateSauce, ChcoSauceOnCabinet, ChcocpourVfx, StrawberySauce, StrawberyPosonCabinet,
          StrawbberryPourVfx, PourPos);
  ZK_REFS(schema, Milkshake, jar, jasPosOnMachine, bowlPourPosOne, BowlPourPostwo, machine, vanilamilkshakeOnJar,
          chocolateshakeOnJar, StrawberyShakeOnjar);
  ZK_REFS(schema, Milkshake, VanilaMilkshakeGlassone, ChcocolateonGlassOne, StrBerryOnGalssOne, VanilavfxOne,
          CocoVfxOnGlassOne, StrawberryVfxOGlassOne, VanilaMilkshakeGlass_2, ChocolateOnGalssTwo,
          StrawberryOnGalssTwo, VanilaVfXTwo, CocoVfxOnGlassTWO, StrawberryVfxOGlassTWO);
  ZK_REFS(schema, Milkshake, whippedCream, whippedCreamPosOne, whippedCreamPosTwo, WhippedcreamPosOmCounter,
          whippedcreamlayer, whippedcreamlayer2);
  // What the levels and the tray component call, by name.
  schema.handler("MilkshakePosActive", &Milkshake::MilkshakePosActive)
      .handler("milkshakeTaskStart", &Milkshake::milkshakeTaskStart)
      .handler("TakeIceCreamBowl", &Milkshake::TakeIceCreamBowl)
      .handler("PlaceicecreamOnBowl", &Milkshake::PlaceicecreamOnBowl)
      .handler("ForMilk", &Milkshake::ForMilk)
      .handler("Sugar", &Milkshake::Sugar)
      .handler("PuttingSauce", &Milkshake::PuttingSauce)
      .handler("PuttingIcecream", &Milkshake::PuttingIcecream)
      .handler("PutJurOnMacine", &Milkshake::PutJurOnMacine)
      .handler("MilkshakeMaking", &Milkshake::MilkshakeMaking)
      .handler("milkshakePouring", &Milkshake::milkshakePouring)
      .handler("WhippedCream", &Milkshake::WhippedCream)
      .handler("TrayForMilkShake", &Milkshake::TrayForMilkShake)
      .handler("milkShakeTaskDone", &Milkshake::milkShakeTaskDone);
}
