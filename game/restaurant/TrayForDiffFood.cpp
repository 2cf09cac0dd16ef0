#include "game/restaurant/TrayForDiffFood.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "game/core/Moves.h"
#include "game/restaurant/Resturent_Level_manager.h"
#include "game/stations/Burger.h"
#include "game/stations/Coffee.h"
#include "game/stations/Egg.h"
#include "game/stations/Juice.h"
#include "game/stations/Milkshake.h"
#include "game/stations/Sandwich.h"
#include "game/stations/Soup.h"
#include "game/stations/Tea.h"
#include "game/stations/WafflePancake.h"
#include "game/stations/cleaning_organising.h"
#include "game/stations/forcake_bread_cokkies.h"

namespace zk {

namespace {
Transform* at(GameObject* o) { return o ? &o->transform() : nullptr; }
}  // namespace

void TrayForDiffFood::start() {
  Station::start();
  GameObject* tasks = scene().findIncludingInactive("TaskManager");
  if (!tasks) {
    spdlog::error("FoodTrayManager: no \"TaskManager\" with the stations");
    return;
  }
  coffee = tasks->getComponent<Coffee>();
  juice = tasks->getComponent<Juice>();
  sandwitch = tasks->getComponent<Sandwich>();
  burger = tasks->getComponent<Burger>();
  wafflePancake = tasks->getComponent<WafflePancake>();
  cake_Bread_Cokkies = tasks->getComponent<forcake_bread_cokkies>();
  tea = tasks->getComponent<Tea>();
  soup = tasks->getComponent<Soup>();
  milkshake = tasks->getComponent<Milkshake>();
  organising = tasks->getComponent<cleaning_organising>();
  egg = tasks->getComponent<Egg>();
  for (const auto& table : {coffeeFamily(), burgerFamily()})
    for (const Delivery& d : table) keepSizeOf(d.dishTray);
}

void TrayForDiffFood::keepSizeOf(GameObject* dishTray) {
  if (!dishTray) return;
  for (const KeptTray& k : kept_)
    if (k.tray == dishTray) return;  // the soup and milkshake trays serve several dishes
  kept_.push_back({dishTray, dishTray->transform().lossyScale(), {}});
}

// The parts are taken as they stand when the tray first leaves its rest scale, and put back
// exactly so when it comes back to it or is switched off; in between they are scaled and
// placed against the tray's own scale. A part's place or size that someone else sets meanwhile (a station's
// reset emptying the bowls on it) is theirs from then on; a part taken off the tray too.
void TrayForDiffFood::update() {
  for (KeptTray& k : kept_) {
    Transform& tray = k.tray->transform();
    const Vec3 now = tray.lossyScale();
    // Back at its rest scale, or out of sight (handed out through the window), a tray has its
    // parts as they were before any station reset works on them.
    const bool atRest = !k.tray->activeInHierarchy() ||
                        glm::all(glm::lessThan(glm::abs(now - k.restScale), Vec3(1e-4f) * k.restScale));
    if (atRest && !k.kept) continue;  // the station's own moves of its parts stay untouched
    if (!k.kept) {
      k.parts.clear();
      for (Transform* c : tray.children()) k.parts.push_back({c, c->localPosition(), c->localScale()});
    }
    const Vec3 f = atRest ? Vec3(1) : k.restScale / glm::max(now, Vec3(1e-6f));
    std::erase_if(k.parts, [&](Part& p) {
      if (p.t->parent() != &tray) return true;
      if (k.kept) {
        // (a reparenting onto the tray where it stands gives back what was set, to float error)
        auto same = [](Vec3 a, Vec3 b) { return glm::distance(a, b) <= 1e-4f * (1 + glm::length(b)); };
        p.ownPosition = p.ownPosition && same(p.t->localPosition(), p.wrotePosition);
        p.ownScale = p.ownScale && same(p.t->localScale(), p.wroteScale);
      }
      if (p.ownPosition) p.t->setLocalPosition(p.wrotePosition = p.position * f);
      if (p.ownScale) p.t->setLocalScale(p.wroteScale = p.scale * f);
      return !p.ownPosition && !p.ownScale;
    });
    k.kept = !atRest;
  }
}

// Taken, as the tray's own objects are: not findable, own colour back, bobbing as it was.
// (markTaken, which goes through the highlight switch, also stops the bobbing.)
void TrayForDiffFood::markTakenKeepBob(GameObject* x) const {
  setCollider(x, false);
  setBlinking(x, false);
  setColorReset(x, true);
}

// --- the three shapes ---

// Take tray: the loaded tray flies into the hand anchor at the anchor's scale + d; on landing
// it sits exactly at the anchor, as its child, and the delivery point comes on.
Routine TrayForDiffFood::takeTray(GameObject* dishTray, Transform* hand, float d, const char* text, bool colliderOff) {
  clearAction();
  co_await trayToWindow(dishTray, hand, Vec3(d), 0.3f, text);
  if (colliderOff) setCollider(dishTray, false);
}

// Take item to hand (the cake, the cookies): to the cake anchor at its scale + 0.5, landing
// as its child. The action press stays set: the same press is not taken twice because the
// item is no longer findable.
Routine TrayForDiffFood::itemToHand(GameObject* item, const char* text, GameObject* showRenderer, GameObject* awaitNext) {
  co_await moves::takeIntoHand(item, cakePosOnHand,
                               {.scaleAdd = Vec3(0.5f), .scaleSeconds = 0.3f, .rotateSeconds = 0.3f, .moveSeconds = 0.3f,
                                .jumpPower = 0.2f, .land = moves::Carry::Land::SnapPosition});
  if (text) say(text);
  if (showRenderer) setRenderer(showRenderer, true);
  awaitWithoutBobbing(awaitNext);
}

// Put on tray, a cup or glass from its machine: one jump onto its place; on landing the
// tray's copy shows instead, the next instruction is said and the next object awaited.
Routine TrayForDiffFood::jumpOnto(OntoTray o) {
  clearAction();
  co_await jumpTo(o.item, at(o.place), o.power, 1, o.seconds);
  show(o.item, false);
  show(o.copy, true);
  if (o.text) say(*o.text);
  awaitWithoutBobbing(o.next);
}

// Put on tray, a plate from the station's counter or the hand: it leaves its parent for the
// table layer, turns to the place and jumps onto it; the tray's copy shows instead.
Routine TrayForDiffFood::plateOnto(GameObject* plate, GameObject* place, GameObject* copy, const char* text,
                                   GameObject* next, bool endBurgerTask) {
  Transform* to = at(place);
  rotateTo(plate, to, 0.3f);
  co_await jumpTo(plate, to, 0.2f, 1, 0.3f);
  show(plate, false);
  show(copy, true);
  if (endBurgerTask && burger) burger->BurgerTaskEnd();
  say(text);
  if (next) awaitWithoutBobbing(next);
}

void TrayForDiffFood::plateOntoTray(GameObject* plate, GameObject* place, bool placeViaInteraction, GameObject* copy,
                                    const char* text, GameObject* next, bool endBurgerTask) {
  clearAction();
  makeRoot(plate);
  floorLayer(plate);
  if (placeViaInteraction)
    markTaken(place);
  else
    markTakenKeepBob(place);
  run(plateOnto(plate, place, copy, text, next, endBurgerTask));
}

// --- the first day's trays ---
void TrayForDiffFood::CappachinocoffeeCup(std::string name) {
  GameObject* cup = coffee ? coffee->CappacinoCup : nullptr;
  markTakenKeepBob(cup);
  run(jumpOnto({cup, cupPossitionCappachino, 0.1f, 1, CappachinoCupOnTray, name, Cake}));
}

void TrayForDiffFood::cake() {
  markTakenKeepBob(Cake);
  run(itemToHand(Cake, "Place it on the tray ", CakePosOnTray, CakePosOnTray));
}

void TrayForDiffFood::cakeForTary() {
  clearAction();
  run(cakeOntoTray(Cake, CakePosOnTray, cakeOnTray, Tray2));
}

// The carried cake or cookies onto the cake place of their tray; the tray's copy shows
// instead, the place's marker goes, and the tray is awaited.
Routine TrayForDiffFood::cakeOntoTray(GameObject* item, GameObject* place, GameObject* copy, GameObject* nextTray) {
  co_await jumpTo(item, at(CakePosOnTray), 0.1f, 1, 0.3f);
  if (place) {
    setRenderer(place, false);
    markTakenKeepBob(place);
  }
  show(item, false);
  show(copy, true);
  say(" Now take the tary ");
  awaitWithoutBobbing(nextTray);
}

void TrayForDiffFood::TrayForCoffeeWithCake() {
  markTakenKeepBob(Tray2);
  run(takeTray(Tray2, TrayOnHandPosition2, 0.001f, "Dliver at the delivery Window ", true));
}

void TrayForDiffFood::placesBurgerOnTray() {
  plateOntoTray(burger ? burger->Burger_plate : nullptr, burgerPlatePos, false, burgeronTray,
                "Now take a french fry pack");
}

// The fries pack from the hand: the jump and a turn onto its place, the turn carrying the
// rest; the pack used is the first of the stock, which then takes the next one.
void TrayForDiffFood::frenchFryOnTray() {
  GameObject* pack = burger ? firstOf(burger->FrenchFryList) : nullptr;
  markTaken(BurgerTray);
  floorLayer(pack);
  clearAction();
  run(fryPackOnto(pack));
}

Routine TrayForDiffFood::fryPackOnto(GameObject* pack) {
  Transform* to = at(frenchfryPosOntray);
  jumpTo(pack, to, 0.1f, 1, 0.3f);
  co_await rotateTo(pack, to, 0.3f);
  say("Now turn on the Cocacola dispenser");
  if (burger) takeFirst(burger->FrenchFryList);
  show(frenchFryOntheTray, true);
}

// The cola glass: charged as it leaves the dispenser; the 0.3 s turn carries the rest, so
// the tray's glass shows while the jump still runs.
void TrayForDiffFood::putCocacolaGlassOngray() {
  GameObject* glass = burger ? burger->Glass_cocacola : nullptr;
  markTakenKeepBob(glass);
  charge("COCACOLA", 70);
  clearAction();
  run(colaGlassOnto(glass));
}

Routine TrayForDiffFood::colaGlassOnto(GameObject* glass) {
  Transform* to = at(CocacolaPosOnTray);
  jumpTo(glass, to, 0.1f, 1, 1);
  co_await rotateTo(glass, to, 0.3f);
  say("Now take the tray");
  show(glass, false);
  show(CokeOnTray, true);
  awaitWithoutBobbing(BurgerTray);
}

void TrayForDiffFood::TakeBurgerTrayWithColaTrayyyyyy() {
  if (burger) burger->resetCocacola();
  markTaken(BurgerTray);
  run(takeTray(BurgerTray, TrayOnHandPosition, 1, "Deliver at the delivery Window", false));
}

void TrayForDiffFood::PlaceCheeseSadwichOnTray() {
  plateOntoTray(sandwitch ? sandwitch->SandPlate : nullptr, CheeseSandwichPosOnTray, false, chessesandwichOnTray,
                "Now go and pick some  strawberries");
}

void TrayForDiffFood::StrawberyJuiceGlass(std::string name) {
  GameObject* glass = juice ? juice->JuiceGlass : nullptr;
  markTakenKeepBob(glass);
  run(jumpOnto({glass, strawbweryJuicePos, 0.2f, 1, StrawJuiceOntray, name, CheeseSadwichWithStrawberyJuiceTray}));
}

void TrayForDiffFood::TakeSandwichWithStrawberyJuiceTray() {
  markTakenKeepBob(CheeseSadwichWithStrawberyJuiceTray);
  run(takeTray(CheeseSadwichWithStrawberyJuiceTray, TrayOnHandPosition, 1, "Deliver at the delivery Window ", false));
}

// --- the second day's trays ---
void TrayForDiffFood::CappachinocoffeeCup3(std::string name) {
  GameObject* cup = coffee ? coffee->ExpresooCup : nullptr;
  markTakenKeepBob(cup);
  run(jumpOnto({cup, cupPossitionCappachino, 0.1f, 1, ExpresooCupOnTray, name, Cake3}));
}

void TrayForDiffFood::cake3() {
  markTakenKeepBob(Cake3);
  run(itemToHand(Cake3, nullptr, CakePosOnTray3, CakePosOnTray3));
}

void TrayForDiffFood::cakeForTary3() {
  clearAction();
  run(cakeOntoTray(Cake3, CakePosOnTray3, cakeOnTray3, Tray3));
}

void TrayForDiffFood::TrayForCoffeeWithCake3() {
  markTakenKeepBob(Tray3);
  run(takeTray(Tray3, TrayOnHandPosition2, 0.001f, "Deliver at the delivery Window ", true));
}

void TrayForDiffFood::placesBurgerOne() {
  plateOntoTray(burger ? burger->Burger_plate : nullptr, burgerPlatePosOne, false, BurgerOne, "Now make another burger",
                nullptr, true);
}

void TrayForDiffFood::placesBurgerTwo() {
  plateOntoTray(burger ? burger->Burger_plate : nullptr, BurgerPlatepostwo, false, BurgerTwo, "Now take the tray",
                BurgerTray2);
}

void TrayForDiffFood::TakeBurgerTrayTwo() {
  markTaken(BurgerTray2);
  run(takeTray(BurgerTray2, TrayOnHandPosition, 1, "Dliver at the delivery Window  ", false));
}

void TrayForDiffFood::PlaceMeatSadwichOnTray() {
  plateOntoTray(sandwitch ? sandwitch->SandPlate : nullptr, MeatSandwichPosOnTray, true, meatSandWichOntray,
                "Now go and pick some oranges");
}

void TrayForDiffFood::OrangeJuiceGlass() {
  GameObject* glass = juice ? juice->JuiceGlass : nullptr;
  markTaken(glass);
  run(jumpOnto({glass, strawbweryJuicePos, 0.2f, 0.3f, orangeJuiceOnTray, "Now Take the tray", SandwichWithOraneTray}));
}

void TrayForDiffFood::TakeSandwichWithOrangeJuiceTray() {
  markTaken(SandwichWithOraneTray);
  run(takeTray(SandwichWithOraneTray, TrayOnHandPosition, 1, "Deliver at the delivery Window", false));
}

void TrayForDiffFood::CappachinocoffeeCup2(std::string name) {
  GameObject* cup = coffee ? coffee->CappacinoCup2 : nullptr;
  markTakenKeepBob(cup);
  run(jumpOnto({cup, cupPossitionCappachino, 0.1f, 0.5f, cooffeeOnTray, name, Cookies}));
}

void TrayForDiffFood::cookies() {
  markTaken(Cookies);
  run(itemToHand(Cookies, "Place it on the tray ", nullptr, CookiesPosOnTray));
}

void TrayForDiffFood::CookiesForTary() {
  markTaken(CookiesPosOnTray);
  clearAction();
  run(cakeOntoTray(Cookies, nullptr, cookiesontray, CoffeewithCookiesTray));
}

void TrayForDiffFood::TrayForCoffeeWithCookie() {
  markTaken(CoffeewithCookiesTray);
  run(takeTray(CoffeewithCookiesTray, TrayOnHandPosition2, 0.001f, "Deliver at the delivery Window ", true));
}

// --- delivery ---
// Each row: the dish's name, the tray handed over, the turn (R) and jump (J) of the hand-over,
// the wait (W) before the shutter closes and the payment, the payment's picture and figures
// (cost, price, profit, tip; framePoint is passed on as it stands), and the reset of the
// station, made `resetWait` seconds after the payment.
std::vector<TrayForDiffFood::Delivery> TrayForDiffFood::coffeeFamily() const {
  Milkshake* shake = milkshake;
  GameObject* shakeTray = shake ? shake->milkshakeTray : nullptr;
  auto shakeDone = [shake](const char* flavour) {
    return [shake, flavour] { if (shake) shake->milkShakeTaskDone(flavour); };
  };
  return {
      {"cooffewithCookies", CoffeewithCookiesTray, 1.2f, 1, 1.5f, CoffeeCookie, 4, 700, 415, 185, 100, kNoReset, {}},
      {"ExpressocooffewithCookies", Tray3, 1.2f, 1, 1.5f, CoffeeCookie, 33, 700, 415, 185, 70, kNoReset, {}},
      {"cooffewithCake", Tray2, 1.2f, 1, 2.5f, coffeWithcake, 33, 700, 415, 385, 50, kNoReset, {}},
      {"MilkShakeVanila", shakeTray, 1.2f, 1, 1.5f, Milkshake_, 33, 500, 315, 585, 100, 1.5f, shakeDone("Vanila")},
      {"MilkShakeChoco", shakeTray, 1.2f, 1, 1.5f, Milkshake_, 33, 500, 315, 585, 100, 1.5f, shakeDone("Chocolate")},
      {"MilkShakeStrawberry", shakeTray, 1.2f, 1, 1.5f, Milkshake_, 33, 500, 315, 585, 100, 1.5f, shakeDone("Strawberry")},
  };
}

std::vector<TrayForDiffFood::Delivery> TrayForDiffFood::burgerFamily() const {
  cleaning_organising* c = organising;
  auto dirtyHands = [c] {
    if (!c) return;
    c->DirtOnhand();
    c->handdwashColiderOn();
  };
  Soup* sp = soup;
  auto soupDone = [sp](const char* kind) { return [sp, kind] { if (sp) sp->SoupTaskEnd(kind); }; };
  WafflePancake* w = wafflePancake;
  forcake_bread_cokkies* b = cake_Bread_Cokkies;
  Tea* t = tea;
  Egg* e = egg;
  GameObject* soupTray = sp ? sp->SoupTray : nullptr;
  return {
      {"burgerWithCola", BurgerTray, 0.3f, 0.3f, 2.5f, bURGERWithola, 33, 600, 415, 585, 100, kNoReset, {}},
      {"SandwichWithStJuice", CheeseSadwichWithStrawberyJuiceTray, 1.2f, 1, 2.5f, sandWithStrawvbery, 33, 800, 515, 785,
       100, 0, dirtyHands},
      {"SandwichWithOrangetJuice", SandwichWithOraneTray, 1.2f, 1, 1.5f, sandWithOrangee, 33, 800, 515, 785, 100, 0,
       dirtyHands},
      {"Burger2", BurgerTray2, 0.3f, 0.3f, 1.5f, TwoBrgr, 33, 600, 815, 685, 100, kNoReset, {}},
      {"Pancake", w ? w->PancakeTray : nullptr, 1.2f, 1, 1.5f, Pancake, 33, 800, 515, 485, 100, 0,
       [w] { if (w) w->PancakeTaskend(); }},
      {"ShrimpSoup", soupTray, 1.2f, 1, 1.5f, soups, 32, 1000, 575, 585, 150, 1.5f, soupDone("Shrimp")},
      {"ChickenSoup", soupTray, 1.2f, 1, 1.5f, soups, 32, 1000, 575, 485, 100, 1.5f, soupDone("chicken")},
      {"vegSoup", soupTray, 1.2f, 1, 1.5f, soups, 32, 1000, 575, 405, 90, 1.5f, soupDone("Veg")},
      {"Waffle", w ? w->waffleTray : nullptr, 1.2f, 1, 2.5f, waffle, 33, 500, 415, 385, 100, 1.5f,
       [w] { if (w) w->ResetWaffleTaskElement(); }},
      {"cake", b ? b->CakeTrayForDelivery : nullptr, 0.3f, 0.3f, 2.5f, cakes, 33, 600, 415, 385, 100, 1.5f,
       [b] { if (b) b->cakeTaskElementReset("berry"); }},
      {"cookies", b ? b->cookiesTray : nullptr, 0.3f, 0.3f, 2.5f, cookiesImg, 33, 600, 415, 485, 100, 1.5f,
       [b] { if (b) b->CookieElemetREset("choco"); }},
      {"Tea", t ? t->TeaTray : nullptr, 0.3f, 0.3f, 2.5f, SpriteTea, 33, 600, 415, 285, 100, 2.5f,
       [t] { if (t) t->ResetTeaTask(); }},
      {"Egg", e ? e->EggTray : nullptr, 0.3f, 0.3f, 2.5f, SpriteEgg, 3, 600, 415, 350, 120, 2.5f,
       [e] { if (e) e->ResetEggTasKElement(); }},
  };
}

void TrayForDiffFood::DeliveryDone_One(std::string food) {
  show(DeliverPoint, false);
  localMoveTo(SutterDoor, kShutterOpen, 0.5f);
  run(cappachinoDeliveryTiming(std::move(food)));
}

void TrayForDiffFood::DeliveryDone_(std::string foodName) {
  show(DeliverPoint, false);
  localMoveTo(SutterDoor, kShutterOpen, 0.6f);
  run(BurgerDeliveryTiming(std::move(foodName)));
}

// Every row of the family whose name matches runs its block, in table order; a name that
// matches none delivers nothing and leaves the shutter open.
Routine TrayForDiffFood::cappachinoDeliveryTiming(std::string food) {
  bool matched = false;
  for (const Delivery& d : coffeeFamily()) {
    if (food != d.name) continue;
    matched = true;
    co_await handOver(d, TrayDeliverPosition2);
  }
  if (!matched) unknownArgument("DeliveryDone_One", food);
}

Routine TrayForDiffFood::BurgerDeliveryTiming(std::string foodName) {
  bool matched = false;
  for (const Delivery& d : burgerFamily()) {
    if (foodName != d.name) continue;
    matched = true;
    co_await handOver(d, TrayDeliverPosition);
  }
  if (!matched) unknownArgument("DeliveryDone_", foodName);
}

// One dish through the window: the tray leaves the hand for the counter (back on the table
// layer, so the shutter and the wall hide it like any other object), jumps onto the
// hand-over anchor and slides out of sight; the shutter closes on the payment; then the
// station is made ready for its next order.
Routine TrayForDiffFood::handOver(Delivery d, Transform* anchor) {
  if (levelManager) levelManager->orderHandedOver();
  co_await wait(0.5f);
  GameObject* dishTray = d.dishTray;
  makeRoot(dishTray);
  floorLayer(dishTray);
  rotateTo(dishTray, anchor, d.rotateSeconds);
  scaleToAnchor(dishTray, anchor, Vec3(0.001f), 0.3f);
  Transform* out = TrayPoint;
  jumpTo(dishTray, anchor, 0.5f, 1, d.jumpSeconds).then([dishTray, out] { moveTo(dishTray, out, 1); });
  co_await wait(d.wait);
  localMoveTo(SutterDoor, kShutterClosed, 0.6f);
  show(dishTray, false);
  if (levelManager) levelManager->DeliveryDone(d.img, d.framePoint, d.cost, d.Price, d.profit, d.tip);
  if (d.resetWait < 0 || !d.reset) co_return;
  if (d.resetWait > 0) co_await wait(d.resetWait);
  d.reset();
}

}  // namespace zk

using zk::TrayForDiffFood;

ZK_REGISTER_COMPONENT(TrayForDiffFood) {
  ZK_REFS(schema, TrayForDiffFood, DeliverPoint, SutterDoor, TrayDeliverPosition, TrayDeliverPosition2, TrayPoint,
          TrayOnHandPosition, TrayOnHandPosition2, MilkshakeTrayPos, cakePosOnHand);
  ZK_REFS(schema, TrayForDiffFood, Tray, Tray2, Tray3, BurgerTray, BurgerTray2, CheeseSadwichWithStrawberyJuiceTray,
          SandwichWithOraneTray, CoffeewithCookiesTray);
  ZK_REFS(schema, TrayForDiffFood, cupPossitionCappachino, strawbweryJuicePos, burgerPlatePos, burgerPlatePosOne,
          BurgerPlatepostwo, CocacolaPosOnTray, frenchfryPosOntray, CheeseSandwichPosOnTray, MeatSandwichPosOnTray,
          CakePosOnTray, CakePosOnTray3, CookiesPosOnTray);
  ZK_REFS(schema, TrayForDiffFood, CappachinoCupOnTray, ExpresooCupOnTray, cooffeeOnTray, StrawJuiceOntray,
          orangeJuiceOnTray, chessesandwichOnTray, meatSandWichOntray, burgeronTray, BurgerOne, BurgerTwo, CokeOnTray,
          frenchFryOntheTray, cakeOnTray, cakeOnTray3, cookiesontray);
  ZK_REFS(schema, TrayForDiffFood, Cake, Cake3, Cookies);
  ZK_FIELDS(schema, TrayForDiffFood, coffeWithcake, bURGERWithola, waffle, sandWithStrawvbery, Pancake, soups,
            Milkshake_, cakes, cookiesImg, TwoBrgr, CoffeeCookie, sandWithOrangee, SpriteTea, SpriteEgg);
  schema.handler("DeliveryDone_One", &TrayForDiffFood::DeliveryDone_One)
      .handler("DeliveryDone_", &TrayForDiffFood::DeliveryDone_);
}
