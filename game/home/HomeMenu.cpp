/*
 * Opens and closes the start menu by writing LevelManager's levelNumber: open() sets it to
 * kNoLevel, choose() to the chosen level. The first choice in a scene starts at once; a later one
 * is parked in the static pendingChoice, and start() of the reloaded scene picks it up. update()
 * watches for the end of the evening and reopens the menu.
 */
#include "game/home/HomeMenu.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneManager.h"
#include "game/core/SaveKeys.h"
#include "engine/platform/SaveStore.h"
#include "engine/time/Clock.h"
#include "engine/render/Camera.h"
#include "game/core/RigidbodyFirstPersonController.h"
#include "game/home/LevelManager.h"
#include "game/home/Level_Five.h"

namespace zk {

namespace {
const bool kRegistered = [] {
  StaticsRegistry::instance().add(
      "HomeMenu.pendingChoice", [] { return Json(HomeMenu::pendingChoice); },
      [] { HomeMenu::pendingChoice = HomeMenu::kNoLevel; });
  return true;
}();
}  // namespace

bool HomeMenu::hasRestaurantProgress() { return SaveStore::instance().exists(savekey::kLevelNumber); }

void HomeMenu::start() {
  if (pendingChoice != kNoLevel) {
    int level = pendingChoice;
    // Cleared before use, or the next load of this scene would skip the menu. Example: evening
    // chosen a second time sets 1 and reloads; the fresh menu reads 1, resets to -1 and calls
    // choose(1), which goes straight through because played_ is false again.
    pendingChoice = kNoLevel;
    choose(level);
  } else if (showOnStart) {
    open();
  } else if (menuPanel) {
    menuPanel->setActive(false);
  }
}

void HomeMenu::open() {
  open_ = true;
  finishedFor_ = 0;
  if (levelManager) {
    levelManager->levelNumber = kNoLevel;
    levelManager->PlayerOff();
  }
  if (menuPanel) menuPanel->setActive(true);
  if (continueButton) continueButton->setActive(hasRestaurantProgress());
}

void HomeMenu::choose(int level) {
  if (played_) {
    // The house still shows how the last level ended: start the chosen one afresh.
    pendingChoice = level;
    SceneManager::instance().loadScene(gameObject().scene().buildIndex());
    return;
  }
  played_ = true;
  open_ = false;
  if (menuPanel) menuPanel->setActive(false);
  if (!levelManager) return;
  // The body is placed before PlayerOn() activates it, so the player comes on already standing at
  // eveningStart. The morning keeps the pose the scene gave it.
  if (level == kEvening && eveningStart && levelManager->player) {
    Transform& body = levelManager->player->transform();
    body.setPositionAndRotation(eveningStart->position(), eveningStart->rotation());
    // The view keeps its own idea of where it faces: start it from the new pose.
    if (auto* c = levelManager->player->getComponent<RigidbodyFirstPersonController>(); c && c->cam)
      c->mouseLook.Init(body, c->cam->transform());
  }
  levelManager->PlayerOn();
  levelManager->levelNumber = level;
  spdlog::info("home: playing the {}", level == kEvening ? "evening" : "morning");
}

void HomeMenu::ContinueAtRestaurant() {
  // Checked here as well as in open(), because the handler can be called without the button being
  // visible.
  if (!hasRestaurantProgress()) return;
  SceneManager::instance().loadScene(LevelManager::kRestaurantScene);
}

void HomeMenu::update() {
  // The evening ends with Zoya asleep and nothing more to do: offer the menu again.
  if (open_ || !levelManager || levelManager->levelNumber != kEvening || !levelManager->level_Five) return;
  if (!levelManager->level_Five->isFinished()) return;
  // Adds up frame times until 4 s have passed since the last step fired; open() then sets open_,
  // which stops this count, and zeroes it.
  finishedFor_ += Time::deltaTime();
  if (finishedFor_ >= kReturnAfterEvening) open();
}

WaitCondition HomeMenu::currentWait() const {
  if (!open_) return WaitCondition::none();
  std::vector<std::string> ids;
  for (GameObject* b : {morningButton, eveningButton, continueButton})
    if (b && b->activeInHierarchy()) ids.push_back(b->id);
  return WaitCondition::choice(ids);
}

}  // namespace zk

using zk::HomeMenu;

ZK_REGISTER_COMPONENT(HomeMenu) {
  schema.ref("levelManager", &HomeMenu::levelManager)
      .ref("menuPanel", &HomeMenu::menuPanel)
      .ref("morningButton", &HomeMenu::morningButton)
      .ref("eveningButton", &HomeMenu::eveningButton)
      .ref("continueButton", &HomeMenu::continueButton)
      .ref("eveningStart", &HomeMenu::eveningStart)
      .field("showOnStart", &HomeMenu::showOnStart)
      .handler("PlayMorning", &HomeMenu::PlayMorning)
      .handler("PlayEvening", &HomeMenu::PlayEvening)
      .handler("ContinueAtRestaurant", &HomeMenu::ContinueAtRestaurant);
}
