// A small restaurant built in code: the controller with every panel, label and slot it
// names, the money counter, four shop slots and three gifts, in an in-memory save store.
// Tests that need the real scene load assets/scenes/restaurant/restaurant.json instead.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/platform/SaveStore.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Clock.h"
#include "engine/time/TweenAnimation.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/restaurant/AdCalls.h"
#include "game/restaurant/Gift_items.h"
#include "game/restaurant/Grid.h"
#include "game/restaurant/NumberCounter.h"
#include "game/restaurant/Resturent_Level_manager.h"
#include "tests/support/RestaurantScene.h"

namespace zk::test {


// The base for tests on the hand-built restaurant. SetUp prepares the global services and an empty
// scene; a derived fixture then calls build() and runs frames. The engine, save store and
// reachability are global, so both SetUp and TearDown put them back to a known state.
class RestaurantTest : public ::testing::Test {
 protected:
  // One frame's length in seconds. frames(), seconds() and runUntil() share it, so a test's timing
  // depends on the number of frames and not on the machine's speed.
  static constexpr float kDt = 1.0f / 60.0f;
  // These pointers do not own anything. The scene belongs to the SceneManager and the components
  // to their objects; `m` and `counter` stay null until build() has run.
  Scene* scene = nullptr;
  Resturent_Level_manager* m = nullptr;
  NumberCounter* counter = nullptr;
  AdRecorder ads;

  // The engine is reset before anything is created, so the new scene is not lost to the reset. The
  // save store opens in memory, and each test starts without saved money or levels.
  void SetUp() override {
    Engine::instance().reset();
    SaveStore::instance().openInMemory();
    // Pretends the network is reachable, so the result does not depend on the machine's
    // connection. TearDown clears the override with nullopt.
    NetworkReachability::setOverride(true);
    // Ad requests go to the recorder, whose counters the tests read to see how many interstitial
    // and rewarded ads were asked for.
    AdCalls::install(&ads);
    scene = &SceneManager::instance().setActiveScene(std::make_unique<Scene>("rig", 1));
  }
  void TearDown() override {
    Engine::instance().reset();
    NetworkReachability::setOverride(std::nullopt);
    SaveStore::instance().openInMemory();
  }

  // Uses the id as the object's name as well. Without a parent the object is placed at the scene's
  // root. `active` sets the object's own flag, so a child left active still stays hidden under an
  // inactive parent.
  GameObject& obj(const std::string& id, GameObject* parent = nullptr, bool active = true) {
    GameObject& o = scene->createObject(id, id, parent ? &parent->transform() : nullptr);
    o.setActive(active);
    return o;
  }
  Text* text(const std::string& id, GameObject* parent = nullptr) { return &obj(id, parent).addComponent<Text>(); }
  Image* image(const std::string& id, GameObject* parent = nullptr) { return &obj(id, parent).addComponent<Image>(); }
  // Takes no parent, so sliders are placed at the root and remain active while the panel they
  // belong to is hidden.
  Slider* slider(const std::string& id, float max) {
    Slider* s = &obj(id).addComponent<Slider>();
    s->maxValue = max;
    return s;
  }

  // Builds the restaurant; `beforeStart` may change fields before the first frame.
  void build() {
    // Creates the objects and assigns them to the controller's fields by hand, the wiring that a
    // scene file would otherwise supply. It needs the scene from SetUp, and it has to finish
    // before the first frame so that the controller starts with its fields filled.
    GameObject& host = obj("ResturentGameManager");
    m = &host.addComponent<Resturent_Level_manager>();
    GameObject& nc = obj("Numbercounter");
    counter = &nc.addComponent<NumberCounter>();
    counter->Text = text("money.label");

    m->player = &obj("Player");
    m->myJoystick = &obj("joystick").addComponent<CanvasGroup>();
    m->DirectionalTextImage = &obj("hud.direction");
    m->diretionText = text("hud.direction.text", m->DirectionalTextImage);
    m->PausePnael = &obj("hud.pause");
    m->menuPanel = &obj("menu");
    m->LoadingPanel = &obj("loading", nullptr, false);
    m->loadingpanelSliderImage = image("loading.bar", m->LoadingPanel);
    m->LoadingPanelText = text("loading.text", m->LoadingPanel);
    m->checkInternetConnectionPanel = &obj("offline", nullptr, false);
    m->TakeOderPoint = &obj("TakeOrder", nullptr, false);
    m->TakeOrderPanel = &obj("takeorder", nullptr, false);
    m->imageforDiffFood = image("takeorder.dish", m->TakeOrderPanel);
    m->OrderButton = &obj("takeorder.button", m->TakeOrderPanel, false);
    m->takeOrderBalackPanel = &obj("takeorder.backdrop", m->TakeOrderPanel, false);
    GameObject& hud = obj("hud");
    m->OrderPanel = &obj("order", &hud, false);
    m->OrderText = text("order.name", m->OrderPanel);
    // Starts switched off, so that a test can tell when the controller enables it.
    m->OrderText->gameObject().addComponent<TweenAnimation>().setEnabled(false);
    m->TimeText = text("order.time", m->OrderPanel);
    m->timerSlider = slider("order.slider", 1);
    // The corner, the centre and the order panel share the parent `hud`, so they lie in the same
    // space. The corner is offset from the centre, which lets a test tell the two end positions
    // apart.
    m->OrderPanelPosOnScrn = &obj("order.corner", &hud).transform();
    m->OrderPanelPosOnScrn->setLocalPosition({-500, 280, 0});
    m->OrderPanelOwnPos = &obj("order.centre", &hud).transform();
    m->TimeOverPanel_ = &obj("timeover", nullptr, false);
    m->BlackPanel = &obj("delivery.black", nullptr, false);
    m->TikbuttonAnim = &obj("delivery.tick", nullptr, false);
    m->deliveyPanel = &obj("delivery", nullptr, false);
    m->FoodImage = image("delivery.dish", m->deliveyPanel);
    m->TotalPrice = text("delivery.price", m->deliveyPanel);
    m->Totalcost = text("delivery.cost", m->deliveyPanel);
    m->Profit = text("delivery.profit", m->deliveyPanel);
    m->Tip = text("delivery.tip", m->deliveyPanel);
    m->Gross = text("delivery.gross", m->deliveyPanel);
    // The stars are added in order and start hidden, so a count of active ones begins at zero.
    for (int i = 0; i < 4; ++i) m->starsList.push_back(&obj("delivery.star" + std::to_string(i), nullptr, false));
    // 45 is the highest rating that a delivery earns, so the best grade fills the bar.
    m->FrameRateSlider = slider("delivery.rating", 45);
    m->FrameRate = text("delivery.rating.text", m->deliveyPanel);
    m->coinAnimation = &obj("delivery.coins", nullptr, false);
    m->rewardPnael = &obj("reward", nullptr, false);
    m->GettingRewardPanel = &obj("gift", nullptr, false);
    m->RewardImage = image("reward.picture", m->rewardPnael);
    m->totalScoreTxt = text("shop.balance");
    m->TotalMoneyPanel = &obj("hud.money");
    m->TotalMoneyPanel->addComponent<TweenAnimation>().autoPlay = false;
    m->AddMoneyPanel = &obj("addmoney", nullptr, false);
    m->DialougePanel = &obj("dialogue", nullptr, false);
    m->Employee = &obj("dialogue.zoya", m->DialougePanel, false);
    m->EmployeeText = text("dialogue.zoya.text", m->Employee);
    m->Manager = &obj("dialogue.landlord", m->DialougePanel, false);
    m->ManagerText = text("dialogue.landlord.text", m->Manager);
    m->nextbutton = &obj("dialogue.next", m->DialougePanel, false);
    m->BillPanel = &obj("bill", nullptr, false);
    m->DailyRent = text("bill.rent", m->BillPanel);
    m->TotalBill = text("bill.total", m->BillPanel);
    m->Paybutton = &obj("bill.pay", m->BillPanel, false);
    m->winPanel = &obj("win", nullptr, false);
    m->ClockAnimation = &obj("clock", nullptr, false);

    m->ByingPanel = &obj("shop", nullptr, false);
    // Four slots with Index equal to their place in GridsList. The buy button starts visible and
    // the free button hidden; both sit under a slot that is itself inactive.
    for (int i = 0; i < 4; ++i) {
      std::string id = "shop.slot" + std::to_string(i);
      GameObject& s = obj(id, m->ByingPanel, false);
      Grid& g = s.addComponent<Grid>();
      g.Index = i;
      g.image = image(id + ".picture", &s);
      g.button = &obj(id + ".buy", &s);
      g.FreeAddButton = &obj(id + ".free", &s, false);
      g.objectNameText = text(id + ".name", &s);
      g.priceText = text(id + ".price", &s);
      g.AnimatedText = text(id + ".flying", &s);
      m->GridsList.push_back(&g);
    }
    m->isdone = {true, true, true, true};
    m->defaultbool = {true, true, true, true};
    m->ProductNameText = text("hud.ingredient");
    m->MoneyPos = &obj("hud.moneypos").transform();
    m->MoneyPos->setLocalPosition({-560, 320, 0});
    m->RealPos = &obj("hud.ingredientpos").transform();
    // Each gift gets its own target renderer, and its picture and texture names end in its index,
    // so a test can tell from the name which gift was chosen.
    for (int i = 0; i < 3; ++i) {
      GameObject& target = obj("gift.target" + std::to_string(i));
      Gift_items& gift = obj("gift" + std::to_string(i)).addComponent<Gift_items>();
      gift.giftImages = "gift_picture_" + std::to_string(i);
      gift.giftTexture = "gift_texture_" + std::to_string(i);
      gift.giftObject = &target.addComponent<MeshRenderer>();
      m->giftItemList.push_back(&gift);
    }
  }

  // Steps the whole engine synchronously. A test can pass another frame length, but the countdown
  // counts frames, so that would also change its speed.
  void frames(int n, float dt = kDt) {
    for (int i = 0; i < n; ++i) Engine::instance().frame(dt);
  }
  // Rounds to the nearest whole frame: 0.3 s is 18 frames and 2.55 s is 153. Without the added
  // half, a quotient slightly under a whole number would lose a frame in the cast.
  void seconds(float s) { frames(static_cast<int>(s / kDt + 0.5f)); }
  // Runs frames until `done` holds or `limit` seconds of game time have passed.
  template <class F>
  bool runUntil(F done, float limit) {
    // The condition is tested before the first frame, so one that already holds costs no time. It
    // is also tested before the limit, so success on the last frame still counts.
    double end = Time::timeExact() + limit;
    while (!done()) {
      if (Time::timeExact() > end) return false;
      Engine::instance().frame(kDt);
    }
    return true;
  }
};

}  // namespace zk::test
