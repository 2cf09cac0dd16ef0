// The milkshake, soup and omelette stations operation by operation, in the real restaurant
// with no level driven (the drills play whole orders): the second glass's pour against the
// first, the flavours, kinds and variants no branch takes, the soup's fridge bowl for every
// kind, Zoya given back after the stirring with her controls answering, the omelette's
// pieces offered on blinking plates; and the pictures of the three stations at work (kept
// when ZK_SCREENSHOT_DIR is set).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/time/Clock.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/ObjectBlinking.h"
#include "game/core/RigidbodyFirstPersonController.h"
#include "game/restaurant/TrayForDiffFood.h"
#include "game/stations/Egg.h"
#include "game/stations/Milkshake.h"
#include "game/stations/Soup.h"
#include "tests/support/DrillLevel.h"

using namespace zk;

namespace {

class StationsTest : public ::testing::Test, protected test::RestaurantDrill {
 protected:
  Milkshake* shake = nullptr;
  Soup* soup = nullptr;
  Egg* egg = nullptr;

  void SetUp() override {
    reset();
    for (auto key : {prefkey::kGdprConsent, prefkey::kCoppaConsent, prefkey::kCcpaConsent}) PreferenceStore::SetInt(key, 0);
    open();
    GameObject* tm = scene->findIncludingInactive("TaskManager");
    ASSERT_NE(tm, nullptr);
    shake = tm->getComponent<Milkshake>();
    soup = tm->getComponent<Soup>();
    egg = tm->getComponent<Egg>();
    ASSERT_TRUE(shake && soup && egg);
    m->diretionText->text = " ";
  }
  void TearDown() override { teardown(); }

  static bool active(GameObject* o) { return o && o->activeInHierarchy(); }
  static bool blinking(GameObject* o) {
    auto* b = o ? o->getComponent<ObjectBlinking>() : nullptr;
    return b && b->enabled();
  }
  static bool colliderOn(GameObject* o) {
    auto* c = o ? o->getComponent<Collider>() : nullptr;
    return c && c->isActiveAndEnabled();
  }
  // Stands Zoya at a point of a station's place, looking `pitch` degrees down at its wall.
  void standAt(const char* place, Vec3 local, float pitch) {
    GameObject* player = scene->find("Player");
    Transform& p = obj(place)->transform();
    player->getComponent<Rigidbody>()->isKinematic = true;
    player->transform().setPosition(p.transformPoint(local));
    auto* c = player->getComponent<RigidbodyFirstPersonController>();
    c->mouseLook.m_CharacterTargetRot = eulerToQuat({0, p.eulerAngles().y + 180, 0});
    c->mouseLook.m_CameraPitch = pitch;
    frame();
  }
  // A 1280x720 picture of Zoya's view, kept as `name`; false without GL.
  bool shoot(const std::string& name) {
    Screen::setSize({1280, 720});
    frame();
    std::vector<uint8_t> px;
    if (!renderToRgba(1280, 720, px)) return false;
    if (const char* dir = std::getenv("ZK_SCREENSHOT_DIR")) writePng(std::string(dir) + "/" + name, 1280, 720, px);
    return true;
  }
};

// --- milkshakes ---

TEST_F(StationsTest, TheSecondGlassPoursFourAndAHalfSecondsAfterTheFirst) {
  shake->MilkshakePosActive();
  shake->MilkshakeMaking("Chocolate");
  seconds(10.6f);
  EXPECT_TRUE(active(shake->chocolateshakeOnJar));
  EXPECT_TRUE(colliderOn(shake->jar));
  EXPECT_FALSE(blinking(shake->jar));  // findable, not blinking
  shake->milkshakePouring("Chocolate");
  int first = -1, second = -1;
  for (int n = 0; n < 60 * 8 && second < 0; ++n) {
    if (first < 0 && active(shake->CocoVfxOnGlassOne)) first = n;
    if (second < 0 && active(shake->CocoVfxOnGlassTWO)) second = n;
    frame();
  }
  ASSERT_GE(first, 0);
  EXPECT_NEAR((second - first) * kDt, 4.5, 2 * kDt);
  EXPECT_FALSE(active(shake->chocolateshakeOnJar));  // it left the jar as glass two began
  EXPECT_LT(shake->ChcocolateonGlassOne->transform().localScale().x, 1);  // glass one still filling
}

TEST_F(StationsTest, AFlavourNoBranchTakesStopsTheMilkshakeWithNothingOffered) {
  shake->MilkshakePosActive();
  shake->Sugar("Mango");
  seconds(7);
  for (GameObject* o : {shake->Bowl, shake->chocolateSauce, shake->StrawberySauce}) EXPECT_FALSE(colliderOn(o));
  shake->MilkshakeMaking("Mango");
  seconds(11);
  EXPECT_FALSE(active(shake->vanilamilkshakeOnJar));
  shake->milkshakePouring("Mango");
  seconds(12);
  EXPECT_FALSE(colliderOn(shake->whippedCream));  // pouring never went on
}

// --- soups ---

TEST_F(StationsTest, TheSoupOfferTheFridgeBowlForEveryKindAndRoutesTheMeat) {
  soup->SoupTaskStart("Veg");
  EXPECT_TRUE(blinking(soup->BowlinFridge));  // the vegetable soup highlights it too
  EXPECT_TRUE(colliderOn(soup->PeasBowl));
  EXPECT_EQ(m->diretionText->text, "Pick some peas");
  // An unknown kind after the carrots offers nothing.
  soup->putCarrots("Fish");
  seconds(3);
  EXPECT_FALSE(colliderOn(soup->WaterforCoffee));
  EXPECT_FALSE(colliderOn(soup->MeatBowlOnCounter));
}

TEST_F(StationsTest, TheStirringGivesZoyaBackAsSheWas) {
  GameObject* player = scene->find("Player");
  auto* fps = player->getComponent<RigidbodyFirstPersonController>();
  Transform& eye = obj("player.eye")->transform();
  standAt("kitchen.place.soup", {0.2f, 1, 0.6f}, 30);
  player->getComponent<Rigidbody>()->isKinematic = false;
  seconds(1);  // settled on the floor
  Vec3 feet = player->transform().position();
  Quat look = eye.rotation();
  soup->SoupTaskStart("Veg");
  soup->spatulaAnim();
  frame();
  EXPECT_FALSE(player->activeSelf());
  EXPECT_TRUE(active(soup->cookingAnim));
  EXPECT_EQ(m->myJoystick->alpha, 0);
  seconds(5);
  EXPECT_TRUE(player->activeSelf());
  EXPECT_FALSE(active(soup->cookingAnim));
  EXPECT_LT(glm::length(player->transform().position() - feet), 1e-3f);
  EXPECT_GT(std::abs(glm::dot(eye.rotation(), look)), 1 - 1e-6f);
  EXPECT_EQ(m->myJoystick->alpha, 1);
  EXPECT_TRUE(m->myJoystick->interactable);
  EXPECT_TRUE(active(m->DirectionalTextImage));
  EXPECT_EQ(m->diretionText->text, "Close the pan lid");
  // The controls answer again: a push forward walks her.
  InputFrame in;
  in.joyY = 1;
  for (int i = 0; i < 30; ++i) frame(in);
  EXPECT_GT(glm::length(player->transform().position() - feet), 0.1f);
  EXPECT_TRUE(fps->enabled());
}

// --- omelettes ---

TEST_F(StationsTest, TheOmeletteOffersPiecesOnBlinkingPlatesAndStopsAtAVariantNoBranchTakes) {
  egg->EggTaskStart();
  egg->ForOil();
  seconds(4.6f);
  EXPECT_TRUE(colliderOn(egg->Onion));
  EXPECT_TRUE(blinking(egg->onionPlate));
  EXPECT_FALSE(colliderOn(egg->onionPlate));  // the piece is what the ray finds
  EXPECT_EQ(m->diretionText->text, "Pick some onions and put it in the bowl");
  egg->putOnion("Duck");  // no branch: nothing is offered after the onion
  seconds(1);
  EXPECT_FALSE(colliderOn(egg->Tomato) || colliderOn(egg->Cheese));
  EXPECT_FALSE(blinking(egg->onionPlate));
}

// --- pictures ---

TEST_F(StationsTest, PicturesOfTheStationsAtWork) {
  // The milkshake: the jar pouring into glass one.
  shake->MilkshakePosActive();
  shake->milkshakeTaskStart();
  shake->MilkshakeMaking("Strawberry");
  seconds(10.6f);
  shake->milkshakePouring("Strawberry");
  seconds(3);
  standAt("kitchen.place.milkshake", {0.15f, 1, 0.55f}, 32);
  if (!shoot("milkshake.png")) GTEST_SKIP() << "no GL here";

  // The soup: the pan pouring into bowl one, in sight, the bowl all but full.
  soup->SoupTaskStart("chicken");
  soup->ForLid("chicken");
  seconds(11.2f);
  soup->SoupPuring("chicken");
  seconds(5.9f);
  standAt("kitchen.place.soup", {0.25f, 1, 0.6f}, 34);
  EXPECT_TRUE(active(soup->panVfxOne));
  shoot("soup.png");

  // The omelette: the beaten mixture poured from the bowl into the oiled pan.
  egg->EggTaskStart();
  for (GameObject* x : {egg->finalOnion, egg->FinalTomato, egg->finalcapsicum, egg->OilOnPan}) x->setActive(true);
  egg->eggBeater();
  seconds(10.1f);
  egg->eggBowl();
  seconds(1.5f);
  standAt("kitchen.place.omelette", {0.15f, 1, 0.55f}, 36);
  shoot("omelette.png");
}

}  // namespace
