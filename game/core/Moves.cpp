/*
 * Switches components on scene objects and starts the tweens that carry them to an anchor. The
 * moves read the anchor's position and rotation when called, and the returned wait follows one
 * chosen tween while the others run beside it. Only taking into hand adds a landing step, which
 * reads the anchor again and reparents the object.
 */
#include "game/core/Moves.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Animator.h"
#include "game/core/ObjectBlinking.h"
#include "game/core/ObjectColorReset.h"
#include "game/core/Up_Down.h"

namespace zk::moves {

void show(GameObject* o, bool on) {
  if (o) o->setActive(on);
}

void setCollider(GameObject* o, bool on) {
  if (o)
    if (auto* c = o->getComponent<Collider>()) c->setEnabled(on);
}

void setBlinking(GameObject* o, bool on) {
  if (o)
    if (auto* b = o->getComponent<ObjectBlinking>()) b->setEnabled(on);
}

void setBobbing(GameObject* o, bool on) {
  if (o)
    if (auto* u = o->getComponent<Up_Down>()) u->setEnabled(on);
}

void setAnimator(GameObject* o, bool on) {
  if (o)
    if (auto* a = o->getComponent<Animator>()) a->setEnabled(on);
}

void stopBlinking(GameObject* o) {
  setBlinking(o, false);
  if (o)
    if (auto* r = o->getComponent<ObjectColorReset>()) r->setEnabled(true);
}

void setLayerTree(GameObject* o, int layer) {
  if (!o) return;
  o->layer = layer;
  for (Transform* c : o->transform().children()) setLayerTree(&c->gameObject(), layer);
}

void attach(GameObject* o, Transform* holder) {
  if (o && holder) o->transform().setParent(holder, true);
}

// The position is set before parenting because setParent, called with true, keeps the place the
// object has in the world.
void snapTo(GameObject* o, Transform* holder) {
  if (!o || !holder) return;
  o->transform().setPositionAndRotation(holder->position(), holder->rotation());
  o->transform().setParent(holder, true);
}

TweenWait takeIntoHand(GameObject* x, Transform* anchor, const Carry& how) {
  if (!x || !anchor) return {};
  if (how.wholeTree)
    setLayerTree(x, layers::kHand);
  else
    x->layer = layers::kHand;
  Transform& t = x->transform();
  // An addition, not a factor: an anchor scale of 1 with scaleAdd -0.2 ends at 0.8.
  tweens().scale(t, anchor->localScale() + how.scaleAdd, how.scaleSeconds);
  if (how.rotateSeconds >= 0) tweens().rotate(t, anchor->eulerAngles(), how.rotateSeconds);
  // Landing depends on this tween alone, so a scale or rotation with a longer time is still
  // running when the object is parented.
  Tween& flight = how.jumpPower > 0 ? tweens().jump(t, anchor->position(), how.jumpPower, 1, how.moveSeconds)
                                    : tweens().move(t, anchor->position(), how.moveSeconds);
  // Copied out because `how` is a reference that may be gone by the time the flight completes.
  const Carry::Land land = how.land;
  flight.onComplete([x, anchor, land] {
    switch (land) {
      case Carry::Land::Stay: break;
      case Carry::Land::Attach: attach(x, anchor); break;
      case Carry::Land::Snap: snapTo(x, anchor); break;
      // Corrects the position for an anchor that moved during the flight, but keeps the rotation
      // the object has.
      case Carry::Land::SnapPosition:
        x->transform().setPosition(anchor->position());
        attach(x, anchor);
        break;
    }
  });
  return TweenWait(flight);
}

TweenWait pourAt(GameObject* x, Transform* to, float moveSeconds, float rotateSeconds) {
  if (!x || !to) return {};
  tweens().move(x->transform(), to->position(), moveSeconds);
  // With moveSeconds 0.5 and rotateSeconds 0.3 the wait ends while the object is still travelling.
  return TweenWait(tweens().rotate(x->transform(), to->eulerAngles(), rotateSeconds));
}

TweenWait putBack(GameObject* x, Transform* back, float moveSeconds, float rotateSeconds) {
  return pourAt(x, back, moveSeconds, rotateSeconds);
}

TweenWait setDown(GameObject* x, Transform* place, float moveSeconds, float rotateSeconds) {
  if (!x || !place) return {};
  if (rotateSeconds >= 0) tweens().rotate(x->transform(), place->eulerAngles(), rotateSeconds);
  return TweenWait(tweens().move(x->transform(), place->position(), moveSeconds));
}

}  // namespace zk::moves
