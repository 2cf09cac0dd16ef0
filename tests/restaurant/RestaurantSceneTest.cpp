// The real restaurant scene: everything the controller names is there, the interface fits
// the screen at 1280x720 and 2400x1080, and one order played the way a level plays it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/PanelLayout.h"
#include "tests/support/RestaurantScene.h"
#include "RestaurantRig.h"
#include "engine/core/Assets.h"
#include "engine/core/Registry.h"
#include "engine/input/Input.h"
#include "game/core/SaveKeys.h"
#include "engine/render/Renderer.h"
#include "engine/scene_io/SceneLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "game/core/PlayerPointDetection.h"
#include "engine/platform/PreferenceStore.h"
#include "game/restaurant/RestaurantLevel.h"
#include "game/services/AdsManager.h"
#include "engine/platform/BannerView.h"
#include "engine/platform/MobileAds.h"

using namespace zk;

namespace {

// The fixture for tests on the loaded scene. Tests mostly act through press() and read objects
// back by id; some call the controller where a level would.
class RestaurantSceneTest : public test::RestaurantSceneFixture {
 protected:
  // Reads the rectangle of the last layout, so a frame must run between a change and this call.
  // The id must exist and carry a UIRect, because neither result is checked for null.
  Rect rectOf(const char* id) const { return scene->findById(id)->getComponent<UIRect>()->screenRect(); }
};

// Walks the controller's registered references instead of a written list, so a reference added to
// the registration is checked here without a change to the test.
TEST_F(RestaurantSceneTest, EveryObjectTheControllerNamesIsInTheScene) {
  load();
  const ComponentType* type = ComponentRegistry::instance().find("Resturent_Level_manager");
  Json refs = type->dump(*m);
  for (const RefSpec& r : type->refs) {
    const Json& v = refs[r.name];
    // A list must have at least one entry and no null among them. An empty list would otherwise
    // pass the loop without a single check.
    if (r.list) {
      EXPECT_FALSE(v.empty()) << r.name;
      for (auto& e : v) EXPECT_FALSE(e.is_null()) << r.name;
    } else {
      EXPECT_FALSE(v.is_null()) << r.name << " is not wired";
    }
  }
  EXPECT_EQ(m->starsList.size(), 4u);
  EXPECT_EQ(m->GridsList.size(), 4u);
  // A slot's Index must equal its position in the list, because the shop's calls pick slots by
  // number: ObjectBuying(0) means the first one.
  for (size_t i = 0; i < m->GridsList.size(); ++i) EXPECT_EQ(m->GridsList[i]->Index, static_cast<int>(i));
  EXPECT_NE(m->numberCounter, nullptr);
  EXPECT_NE(m->detectObject, nullptr);
  // These objects are looked up by name, inactive ones included, since some may be switched off
  // when the scene starts.
  for (const char* name : {"ResturentGameManager", "Numbercounter", "TaskManager", "FoodTrayManager",
                           "DetectionManager", "Hands", "SutterDoor", "DeliverPoint", "TrayPoint",
                           "TrayDeliverPosition", "TrayDeliverPosition2"})
    EXPECT_NE(scene->findIncludingInactive(name), nullptr) << name;
  // The tags are plain strings that other code can compare with, so a renamed tag would break
  // detection without a build error.
  EXPECT_EQ(scene->findById("dining.takeorder")->tag, "TakeOrder");
  EXPECT_EQ(scene->findById("window.deliverpoint")->tag, "Delivered");
  // The shutter's closed place; the tray hand-over raises it to 4.18.
  Vec3 shutter = scene->findById("window.shutter")->transform().localPosition();
  EXPECT_NEAR(glm::distance(shutter, Vec3(-5.3f, 3.12f, 17.24f)), 0, 1e-5);
  for (const char* station : {"coffee", "tea", "burger", "sandwich", "juice", "milkshake", "soup", "omelette",
                              "waffle_pancake", "bakery", "fried", "cleaning"})
    EXPECT_NE(scene->findById(std::string("kitchen.place.") + station), nullptr) << station;
}

// Each panel the controller shows, laid out alone on both screens, stays on screen.
TEST_F(RestaurantSceneTest, PanelsFitEveryScreenWithoutOverlaps) {
  load();
  const char* panels[] = {"ui.menu", "ui.loading", "ui.takeorder", "ui.timeover", "ui.order", "ui.delivery",
                          "ui.reward", "ui.gift", "ui.shop", "ui.addmoney", "ui.dialogue", "ui.bill", "ui.win",
                          "ui.gameover", "ui.pause", "ui.settings", "ui.hud", "ui.offline"};
  for (const char* id : panels) {
    SCOPED_TRACE(id);
    // A test id is traced for each panel, so a failure names the one that does not fit. The look
    // and joystick areas are singled out by the predicate.
    EXPECT_GT(test::expectPanelFits(*scene->findById(id), [](const GameObject& o) {
      return o.id == "ui.hud.look" || o.id == "ui.hud.joystick";
    }), 0);
  }
  // The consent dialog a restaurant started on its own brings.
  GameObject* consent = SceneManager::instance().persistentScene().findById("ads.consent");
  // The dialog lives in the persistent scene, not in the restaurant's. The lines below dereference
  // it, so a missing one has to stop the test here.
  ASSERT_NE(consent, nullptr);
  for (const char* page : {"ads.consent.gdpr", "ads.consent.coppa", "ads.consent.ccpa"}) {
    // Holds the pages other than the current one. With three ids and one left out, exactly two are
    // stored; a fourth page would need a larger array as well as a new entry in both lists.
    GameObject* other[2];
    int k = 0;
    // Compares the text and not the pointers, since equal string literals need not share an
    // address.
    for (const char* p : {"ads.consent.gdpr", "ads.consent.coppa", "ads.consent.ccpa"})
      if (std::string(p) != page) other[k++] = SceneManager::instance().persistentScene().findById(p);
    // One page at a time, as the dialog shows them.
    consent->setActive(true);
    SceneManager::instance().persistentScene().findById(page)->setActive(true);
    for (GameObject* o : other) o->setActive(false);
    SCOPED_TRACE(page);
    GameObject& pg = *SceneManager::instance().persistentScene().findById(page);
    EXPECT_GT(test::expectPanelFits(pg), 2);
    pg.setActive(false);
  }
  consent->setActive(false);
}

// With a banner ad up at the bottom, the game's panels lay out above its strip at every
// screen, the strip is drawn where they leave room for it, and the crosshair stays in the
// middle of the screen (a phone's uneven insets too).
TEST_F(RestaurantSceneTest, PanelsKeepClearOfTheBanner) {
  load();
  // The banner is requested at the bottom and given two seconds to appear. If it were not visible,
  // the strip's position below would mean nothing, hence the ASSERT.
  auto banner = BannerView::create("test-unit/banner", AdSize::smartBanner(), AdPosition::Bottom);
  banner->load(AdRequest{});
  seconds(2.0f);
  ASSERT_TRUE(MobileAds::instance().banner().visible);
  GameObject* strip = SceneManager::instance().persistentScene().findById("ads.screen.banner");
  ASSERT_NE(strip, nullptr);
  for (const test::ScreenCase& sc : test::playerScreens()) {
    SCOPED_TRACE(sc.name());
    // The insets have to be set before the layout, which reads them. Calling layout() directly
    // measures a screen size without running a frame or moving game time.
    Screen::setSafeInsets(sc.insets);
    UiSystem::instance().layout(sc.size);
    const Rect drawn = strip->getComponent<UIRect>()->screenRect();
    // The safe area leaves out the device's insets; the clear area also leaves out the banner. The
    // y axis points up, so min.y is the lower edge: the strip starts at the safe area's bottom and
    // the clear area starts at the strip's top.
    const Rect clear = Screen::clearArea(sc.size), safe = Screen::safeArea(sc.size);
    EXPECT_NEAR(drawn.min.y, safe.min.y, 0.5f);
    EXPECT_NEAR(clear.min.y, drawn.max.y, 0.5f);
    EXPECT_GT(drawn.size().y, 20.0f);
    // The crosshair marks where the view ray points: the middle of the whole screen.
    const Rect cross = scene->findById("ui.hud.crosshair")->getComponent<UIRect>()->screenRect();
    // Compared with half the full size, not with the centre of the safe area. With uneven insets
    // the two differ, and following the safe area would shift the aim.
    EXPECT_NEAR(glm::distance(cross.center(), sc.size * 0.5f), 0, 0.5f);
  }
  // The insets are static state on Screen, so the last case's values would otherwise carry over
  // into the panel checks below.
  Screen::setSafeInsets({0, 0, 0, 0});
  for (const char* id : {"ui.menu", "ui.dialogue", "ui.hud", "ui.takeorder", "ui.shop"}) {
    SCOPED_TRACE(id);
    EXPECT_GT(test::expectPanelFits(*scene->findById(id), [](const GameObject& o) {
      return o.id == "ui.hud.look" || o.id == "ui.hud.joystick";
    }), 0);
  }
  banner->destroy();
  // With the banner destroyed nothing is reserved any more, and the two areas are equal again.
  EXPECT_EQ(Screen::clearArea({800, 600}), Screen::safeArea({800, 600}));
}

// One order, played the way a level plays it: the menu, the loading panel, the take-order
// point, the order panel and its button, the delivery and the reward panel's no-thanks.
TEST_F(RestaurantSceneTest, OneOrderFromThePlayButtonToThePayment) {
  // Level 9 drives no level, so this test plays the level's part itself.
  SaveStore::Save(savekey::kLevelNumber, 9);
  load();
  EXPECT_EQ(SaveStore::Load<int>(savekey::kTotalMoney, 0), 5000);
  EXPECT_TRUE(active("ui.menu"));
  EXPECT_FALSE(active("ui.loading"));

  press("ui.menu.play");
  EXPECT_FALSE(active("ui.menu"));
  EXPECT_TRUE(active("ui.loading"));
  // The loading panel takes about four seconds: at 2 s the bar is moving, by 3.6 s
  // IsLoadingPanelOff is set, and by 4.1 s the panel is gone. Other tests here wait 4.2 s after
  // pressing play for this reason.
  seconds(2);
  EXPECT_EQ(text("ui.loading.percent").back(), '%');
  EXPECT_GT(scene->findById("ui.loading.bar.fill")->getComponent<Image>()->fillAmount, 0);
  seconds(1.6f);
  EXPECT_TRUE(m->IsLoadingPanelOff);
  seconds(0.5f);
  EXPECT_FALSE(active("ui.loading"));

  // The order's checkpoint: the take-order point comes on.
  m->TakeOrder();
  EXPECT_TRUE(active("dining.takeorder"));
  EXPECT_EQ(text("ui.hud.direction.text"), "Go and take order");
  // Zoya walks to the counter: right and ahead of where she starts.
  auto* hands = scene->find("Hands")->getComponent<PlayerPointDetection>();
  InputFrame walk;
  walk.joyX = 0.3f;
  walk.joyY = 1.0f;
  // Walks for at most 600 frames, 10 s at 60 frames a second, and stops once the detector reports
  // the counter. The ASSERT afterwards tells an arrival from running out of frames.
  for (int i = 0; i < 600 && hands->pointName != "TakeOrder"; ++i) frame(walk);
  ASSERT_EQ(hands->pointName, "TakeOrder") << "the player never reached the counter";

  // The level's part: the order is opened first, then takeOrderDone shows the dish with its
  // button. The checks follow after one frame.
  m->OrderPanelOn("Coffee with cake", 240, true);
  m->takeOrderDone("coffeWithcake");
  frame();
  EXPECT_FALSE(active("dining.takeorder"));
  EXPECT_TRUE(active("ui.takeorder.backdrop"));
  EXPECT_TRUE(active("ui.takeorder.button"));
  EXPECT_TRUE(active("ui.order"));
  EXPECT_FALSE(active("ui.hud.direction"));
  EXPECT_EQ(scene->findById("ui.takeorder.dish")->getComponent<Image>()->sprite, "coffeWithcake");
  EXPECT_EQ(text("ui.order.name"), "Coffee with cake");

  press("ui.takeorder.button");
  EXPECT_FALSE(active("ui.takeorder.backdrop"));
  EXPECT_TRUE(active("ui.hud.direction"));
  seconds(1.1f);
  EXPECT_TRUE(m->isTakeOrderDone);
  // The panel has shrunk onto its corner spot, wherever the screen's corner is.
  Rect order = rectOf("ui.order"), corner = rectOf("ui.order.corner");
  EXPECT_NEAR(glm::distance(order.center(), corner.center()), 0, 2);
  EXPECT_NEAR(order.size().x, 260, 1);
  const std::string early = text("ui.order.time");
  // Six seconds of play take about two off the clock, as it runs at a third of real time. The
  // label must have changed but still be in the third minute.
  seconds(6);
  EXPECT_NE(text("ui.order.time"), early);
  EXPECT_EQ(text("ui.order.time").substr(0, 3), "03:");

  // The tray reaches the customer.
  m->DeliveryDone("coffeWithcake", 33, 700, 415, 385, 50);
  seconds(0.3f);
  EXPECT_TRUE(active("ui.delivered.black"));
  EXPECT_TRUE(active("ui.delivered.tick"));
  EXPECT_NEAR(glm::distance(rectOf("ui.order").center(), rectOf("ui.order.centre").center()), 0, 2);
  seconds(2.4f);
  EXPECT_TRUE(active("ui.delivery"));
  EXPECT_FALSE(active("ui.order"));
  seconds(2.5f);
  // Star ids count from zero, so star3 is the fourth and last one. More than half of the 240 s is
  // left, which earns all four.
  EXPECT_TRUE(active("ui.delivery.star3")) << "delivered with most of the time left";
  EXPECT_EQ(text("ui.delivery.rating.value"), "45");
  EXPECT_EQ(text("ui.delivery.price.value"), "415 c");
  EXPECT_EQ(text("ui.delivery.cost.value"), "700 c");
  EXPECT_EQ(text("ui.delivery.profit.value"), "385 c");
  EXPECT_EQ(text("ui.delivery.tip.value"), "50 c");
  EXPECT_EQ(text("ui.delivery.gross.value"), "435 c");
  EXPECT_TRUE(active("ui.delivery.coins"));
  EXPECT_EQ(m->totalMoney, 5435);
  EXPECT_EQ(SaveStore::Load<int>(savekey::kTotalMoney, 0), 5435);
  // The label counts up to the new balance, so it is read 1.2 s after the booking was checked. It
  // shows a thousands separator, unlike the saved number.
  seconds(1.2f);
  EXPECT_EQ(text("ui.hud.money.value"), "5,435");

  seconds(1.0f);
  EXPECT_FALSE(active("ui.delivery"));
  EXPECT_TRUE(active("ui.reward"));
  EXPECT_EQ(scene->findById("ui.reward.picture")->getComponent<Image>()->sprite, "giftFlowers");
  press("ui.reward.nothanks");
  EXPECT_FALSE(active("ui.reward"));
  EXPECT_TRUE(m->isDialougePanel);
  EXPECT_EQ(ads.interstitial, 1);
  // The amount was booked with the coins; closing the reward panel must not add it a second time.
  EXPECT_EQ(m->totalMoney, 5435);
}

// Game time stops while the pause panel is open, and opening or closing the settings on top of it
// must not start it again. The scale returns to 1 with the continue button.
TEST_F(RestaurantSceneTest, PauseAndSettingsAreWiredThroughTheirButtons) {
  SaveStore::Save(savekey::kLevelNumber, 9);
  load();
  press("ui.menu.play");
  seconds(4.2f);
  press("ui.hud.pause");
  EXPECT_TRUE(active("ui.pause"));
  EXPECT_EQ(Time::timeScale(), 0);
  press("ui.pause.settings");
  EXPECT_TRUE(active("ui.settings"));
  press("ui.settings.close");
  EXPECT_FALSE(active("ui.settings"));
  press("ui.pause.continue");
  EXPECT_FALSE(active("ui.pause"));
  EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(RestaurantSceneTest, EscPausesAndResumesWhereverThePauseButtonIsUp) {
  // Sends the pause input for a single frame, like one key press. Frames run without it have the
  // key up.
  auto esc = [this] {
    InputFrame in;
    in.pause = true;
    frame(in);
  };
  SaveStore::Save(savekey::kLevelNumber, 9);
  load();
  esc();
  EXPECT_FALSE(active("ui.pause")) << "not under the menu";
  press("ui.menu.play");
  seconds(4.2f);
  esc();
  EXPECT_TRUE(active("ui.pause"));
  EXPECT_EQ(Time::timeScale(), 0);
  // The ad count shows that Esc goes through the same steps as the button; opening the panel by a
  // shortcut would leave it at 0.
  EXPECT_EQ(ads.interstitial, 1) << "the pause button's own path";
  press("ui.pause.settings");
  // Esc closes the topmost panel first. With the settings open over the pause panel, the first
  // press returns to the pause panel and the second resumes the game.
  esc();
  EXPECT_FALSE(active("ui.settings"));
  EXPECT_TRUE(active("ui.pause"));
  esc();
  EXPECT_FALSE(active("ui.pause"));
  EXPECT_EQ(Time::timeScale(), 1);
  // PlayerOff hides the pause button along with the player, so Esc has nothing to stand in for.
  // Without this rule a cutscene could be paused by key but not by touch.
  m->PlayerOff();
  frame();
  esc();
  EXPECT_FALSE(active("ui.pause")) << "no pausing while the pause button is hidden";
}

// The crosshair is a light dot in a dark rim (seen on white walls as on dark floors) and
// goes with the player: hidden while a cutscene or a dialogue has switched the player off.
TEST_F(RestaurantSceneTest, TheCrosshairHasARimAndGoesWithThePlayer) {
  SaveStore::Save(savekey::kLevelNumber, 9);
  load();
  const Color rim = scene->findById("ui.hud.crosshair")->getComponent<Image>()->color;
  const Color dot = scene->findById("ui.hud.crosshair.dot")->getComponent<Image>()->color;
  // The three channels add up to at most 3. A rim below 0.6 is near black and a dot above 2.7 near
  // white, so one of them stands out on any wall or floor.
  EXPECT_LT(rim.r + rim.g + rim.b, 0.6f);
  EXPECT_GT(dot.r + dot.g + dot.b, 2.7f);
  EXPECT_GT(rectOf("ui.hud.crosshair").size().x, rectOf("ui.hud.crosshair.dot").size().x);
  EXPECT_TRUE(active("ui.hud.crosshair"));
  m->PlayerOff();
  frame();
  EXPECT_FALSE(active("ui.hud.crosshair"));
  m->PlayerOn();
  frame();
  EXPECT_TRUE(active("ui.hud.crosshair"));
}

// However the restaurant was reached (here: started on its own), "Privacy choices" asks the
// three questions again.
TEST_F(RestaurantSceneTest, PrivacyChoicesWorkInARestaurantStartedOnItsOwn) {
  SaveStore::Save(savekey::kLevelNumber, 9);
  load();
  frame();
  ASSERT_NE(AdsManager::instance, nullptr);
  GameObject* consent = SceneManager::instance().persistentScene().findById("ads.consent");
  ASSERT_NE(consent, nullptr);
  // The dialog object exists from the start but stays hidden, because the answers are already
  // stored.
  EXPECT_FALSE(consent->activeInHierarchy()) << "answered before: no page at start";
  press("ui.menu.settings");
  press("ui.settings.privacy");
  EXPECT_TRUE(consent->activeInHierarchy());
  EXPECT_TRUE(SceneManager::instance().persistentScene().findById("ads.consent.gdpr")->activeInHierarchy());
  // Pressing the button also removes the stored answer, so the question counts as open again until
  // the player answers it.
  EXPECT_FALSE(PreferenceStore::HasKey(prefkey::kGdprConsent));
}

TEST_F(RestaurantSceneTest, TheShopsFreeButtonGrantsTheItemAndMore) {
  SaveStore::Save(savekey::kLevelNumber, 9);
  // With 300 in hand the griller at 1500 is out of reach, so the slot must offer the free button
  // in place of the buy button.
  SaveStore::Save(savekey::kTotalMoney, 300);
  load();
  m->ByingPanel->setActive(true);
  m->ByingGridPorperties0("griller", "Griller", 1500);
  frame();
  EXPECT_FALSE(active("ui.shop.slot0.buy"));
  ASSERT_TRUE(active("ui.shop.slot0.free"));
  EXPECT_EQ(text("ui.shop.slot0.flying"), " ");
  press("ui.shop.slot0.free");
  EXPECT_EQ(ads.rewarded, 1) << "one press, one rewarded ad";
  // The ad gives the item and 1000 on top: 300 + 1000 = 1300. The price of 1500 is not taken off.
  EXPECT_EQ(m->totalMoney, 1300);
  // The slot is not finished until the label's animation ends, about a second later. A tap in that
  // gap must bring neither a second ad nor another 1000.
  press("ui.shop.slot0.free");  // a second tap while the label drops
  EXPECT_EQ(ads.rewarded, 1);
  EXPECT_EQ(m->totalMoney, 1300);
  seconds(1.2f);
  EXPECT_TRUE(m->GridsList[0]->isByingDone);
  EXPECT_FALSE(active("ui.shop")) << "everything bought: the shop closes";
  EXPECT_EQ(SaveStore::Load<int>(savekey::kTotalMoney, 0), 1300);
}

TEST_F(RestaurantSceneTest, ADoubleTapOnBuyBuysOnce) {
  SaveStore::Save(savekey::kLevelNumber, 9);
  // 1000 pays for the dough maker at 400 but not for the griller at 1500. The first slot can
  // therefore be bought, and the second remains open and keeps the shop from closing.
  SaveStore::Save(savekey::kTotalMoney, 1000);
  load();
  m->ByingPanel->setActive(true);
  m->ByingGridPorperties0("doemaker", "DoughMaker", 400);
  m->ByingGridPorperties_1("griller", "Griller", 1500);
  frame();
  press("ui.shop.slot0.buy");
  EXPECT_FALSE(active("ui.shop.slot0.buy")) << "a slot being bought offers no button";
  // Repeats the purchase both ways: through the button, which is hidden by now, and by calling
  // ObjectBuying directly, which shows that the method itself refuses a slot being bought. One
  // purchase leaves 1000 - 400 = 600.
  for (int i = 0; i < 3; ++i) {
    press("ui.shop.slot0.buy");
    m->ObjectBuying(0);
  }
  EXPECT_EQ(m->totalMoney, 600);
  seconds(1.2f);
  m->ObjectBuying(0);
  EXPECT_EQ(m->totalMoney, 600) << "a bought slot takes no press";
  EXPECT_EQ(ads.rewarded, 0);
  EXPECT_TRUE(active("ui.shop")) << "the griller is still to buy";
}

TEST_F(RestaurantSceneTest, TheOrderButtonGivesThePlayerBackAndShrinksThePanel) {
  SaveStore::Save(savekey::kLevelNumber, 9);
  load();
  // Puts the player into the switched-off state first. Otherwise the checks after the button would
  // hold without it having done anything.
  m->PlayerOff();
  m->OrderPanelOn("Coffee", 120, true);
  m->takeOrderDone("coffeWithcake");
  frame();
  press("ui.takeorder.button");
  EXPECT_TRUE(m->player->activeSelf());
  EXPECT_TRUE(m->myJoystick->interactable);
  EXPECT_TRUE(active("ui.hud.direction")) << "the instruction line is back";
  seconds(1.1f);
  EXPECT_TRUE(m->isTakeOrderDone);
}

TEST_F(RestaurantSceneTest, TheBackstageButtonLeadsThereAndBack) {
  SceneManager& sm = SceneManager::instance();
  // The manifest and the builder have to be set before loadNow(), since scenes are then found by
  // index and built from their files. This test skips load() because it needs real changes between
  // scenes.
  sm.setScenes(SceneLoader::readManifest(Assets::path("scenes/scenes.json")));
  sm.setBuilder(SceneLoader::builder(Assets::path("scenes")));
  ASSERT_TRUE(sm.loadNow(1));
  frame();
  press("ui.menu.backstage");
  ASSERT_EQ(sm.activeScene()->buildIndex(), 2);
  frame();
  // The staff room's cards and buttons fit every screen.
  GameObject* canvas = sm.activeScene()->findById("ui");
  ASSERT_NE(canvas, nullptr);
  EXPECT_GT(test::expectPanelFits(*canvas), 4);
  press("ui.back");
  EXPECT_EQ(sm.activeScene()->buildIndex(), 1);
}

// Renders the delivery panel with its stars; ZK_SCREENSHOT_DIR keeps the pictures.
TEST_F(RestaurantSceneTest, DeliveryPanelRendersWithItsStars) {
  SaveStore::Save(savekey::kLevelNumber, 9);
  load();
  press("ui.menu.play");
  seconds(4.2f);
  m->OrderPanelOn("Coffee with cake", 240, true);
  m->takeOrderDone("coffeWithcake");
  frame();
  press("ui.takeorder.button");
  seconds(1.2f);
  // 100 of 240 s is about 0.42, between a third and a half. Set directly before the delivery so
  // that no frame changes it.
  m->taskTime = 100;  // 100 of 240 s left: two stars
  m->DeliveryDone("coffeWithcake", 33, 700, 415, 385, 50);
  // Late enough for both stars to be shown and early enough that the reward panel, about seven
  // seconds after the delivery, has not yet replaced the delivery panel.
  seconds(4.5f);
  ASSERT_TRUE(active("ui.delivery.star1"));
  ASSERT_FALSE(active("ui.delivery.star2"));

  const char* dir = std::getenv("ZK_SCREENSHOT_DIR");
  for (Vec2 size : {Vec2(1280, 720), Vec2(2400, 1080)}) {
    // The new size takes effect with the next layout, so a frame runs before the picture is taken.
    Screen::setSize(size);
    frame();
    std::vector<uint8_t> px;
    std::string error;
    // A machine without a usable GL context skips the picture part instead of failing. The star
    // checks above have already run by then.
    if (!renderToRgba(static_cast<int>(size.x), static_cast<int>(size.y), px, &error))
      GTEST_SKIP() << "no GL here: " << error;
    // The gold of the two stars shows around their places.
    int gold = 0;
    // The buffer holds four bytes per pixel, red, green, blue and alpha. A pixel counts as gold
    // with red above 230, green between 170 and 225 and blue below 80, which leaves out white and
    // plain yellow.
    for (size_t i = 0; i + 3 < px.size(); i += 4)
      gold += px[i] > 230 && px[i + 1] > 170 && px[i + 1] < 225 && px[i + 2] < 80;
    // More than 500 such pixels are asked for, so a few stray ones along an edge do not pass for
    // stars.
    EXPECT_GT(gold, 500) << size.x;
    if (dir)
      writePng(std::string(dir) + "/delivery_panel_" + std::to_string(static_cast<int>(size.x)) + ".png",
               static_cast<int>(size.x), static_cast<int>(size.y), px);
  }
  // The remaining part checks nothing and just writes pictures, so it is skipped unless a folder
  // is given.
  if (!dir) return;
  // Pictures of the other panels, to look at by eye.
  seconds(3);
  m->ByingPanel->setActive(true);
  m->ByingGridPorperties0("griller", "Griller", 1500);
  m->ByingGridPorperties_1("doemaker", "DoughMaker", 400);
  m->ByingGridPorperties_2("oven", "Oven", 10000);
  seconds(0.1f);
  // Takes the picture at both sizes and puts the width into the file name, so the two do not
  // overwrite each other. A failed render writes no file and does not fail the test.
  auto shoot = [&](const std::string& name) {
    for (Vec2 size : {Vec2(1280, 720), Vec2(2400, 1080)}) {
      Screen::setSize(size);
      frame();
      std::vector<uint8_t> px;
      if (renderToRgba(static_cast<int>(size.x), static_cast<int>(size.y), px))
        writePng(std::string(dir) + "/" + name + "_" + std::to_string(static_cast<int>(size.x)) + ".png",
                 static_cast<int>(size.x), static_cast<int>(size.y), px);
    }
  };
  shoot("shop");
  // Closed before the dialogue opens, so the shop does not show up in its pictures.
  m->ByingPanel->setActive(false);
  m->counter = 2;
  m->StartingDialougePnael();
  seconds(3);
  shoot("dialogue");
}

}  // namespace
