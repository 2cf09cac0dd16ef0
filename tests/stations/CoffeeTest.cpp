// The coffee station in the real restaurant scene, its operations called as the levels call
// them: what each one offers next, what it says and charges, and when (to a frame at 60 fps).
#include <gtest/gtest.h>

#include "StationRig.h"
#include "game/stations/Coffee.h"

using namespace zk;

namespace {

class CoffeeTest : public test::StationTest {
 protected:
  Coffee* coffee = nullptr;

  void SetUp() override {
    StationTest::SetUp();
    coffee = station<Coffee>();
    ASSERT_NE(coffee, nullptr);
  }
  float lidX() const { return test::signedDegrees(coffee->coffeeMakerTop->transform().localEulerAngles().x); }

  // Up to the switch: the point, the packet, and the ingredients of the recipe, each
  // pressed as soon as it is offered. Returns the frames from each press to the next offer.
  std::vector<int> brewUpToSwitch(const std::string& type, const std::string& instruction) {
    std::vector<int> waits;
    coffee->CoffePosActive();
    EXPECT_TRUE(coffee->CoffeePoint->activeSelf());
    coffee->foroffeeColider();
    EXPECT_FALSE(coffee->CoffeePoint->activeSelf());
    EXPECT_TRUE(awaited(coffee->coffee));
    pressOn("Coffee");
    coffee->CoffeeMaking(type, instruction);
    EXPECT_FALSE(RigidbodyFirstPersonController::isActionStart);
    GameObject* next = type == "Expresso" ? coffee->WaterforCoffee : coffee->sugar;
    waits.push_back(framesUntil([&] { return awaited(next); }, 7));
    if (type == "Expresso") {
      coffee->ForCoffeeWater();
    } else {
      coffee->Sugar();
      waits.push_back(framesUntil([&] { return awaited(coffee->milk); }, 7));
      coffee->ForMilk();
    }
    waits.push_back(framesUntil([&] { return awaited(coffee->SwitchForoffeeMachine); }, 7));
    return waits;
  }
};

TEST_F(CoffeeTest, EspressoFromThePacketToTheCupOnOffer) {
  int money = m->totalMoney;
  std::vector<std::string> texts;
  std::vector<int> waits = brewUpToSwitch("Expresso", "Pick up water and pour it into the coffeemaker");
  // Each ingredient is back on the counter 5 s after its press plus the 0.7 s flight back.
  EXPECT_NEAR(waits[0], framesOf(5.7f), 1);
  EXPECT_NEAR(waits[1], framesOf(5.7f), 1);
  EXPECT_EQ(said(), "Turn on the switch ");
  EXPECT_NEAR(lidX(), -80, 0.1);  // the lid stands open

  pressOn("Switch");
  coffee->ForCoffeeSwitch("Expresso");
  uint64_t switched = Time::frameCount();
  EXPECT_EQ(said(), "Coffee is Making....Wait for the coffee to get gone ");
  EXPECT_NEAR(lidX(), 0, 0.1);
  EXPECT_TRUE(m->ClockAnimation->activeSelf());
  EXPECT_TRUE(coffee->CfeBoilVfx->activeSelf());
  EXPECT_FALSE(findable(coffee->SwitchForoffeeMachine));
  // The pour starts 6 s after the switch and fills the glass over 5.5 s; the glass is
  // offered, and the clock goes, 11.5 s after the switch.
  int toPour = framesUntil([&] { return coffee->CoffeePourVfx->activeSelf(); }, 7);
  EXPECT_NEAR(toPour, framesOf(6), 1);
  EXPECT_FALSE(coffee->CfeBoilVfx->activeSelf());
  seconds(2.5f);
  picture("coffee.png", "kitchen.place.coffee", {0.35f, 1.6f, 0.55f}, {0.0f, 1.05f, -0.85f});
  ASSERT_NE(framesUntil([&] { return awaited(coffee->ExpresooCup); }, 7), -1);
  EXPECT_NEAR(static_cast<int>(Time::frameCount() - switched), framesOf(11.5f), 1);
  EXPECT_FALSE(m->ClockAnimation->activeSelf());
  frame();
  EXPECT_EQ(said(), "Coffee is ready!!!Put the cup on the tray ");
  EXPECT_FALSE(coffee->CoffeePourVfx->activeSelf());

  // The coffee fills its glass; the jug has risen to half its height.
  Transform& body = coffee->CoffeeOncup->transform();
  EXPECT_EQ(body.parent(), coffee->CoffeePos);
  EXPECT_NEAR(body.localScale().y, 1, 1e-4);
  EXPECT_NEAR(glm::length(body.localPosition()), 0, 1e-4);
  Transform& jug = coffee->ExpresooCoffeeOnKette->transform();
  EXPECT_NEAR(jug.localScale().y, 0.5f, 1e-4);
  EXPECT_NEAR(jug.localPosition().y, -12, 1e-3);
  EXPECT_FALSE(awaited(coffee->CappacinoCup));
  EXPECT_EQ(money - m->totalMoney, 50 + 15);  // COFFEE, WATER
  // Back on the counter where they started.
  EXPECT_NEAR(glm::distance(coffee->coffee->transform().position(), coffee->coffeePointOnCounter->position()), 0, 1e-4);
  EXPECT_NEAR(glm::distance(coffee->WaterforCoffee->transform().position(), coffee->WaterPointOnCounter->position()), 0,
              1e-4);
}

// The cup comes from the switch: a cappuccino whose powder step got "Cappacino" and whose
// switch got "Cappacino2" fills the second cappuccino glass.
TEST_F(CoffeeTest, CappuccinoIntoTheSecondGlassWhenTheSwitchSaysSo) {
  int money = m->totalMoney;
  std::vector<int> waits = brewUpToSwitch("Cappacino", "Put sugar on machine");
  ASSERT_EQ(waits.size(), 3u);
  for (int w : waits) EXPECT_NEAR(w, framesOf(5.7f), 1);
  EXPECT_EQ(said(), "Turn on the coffee maker ");
  coffee->ForCoffeeSwitch("Cappacino2");
  int toCup = framesUntil([&] { return awaited(coffee->CappacinoCup2); }, 13);
  EXPECT_NEAR(toCup, framesOf(11.5f), 1);
  EXPECT_NEAR(coffee->CoffeeOncup3->transform().localScale().y, 1, 1e-4);
  EXPECT_NEAR(coffee->CoffeeOncup2->transform().localScale().y, 0.1f, 1e-4);  // the other glass stays empty
  EXPECT_FALSE(awaited(coffee->CappacinoCup));
  EXPECT_EQ(money - m->totalMoney, 50 + 30 + 50);  // COFFEE, SUGAR, MILK
}

// Texts along the way, and what a type that no branch takes does.
TEST_F(CoffeeTest, ATypeNoBranchTakesOffersNothing) {
  coffee->foroffeeColider();
  m->diretionText->text = "before";
  coffee->CoffeeMaking("Mocha", "never shown");
  seconds(7);
  EXPECT_EQ(said(), "before");
  EXPECT_FALSE(awaited(coffee->sugar));
  EXPECT_FALSE(awaited(coffee->WaterforCoffee));

  coffee->ForCoffeeSwitch("Latte");
  seconds(12);
  for (GameObject* cup : {coffee->ExpresooCup, coffee->CappacinoCup, coffee->CappacinoCup2}) EXPECT_FALSE(awaited(cup));
  EXPECT_FALSE(coffee->CoffeePourVfx->activeSelf());
  EXPECT_FALSE(coffee->CappachinoVfx->activeSelf());
  // The routine still ends with its ready line; the clock stays up, as nothing was poured.
  EXPECT_EQ(said(), "Coffee is ready!!!Put the cup on the tray ");
  EXPECT_TRUE(m->ClockAnimation->activeSelf());
}

TEST_F(CoffeeTest, InstructionTextsOfTheCappuccino) {
  std::vector<std::string> texts;
  auto note = [&] {
    if (texts.empty() || texts.back() != said()) texts.push_back(said());
  };
  coffee->foroffeeColider();
  note();
  coffee->CoffeeMaking("Cappacino", "Pick up the sugar and pour it into the coffeemaker");
  framesUntil([&] { return awaited(coffee->sugar); }, 7);
  note();
  coffee->Sugar();
  framesUntil([&] { return awaited(coffee->milk); }, 7);
  note();
  coffee->ForMilk();
  framesUntil([&] { return awaited(coffee->SwitchForoffeeMachine); }, 7);
  note();
  coffee->ForCoffeeSwitch("Cappacino");
  note();
  framesUntil([&] { return said() != texts.back(); }, 13);
  note();
  EXPECT_EQ(texts, (std::vector<std::string>{"Pick up the coffee packet and pour it into the coffee maker ",
                                             "Pick up the sugar and pour it into the coffeemaker",
                                             "Pick up Milk and pour it into the cofeeMaker ",
                                             "Turn on the coffee maker ",
                                             "Coffee is Making....Wait for the coffee to get gone ",
                                             "Coffee is ready!!!Put the cup on the tray "}));
  EXPECT_TRUE(awaited(coffee->CappacinoCup));
}

}  // namespace
