/*
 * Copies one object's active state to a list of targets on each update.
 */
#include "engine/ui/ShowWhileActive.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace zk {

void ShowWhileActive::update() {
  // A null or destroyed source counts as inactive, which hides the targets.
  const bool on = source && !source->isDestroyed() && source->activeInHierarchy();
  for (GameObject* t : targets)
    if (t && t->activeSelf() != on) t->setActive(on);
}

}  // namespace zk

using zk::ShowWhileActive;

ZK_REGISTER_COMPONENT(ShowWhileActive) {
  schema.ref("source", &ShowWhileActive::source).ref("targets", &ShowWhileActive::targets);
}
