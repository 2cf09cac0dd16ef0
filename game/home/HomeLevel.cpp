/*
 * Connects a step level to LevelManager: start() looks the controller up, and the small wrappers
 * pass text and player switching on to it, doing nothing while the pointer is null.
 */
#include "game/home/HomeLevel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/core/ObjectColorReset.h"
#include "game/home/LevelManager.h"

namespace zk {

void HomeLevel::start() {
  StepLevel::start();
  if (GameObject* o = scene().find("GameManager")) levelManager = o->getComponent<LevelManager>();
}

bool HomeLevel::isDriven() const { return levelManager && levelManager->levelNumber == levelIndex(); }

void HomeLevel::say(const std::string& text) const {
  if (levelManager && levelManager->diretionText) levelManager->diretionText->text = text;
}

void HomeLevel::playerOff() const {
  if (levelManager) levelManager->PlayerOff();
}

void HomeLevel::playerOn() const {
  if (levelManager) levelManager->PlayerOn();
}

void HomeLevel::tint(GameObject* o, Color c) {
  if (!o) return;
  if (MeshRenderer* r = Highlight::rendererOf(*o)) r->setMaterialColor(c);
  // A taken object's colour reset would paint its old colour back on the next frame.
  if (auto* reset = o->getComponent<ObjectColorReset>()) reset->maincolor = c;
}

void HomeLevel::cutscene(GameObject* anim, float seconds, int from, int next, std::function<void()> then,
                         GameObject* fade) {
  playerOff();
  moves::show(anim, true);
  moves::setAnimator(fade, true);
  after(seconds, onStep(from, [this, anim, fade, from, next, then] {
    moves::setAnimator(fade, false);
    moves::show(anim, false);
    playerOn();
    // PlayerOff blanks the instruction line and PlayerOn does not bring it back, so `then` runs
    // after playerOn() and is the place to say the next line. It comes before advance(), so what
    // it prepares is ready for step `next`.
    if (then) then();
    advance(from, next);
  }));
}

}  // namespace zk
