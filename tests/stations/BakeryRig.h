// The real restaurant scene with the bakery on "TaskManager", past the menu and the loading
// panel, with no level driven (levelNumber 9) so that a test plays the level's part itself.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/NetworkReachability.h"
#include "game/core/SaveKeys.h"
#include "engine/platform/SaveStore.h"
#include "engine/scene_io/SceneLoader.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/core/ObjectBlinking.h"
#include "game/core/RigidbodyFirstPersonController.h"
#include "game/restaurant/AdCalls.h"
#include "game/restaurant/Resturent_Level_manager.h"
#include "game/stations/forcake_bread_cokkies.h"
#include "tests/support/FrameDriver.h"

namespace zk::test {

class BakeryTest : public ::testing::Test, protected FrameDriver {
 protected:
  struct NoAds : AdCalls {
    void ShowRewardedAd() override {}
    void ShowInterstitialAd() override {}
  } ads;
  Scene* scene = nullptr;
  Resturent_Level_manager* m = nullptr;
  forcake_bread_cokkies* b = nullptr;

  void SetUp() override {
    Engine::instance().reset();
    Screen::reset();
    SaveStore::instance().openInMemory();
    NetworkReachability::setOverride(true);
    AdCalls::install(&ads);
  }
  void TearDown() override {
    Engine::instance().reset();
    Screen::reset();
    NetworkReachability::setOverride(std::nullopt);
    SaveStore::instance().openInMemory();
  }

  // Loads the restaurant (again, for a restart: the save store is kept) and plays past the
  // loading panel.
  void load() {
    SaveStore::Save(savekey::kLevelNumber, 9);
    auto built = SceneLoader::load(Assets::path("scenes/restaurant/restaurant.json"), "Restaurant", 1);
    scene = &SceneManager::instance().setActiveScene(std::move(built));
    frame();
    m = scene->find("ResturentGameManager")->getComponent<Resturent_Level_manager>();
    b = scene->findIncludingInactive("TaskManager")->getComponent<forcake_bread_cokkies>();
    ASSERT_NE(b, nullptr);
    press("ui.menu.play");
    seconds(4.2f);
    ASSERT_TRUE(m->IsLoadingPanelOff);
  }

  GameObject* obj(const std::string& id) const {
    GameObject* o = scene->findById(id);
    EXPECT_NE(o, nullptr) << id;
    return o;
  }
  bool active(GameObject* o) const { return o && o->activeInHierarchy(); }
  const std::string& said() const { return m->diretionText->text; }
  static bool blinking(GameObject* o) {
    auto* bl = o ? o->getComponent<ObjectBlinking>() : nullptr;
    return bl && bl->enabled();
  }
  // Frames until `done` holds (at most `limit`), counting from now.
  template <class Done>
  int framesUntil(Done done, int limit = 3600) {
    for (int n = 0; n <= limit; ++n) {
      if (done()) return n;
      frame();
    }
    return -1;
  }
  // Every object of the scene that blinks now.
  std::vector<std::string> blinkingObjects() const {
    std::vector<std::string> out;
    for (auto* bl : scene->findComponents<ObjectBlinking>(true))
      if (bl->enabled() && bl->gameObject().activeInHierarchy()) out.push_back(bl->gameObject().id);
    return out;
  }
  // A press on the awaited object, as the level's step sees it.
  static void pressAction() { RigidbodyFirstPersonController::isActionStart = true; }
};

}  // namespace zk::test
