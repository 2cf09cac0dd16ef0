/*
 * Lets only trigger colliders overwrite pointName, which holds its own copy of the tag, and
 * exposes it as a scene field.
 */
#include "game/core/PlayerPointDetection.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"

namespace zk {

void PlayerPointDetection::onTriggerEnter(Collider& other) {
  if (other.isTrigger) pointName = other.gameObject().tag;
}

}  // namespace zk

using zk::PlayerPointDetection;

ZK_REGISTER_COMPONENT(PlayerPointDetection) { schema.field("pointName", &PlayerPointDetection::pointName); }
