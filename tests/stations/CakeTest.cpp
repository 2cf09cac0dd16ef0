// The cake's own path in the real restaurant, its operations called as the levels call them
// once the batter is in the mold: where each thing goes, and what the reset after the
// delivery clears, by the name it is given.
#include <gtest/gtest.h>

#include "StationRig.h"
#include "game/restaurant/TrayForDiffFood.h"
#include "game/stations/forcake_bread_cokkies.h"

using namespace zk;

namespace {

class CakeTest : public test::StationTest {
 protected:
  forcake_bread_cokkies* b = nullptr;

  void SetUp() override {
    StationTest::SetUp();
    b = station<forcake_bread_cokkies>();
    ASSERT_NE(b, nullptr);
  }
  void until(GameObject* o, float maxSeconds) { ASSERT_NE(framesUntil([&] { return findable(o); }, maxSeconds), -1) << o->id; }

  // From the mold in hand to the tray in hand; `shoot` takes the picture on the way.
  void path(const std::string& name, bool shoot = false) {
    const bool chocolate = name == "chocolate";
    b->forCake();
    b->TakeMold();
    until(b->oven, 1);
    EXPECT_EQ(b->cakemold->transform().parent(), b->moldOnhand);
    b->for_cakeMaking();
    until(b->gloves, 12);
    EXPECT_TRUE(b->BackedCake->activeSelf());
    b->wearGloves("cake");
    b->TakeBackedCake();
    until(b->CakeBoard, 1);
    b->PutThecakeOnCabinet();
    until(b->cake, 1);
    b->putcakOnTheCakeBoard(name);
    GameObject* sauce = chocolate ? b->chcolatesauce : b->strawberrysauce;
    until(sauce, 2);
    b->putChocolateSauce(name);
    until(b->whippedCream, 6);
    b->ForwhippedCream(name);
    if (shoot) {
      seconds(2);
      picture("cake.png", "kitchen.place.bakery", {1.55f, 1.6f, 1.3f}, {2.45f, 0.98f, 1.78f});
    }
    until(chocolate ? b->Cherry : b->strawberry, 5);
    b->Put_Cherry(name);
    until(b->CakeTrayForDelivery, 2);
    b->TakeDecoratedcakeCake();
    seconds(0.5f);
  }
  bool decorated() const {
    return b->chocolatelayer->transform().localScale().x > 0 || b->StrawberyLayer->transform().localScale().x > 0 ||
           b->CherryOnCake->activeSelf() || b->StrawberyOncake->activeSelf() || b->whippedCreamOnCake->activeSelf() ||
           b->whippedcreamOnStrawberyCake->activeSelf();
  }
};

TEST_F(CakeTest, TheChocolateCakeGoesIntoTheHandsDecoratedWithCherries) {
  path("chocolate", true);
  Transform* hand = b->tray->TrayOnHandPosition;
  EXPECT_EQ(b->CakeTrayForDelivery->transform().parent(), hand);
  EXPECT_LT(glm::distance(b->CakeTrayForDelivery->transform().position(), hand->position()), 1e-4f);
  EXPECT_EQ(b->CakeTrayForDelivery->layer, layers::kHand);
  EXPECT_TRUE(b->tray->DeliverPoint->activeSelf());
  EXPECT_EQ(said(), "Deliver at the delivery Window");
  EXPECT_TRUE(b->cakeOnBoard->activeSelf());
  EXPECT_TRUE(b->CherryOnCake->activeSelf());
  EXPECT_FALSE(b->StrawberyOncake->activeSelf());
  EXPECT_TRUE(b->whippedCreamOnCake->activeSelf());
  EXPECT_NEAR(b->chocolatelayer->transform().localScale().x, 2.7f, 1e-4);
  EXPECT_NEAR(b->StrawberyLayer->transform().localScale().x, 0, 1e-6);
  EXPECT_FALSE(b->bakedcakeOnCabinet->activeSelf());
  // The gloves are back on their hook, the sauce on the counter.
  EXPECT_TRUE(b->gloves->activeSelf());
  EXPECT_FALSE(b->glovesOnhand->activeSelf());
  EXPECT_LT(glm::distance(b->chcolatesauce->transform().position(), b->chocoSaucePosOnCabinet->position()), 1e-4f);
}

// The reset clears the decorations only when told "berry" (what the delivery passes), both
// cakes' alike; any other name leaves the delivered cake's sauce and toppings for the next.
TEST_F(CakeTest, OnlyTheBerryResetClearsTheDecorations) {
  path("chocolate");
  b->cakeTaskElementReset("chocolate");
  seconds(6);
  EXPECT_FALSE(b->cakeTaskElement->activeSelf());
  EXPECT_FALSE(b->cakeOnBoard->activeSelf());
  EXPECT_TRUE(decorated());
  EXPECT_EQ(b->CakeTrayForDelivery->transform().parent(), &b->cakeTaskElement->transform());
  EXPECT_NEAR(b->cakemixtureOnMold->transform().localScale().y, 0, 1e-6);

  path("berry");
  EXPECT_TRUE(b->CherryOnCake->activeSelf());  // still there from the chocolate cake
  EXPECT_TRUE(b->StrawberyOncake->activeSelf());
  b->cakeTaskElementReset("berry");
  seconds(6);
  EXPECT_FALSE(decorated());
}

TEST_F(CakeTest, ANameNoBranchTakesOffersNothingNext) {
  b->forCake();
  m->diretionText->text = "before";
  b->putcakOnTheCakeBoard("vanilla");
  seconds(1.5f);
  EXPECT_TRUE(b->cakeOnBoard->activeSelf());
  EXPECT_FALSE(findable(b->chcolatesauce));
  EXPECT_FALSE(findable(b->strawberrysauce));
  EXPECT_EQ(said(), "before");
  b->putChocolateSauce("vanilla");
  b->ForwhippedCream("vanilla");
  b->Put_Cherry("vanilla");
  seconds(5);
  EXPECT_FALSE(findable(b->Cherry));
  EXPECT_FALSE(findable(b->strawberry));
  EXPECT_FALSE(findable(b->CakeTrayForDelivery));
  EXPECT_FALSE(decorated());
}

}  // namespace
