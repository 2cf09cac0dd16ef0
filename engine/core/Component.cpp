/*
 * Switches components on and off and passes their routines to the shared RoutineScheduler with the
 * component as owner.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/time/RoutineScheduler.h"

namespace zk {

Scene& Component::scene() const { return gameObject_->scene(); }

bool Component::isActiveAndEnabled() const { return live_; }
bool Component::isDestroyed() const { return destroyed_; }

void Component::setEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  // While the object is inactive only the flag changes and no callback runs.
  if (!gameObject_ || destroyed_ || !gameObject_->activeInHierarchy()) return;
  if (e && !live_) {
    // Set before onEnable, so isActiveAndEnabled already answers true inside the callback.
    setLive(true);
    onEnable();
    gameObject_->scene().queueStart(*this);
  } else if (!e && live_) {
    setLive(false);
    onDisable();
  }
}

RoutineHandle Component::startRoutine(Routine r) {
  return RoutineScheduler::instance().start(this, std::move(r));
}

void Component::stopRoutine(RoutineHandle h) { RoutineScheduler::instance().stop(h); }

void Component::stopAllRoutines() { RoutineScheduler::instance().stopAll(this); }

}  // namespace zk
