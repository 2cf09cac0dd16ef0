// LevelManager: the home scene's controller, on "GameManager". It switches the player on and
// off, owns the instruction line and the dialogue panel, and every frame drives the home
// level that `levelNumber` names: 0 the morning (Lvl_1), 1 the evening (Level_Five); any
// other value drives nothing (the start menu holds it there until the player chooses).
// Depends on: engine/core, engine/ui; game/core (detection), game/home (the levels).
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace zk {

class GameObject;
class CanvasGroup;
class Text;
class DetectObject;
class PlayerPointDetection;
class Lvl_1;
class Level_Five;

class LevelManager : public Component {
 public:
  static constexpr int kRestaurantScene = 1;

  // Scene references.
  GameObject* player = nullptr;
  CanvasGroup* myJoystick = nullptr;  // the joystick's canvas group
  GameObject* DirectionalTextImage = nullptr;  // the instruction strip
  GameObject* DialougePanel = nullptr;
  GameObject* WinPanel = nullptr;
  Text* diretionText = nullptr;
  Text* NameText = nullptr;
  Text* ConversationText = nullptr;
  Text* totalScoreTxt = nullptr;
  // Found when the controller starts (unless the scene binds them).
  DetectObject* detectObject = nullptr;          // on "DetectionManager"
  PlayerPointDetection* pointDetection = nullptr;  // on "Hands"
  Lvl_1* levelone = nullptr;                     // on "GameManager"
  Level_Five* level_Five = nullptr;              // on "GameManager"

  int levelNumber = 0;  // 0 the morning, 1 the evening; not saved
  int counter = 0;      // dialogue line, advanced by the next button

  void PlayerOff();
  void PlayerOn();
  void ButtonCounter();
  void LoadResturetLevel();

  // Shows one dialogue line: the speaker in NameText, the words in ConversationText.
  void showLine(const char* speaker, const char* words) const;
  // The UI id of the dialogue panel's next button, for whoever presses it from outside.
  std::string nextButtonId() const;

  void start() override;
  void update() override;
};

}  // namespace zk
