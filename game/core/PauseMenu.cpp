/*
 * Pauses by setting the clock's time scale to 0 and showing a panel, and resumes by undoing both.
 * A press found in update() goes to escape(), which takes at most one action. Where buttons are
 * given it clicks them, so whatever else the scene wired to them runs too.
 */
#include "game/core/PauseMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/WindowEvents.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"

namespace zk {

namespace {
// A panel that is active under a hidden parent counts as closed.
bool showing(const GameObject* o) { return o && o->activeInHierarchy(); }
}  // namespace

void PauseMenu::Pause() {
  Time::setTimeScale(0);
  if (panel) panel->setActive(true);
}

void PauseMenu::Continue() {
  for (GameObject* o : closeFirst)
    if (o) o->setActive(false);
  if (panel) panel->setActive(false);
  Time::setTimeScale(1);
}

void PauseMenu::QuitToMenu() {
  // The time scale is global, so it is restored before the menu scene loads.
  Time::setTimeScale(1);
  SceneManager::instance().loadScene(kMenuScene);
}

void PauseMenu::QuitGame() { WindowEvents::requestQuit(); }

void PauseMenu::escape() {
  for (GameObject* o : closeFirst)
    if (showing(o)) {
      o->setActive(false);
      return;
    }
  if (showing(panel)) {
    if (continueButton) {
      if (UiSystem::canPress(*continueButton)) continueButton->click();
    } else {
      Continue();
    }
    // Returns even when the button could not be pressed, so Esc never pauses over an open panel.
    return;
  }
  for (GameObject* o : blockers)
    if (showing(o)) return;
  if (pauseButton) {
    if (UiSystem::canPress(*pauseButton)) pauseButton->click();
  } else {
    Pause();
  }
}

void PauseMenu::update() {
  if (Input::state().pause || Input::keyDown("Escape")) escape();
}

}  // namespace zk

using zk::PauseMenu;

ZK_REGISTER_COMPONENT(PauseMenu) {
  schema.ref("panel", &PauseMenu::panel)
      .ref("pauseButton", &PauseMenu::pauseButton)
      .ref("continueButton", &PauseMenu::continueButton)
      .ref("closeFirst", &PauseMenu::closeFirst)
      .ref("blockers", &PauseMenu::blockers)
      .handler("Pause", &PauseMenu::Pause)
      .handler("Continue", &PauseMenu::Continue)
      .handler("QuitToMenu", &PauseMenu::QuitToMenu)
      .handler("QuitGame", &PauseMenu::QuitGame);
}
