// HomeMenu: the start menu of the home scene. The scene plays one of two story levels and
// saves nothing of them, so the menu asks which: "Morning" (the day of the interview),
// "Evening" (after the first day at the restaurant), and, once restaurant progress has been
// saved, "Continue at the restaurant". While the menu is open LevelManager drives no level
// and the player is off. After the evening has ended the menu comes back; a choice made
// then reloads the scene so that the chosen level starts from a fresh house.
// The menu shows itself to the autopilot as a level waiting for a choice.
// Depends on: engine/core, engine/platform (save store); game/home (LevelManager).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/core/StepTable.h"

namespace zk {

class GameObject;
class LevelManager;
class Transform;

class HomeMenu : public Component, public LevelSteps {
 public:
  static constexpr int kMorning = 0;
  static constexpr int kEvening = 1;
  static constexpr int kNoLevel = -1;
  static constexpr float kReturnAfterEvening = 4.0f;  // seconds after the last step

  LevelManager* levelManager = nullptr;
  GameObject* menuPanel = nullptr;
  GameObject* morningButton = nullptr;
  GameObject* eveningButton = nullptr;
  GameObject* continueButton = nullptr;  // shown only once restaurant progress exists
  Transform* eveningStart = nullptr;     // where Zoya comes in on the evening
  bool showOnStart = true;

  // A choice carried over a reload of the scene: the level the fresh scene starts with.
  static inline int pendingChoice = kNoLevel;

  void PlayMorning() { choose(kMorning); }
  void PlayEvening() { choose(kEvening); }
  void ContinueAtRestaurant();

  void open();
  bool isOpen() const { return open_; }
  static bool hasRestaurantProgress();

  void start() override;
  void update() override;

  // LevelSteps: while open, the menu waits for one of its buttons.
  WaitCondition currentWait() const override;
  int currentStep() const override { return 0; }
  std::string stepName() const override { return "menu"; }
  bool isDriven() const override { return open_; }

 private:
  void choose(int level);
  bool open_ = false;
  bool played_ = false;  // a level has been chosen in this scene
  float finishedFor_ = 0;
};

}  // namespace zk
