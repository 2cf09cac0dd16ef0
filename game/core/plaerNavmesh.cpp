/*
 * Looks up the agent once, then sends it the target's position anew each frame; with either
 * pointer null, update() does nothing.
 */
#include "game/core/plaerNavmesh.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/nav/NavMeshAgent.h"

namespace zk {

void plaerNavmesh::start() { NavMesh = gameObject().getComponent<NavMeshAgent>(); }

void plaerNavmesh::update() {
  if (NavMesh && movement) NavMesh->setDestination(movement->position());
}

}  // namespace zk

using zk::plaerNavmesh;

ZK_REGISTER_COMPONENT(plaerNavmesh) { schema.ref("movement", &plaerNavmesh::movement); }
