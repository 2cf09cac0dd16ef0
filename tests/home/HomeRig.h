// The real home scene, loaded through the scene list so that leaving the house really loads
// the restaurant, with the helpers the home tests share: frames at a fixed time step, UI
// presses by id, and a hand-driven detection state for the unit tests.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/FrameDriver.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/platform/PreferenceStore.h"
#include "game/core/SaveKeys.h"
#include "engine/platform/SaveStore.h"
#include "engine/scene_io/SceneLoader.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/core/DetectObject.h"
#include "game/core/PlayerPointDetection.h"
#include "game/core/RigidbodyFirstPersonController.h"
#include "game/home/HomeMenu.h"
#include "game/home/LevelManager.h"
#include "game/home/Level_Five.h"
#include "game/home/Lvl_1.h"

namespace zk::test {

class HomeTest : public ::testing::Test, protected FrameDriver {
 protected:
  Scene* scene = nullptr;
  LevelManager* manager = nullptr;
  Lvl_1* morning = nullptr;
  Level_Five* evening = nullptr;
  HomeMenu* menu = nullptr;
  PlayerPointDetection* hands = nullptr;

  void SetUp() override {
    Engine::instance().reset();
    Screen::reset();
    SaveStore::instance().openInMemory();
    // The privacy questions of a first start were answered long ago: these tests are the home's.
    PreferenceStore::instance().openInMemory();
    for (auto key : {prefkey::kGdprConsent, prefkey::kCoppaConsent, prefkey::kCcpaConsent}) PreferenceStore::SetInt(key, 0);
    NetworkReachability::setOverride(true);
    SceneManager& sm = SceneManager::instance();
    sm.setScenes(SceneLoader::readManifest(Assets::path("scenes/scenes.json")));
    sm.setBuilder(SceneLoader::builder(Assets::path("scenes")));
  }
  void TearDown() override {
    Engine::instance().reset();
    Screen::reset();
    NetworkReachability::setOverride(std::nullopt);
    SaveStore::instance().openInMemory();
    PreferenceStore::instance().openInMemory();
  }

  // Loads the home straight into a level (HomeMenu::kMorning, kEvening), or showing the
  // menu (HomeMenu::kNoLevel), and runs its first frame.
  void load(int level) {
    HomeMenu::pendingChoice = level;
    ASSERT_TRUE(SceneManager::instance().loadNow(0));
    bind();
    frame();
  }
  void bind() {
    scene = SceneManager::instance().activeScene();
    GameObject* gm = scene->find("GameManager");
    ASSERT_NE(gm, nullptr);
    manager = gm->getComponent<LevelManager>();
    morning = gm->getComponent<Lvl_1>();
    evening = gm->getComponent<Level_Five>();
    menu = gm->getComponent<HomeMenu>();
    hands = scene->findIncludingInactive("Hands")->getComponent<PlayerPointDetection>();
  }
  bool atHome() const { return SceneManager::instance().activeScene() == scene; }


  // Unit tests play the detector's part: with it off, the view ray no longer rewrites the
  // shared names, and a press is what the test says.
  void driveDetectionByHand() { scene->find("DetectionManager")->setActive(false); }
  static void act(const std::string& objectName) {
    DetectObject::detectObjectName = objectName;
    RigidbodyFirstPersonController::isActionStart = true;
  }
  void arrive(const std::string& tag) { hands->pointName = tag; }

  GameObject* obj(const char* id) const {
    GameObject* o = scene->findById(id);
    EXPECT_NE(o, nullptr) << id;
    return o;
  }
  bool active(const char* id) const { return obj(id)->activeInHierarchy(); }
  bool findable(const char* id) const {
    Collider* c = obj(id)->getComponent<Collider>();
    return c && c->isActiveAndEnabled();
  }
  const std::string& instruction() const { return manager->diretionText->text; }
};

}  // namespace zk::test
