// The delivery window, dish by dish: every dish of both delivery routines from the moment Zoya
// stands at the window with the tray in her hands (the shutter, the hand-over onto its anchor
// and the slide out of sight, the payment's figures and the money booked, the station made
// ready at the time the row names); a name no row has; and two deliveries close together.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Moves.h"
#include "game/restaurant/TrayForDiffFood.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/RigidbodyFirstPersonController.h"
#include "game/stations/Egg.h"
#include "game/stations/Milkshake.h"
#include "game/stations/Soup.h"
#include "game/stations/Tea.h"
#include "game/stations/WafflePancake.h"
#include "game/stations/cleaning_organising.h"
#include "game/stations/forcake_bread_cokkies.h"
#include "tests/support/DrillLevel.h"

using namespace zk;

namespace {

struct Stations {
  TrayForDiffFood* tray;
  WafflePancake* waffle;
  forcake_bread_cokkies* bakery;
  Tea* tea;
  Milkshake* shake;
  Soup* soup;
  Egg* egg;
  cleaning_organising* cleaning;
};

enum class Family { CoffeeAndShakes, Others };

// What a station's reset after the delivery is seen by: `atWork` puts the station as the
// order leaves it, `done` holds from the reset on.
struct Reset {
  std::function<void(const Stations&)> atWork;
  std::function<bool(const Stations&)> done;
};
// The station's working set goes away.
Reset switchesOff(GameObject* (*task)(const Stations&)) {
  return {[task](const Stations& s) { task(s)->setActive(true); },
          [task](const Stations& s) { return !task(s)->activeSelf(); }};
}
// Zoya's hands are dirty and the basin is offered.
Reset offersTheHandwash() {
  auto basin = [](const Stations& s) { return s.cleaning->Handwash->getComponent<Collider>(); };
  return {[basin](const Stations& s) { basin(s)->setEnabled(false); },
          [basin](const Stations& s) { return basin(s)->enabled(); }};
}

// One dish as the window serves it. The figures are the dish's price list.
struct Dish {
  const char* name;
  Family family;
  std::function<GameObject*(const Stations&)> tray;
  float w;  // from the hand-over to the payment
  float j;  // the jump onto the hand-over anchor
  const char* img;
  int cost, price, profit, tip;
  float resetAfter;  // seconds after the payment; negative: no reset
  Reset reset;
};

void PrintTo(const Dish& d, std::ostream* os) { *os << d.name; }

const Dish kDishes[] = {
    {"cooffewithCookies", Family::CoffeeAndShakes, [](auto& s) { return s.tray->CoffeewithCookiesTray; }, 1.5f, 1,
     "CoffeeCookie", 700, 415, 185, 100, -1, {}},
    {"ExpressocooffewithCookies", Family::CoffeeAndShakes, [](auto& s) { return s.tray->Tray3; }, 1.5f, 1,
     "CoffeeCookie", 700, 415, 185, 70, -1, {}},
    {"cooffewithCake", Family::CoffeeAndShakes, [](auto& s) { return s.tray->Tray2; }, 2.5f, 1, "coffeWithcake", 700,
     415, 385, 50, -1, {}},
    {"MilkShakeVanila", Family::CoffeeAndShakes, [](auto& s) { return s.shake->milkshakeTray; }, 1.5f, 1, "Milkshake_",
     500, 315, 585, 100, 1.5f, switchesOff([](auto& s) { return s.shake->MilkshakeMakingtask; })},
    {"MilkShakeChoco", Family::CoffeeAndShakes, [](auto& s) { return s.shake->milkshakeTray; }, 1.5f, 1, "Milkshake_",
     500, 315, 585, 100, 1.5f, switchesOff([](auto& s) { return s.shake->MilkshakeMakingtask; })},
    {"MilkShakeStrawberry", Family::CoffeeAndShakes, [](auto& s) { return s.shake->milkshakeTray; }, 1.5f, 1,
     "Milkshake_", 500, 315, 585, 100, 1.5f, switchesOff([](auto& s) { return s.shake->MilkshakeMakingtask; })},
    {"burgerWithCola", Family::Others, [](auto& s) { return s.tray->BurgerTray; }, 2.5f, 0.3f, "bURGERWithola", 600,
     415, 585, 100, -1, {}},
    {"SandwichWithStJuice", Family::Others, [](auto& s) { return s.tray->CheeseSadwichWithStrawberyJuiceTray; }, 2.5f,
     1, "sandWithStrawvbery", 800, 515, 785, 100, 0, offersTheHandwash()},
    {"SandwichWithOrangetJuice", Family::Others, [](auto& s) { return s.tray->SandwichWithOraneTray; }, 1.5f, 1,
     "sandWithOrangee", 800, 515, 785, 100, 0, offersTheHandwash()},
    {"Burger2", Family::Others, [](auto& s) { return s.tray->BurgerTray2; }, 1.5f, 0.3f, "TwoBrgr", 600, 815, 685, 100,
     -1, {}},
    {"Pancake", Family::Others, [](auto& s) { return s.waffle->PancakeTray; }, 1.5f, 1, "Pancake", 800, 515, 485, 100,
     0, switchesOff([](auto& s) { return s.waffle->PancakeTask; })},
    {"ShrimpSoup", Family::Others, [](auto& s) { return s.soup->SoupTray; }, 1.5f, 1, "soups", 1000, 575, 585, 150,
     1.5f, switchesOff([](auto& s) { return s.soup->SoupTaskElement; })},
    {"ChickenSoup", Family::Others, [](auto& s) { return s.soup->SoupTray; }, 1.5f, 1, "soups", 1000, 575, 485, 100,
     1.5f, switchesOff([](auto& s) { return s.soup->SoupTaskElement; })},
    {"vegSoup", Family::Others, [](auto& s) { return s.soup->SoupTray; }, 1.5f, 1, "soups", 1000, 575, 405, 90, 1.5f,
     switchesOff([](auto& s) { return s.soup->SoupTaskElement; })},
    {"Waffle", Family::Others, [](auto& s) { return s.waffle->waffleTray; }, 2.5f, 1, "waffle", 500, 415, 385, 100,
     1.5f, switchesOff([](auto& s) { return s.waffle->WaffleMakingTask; })},
    {"cake", Family::Others, [](auto& s) { return s.bakery->CakeTrayForDelivery; }, 2.5f, 0.3f, "cakes", 600, 415, 385,
     100, 1.5f, switchesOff([](auto& s) { return s.bakery->cakeTaskElement; })},
    {"cookies", Family::Others, [](auto& s) { return s.bakery->cookiesTray; }, 2.5f, 0.3f, "cookiesImg", 600, 415, 485,
     100, 1.5f, switchesOff([](auto& s) { return s.bakery->cookiesTaskElement; })},
    {"Tea", Family::Others, [](auto& s) { return s.tea->TeaTray; }, 2.5f, 0.3f, "SpriteTea", 600, 415, 285, 100, 2.5f,
     switchesOff([](auto& s) { return s.tea->ElectricKetttle; })},
    {"Egg", Family::Others, [](auto& s) { return s.egg->EggTray; }, 2.5f, 0.3f, "SpriteEgg", 600, 415, 350, 120, 2.5f,
     switchesOff([](auto& s) { return s.egg->EggTaskElemet; })},
};

class DeliveryWindow : public test::RestaurantDrill {
 protected:
  Stations s{};

  void openKitchen() {
    reset();
    open();
    GameObject* tm = scene->find("TaskManager");
    s = {tray(),
         tm->getComponent<WafflePancake>(),
         tm->getComponent<forcake_bread_cokkies>(),
         tm->getComponent<Tea>(),
         tm->getComponent<Milkshake>(),
         tm->getComponent<Soup>(),
         tm->getComponent<Egg>(),
         tm->getComponent<cleaning_organising>()};
    ASSERT_TRUE(s.tray && s.waffle && s.bakery && s.tea && s.shake && s.soup && s.egg && s.cleaning);
  }
  // A tray in Zoya's hands, as its take-tray operation leaves it, and the window's point on.
  void inHand(GameObject* dishTray) const {
    dishTray->setActive(true);
    moves::takeIntoHand(dishTray, s.tray->TrayOnHandPosition, {.scaleAdd = Vec3(1), .land = moves::Carry::Land::SnapPosition});
    seconds(0.5f);
    s.tray->DeliverPoint->setActive(true);
  }
  void deliver(const Dish& d) const {
    if (d.family == Family::CoffeeAndShakes)
      s.tray->DeliveryDone_One(d.name);
    else
      s.tray->DeliveryDone_(d.name);
  }
  float shutterY() const { return s.tray->SutterDoor->transform().localPosition().y; }
  static std::string label(Text* t) { return t ? t->text : ""; }
};

class DeliveryTest : public ::testing::TestWithParam<Dish>, protected DeliveryWindow {
 protected:
  void SetUp() override { openKitchen(); }
  void TearDown() override { teardown(); }
};

TEST_P(DeliveryTest, HandedOutPaidAndTheStationMadeReady) {
  const Dish& d = GetParam();
  GameObject* dishTray = d.tray(s);
  ASSERT_NE(dishTray, nullptr);
  Transform* anchor =
      d.family == Family::CoffeeAndShakes ? s.tray->TrayDeliverPosition2 : s.tray->TrayDeliverPosition;
  inHand(dishTray);
  if (d.reset.atWork) d.reset.atWork(s);
  const int money = m->totalMoney;
  const uint64_t called = Time::frameCount();
  auto since = [&] { return static_cast<long>(Time::frameCount() - called); };
  auto frameOf = [](float s) { return static_cast<long>(std::lround(s * 60)); };

  deliver(d);
  EXPECT_FALSE(s.tray->DeliverPoint->activeSelf());
  // The tray and the shutter as they were on the frame before the payment (a reset made at
  // once takes the tray back on the payment's own frame).
  struct Seen {
    float shutterY = 0;
    bool detached = false;
    Vec3 position{0}, euler{0}, scale{0};
  };
  auto look = [&] {
    Transform& t = dishTray->transform();
    return Seen{shutterY(), t.parent() == nullptr && dishTray->layer == 0, t.position(), t.eulerAngles(),
                t.localScale()};
  };
  long paidAt = -1, resetAt = -1, onAnchorAt = -1;
  Seen now = look(), beforePayment;
  while (since() < frameOf(16)) {
    const Seen before = now;
    frame();
    now = look();
    if (paidAt < 0 && m->BlackPanel->activeSelf()) {
      paidAt = since();
      beforePayment = before;
      EXPECT_FALSE(dishTray->activeSelf());
    }
    if (onAnchorAt < 0 && glm::distance(now.position, anchor->position()) < 1e-3f) onAnchorAt = since();
    if (d.reset.done && resetAt < 0 && d.reset.done(s)) resetAt = since();
  }
  // The shutter was open for the hand-over and closed on the payment.
  EXPECT_NEAR(beforePayment.shutterY, TrayForDiffFood::kShutterOpen.y, 1e-4f);
  EXPECT_NEAR(shutterY(), TrayForDiffFood::kShutterClosed.y, 1e-4f);
  EXPECT_NEAR(s.tray->SutterDoor->transform().localPosition().x, -5.3f, 1e-4f);
  EXPECT_NEAR(s.tray->SutterDoor->transform().localPosition().z, 17.24f, 1e-4f);
  EXPECT_NEAR(paidAt, frameOf(0.5f + d.w), 1);
  // Out of the hand, onto the anchor at its pose and scale + 0.001, then towards TrayPoint.
  EXPECT_TRUE(beforePayment.detached);
  EXPECT_NEAR(onAnchorAt, frameOf(0.5f + d.j), 1);
  EXPECT_LT(glm::distance(beforePayment.scale, anchor->localScale() + Vec3(0.001f)), 1e-4f);
  const Vec3 e = anchor->eulerAngles();
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(std::remainder(beforePayment.euler[k] - e[k], 360.0f), 0, 0.05f);
  EXPECT_LT(glm::distance(beforePayment.position, s.tray->TrayPoint->position()),
            glm::distance(anchor->position(), s.tray->TrayPoint->position()));
  if (d.reset.done) {
    EXPECT_NEAR(resetAt, frameOf(0.5f + d.w + d.resetAfter), 1);
  }
  // The payment: the dish's picture and figures, profit and tip booked and saved.
  EXPECT_EQ(m->FoodImage->sprite, d.img);
  EXPECT_EQ(label(m->TotalPrice), std::to_string(d.price) + " c");
  EXPECT_EQ(label(m->Totalcost), std::to_string(d.cost) + " c");
  EXPECT_EQ(label(m->Profit), std::to_string(d.profit) + " c");
  EXPECT_EQ(label(m->Tip), std::to_string(d.tip) + " c");
  EXPECT_EQ(m->totalMoney - money, d.profit + d.tip);
  EXPECT_EQ(SaveStore::Load<int>("totalMoney", 0), m->totalMoney);
}

INSTANTIATE_TEST_SUITE_P(EveryDish, DeliveryTest, ::testing::ValuesIn(kDishes),
                         [](const auto& info) { return std::string(info.param.name); });

class DeliveryWindowTest : public ::testing::Test, protected DeliveryWindow {
 protected:
  void SetUp() override { openKitchen(); }
  void TearDown() override { teardown(); }
};

TEST_F(DeliveryWindowTest, ANameOutsideTheTablesDeliversNothingAndLeavesTheShutterOpen) {
  for (auto family : {Family::CoffeeAndShakes, Family::Others}) {
    const int money = m->totalMoney;
    s.tray->DeliverPoint->setActive(true);
    deliver({"Lasagne", family, {}, 0, 0, "", 0, 0, 0, 0, -1, {}});
    seconds(10);
    EXPECT_NEAR(shutterY(), TrayForDiffFood::kShutterOpen.y, 1e-4f);
    EXPECT_EQ(m->totalMoney, money);
    EXPECT_FALSE(m->BlackPanel->activeSelf());
    EXPECT_FALSE(s.tray->DeliverPoint->activeSelf());
  }
}

// A tray has one size on the counter, in Zoya's hands and on the window's sill, taken by its
// own operation and handed over by its own routine: what it carries keeps its size even where
// the tray's own scale changes (the station trays rest at scales of their own).
TEST_F(DeliveryWindowTest, ATrayKeepsItsSizeFromCounterToCustomer) {
  struct Case {
    const char* dish;
    Family family;
    GameObject* dishTray;
    std::function<void()> take;
  };
  TrayForDiffFood* t = s.tray;
  WafflePancake* w = s.waffle;
  forcake_bread_cokkies* b = s.bakery;
  const auto C = Family::CoffeeAndShakes, O = Family::Others;
  const Case cases[] = {
      {"cooffewithCake", C, t->Tray2, [t] { t->TrayForCoffeeWithCake(); }},
      {"ExpressocooffewithCookies", C, t->Tray3, [t] { t->TrayForCoffeeWithCake3(); }},
      {"cooffewithCookies", C, t->CoffeewithCookiesTray, [t] { t->TrayForCoffeeWithCookie(); }},
      {"MilkShakeVanila", C, s.shake->milkshakeTray, [this] { s.shake->TrayForMilkShake(); }},
      {"burgerWithCola", O, t->BurgerTray, [t] { t->TakeBurgerTrayWithColaTrayyyyyy(); }},
      {"Burger2", O, t->BurgerTray2, [t] { t->TakeBurgerTrayTwo(); }},
      {"SandwichWithStJuice", O, t->CheeseSadwichWithStrawberyJuiceTray, [t] { t->TakeSandwichWithStrawberyJuiceTray(); }},
      {"SandwichWithOrangetJuice", O, t->SandwichWithOraneTray, [t] { t->TakeSandwichWithOrangeJuiceTray(); }},
      {"Waffle", O, w->waffleTray, [w] { w->takeWaffleTray(); }},
      {"Pancake", O, w->PancakeTray, [w] { w->takePancakeTray(); }},
      {"ShrimpSoup", O, s.soup->SoupTray, [this] { s.soup->TakeSoupTray(); }},
      {"Tea", O, s.tea->TeaTray, [this] { s.tea->TakeTray(); }},
      {"Egg", O, s.egg->EggTray, [this] { s.egg->TakeTray(); }},
      {"cake", O, b->CakeTrayForDelivery, [b] { b->TakeDecoratedcakeCake(); }},
      {"cookies", O, b->cookiesTray, [b] { b->TakeCookiePlate(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dish);
    for (Transform* x = &c.dishTray->transform(); x; x = x->parent()) x->gameObject().setActive(true);
    frame();
    // The size of what the tray carries, as the eye sees it.
    auto size = [&c] {
      Vec3 v{0};
      for (Transform* part : c.dishTray->transform().children()) v += part->lossyScale();
      return v;
    };
    const Vec3 atRest = size();
    c.take();
    seconds(0.6f);
    EXPECT_LT(glm::distance(size(), atRest), 0.002f * glm::length(atRest)) << "in hand";
    deliver({c.dish, c.family, {}, 0, 0, "", 0, 0, 0, 0, -1, {}});
    seconds(1.4f);  // on the sill
    EXPECT_LT(glm::distance(size(), atRest), 0.002f * glm::length(atRest)) << "at the window";
    seconds(9);
    m->nothanksButton();
  }
}

// Taking the cake, the second day's cake or the cookies into the hand leaves the action press
// for later; every other tray operation uses it up.
TEST_F(DeliveryWindowTest, OnlyTheCakesAndCookiesLeaveTheActionPressSet) {
  TrayForDiffFood* t = s.tray;
  const std::pair<const char*, std::function<void()>> ops[] = {
      {"CappachinocoffeeCup", [t] { t->CappachinocoffeeCup("x"); }}, {"cake", [t] { t->cake(); }},
      {"cakeForTary", [t] { t->cakeForTary(); }}, {"TrayForCoffeeWithCake", [t] { t->TrayForCoffeeWithCake(); }},
      {"placesBurgerOnTray", [t] { t->placesBurgerOnTray(); }}, {"frenchFryOnTray", [t] { t->frenchFryOnTray(); }},
      {"putCocacolaGlassOngray", [t] { t->putCocacolaGlassOngray(); }},
      {"TakeBurgerTrayWithColaTrayyyyyy", [t] { t->TakeBurgerTrayWithColaTrayyyyyy(); }},
      {"PlaceCheeseSadwichOnTray", [t] { t->PlaceCheeseSadwichOnTray(); }},
      {"StrawberyJuiceGlass", [t] { t->StrawberyJuiceGlass("x"); }},
      {"TakeSandwichWithStrawberyJuiceTray", [t] { t->TakeSandwichWithStrawberyJuiceTray(); }},
      {"CappachinocoffeeCup3", [t] { t->CappachinocoffeeCup3("x"); }}, {"cake3", [t] { t->cake3(); }},
      {"cakeForTary3", [t] { t->cakeForTary3(); }}, {"TrayForCoffeeWithCake3", [t] { t->TrayForCoffeeWithCake3(); }},
      {"placesBurgerOne", [t] { t->placesBurgerOne(); }}, {"placesBurgerTwo", [t] { t->placesBurgerTwo(); }},
      {"TakeBurgerTrayTwo", [t] { t->TakeBurgerTrayTwo(); }}, {"PlaceMeatSadwichOnTray", [t] { t->PlaceMeatSadwichOnTray(); }},
      {"OrangeJuiceGlass", [t] { t->OrangeJuiceGlass(); }},
      {"TakeSandwichWithOrangeJuiceTray", [t] { t->TakeSandwichWithOrangeJuiceTray(); }},
      {"CappachinocoffeeCup2", [t] { t->CappachinocoffeeCup2("x"); }}, {"cookies", [t] { t->cookies(); }},
      {"CookiesForTary", [t] { t->CookiesForTary(); }}, {"TrayForCoffeeWithCookie", [t] { t->TrayForCoffeeWithCookie(); }},
  };
  for (const auto& [name, op] : ops) {
    RigidbodyFirstPersonController::isActionStart = true;
    op();
    const std::string n = name;
    EXPECT_EQ(RigidbodyFirstPersonController::isActionStart, n == "cake" || n == "cake3" || n == "cookies") << n;
  }
}

// The cake lands on its place on the tray: the place's marker goes again and the tray is next.
TEST_F(DeliveryWindowTest, TheCakeOnTheTrayHidesItsPlaceAndOffersTheTray) {
  TrayForDiffFood* t = s.tray;
  t->Cake->setActive(true);
  t->cake();
  seconds(0.5f);
  EXPECT_TRUE(t->CakePosOnTray->getComponent<MeshRenderer>()->enabled());
  EXPECT_TRUE(t->CakePosOnTray->getComponent<Collider>()->enabled());
  EXPECT_EQ(m->diretionText->text, "Place it on the tray ");
  t->cakeForTary();
  seconds(0.5f);
  EXPECT_FALSE(t->CakePosOnTray->getComponent<MeshRenderer>()->enabled());
  EXPECT_FALSE(t->CakePosOnTray->getComponent<Collider>()->enabled());
  EXPECT_FALSE(t->Cake->activeSelf());
  EXPECT_TRUE(t->cakeOnTray->activeSelf());
  EXPECT_TRUE(t->Tray2->getComponent<Collider>()->enabled());
  EXPECT_EQ(m->diretionText->text, " Now take the tary ");
}

// Deliveries are never cancelled: a second one started while the first is still being paid
// books its own amount as well.
TEST_F(DeliveryWindowTest, TwoDeliveriesWithinSevenSecondsBookBothAmounts) {
  const int money = m->totalMoney;
  inHand(s.tray->BurgerTray);
  s.tray->DeliveryDone_("burgerWithCola");
  seconds(4);
  inHand(s.tray->Tray2);
  s.tray->DeliveryDone_One("cooffewithCake");
  seconds(4.5f);  // the burger is booked 8 s after its delivery began, the coffee not yet
  EXPECT_EQ(m->totalMoney - money, 585 + 100);
  seconds(12);
  EXPECT_EQ(m->totalMoney - money, 585 + 100 + 385 + 50);
  EXPECT_FALSE(s.tray->BurgerTray->activeSelf());
  EXPECT_FALSE(s.tray->Tray2->activeSelf());
  EXPECT_NEAR(shutterY(), TrayForDiffFood::kShutterClosed.y, 1e-4f);
}

}  // namespace
