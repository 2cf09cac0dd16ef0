// The real restaurant scene for scenario tests: loaded from assets/scenes/restaurant into
// an in-memory save store, with the network up and the ads counted, driven headless at a
// fixed frame time. Fixtures derive from it; load() starts the scene with whatever the
// save store holds at that moment.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/support/FrameDriver.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/platform/PreferenceStore.h"
#include "game/core/SaveKeys.h"
#include "engine/platform/SaveStore.h"
#include "engine/scene_io/SceneLoader.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/restaurant/AdCalls.h"
#include "game/restaurant/Resturent_Level_manager.h"

namespace zk::test {

// A save as level 0 leaves it (levelNumber 1, the kitchen stocked with its buns, bread,
// patties and fries), with level 1 at `checkpoint` (none: a first visit at levelNumber 1).
inline void saveAsLevelZeroLeavesIt(int checkpoint = -1) {
  SaveStore::Save(savekey::kLevelNumber, 1);
  SaveStore::Save(savekey::kLevelThreeWorks, 87);
  for (auto key : {savekey::kFinalBurgerBun, savekey::kFinalSandBreadOnPlate, savekey::kFrenchFryMachine,
                   savekey::kFrenchFryOnTray, savekey::kFinalGrilledPatty})
    SaveStore::Save(key, true);
  if (checkpoint >= 0) SaveStore::Save(savekey::kLevelFourWorks, checkpoint);
}

// Counts the ads the restaurant asks for.
struct AdRecorder : AdCalls {
  int rewarded = 0, interstitial = 0;
  void ShowRewardedAd() override { ++rewarded; }
  void ShowInterstitialAd() override { ++interstitial; }
};

class RestaurantSceneFixture : public ::testing::Test, protected FrameDriver {
 protected:
  Scene* scene = nullptr;
  Resturent_Level_manager* m = nullptr;
  AdRecorder ads;

  void SetUp() override {
    Engine::instance().reset();
    Screen::reset();
    SaveStore::instance().openInMemory();
    // The privacy questions of a first start were answered long ago: these tests are the
    // restaurant's.
    PreferenceStore::instance().openInMemory();
    for (auto key : {prefkey::kGdprConsent, prefkey::kCoppaConsent, prefkey::kCcpaConsent}) PreferenceStore::SetInt(key, 0);
    NetworkReachability::setOverride(true);
    AdCalls::install(&ads);
  }
  void TearDown() override {
    Engine::instance().reset();
    Screen::reset();
    NetworkReachability::setOverride(std::nullopt);
    SaveStore::instance().openInMemory();
  }
  void load() {
    auto built = SceneLoader::load(Assets::path("scenes/restaurant/restaurant.json"), "Restaurant", 1);
    scene = &SceneManager::instance().setActiveScene(std::move(built));
    frame();
    m = scene->find("ResturentGameManager")->getComponent<Resturent_Level_manager>();
    ASSERT_NE(m, nullptr);
  }
  bool active(const char* id) const { return scene->findById(id)->activeInHierarchy(); }
  const std::string& text(const char* id) const { return scene->findById(id)->getComponent<Text>()->text; }
};

}  // namespace zk::test
