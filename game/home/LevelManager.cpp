/*
 * Runs the home scene frame by frame: update() hands control to the one level that levelNumber
 * selects, and that level calls back here for the player, the dialogue panel and the text. The
 * levels and HomeMenu share levelNumber and counter through this object. References left null by
 * the scene are filled in by start().
 */
#include "game/home/LevelManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/DetectObject.h"
#include "game/core/PlayerPointDetection.h"
#include "game/core/RigidbodyFirstPersonController.h"
#include "game/home/Level_Five.h"
#include "game/home/Lvl_1.h"

namespace zk {

void LevelManager::start() {
  if (!detectObject)
    if (GameObject* o = scene().findIncludingInactive("DetectionManager")) detectObject = o->getComponent<DetectObject>();
  if (!pointDetection)
    if (GameObject* o = scene().findIncludingInactive("Hands")) pointDetection = o->getComponent<PlayerPointDetection>();
  GameObject* host = scene().find("GameManager");
  if (!host) host = &gameObject();
  if (!levelone) levelone = host->getComponent<Lvl_1>();
  if (!level_Five) level_Five = host->getComponent<Level_Five>();
}

void LevelManager::update() {
  if (levelNumber == 1) {
    if (level_Five) level_Five->level_Five();
  } else if (levelNumber == 0) {
    if (levelone) levelone->level_One();
  }
}

// Sets fixed values and counts nothing, so repeated calls are harmless: Level_Five::talk calls it
// on every frame of a dialogue, and one PlayerOn() ends it. The instruction text is overwritten
// and not kept, so whoever turns the player on again has to say a new line.
void LevelManager::PlayerOff() {
  if (player) player->setActive(false);
  RigidbodyFirstPersonController::isActionStart = false;
  if (myJoystick) {
    myJoystick->alpha = 0;
    myJoystick->interactable = false;
  }
  if (DirectionalTextImage) DirectionalTextImage->setActive(false);
  if (diretionText) diretionText->text.assign(1, ' ');
}

void LevelManager::PlayerOn() {
  if (player) player->setActive(true);
  if (myJoystick) {
    myJoystick->alpha = 1;
    myJoystick->interactable = true;
  }
  if (DirectionalTextImage) DirectionalTextImage->setActive(true);
}

// Has no upper bound; the running dialogue compares the counter with its own number of lines, and
// the level sets it back to 0 before another dialogue.
void LevelManager::ButtonCounter() { counter += 1; }

void LevelManager::LoadResturetLevel() { SceneManager::instance().loadScene(kRestaurantScene); }

void LevelManager::showLine(const char* speaker, const char* words) const {
  if (NameText) NameText->text = speaker;
  if (ConversationText) ConversationText->text = words;
}

// Gives an empty string when there is no panel or no button on it. Level_Five::currentWait passes
// the id on while a dialogue is running.
std::string LevelManager::nextButtonId() const {
  if (!DialougePanel) return {};
  Button* b = DialougePanel->getComponentInChildren<Button>();
  return b ? b->gameObject().id : std::string();
}

}  // namespace zk

using zk::LevelManager;

ZK_REGISTER_COMPONENT(LevelManager) {
  schema.ref("player", &LevelManager::player)
      .ref("myJoystick", &LevelManager::myJoystick)
      .ref("DirectionalTextImage", &LevelManager::DirectionalTextImage)
      .ref("DialougePanel", &LevelManager::DialougePanel)
      .ref("WinPanel", &LevelManager::WinPanel)
      .ref("diretionText", &LevelManager::diretionText)
      .ref("NameText", &LevelManager::NameText)
      .ref("ConversationText", &LevelManager::ConversationText)
      .ref("totalScoreTxt", &LevelManager::totalScoreTxt)
      .ref("detectObject", &LevelManager::detectObject)
      .ref("pointDetection", &LevelManager::pointDetection)
      .ref("levelone", &LevelManager::levelone)
      .ref("level_Five", &LevelManager::level_Five)
      .field("levelNumber", &LevelManager::levelNumber)
      .field("counter", &LevelManager::counter)
      .handler("PlayerOff", &LevelManager::PlayerOff)
      .handler("PlayerOn", &LevelManager::PlayerOn)
      .handler("ButtonCounter", &LevelManager::ButtonCounter)
      .handler("LoadResturetLevel", &LevelManager::LoadResturetLevel);
}
