/*
 * Takes one order of soup from the fridge to the delivery tray and afterwards restores the corner.
 * Operations mark an item as taken and start a routine, and the routine offers the next item when
 * its movement or wait is over, which is what drives the order forward. The five vegetables share
 * one routine fed by a table, water, salt and oil share a pouring helper with a callback for the
 * next step, and the kind's name selects the meat and the soup bodies. That name is passed in anew
 * at each step that needs it and is not stored, so the caller must repeat the same spelling
 * throughout. SoupTaskEnd undoes what the order hid, moved, filled or reparented.
 */
#include "game/stations/Soup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "game/core/AudioManager.h"
#include "game/restaurant/TrayForDiffFood.h"

namespace zk {

// One vegetable bowl: tipped over the pan, its contents into the pan, back to its place,
// then the next line and the next bowl (the carrots' next depends on the kind).
struct Soup::Vegetable {
  // Used for reporting an unknown kind, so it should match the operation's name.
  const char* operation;
  GameObject* Soup::*bowl;
  GameObject* Soup::*contents;
  // Where the empty bowl returns after it has been tipped.
  Transform* Soup::*rest;
  const char* label;
  int cents;
  const char* text;
  // Null means that the kind of soup, not the table, decides what comes next; the text is then
  // null too and is not read.
  GameObject* Soup::*next;
};

// The operations below pick their rows by index, 0 for peas up to 4 for carrots, so a row can't be
// moved or inserted without changing them. The amounts add up to 50 + 30 + 10 + 50 + 50 = 190 for
// the vegetables of one soup.
const Soup::Vegetable* Soup::vegetables() {
  using V = Soup;
  static const Vegetable rows[] = {
      {"putPeas", &V::PeasBowl, &V::PeasOnBowl, &V::PeasPosOnCounter, "PEAS", 50, " Pick some tomatoes ", &V::TomatoBowl},
      {"putTomatoes", &V::TomatoBowl, &V::TomatoOnBowl, &V::TomatoPosOnCounter, "TOMATO", 30, " Pick some onions",
       &V::OnionBowl},
      {"putOnions", &V::OnionBowl, &V::OnionoOnBowl, &V::OnionPosOnCounter, "ONION", 10, " Pick some capsicums",
       &V::capsicumBowl},
      {"putCapsicum", &V::capsicumBowl, &V::capsicumOnBowl, &V::capsicumPosOnCounter, "CAPSICUM", 50,
       " Pick some carrots", &V::CarrotBowl},
      {"putCarrots", &V::CarrotBowl, &V::CarrotOnBowl, &V::CarrotPosOnCounter, "CARROT", 50, nullptr, nullptr},
  };
  return rows;
}

// The match is exact, with "chicken" in lower case and the other two capitalised. Callers
// recognise an unknown kind by a null onPan.
Soup::Kind Soup::kind(const std::string& name) const {
  if (name == "chicken") return {ChienSoupOnPan, ChikenSoupOnBowlOne, ChikenSoupOnBowlTwo};
  if (name == "Shrimp") return {ShrimpSoupOnPan, ShrimpSoupOnBowlOne, ShrimpSoupOnBowlTwo};
  if (name == "Veg") return {VegSoupOnPan, VegSoupOnBowlOne, VegSoupOnBowlTwo};
  return {nullptr, nullptr, nullptr};
}

// --- the order and the meat bowl ---

void Soup::SoupTaskStart(std::string name) {
  show(fakeSoupElement, false);
  show(SoupTaskElement, true);
  // A vegetable soup has no meat to fetch, so the peas are offered straight away. The other kinds
  // reach PeasColiderOn through PlaceMeatBowl.
  if (name == "Veg") {
    PeasColiderOn();
  } else if (name == "chicken") {
    show(ChickenonBowl, true);
    say("Take the chiken bowl from the fridge");
  } else if (name == "Shrimp") {
    show(ShrimponBowl, true);
    say("Take the shrimp bowl from  the fridge");
  } else {
    unknownArgument("SoupTaskStart", name);
  }
  // The vegetable contents are hidden one by one as they land in the pan, so they must be shown
  // again for every order.
  for (GameObject* x : {BowlinFridge, PeasOnBowl, OnionoOnBowl, TomatoOnBowl, CarrotOnBowl, capsicumOnBowl})
    show(x, true);
  show(FinalChicken, false);
  show(FinalShrimp, false);
  show(SoupTray, true);
  awaitWithoutBobbing(BowlinFridge);  // for every kind, the vegetable soup too
}

void Soup::PeasColiderOn() {
  awaitWithoutBobbing(PeasBowl);
  say("Pick some peas");
}

// Puts the bowl on the carrying layer, which PlaceMeatBowl reverses with floorLayer.
void Soup::takeMeatBowlOnHand() {
  carryLayer(BowlinFridge);
  markTaken(BowlinFridge);
  run(meatBowlInHand());
  clearAction();
}

// The jump and the scaling take 0.3 s, the rotation 0.8 s. Waiting for the longest one means that
// snapInto finds no tween still moving the bowl.
Routine Soup::meatBowlInHand() {
  scaleToAnchor(BowlinFridge, SoupBowlPos, Vec3(0.01f), 0.3f);
  jumpTo(BowlinFridge, SoupBowlPos, 0.1f, 1, 0.3f);
  co_await rotateTo(BowlinFridge, SoupBowlPos, 0.8f);
  snapInto(BowlinFridge, SoupBowlPos);
  say("Place it on the kitchen counter");
  awaitWithoutBobbing(MeatBowlOnCounter);
}

// Here MeatBowlOnCounter is the target the fridge bowl is set down on. Later the same object is
// offered again as the bowl to tip, in putMeats.
void Soup::PlaceMeatBowl(std::string name) {
  clearAction();
  markTaken(MeatBowlOnCounter);
  floorLayer(BowlinFridge);
  run(meatBowlOnCounter(std::move(name)));
}

// The three tweens all last 0.3 s, so waiting for the jump covers them. The fridge bowl is then
// hidden and the meat on the counter shown in its stead. An unknown kind shows no meat and offers
// no peas, which ends the order here.
Routine Soup::meatBowlOnCounter(std::string name) {
  rotateTo(BowlinFridge, MeatBowlPos, 0.3f);
  scaleToAnchor(BowlinFridge, MeatBowlPos, Vec3(0.01f), 0.3f);
  co_await jumpTo(BowlinFridge, MeatBowlPos, 0.2f, 1, 0.3f);
  show(BowlinFridge, false);
  if (name == "chicken") {
    show(FinalChicken, true);
    PeasColiderOn();
  } else if (name == "Shrimp") {
    show(FinalShrimp, true);
    PeasColiderOn();
  } else {
    unknownArgument("PlaceMeatBowl", name);
  }
}

// --- the vegetables ---

void Soup::putVegetable(const Vegetable& v, std::string name) {
  markTaken(this->*v.bowl);
  charge(v.label, v.cents);
  // The routine keeps this address across its waits. That works because the rows are static; a
  // temporary Vegetable would be gone by the time the routine resumed.
  run(vegetableIntoPan(&v, std::move(name)));
}

// These four rows have a next bowl, so their empty name is never looked at. The carrots need the
// real name to choose between water and meat.
void Soup::putPeas() { putVegetable(vegetables()[0], ""); }
void Soup::putTomatoes() { putVegetable(vegetables()[1], ""); }
void Soup::putOnions() { putVegetable(vegetables()[2], ""); }
void Soup::putCapsicum() { putVegetable(vegetables()[3], ""); }
void Soup::putCarrots(std::string name) { putVegetable(vegetables()[4], std::move(name)); }

// The bowl tips for 0.9 s and its contents fall for another 0.9 s, so the next item is offered
// after about 1.8 s. The way back is not waited for: the bowl is still returning for 0.9 s while
// the player can already go on.
Routine Soup::vegetableIntoPan(const Vegetable* v, std::string name) {
  GameObject* bowl = this->*v->bowl;
  GameObject* contents = this->*v->contents;
  jumpTo(bowl, BowlPourPos, 0.2f, 1, 0.9f);
  co_await rotateTo(bowl, BowlPourPos, 0.9f);
  co_await moveAndRotateTo(contents, PanPositionforVegPeasBowl, 0.9f);
  show(contents, false);
  jumpTo(bowl, this->*v->rest, 0.3f, 1, 0.9f);
  rotateTo(bowl, this->*v->rest, 0.9f);
  if (v->next) {
    say(v->text);
    awaitWithoutBobbing(this->*v->next);
  } else if (name == "Veg") {
    await(WaterforCoffee);
    say("Add water");
  } else if (name == "chicken") {
    say("Pick the chicken pieces");
    awaitWithoutBobbing(MeatBowlOnCounter);
  } else if (name == "Shrimp") {
    say("Pick the shrimp pieces");
    awaitWithoutBobbing(MeatBowlOnCounter);
  } else {
    unknownArgument(v->operation, name);  // nothing is offered: the order stops here
  }
}

// --- the meat ---

void Soup::putMeats(std::string name) {
  markTaken(MeatBowlOnCounter);
  run(meatIntoPan(std::move(name)));
}

// The charge comes after the bowl has tipped, since the kind decides both the label and the
// amount: 100 for chicken, 90 for shrimp.
Routine Soup::meatIntoPan(std::string name) {
  jumpTo(MeatBowlOnCounter, BowlPourPos, 0.2f, 1, 0.9f);
  co_await rotateTo(MeatBowlOnCounter, BowlPourPos, 0.9f);
  GameObject* meat = nullptr;
  if (name == "chicken") {
    charge("CHICKEN", 100);
    meat = FinalChicken;
  } else if (name == "Shrimp") {
    charge("SHRIMP", 90);
    meat = FinalShrimp;
  } else {
    unknownArgument("putMeats", name);
    // Leaves the bowl over the pan and offers no water, so an unknown kind stops the order here.
    co_return;
  }
  jumpTo(meat, PanPositionforVegPeasBowl, 0.2f, 1, 0.9f);
  co_await rotateTo(meat, PanPositionforVegPeasBowl, 0.9f);
  // Both are hidden, whichever was tipped; hiding the one that was not used changes nothing.
  show(FinalChicken, false);
  show(FinalShrimp, false);
  jumpTo(MeatBowlOnCounter, MeatBowlPos, name == "chicken" ? 0.3f : 0.2f, 1, 0.9f);
  rotateTo(MeatBowlOnCounter, MeatBowlPos, 0.9f);
  await(WaterforCoffee);
  say("Pour some water into the pan");
}

// --- water, salt and oil ---

void Soup::ForWater() {
  // Water, salt and oil differ in their numbers and in the lambda, which offers the next item:
  // water leads to salt, salt to oil and oil to the spatula. The lambdas capture this, so the
  // component has to live until the pouring is over.
  charge("WATER", 10);
  markTaken(WaterforCoffee);
  // WaterforCfeeStayTiming: 5 s of pouring.
  run(pourAndPutBack({WaterforCoffee, WaterPointOnMachine, 0.2f, 0.9f, 0.9f, WaterVFx, &AudioManager::LiquidItemPouring,
                      5, WaterPointOnCounter, 0.2f, 0.9f, 1.3f},
                     [this] {
                       await(salt);
                       say("Add some salt ");
                     }));
  clearAction();
}

void Soup::ForSalt() {
  charge("SALT", 20);
  markTaken(salt);
  // SaltStayTiming: 4.5 s, no sound.
  run(pourAndPutBack({salt, SaltPourPos, 0.2f, 0.9f, 0.9f, saltVfx, nullptr, 4.5f, SaltPosOnCounter, 0.2f, 0.9f, 1},
                     [this] {
                       await(Oil);
                       say("Pick up the oil and pour into the pan.");
                     }));
  clearAction();
}

void Soup::ForOil() {
  charge("OIL", 30);
  markTaken(Oil);
  // OilStayTiming: 2.5 s, no sound.
  run(pourAndPutBack({Oil, OilPourPos, 0.2f, 0.9f, 1, OilVfx, nullptr, 2.5f, OilPosOnCounter, 0.2f, 0.9f, 1}, [this] {
    say("Pick up the spatula ");
    awaitWithoutBobbing(spatula);
  }));
  clearAction();
}

// --- stirring, the lid, cooking ---

void Soup::spatulaAnim() {
  // The real spatula is hidden while the stirring scene plays. The player switched off here is
  // switched on again by spatulaTime after 5 s, so the two have to stay paired.
  show(spatula, false);
  markTaken(spatula);
  show(cookingAnim, true);
  playerOff();
  run(spatulaTime());
  clearAction();
}

Routine Soup::spatulaTime() {
  co_await wait(5);
  show(spatula, true);
  show(cookingAnim, false);
  playerOn();
  await(lid);
  say("Close the pan lid");
}

// The clock starts together with the lid's movement and is stopped by LidStayTiming.
void Soup::ForLid(std::string name) {
  jumpTo(lid, LidPosOnPan, 0.2f, 1, 0.9f);
  rotateTo(lid, LidPosOnPan, 1);
  markTaken(lid);
  say("Soup is making...Wait for the soup to get done");
  clock(true);
  run(LidStayTiming(std::move(name)));
  clearAction();
}

// Cooking takes 0.5 + 10.5 = 11 s from the lid step. The soup starts to rise at 0.5 s and is full
// at 5 s, well before the lid lifts. An unknown kind is reported, but the timing goes on and the
// pan is offered all the same.
Routine Soup::LidStayTiming(std::string name) {
  co_await wait(0.5f);
  audio().Timersfx();
  audio().SoupBoil();
  Kind k = kind(name);
  if (!k.onPan) unknownArgument("ForLid", name);  // the pan stays empty
  fillInto(k.onPan, SoupOnPanPos, 4.5f);
  co_await wait(10.5f);
  show(soupVfxOnpan, true);
  say("The soup is ready!!.. Pour the soup into the bowls");
  clock(false);
  jumpTo(lid, LidPosOnCounter, 0.2f, 1, 0.9f);
  rotateTo(lid, LidPosOnCounter, 1);
  awaitWithoutBobbing(pan);
}

// --- pouring into the bowls ---

void Soup::SoupPuring(std::string name) {
  markTaken(pan);
  run(panToBowlOne(std::move(name)));
  clearAction();
}

// The move lasts 1.5 s but the routine waits for the 1.3 s rotation, so the stream starts 0.2 s
// before the pan comes to rest.
Routine Soup::panToBowlOne(std::string name) {
  moveTo(pan, PanPourPosone, 1.5f);
  co_await rotateTo(pan, PanPourPosone, 1.3f);
  show(soupVfxOnpan, false);
  show(panVfxOne, true);
  show(soupOnBowlVfxOne, true);
  // Must stay ahead of the next statement, which moves the name away.
  fillInto(kind(name).bowlOne, SoupBowlPosOne, 4.5f);
  run(SoupPorTiming(std::move(name)));
}

// The 5 s wait covers the 4.5 s that bowl one needs to fill. The second pour then runs beside this
// routine: panToBowlTwo waits for the turn while the time until the pan goes back is counted here.
Routine Soup::SoupPorTiming(std::string name) {
  co_await wait(5);
  show(panVfxOne, false);
  moveTo(pan, PanPourPosTwo, 1.5f);
  TweenWait turned = rotateTo(pan, PanPourPosTwo, 1.3f);
  run(panToBowlTwo(turned, name));
  // The turn takes 1.3 s, so the second stream shows for 5.5 - 1.3 = 4.2 s. The filling of bowl
  // two ends at 1.3 + 4.5 = 5.8 s, 0.3 s after the pan has started back.
  co_await wait(5.5f);  // counted from the move, while bowl two fills
  show(PanvfxTwo, false);
  moveTo(pan, panPosOnounter, 1.5f);
  co_await rotateTo(pan, panPosOnounter, 1.3f);
  say("Take the soup tray ");
  awaitWithoutBobbing(SoupTray);
}

// Receives the rotation already under way instead of starting its own, so that the caller's count
// and this wait begin at the same moment.
Routine Soup::panToBowlTwo(TweenWait turned, std::string name) {
  co_await turned;
  show(PanvfxTwo, true);
  show(SoupOnBowlVfxTwo, true);
  Kind k = kind(name);
  fillInto(k.bowlTwo, SoupBowlPosTwo, 4.5f);
  // The soup in the pan shrinks over the same 4.5 s in which bowl two fills. Parenting it to the
  // pan makes it follow when the pan is carried back before the shrinking is over.
  scaleTo(k.onPan, Vec3(0), 4.5f);
  if (pan) parentTo(k.onPan, &pan->transform());
}

// --- the tray ---

void Soup::TakeSoupTray() {
  // Without a tray component the hand anchor is passed on as null.
  markTaken(SoupTray);
  run(trayToWindow(SoupTray, tray ? tray->TrayOnHandPosition : nullptr, Vec3(1), 0.3f, "Deliver at the delivery Window "));
  clearAction();
}

// --- reset, after the delivery ---

void Soup::SoupTaskEnd(std::string name) {
  // Swaps the working set for the idle dressing, the reverse of SoupTaskStart. The effects on the
  // bowls are switched off here because the pouring routines stop just the two streams from the
  // pan.
  show(fakeSoupElement, true);
  show(SoupTaskElement, false);
  show(soupOnBowlVfxOne, false);
  show(SoupOnBowlVfxTwo, false);
  // SoupTaskElement may be unset, and its transform must not be taken then; the tray and the meat
  // bowl are given a null parent in that case.
  Transform* element = SoupTaskElement ? &SoupTaskElement->transform() : nullptr;
  scaleTo(SoupTray, {58, 0.3f, 73}, 0.8f);
  parentTo(SoupTray, element);
  floorLayer(SoupTray);
  scaleTo(BowlinFridge, Vec3(0.38f), 0.8f);
  parentTo(BowlinFridge, element);
  floorLayer(BowlinFridge);
  // Just the meat of the delivered kind goes back. No branch for "Veg" is needed, as it moves no
  // meat.
  if (name == "chicken") {
    ResetPos(ChickenonBowl);
    ResetPos(FinalChicken);
  } else if (name == "Shrimp") {
    ResetPos(ShrimponBowl);
    ResetPos(FinalShrimp);
  }
  Kind k = kind(name);
  // An unknown kind is reported without leaving the method, so the tray and the bowls are still
  // reset.
  if (!k.onPan) unknownArgument("SoupTaskEnd", name);
  // The soups go back under the tray and shrink to nothing over 4.5 s, ready for fillInto to fill
  // them in a later order.
  for (GameObject* soup : {k.bowlOne, k.bowlTwo}) {
    if (SoupTray) parentTo(soup, &SoupTray->transform());
    scaleTo(soup, Vec3(0), 4.5f);
  }
  for (GameObject* x : {BowlinFridge, PeasOnBowl, OnionoOnBowl, TomatoOnBowl, CarrotOnBowl, capsicumOnBowl, SoupTray})
    ResetPos(x);
  // Repeated after the loop above because the soups joined the tray after the first call, and they
  // need the layer as well.
  floorLayer(SoupTray);  // "Default", the tray and all on it
}

}  // namespace zk

using zk::Soup;

// Every pointer field of the class is listed for the schema. The handlers further down are found
// by their strings, so renaming a method must leave its string alone unless the callers change
// with it.
ZK_REGISTER_COMPONENT(Soup) {
  ZK_REFS(schema, Soup, fakeSoupElement, SoupTaskElement, SoupTray);
  ZK_REFS(schema, Soup, BowlinFridge, ChickenonBowl, ShrimponBowl, SoupBowlPos, MeatBowlOnCounter, MeatBowlPos,
          FinalChicken, FinalShrimp);
  ZK_REFS(schema, Soup, PeasBowl, TomatoBowl, OnionBowl, capsicumBowl, CarrotBowl, PeasOnBowl, TomatoOnBowl,
          OnionoOnBowl, capsicumOnBowl, CarrotOnBowl, PeasPosOnCounter, TomatoPosOnCounter, OnionPosOnCounter,
          capsicumPosOnCounter, CarrotPosOnCounter, BowlPourPos, PanPositionforVegPeasBowl);
  ZK_REFS(schema, Soup, WaterforCoffee, WaterPointOnMachine, WaterPointOnCounter, WaterVFx, salt, SaltPourPos,
          SaltPosOnCounter, saltVfx, Oil, OilPourPos, OilPosOnCounter, OilVfx);
  ZK_REFS(schema, Soup, spatula, cookingAnim, lid, LidPosOnPan, LidPosOnCounter, SoupOnPanPos, soupVfxOnpan);
  ZK_REFS(schema, Soup, pan, PanPourPosone, PanPourPosTwo, panPosOnounter, panVfxOne, PanvfxTwo, SoupBowlPosOne,
          SoupBowlPosTwo, soupOnBowlVfxOne, SoupOnBowlVfxTwo);
  ZK_REFS(schema, Soup, ChienSoupOnPan, ShrimpSoupOnPan, VegSoupOnPan, ChikenSoupOnBowlOne, ShrimpSoupOnBowlOne,
          VegSoupOnBowlOne, ChikenSoupOnBowlTwo, ShrimpSoupOnBowlTwo, VegSoupOnBowlTwo);
  // What the levels and the tray component call, by name.
  schema.handler("SoupTaskStart", &Soup::SoupTaskStart)
      .handler("PeasColiderOn", &Soup::PeasColiderOn)
      .handler("takeMeatBowlOnHand", &Soup::takeMeatBowlOnHand)
      .handler("PlaceMeatBowl", &Soup::PlaceMeatBowl)
      .handler("putPeas", &Soup::putPeas)
      .handler("putTomatoes", &Soup::putTomatoes)
      .handler("putOnions", &Soup::putOnions)
      .handler("putCapsicum", &Soup::putCapsicum)
      .handler("putCarrots", &Soup::putCarrots)
      .handler("putMeats", &Soup::putMeats)
      .handler("ForWater", &Soup::ForWater)
      .handler("ForSalt", &Soup::ForSalt)
      .handler("ForOil", &Soup::ForOil)
      .handler("spatulaAnim", &Soup::spatulaAnim)
      .handler("ForLid", &Soup::ForLid)
      .handler("SoupPuring", &Soup::SoupPuring)
      .handler("TakeSoupTray", &Soup::TakeSoupTray)
      .handler("SoupTaskEnd", &Soup::SoupTaskEnd);
}
