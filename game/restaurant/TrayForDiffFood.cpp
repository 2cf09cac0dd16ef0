#include "game/restaurant/TrayForDiffFood.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "game/core/Moves.h"
#include "game/restaurant/Resturent_Level_manager.h"
#include "game/stations/Burger.h"
#include "game/stations/Coffee.h"
#include "game/stations/Juice.h"
#include "game/stations/Sandwich.h"
#include "game/stations/Tea.h"
#include "game/stations/WafflePancake.h"
#include "game/stations/forcake_bread_cokkies.h"

namespace zk {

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
  for (auto& c : tasks->components()) {
    if (c->typeName() == "Soup") soup = c.get();
    if (c->typeName() == "Milkshake") milkshake = c.get();
    if (c->typeName() == "cleaning_organising") organising = c.get();
    if (c->typeName() == "Egg") egg = c.get();
  }
}

// --- reaching stations by their registered names ---
GameObject* TrayForDiffFood::fieldOf(Component* station, const char* field) const {
  if (!station) return nullptr;
  const ComponentType* type = ComponentRegistry::instance().find(station->typeName());
  const RefSpec* ref = type ? type->findRef(field) : nullptr;
  if (!ref) {
    spdlog::debug("FoodTrayManager: {} has no field {}", station->typeName(), field);
    return nullptr;
  }
  Json id = ref->get(*station);
  return id.is_string() ? scene().findById(id.get<std::string>()) : nullptr;
}

void TrayForDiffFood::callOn(Component* station, const char* handler, const char* arg) const {
  if (!station) return;
  const ComponentType* type = ComponentRegistry::instance().find(station->typeName());
  const HandlerSpec* h = type ? type->findHandler(handler) : nullptr;
  if (!h) {
    spdlog::debug("FoodTrayManager: {} has no operation {}", station->typeName(), handler);
    return;
  }
  if (h->arg == ArgKind::String)
    h->call(*station, std::string(arg ? arg : ""));
  else
    h->call(*station, std::monostate{});
}

// Taken, as the tray's own objects are: not findable, own colour back; bobbing as it was.
void TrayForDiffFood::markTakenKeepBob(GameObject* x) const {
  setCollider(x, false);
  setBlinking(x, false);
  setColorReset(x, true);
}

// --- take tray ---
Routine TrayForDiffFood::takeTray(GameObject* dishTray, Transform* hand, float d, const char* text, bool colliderOff) {
  carryLayer(dishTray);
  clearAction();
  co_await moves::takeIntoHand(dishTray, hand,
                               {.scaleAdd = Vec3(d), .scaleSeconds = 0.3f, .rotateSeconds = 0.3f, .moveSeconds = 0.3f,
                                .land = moves::Carry::Land::SnapPosition});
  if (colliderOff) setCollider(dishTray, false);
  say(text);
  show(DeliverPoint, true);
}

// The cake or the cookies into the hand: carry layer, marked taken; the action press stays.
Routine TrayForDiffFood::itemToHand(GameObject* item, const char* text, GameObject* awaitNext, GameObject* showRenderer) {
  co_await moves::takeIntoHand(item, cakePosOnHand,
                               {.scaleAdd = Vec3(0.5f), .scaleSeconds = 0.3f, .rotateSeconds = 0.3f, .moveSeconds = 0.3f,
                                .jumpPower = 0.2f, .land = moves::Carry::Land::SnapPosition});
  if (text) say(text);
  if (showRenderer) setRenderer(showRenderer, true);
  awaitWithoutBobbing(awaitNext);
}

// --- the first day's trays ---
void TrayForDiffFood::CappachinocoffeeCup(std::string name) {
  GameObject* cup = coffee ? coffee->CappacinoCup : nullptr;
  markTakenKeepBob(cup);
  clearAction();
  run([](TrayForDiffFood* t, GameObject* c, std::string text) -> Routine {
    co_await jumpTo(c, t->cupPossitionCappachino ? &t->cupPossitionCappachino->transform() : nullptr, 0.1f, 1, 1);
    show(c, false);
    show(t->CappachinoCupOnTray, true);
    t->say(text);
    t->awaitWithoutBobbing(t->Cake);
  }(this, cup, name));
}

void TrayForDiffFood::cake() {
  markTakenKeepBob(Cake);
  run(itemToHand(Cake, "Place it on the tray ", CakePosOnTray, CakePosOnTray));
}

void TrayForDiffFood::cakeForTary() {
  clearAction();
  run([](TrayForDiffFood* t) -> Routine {
    co_await jumpTo(t->Cake, t->CakePosOnTray ? &t->CakePosOnTray->transform() : nullptr, 0.1f, 1, 0.3f);
    setRenderer(t->CakePosOnTray, false);
    show(t->Cake, false);
    t->markTakenKeepBob(t->CakePosOnTray);
    show(t->cakeOnTray, true);
    t->say(" Now take the tary ");
    t->awaitWithoutBobbing(t->Tray2);
  }(this));
}

void TrayForDiffFood::TrayForCoffeeWithCake() {
  markTakenKeepBob(Tray2);
  run(takeTray(Tray2, TrayOnHandPosition2, 0.001f, "Dliver at the delivery Window ", true));
}

// A plate from the station onto its place: rotate and jump; the jump carries the callback.
void TrayForDiffFood::placesBurgerOnTray() {
  clearAction();
  GameObject* plate = burger ? burger->Burger_plate : nullptr;
  makeRoot(plate);
  floorLayer(plate);
  markTakenKeepBob(burgerPlatePos);
  run([](TrayForDiffFood* t, GameObject* p) -> Routine {
    Transform* at = t->burgerPlatePos ? &t->burgerPlatePos->transform() : nullptr;
    rotateTo(p, at, 0.3f);
    co_await jumpTo(p, at, 0.2f, 1, 0.3f);
    show(p, false);
    show(t->burgeronTray, true);
    t->say("Now take a french fry pack");
  }(this, plate));
}

void TrayForDiffFood::frenchFryOnTray() {
  GameObject* pack = burger ? firstOf(burger->FrenchFryList) : nullptr;
  markTaken(BurgerTray);
  floorLayer(pack);
  clearAction();
  run([](TrayForDiffFood* t, GameObject* p) -> Routine {
    Transform* at = t->frenchfryPosOntray ? &t->frenchfryPosOntray->transform() : nullptr;
    jumpTo(p, at, 0.1f, 1, 0.3f);
    co_await rotateTo(p, at, 0.3f);
    t->say("Now turn on the Cocacola dispenser");
    if (t->burger) takeFirst(t->burger->FrenchFryList);
    show(t->frenchFryOntheTray, true);
  }(this, pack));
}

void TrayForDiffFood::putCocacolaGlassOngray() {
  GameObject* glass = burger ? burger->Glass_cocacola : nullptr;
  markTakenKeepBob(glass);
  charge("COCACOLA", 70);
  clearAction();
  run([](TrayForDiffFood* t, GameObject* g) -> Routine {
    Transform* at = t->CocacolaPosOnTray ? &t->CocacolaPosOnTray->transform() : nullptr;
    jumpTo(g, at, 0.1f, 1, 1);
    co_await rotateTo(g, at, 0.3f);
    t->say("Now take the tray");
    show(g, false);
    show(t->CokeOnTray, true);
    t->awaitWithoutBobbing(t->BurgerTray);
  }(this, glass));
}

void TrayForDiffFood::TakeBurgerTrayWithColaTrayyyyyy() {
  if (burger) burger->resetCocacola();
  markTaken(BurgerTray);
  run(takeTray(BurgerTray, TrayOnHandPosition, 1, "Deliver at the delivery Window", false));
}

void TrayForDiffFood::PlaceCheeseSadwichOnTray() {
  clearAction();
  GameObject* plate = sandwitch ? sandwitch->SandPlate : nullptr;
  makeRoot(plate);
  floorLayer(plate);
  markTakenKeepBob(CheeseSandwichPosOnTray);
  run([](TrayForDiffFood* t, GameObject* p) -> Routine {
    Transform* at = t->CheeseSandwichPosOnTray ? &t->CheeseSandwichPosOnTray->transform() : nullptr;
    rotateTo(p, at, 0.3f);
    co_await jumpTo(p, at, 0.2f, 1, 0.3f);
    show(p, false);
    show(t->chessesandwichOnTray, true);
    t->say("Now go and pick some  strawberries");
  }(this, plate));
}

void TrayForDiffFood::StrawberyJuiceGlass(std::string name) {
  GameObject* glass = juice ? juice->JuiceGlass : nullptr;
  markTakenKeepBob(glass);
  clearAction();
  run([](TrayForDiffFood* t, GameObject* g, std::string text) -> Routine {
    co_await jumpTo(g, t->strawbweryJuicePos ? &t->strawbweryJuicePos->transform() : nullptr, 0.2f, 1, 1);
    show(g, false);
    show(t->StrawJuiceOntray, true);
    t->say(text);
    t->awaitWithoutBobbing(t->CheeseSadwichWithStrawberyJuiceTray);
  }(this, glass, name));
}

void TrayForDiffFood::TakeSandwichWithStrawberyJuiceTray() {
  markTakenKeepBob(CheeseSadwichWithStrawberyJuiceTray);
  run(takeTray(CheeseSadwichWithStrawberyJuiceTray, TrayOnHandPosition, 1, "Deliver at the delivery Window ", false));
}

// --- the second day's trays ---
void TrayForDiffFood::CappachinocoffeeCup3(std::string name) {
  GameObject* cup = coffee ? coffee->ExpresooCup : nullptr;
  markTakenKeepBob(cup);
  clearAction();
  run([](TrayForDiffFood* t, GameObject* c, std::string text) -> Routine {
    co_await jumpTo(c, t->cupPossitionCappachino ? &t->cupPossitionCappachino->transform() : nullptr, 0.1f, 1, 1);
    show(c, false);
    show(t->ExpresooCupOnTray, true);
    t->say(text);
    t->awaitWithoutBobbing(t->Cake3);
  }(this, cup, name));
}

void TrayForDiffFood::cake3() {
  markTakenKeepBob(Cake3);
  run(itemToHand(Cake3, nullptr, CakePosOnTray3, CakePosOnTray3));
}

void TrayForDiffFood::cakeForTary3() {
  clearAction();
  run([](TrayForDiffFood* t) -> Routine {
    co_await jumpTo(t->Cake3, t->CakePosOnTray ? &t->CakePosOnTray->transform() : nullptr, 0.1f, 1, 0.3f);
    show(t->Cake3, false);
    setRenderer(t->CakePosOnTray3, false);
    t->markTakenKeepBob(t->CakePosOnTray3);
    show(t->cakeOnTray3, true);
    t->say(" Now take the tary ");
    t->awaitWithoutBobbing(t->Tray3);
  }(this));
}

void TrayForDiffFood::TrayForCoffeeWithCake3() {
  markTakenKeepBob(Tray3);
  run(takeTray(Tray3, TrayOnHandPosition2, 0.001f, "Deliver at the delivery Window ", true));
}

void TrayForDiffFood::placesBurgerOne() {
  clearAction();
  GameObject* plate = burger ? burger->Burger_plate : nullptr;
  makeRoot(plate);
  floorLayer(plate);
  markTakenKeepBob(burgerPlatePosOne);
  run([](TrayForDiffFood* t, GameObject* p) -> Routine {
    Transform* at = t->burgerPlatePosOne ? &t->burgerPlatePosOne->transform() : nullptr;
    rotateTo(p, at, 0.3f);
    co_await jumpTo(p, at, 0.2f, 1, 0.3f);
    show(p, false);
    show(t->BurgerOne, true);
    if (t->burger) t->burger->BurgerTaskEnd();
    t->say("Now make another burger");
  }(this, plate));
}

void TrayForDiffFood::placesBurgerTwo() {
  clearAction();
  GameObject* plate = burger ? burger->Burger_plate : nullptr;
  makeRoot(plate);
  floorLayer(plate);
  markTakenKeepBob(BurgerPlatepostwo);
  run([](TrayForDiffFood* t, GameObject* p) -> Routine {
    Transform* at = t->BurgerPlatepostwo ? &t->BurgerPlatepostwo->transform() : nullptr;
    rotateTo(p, at, 0.3f);
    co_await jumpTo(p, at, 0.2f, 1, 0.3f);
    show(p, false);
    show(t->BurgerTwo, true);
    t->say("Now take the tray");
    t->awaitWithoutBobbing(t->BurgerTray2);
  }(this, plate));
}

void TrayForDiffFood::TakeBurgerTrayTwo() {
  markTaken(BurgerTray2);
  run(takeTray(BurgerTray2, TrayOnHandPosition, 1, "Dliver at the delivery Window  ", false));
}

void TrayForDiffFood::PlaceMeatSadwichOnTray() {
  clearAction();
  GameObject* plate = sandwitch ? sandwitch->SandPlate : nullptr;
  makeRoot(plate);
  floorLayer(plate);
  markTaken(MeatSandwichPosOnTray);
  run([](TrayForDiffFood* t, GameObject* p) -> Routine {
    Transform* at = t->MeatSandwichPosOnTray ? &t->MeatSandwichPosOnTray->transform() : nullptr;
    rotateTo(p, at, 0.3f);
    co_await jumpTo(p, at, 0.2f, 1, 0.3f);
    show(p, false);
    show(t->meatSandWichOntray, true);
    t->say("Now go and pick some oranges");
  }(this, plate));
}

void TrayForDiffFood::OrangeJuiceGlass() {
  GameObject* glass = juice ? juice->JuiceGlass : nullptr;
  markTaken(glass);
  clearAction();
  run([](TrayForDiffFood* t, GameObject* g) -> Routine {
    co_await jumpTo(g, t->strawbweryJuicePos ? &t->strawbweryJuicePos->transform() : nullptr, 0.2f, 1, 0.3f);
    show(g, false);
    show(t->orangeJuiceOnTray, true);
    t->awaitWithoutBobbing(t->SandwichWithOraneTray);
    t->say("Now Take the tray");
  }(this, glass));
}

void TrayForDiffFood::TakeSandwichWithOrangeJuiceTray() {
  markTaken(SandwichWithOraneTray);
  run(takeTray(SandwichWithOraneTray, TrayOnHandPosition, 1, "Deliver at the delivery Window", false));
}

void TrayForDiffFood::CappachinocoffeeCup2(std::string name) {
  GameObject* cup = coffee ? coffee->CappacinoCup2 : nullptr;
  markTakenKeepBob(cup);
  clearAction();
  run([](TrayForDiffFood* t, GameObject* c, std::string text) -> Routine {
    co_await jumpTo(c, t->cupPossitionCappachino ? &t->cupPossitionCappachino->transform() : nullptr, 0.1f, 1, 0.5f);
    show(c, false);
    show(t->cooffeeOnTray, true);
    t->say(text);
    t->awaitWithoutBobbing(t->Cookies);
  }(this, cup, name));
}

void TrayForDiffFood::cookies() {
  markTaken(Cookies);
  run(itemToHand(Cookies, "Place it on the tray ", CookiesPosOnTray, nullptr));
}

void TrayForDiffFood::CookiesForTary() {
  markTaken(CookiesPosOnTray);
  clearAction();
  run([](TrayForDiffFood* t) -> Routine {
    co_await jumpTo(t->Cookies, t->CakePosOnTray ? &t->CakePosOnTray->transform() : nullptr, 0.1f, 1, 0.3f);
    show(t->Cookies, false);
    show(t->cookiesontray, true);
    t->say(" Now take the tary ");
    t->awaitWithoutBobbing(t->CoffeewithCookiesTray);
  }(this));
}

void TrayForDiffFood::TrayForCoffeeWithCookie() {
  markTaken(CoffeewithCookiesTray);
  run(takeTray(CoffeewithCookiesTray, TrayOnHandPosition2, 0.001f, "Deliver at the delivery Window ", true));
}

// --- delivery ---
std::vector<TrayForDiffFood::Delivery> TrayForDiffFood::coffeeFamily() const {
  GameObject* shakeTray = fieldOf(milkshake, "milkshakeTray");
  auto shakeDone = [this](const char* flavour) { return [this, flavour] { callOn(milkshake, "milkShakeTaskDone", flavour); }; };
  return {
      {"cooffewithCookies", CoffeewithCookiesTray, 1.2f, 1, 1.5f, CoffeeCookie, 4, 700, 415, 185, 100, -1, {}},
      {"ExpressocooffewithCookies", Tray3, 1.2f, 1, 1.5f, CoffeeCookie, 33, 700, 415, 185, 70, -1, {}},
      {"cooffewithCake", Tray2, 1.2f, 1, 2.5f, coffeWithcake, 33, 700, 415, 385, 50, -1, {}},
      {"MilkShakeVanila", shakeTray, 1.2f, 1, 1.5f, Milkshake_, 33, 500, 315, 585, 100, 1.5f, shakeDone("Vanila")},
      {"MilkShakeChoco", shakeTray, 1.2f, 1, 1.5f, Milkshake_, 33, 500, 315, 585, 100, 1.5f, shakeDone("Chocolate")},
      {"MilkShakeStrawberry", shakeTray, 1.2f, 1, 1.5f, Milkshake_, 33, 500, 315, 585, 100, 1.5f, shakeDone("Strawberry")},
  };
}

std::vector<TrayForDiffFood::Delivery> TrayForDiffFood::burgerFamily() const {
  auto dirtyHands = [this] {
    callOn(organising, "DirtOnhand");
    callOn(organising, "handdwashColiderOn");
  };
  auto soupDone = [this](const char* kind) { return [this, kind] { callOn(soup, "SoupTaskEnd", kind); }; };
  WafflePancake* w = wafflePancake;
  forcake_bread_cokkies* b = cake_Bread_Cokkies;
  Tea* t = tea;
  GameObject* soupTray = fieldOf(soup, "SoupTray");
  return {
      {"burgerWithCola", BurgerTray, 0.3f, 0.3f, 2.5f, bURGERWithola, 33, 600, 415, 585, 100, -1, {}},
      {"SandwichWithStJuice", CheeseSadwichWithStrawberyJuiceTray, 1.2f, 1, 2.5f, sandWithStrawvbery, 33, 800, 515, 785, 100, 0, dirtyHands},
      {"SandwichWithOrangetJuice", SandwichWithOraneTray, 1.2f, 1, 1.5f, sandWithOrangee, 33, 800, 515, 785, 100, 0, dirtyHands},
      {"Burger2", BurgerTray2, 0.3f, 0.3f, 1.5f, TwoBrgr, 33, 600, 815, 685, 100, -1, {}},
      {"Pancake", w ? w->PancakeTray : nullptr, 1.2f, 1, 1.5f, Pancake, 33, 800, 515, 485, 100, 0, [w] { if (w) w->PancakeTaskend(); }},
      {"ShrimpSoup", soupTray, 1.2f, 1, 1.5f, soups, 32, 1000, 575, 585, 150, 1.5f, soupDone("Shrimp")},
      {"ChickenSoup", soupTray, 1.2f, 1, 1.5f, soups, 32, 1000, 575, 485, 100, 1.5f, soupDone("chicken")},
      {"vegSoup", soupTray, 1.2f, 1, 1.5f, soups, 32, 1000, 575, 405, 90, 1.5f, soupDone("Veg")},
      {"Waffle", w ? w->waffleTray : nullptr, 1.2f, 1, 2.5f, waffle, 33, 500, 415, 385, 100, 1.5f, [w] { if (w) w->ResetWaffleTaskElement(); }},
      {"cake", fieldOf(b, "CakeTrayForDelivery"), 0.3f, 0.3f, 2.5f, cakes, 33, 600, 415, 385, 100, 1.5f,
       [this, b] { callOn(b, "cakeTaskElementReset", "berry"); }},
      {"cookies", b ? b->cookiesTray : nullptr, 0.3f, 0.3f, 2.5f, cookiesImg, 33, 600, 415, 485, 100, 1.5f,
       [b] { if (b) b->CookieElemetREset("choco"); }},
      {"Tea", t ? t->TeaTray : nullptr, 0.3f, 0.3f, 2.5f, SpriteTea, 33, 600, 415, 285, 100, 2.5f, [t] { if (t) t->ResetTeaTask(); }},
      {"Egg", fieldOf(egg, "EggTray"), 0.3f, 0.3f, 2.5f, SpriteEgg, 3, 600, 415, 350, 120, 2.5f,
       [this] { callOn(egg, "ResetEggTasKElement"); }},
  };
}

void TrayForDiffFood::DeliveryDone_One(std::string food) {
  show(DeliverPoint, false);
  localMoveTo(SutterDoor, kShutterOpen, 0.5f);
  for (const Delivery& d : coffeeFamily())
    if (food == d.name) {
      run(deliveryTiming(d, TrayDeliverPosition2));
      return;
    }
  unknownArgument("DeliveryDone_One", food);
}

void TrayForDiffFood::DeliveryDone_(std::string foodName) {
  show(DeliverPoint, false);
  localMoveTo(SutterDoor, kShutterOpen, 0.6f);
  for (const Delivery& d : burgerFamily())
    if (foodName == d.name) {
      run(deliveryTiming(d, TrayDeliverPosition));
      return;
    }
  unknownArgument("DeliveryDone_", foodName);
}

// Hand-over through the window: the tray leaves the hand for the counter, slides out of
// sight, the shutter closes and the payment is booked; then the station is made ready.
Routine TrayForDiffFood::deliveryTiming(Delivery d, Transform* handOver) {
  co_await wait(0.5f);
  makeRoot(d.dishTray);
  floorLayer(d.dishTray);
  rotateTo(d.dishTray, handOver, d.rotateSeconds);
  scaleToAnchor(d.dishTray, handOver, Vec3(0.001f), 0.3f);
  GameObject* dishTray = d.dishTray;
  Transform* out = TrayPoint;
  jumpTo(d.dishTray, handOver, 0.5f, 1, d.jumpSeconds).then([dishTray, out] { moveTo(dishTray, out, 1); });
  co_await wait(d.wait);
  localMoveTo(SutterDoor, kShutterClosed, 0.6f);
  show(d.dishTray, false);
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
