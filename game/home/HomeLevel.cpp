#include "game/home/HomeLevel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Animator.h"
#include "engine/ui/Text.h"
#include "game/core/DetectObject.h"
#include "game/core/ObjectBlinking.h"
#include "game/core/ObjectColorReset.h"
#include "game/core/PlayerPointDetection.h"
#include "game/core/RigidbodyFirstPersonController.h"
#include "game/core/Up_Down.h"
#include "game/home/LevelManager.h"

namespace zk {

void HomeLevel::start() {
  if (GameObject* o = scene().find("GameManager")) levelManager = o->getComponent<LevelManager>();
  if (GameObject* o = scene().findIncludingInactive("Hands")) pointDetection = o->getComponent<PlayerPointDetection>();
}

bool HomeLevel::isDriven() const { return levelManager && levelManager->levelNumber == levelIndex(); }

bool HomeLevel::met(const WaitCondition& w) const {
  switch (w.kind) {
    case WaitCondition::Kind::None: return true;
    case WaitCondition::Kind::Object:
      return RigidbodyFirstPersonController::isActionStart && w.accepts(DetectObject::detectObjectName);
    case WaitCondition::Kind::Point: return atPoint(w.name);
    default: return false;
  }
}

bool HomeLevel::atPoint(std::string_view tag) const { return pointDetection && pointDetection->pointName == tag; }

void HomeLevel::clearAction() { RigidbodyFirstPersonController::isActionStart = false; }

std::function<void()> HomeLevel::onStep(int from, std::function<void()> fn) {
  return [this, from, fn = std::move(fn)] {
    if (!isDestroyed() && stepValue() == from) fn();
  };
}

void HomeLevel::advance(int from, int next) {
  if (stepValue() == from) setStepValue(next);
}

Routine HomeLevel::delayed(float seconds, std::function<void()> fn) {
  co_await wait(seconds);
  fn();
}

void HomeLevel::after(float seconds, std::function<void()> fn) { startRoutine(delayed(seconds, std::move(fn))); }

void HomeLevel::show(GameObject* o, bool on) {
  if (o) o->setActive(on);
}

void HomeLevel::say(const std::string& text) const {
  if (levelManager && levelManager->diretionText) levelManager->diretionText->text = text;
}

void HomeLevel::playerOff() const {
  if (levelManager) levelManager->PlayerOff();
}

void HomeLevel::playerOn() const {
  if (levelManager) levelManager->PlayerOn();
}

void HomeLevel::setCollider(GameObject* o, bool on) {
  if (o)
    if (auto* c = o->getComponent<Collider>()) c->setEnabled(on);
}

void HomeLevel::setBlinking(GameObject* o, bool on) {
  if (o)
    if (auto* b = o->getComponent<ObjectBlinking>()) b->setEnabled(on);
}

void HomeLevel::setBobbing(GameObject* o, bool on) {
  if (o)
    if (auto* u = o->getComponent<Up_Down>()) u->setEnabled(on);
}

void HomeLevel::stopBlinking(GameObject* o) {
  setBlinking(o, false);
  if (o)
    if (auto* r = o->getComponent<ObjectColorReset>()) r->setEnabled(true);
}

void HomeLevel::setAnimator(GameObject* o, bool on) {
  if (o)
    if (auto* a = o->getComponent<Animator>()) a->setEnabled(on);
}

void HomeLevel::tint(GameObject* o, Color c) {
  if (!o) return;
  if (MeshRenderer* r = Highlight::rendererOf(*o)) r->setMaterialColor(c);
  // A taken object's colour reset would paint its old colour back on the next frame.
  if (auto* reset = o->getComponent<ObjectColorReset>()) reset->maincolor = c;
}

void HomeLevel::toHandLayer(GameObject* o) {
  if (!o) return;
  o->layer = layers::kHand;
  for (Transform* c : o->transform().children()) toHandLayer(&c->gameObject());
}

void HomeLevel::attach(GameObject* o, Transform* holder) {
  if (o && holder) o->transform().setParent(holder, true);
}

void HomeLevel::snapTo(GameObject* o, Transform* holder) {
  if (!o || !holder) return;
  o->transform().setPositionAndRotation(holder->position(), holder->rotation());
  o->transform().setParent(holder, true);
}

}  // namespace zk
