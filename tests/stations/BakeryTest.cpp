// The bakery in the real restaurant scene, its operations called the way a level calls
// them: the timings the dough chain promises (to one frame at 60 fps), the product names
// that stop the chain, the eggs and butter between orders, operations called twice, and
// the buns and bread that survive a restart.
#include <gtest/gtest.h>

#include <cmath>

#include "BakeryRig.h"
#include "engine/physics/Collider.h"
#include "engine/render/Animator.h"
#include "game/core/ObjectPos.h"
#include "game/core/Up_Down.h"

using namespace zk;

namespace {

class BakeryChainTest : public test::BakeryTest {
 protected:
  bool colliderOn(GameObject* o) const {
    auto* c = o ? o->getComponent<Collider>() : nullptr;
    return c && c->enabled();
  }
  float distance(GameObject* o, const char* anchorId) const {
    return glm::distance(o->transform().position(), obj(anchorId)->transform().position());
  }
  // The chain up to the product's own ingredient, each step as soon as it is awaited.
  void pourBasics(const std::string& milkFor) {
    b->forflourColider();
    pressAction();
    b->Putting_Flour();
    ASSERT_GE(framesUntil([&] { return colliderOn(b->eggOne); }), 0);
    b->Putting_Egg_One();
    ASSERT_GE(framesUntil([&] { return colliderOn(b->eggtwo); }), 0);
    b->Putting_Egg_two();
    ASSERT_GE(framesUntil([&] { return colliderOn(b->butter); }), 0);
    b->Putting_Butter();
    ASSERT_GE(framesUntil([&] { return colliderOn(b->sugar); }), 0);
    b->for_Sugar();
    ASSERT_GE(framesUntil([&] { return colliderOn(b->milk); }), 0);
    b->ForMilk(milkFor);
  }
};

// The flour's stay counts from the press: its stream stops and it leaves the machine 5 s
// after the press although its flight there took 0.7 s; it is back 0.7 s later.
TEST_F(BakeryChainTest, TheFlourIsBackOnTheCounterFiveSecondsAfterThePress) {
  load();
  const int money = m->totalMoney;
  b->BakePosActive("Bread");
  b->ForBread();
  b->forflourColider();
  EXPECT_EQ(said(), "Pour flour into the machine  ");
  EXPECT_TRUE(colliderOn(b->flour));
  EXPECT_FLOAT_EQ(b->DoeMakerTop->transform().localEulerAngles().x, 300);  // the lid is open (-60)
  pressAction();
  b->Putting_Flour();
  EXPECT_FALSE(RigidbodyFirstPersonController::isActionStart);
  EXPECT_EQ(m->totalMoney, money - 40);
  EXPECT_FALSE(colliderOn(b->flour));

  EXPECT_NEAR(framesUntil([&] { return active(b->flourvfx); }), 42, 1);       // arrived: 0.7 s
  EXPECT_NEAR(framesUntil([&] { return !active(b->flourvfx); }), 300 - 42, 1);  // 5 s from the press
  EXPECT_LT(distance(b->flour, "bakery.flourOnMachine"), 0.1f);  // just leaving the machine
  EXPECT_NEAR(framesUntil([&] { return colliderOn(b->eggOne); }), 42, 1);  // back and the egg awaited
  EXPECT_LT(distance(b->flour, "bakery.flourOnCounter"), 0.001f);
  EXPECT_EQ(said(), "Pick an egg from the bowl");
}

// From the press on the bowl of a cake order, the mold is awaited 8 s later: 1.5 s to the
// pouring pose, 5.5 s of pouring, 0.5 s, and 0.5 s for the bowl to come back.
TEST_F(BakeryChainTest, TheCakeMoldIsAwaitedEightSecondsAfterTheBowl) {
  load();
  b->cakemold = obj("bakery.breadMold");  // the cake set comes with the cake path; a stand-in
  b->BakePosActive("cake");
  b->forflourColider();
  b->for_DoeMaker("cake");
  EXPECT_TRUE(b->doemakerblade->getComponent<Animator>()->enabled());
  seconds(5.5f);
  frame();
  EXPECT_FALSE(b->doemakerblade->getComponent<Animator>()->enabled());
  EXPECT_EQ(said(), "Take the bowl from the dough maker and pour the mixture into the mold ");
  EXPECT_TRUE(colliderOn(b->bowl));
  pressAction();
  b->for_cakeMixturepour("cake");
  EXPECT_NEAR(framesUntil([&] { return active(b->CakePourVfx); }), 90, 1);
  EXPECT_NEAR(framesUntil([&] { return colliderOn(b->cakemold); }), 480 - 90, 1);
  EXPECT_EQ(said(), "Take the mold");
  EXPECT_FALSE(active(b->CakePourVfx));
  EXPECT_LT(distance(b->bowl, "bakery.bowlRest"), 0.001f);
}

// A product name that no branch of the operation lists stops the chain there: no mixture
// grows, nothing is highlighted, and nothing breaks.
TEST_F(BakeryChainTest, NamesThatNoBranchTakesStopTheChainQuietly) {
  load();
  b->BakePosActive("Bread");
  b->ForBread();
  b->for_DoeMaker("Waffle");
  seconds(3);
  for (GameObject* mix : {b->cakeMixerOnbowl, b->breadmixonBowl, b->cookieMixOnBowl})
    EXPECT_EQ(mix->transform().localScale(), Vec3(0)) << mix->name;
  seconds(3);
  EXPECT_TRUE(colliderOn(b->bowl));  // the bowl is offered for every name
  pressAction();
  b->for_cakeMixturepour("Waffle");  // no waffle station in the scene yet: nothing to pour into
  seconds(4);
  EXPECT_TRUE(blinkingObjects().empty());

  pourBasics("cake");  // "cake" is not a milk step's name ("Cake" is)
  seconds(6);
  EXPECT_EQ(said(), "Pour milk into the machine ");
  EXPECT_TRUE(blinkingObjects().empty()) << blinkingObjects().front();
  EXPECT_LT(distance(b->milk, "bakery.milkOnCounter"), 0.001f);
}

// The eggs and the butter slices go into the machine and stay hidden, back in their places,
// until the next order starts.
TEST_F(BakeryChainTest, EggsAndButterStayInactiveUntilTheNextOrderStarts) {
  load();
  b->BakePosActive("Bread");
  b->ForBread();
  pourBasics("Bread");
  ASSERT_GE(framesUntil([&] { return colliderOn(b->yeast); }), 0);
  b->for_Yeast();
  ASSERT_GE(framesUntil([&] { return blinking(b->DoeMaker); }), 0);
  EXPECT_EQ(said(), "Turn on the machine ");
  EXPECT_FALSE(b->DoeMaker->getComponent<Up_Down>()->enabled());  // not bobbing
  for (GameObject* x : {b->eggOne, b->eggtwo, b->ButterOnBowl}) EXPECT_FALSE(active(x)) << x->name;
  seconds(30);
  for (GameObject* x : {b->eggOne, b->eggtwo, b->ButterOnBowl}) EXPECT_FALSE(active(x)) << x->name;
  b->BakePosActive("Sandwich");
  for (GameObject* x : {b->eggOne, b->eggtwo, b->ButterOnBowl}) EXPECT_TRUE(active(x)) << x->name;
  EXPECT_EQ(b->ButterOnBowl->transform().parent(), &b->butter->transform());
  for (GameObject* egg : {b->eggOne, b->eggtwo})
    EXPECT_LT(glm::distance(egg->transform().position(), egg->getComponent<ObjectPos>()->Temppos), 0.001f);
  EXPECT_LT(glm::distance(b->ButterOnBowl->transform().localPosition(), Vec3(0, 0.016f, 0)), 0.001f);
}

// Routines are never cancelled: an operation pressed twice runs both of its routines to
// their end. Both charges are booked (the charge is per call), every object ends where one
// call would have left it, and nothing is left under a destroyed object.
TEST_F(BakeryChainTest, AnOperationCalledTwiceRunsBothRoutinesToTheirEnd) {
  load();
  const int money = m->totalMoney;
  b->BakePosActive("Bread");
  b->ForBread();
  b->forflourColider();
  b->Putting_Flour();
  frame();
  b->Putting_Flour();
  EXPECT_EQ(m->totalMoney, money - 80);
  seconds(5.8f);
  EXPECT_FALSE(active(b->flourvfx));
  EXPECT_LT(distance(b->flour, "bakery.flourOnCounter"), 0.001f);
  EXPECT_TRUE(colliderOn(b->eggOne));

  // The bun tray: taken twice, put into the oven twice, baked twice over.
  b->TakeBunDoeTray();
  b->TakeBunDoeTray();
  seconds(0.5f);
  EXPECT_EQ(b->BunDoeTray->transform().parent(), b->BunTrayPosOnHand);
  b->PutBreadtrayOnTheOven();
  frame();
  b->PutBreadtrayOnTheOven();
  seconds(1);
  EXPECT_EQ(b->BunDoeTray->transform().parent(), nullptr);
  EXPECT_FALSE(active(b->BunDoeTray));
  EXPECT_TRUE(active(b->BunTrayOnOven));
  EXPECT_EQ(said(), "Wait for the buns to bake  ");
  seconds(12);
  EXPECT_TRUE(active(b->BakedBun));
  EXPECT_FALSE(active(b->OvenLight));
  EXPECT_EQ(said(), "Wear the gloves ");
  EXPECT_NEAR(b->oven->transform().localEulerAngles().z, 128, 0.01f);  // both left it open
  EXPECT_EQ(m->totalMoney, money - 80);

  for (GameObject* o : scene->objects())
    for (Transform* p = o->transform().parent(); p; p = p->parent())
      EXPECT_FALSE(p->gameObject().isDestroyed()) << o->id;
}

// Buns and sandwich bread are made once: their finished objects stay on the counters
// through a restart, and their task sets stay away.
TEST_F(BakeryChainTest, FinishedBunsAndBreadAreInPlaceAfterARestart) {
  load();
  EXPECT_FALSE(active(b->FinalBurgerBun));
  EXPECT_FALSE(active(b->FinalSandBreadOnPlate));
  // The buns' checkpoint puts them on the counter straight from the oven.
  b->BakePosActive("Bread");
  b->ForBread();
  b->PuBakedBurgerBunOnTray();
  seconds(0.6f);
  EXPECT_TRUE(active(b->FinalBurgerBun));
  EXPECT_FALSE(active(b->breadTaskElemnt));
  EXPECT_EQ(said(), "Now fry some raw meats");
  EXPECT_TRUE(SaveStore::instance().exists(savekey::kFinalBurgerBun));

  load();
  EXPECT_TRUE(active(b->FinalBurgerBun));
  EXPECT_FALSE(active(b->FinalSandBreadOnPlate));
  EXPECT_FALSE(active(b->breadTaskElemnt));
  EXPECT_FALSE(active(b->BakePoint2));
  b->BakePosActive("Sandwich");
  b->ForSandBread();
  b->PutfinalSandwichBreadOnPlate();
  seconds(0.4f);
  EXPECT_TRUE(active(b->FinalSandBreadOnPlate));
  EXPECT_FALSE(active(b->sandwichTask));

  load();
  EXPECT_TRUE(active(b->FinalBurgerBun));
  EXPECT_TRUE(active(b->FinalSandBreadOnPlate));
  EXPECT_FALSE(active(b->sandwichTask));
}

}  // namespace
