// PauseMenu: what Esc (and the gamepad's Start, and a script's "pause") does wherever the
// game can pause, and the pause panel's own buttons where the scene has no controller of
// its own for them. Put it on an object that is always active (the canvas root).
//
// Esc closes the first panel of `closeFirst` that is open (settings over the pause panel);
// else, with the pause panel open, presses `continueButton` (or calls Continue); else,
// unless one of `blockers` is showing (the start menu), presses `pauseButton` when it can
// be pressed (or calls Pause when the scene gives none). Pausing sets the time scale to
// 0, which frees the mouse pointer.
// Depends on: engine/core, engine/input, engine/ui.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace zk {

class Button;
class GameObject;

class PauseMenu : public Component {
 public:
  static constexpr int kMenuScene = 0;  // the home, which opens on its start menu

  GameObject* panel = nullptr;
  Button* pauseButton = nullptr;
  Button* continueButton = nullptr;
  std::vector<GameObject*> closeFirst;
  std::vector<GameObject*> blockers;

  void Pause();
  void Continue();
  void QuitToMenu();
  void QuitGame();

  // One press of Esc, as update() takes it.
  void escape();
  void update() override;
};

}  // namespace zk
