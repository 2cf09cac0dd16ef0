/*
 * Opens and shuts a pair of fridge doors by tween when the shared label reads "FRIDGE" and an
 * action press is pending. The flag flips as the swing begins, not when it ends, so a press in
 * mid-swing already chooses the opposite target.
 */
#include "game/core/DoorControll2.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMesh.h"
#include "engine/time/Tween.h"
#include "game/core/RigidbodyFirstPersonController.h"

namespace zk {

namespace {
void swing(GameObject* door, Vec3 localEuler) {
  if (!door) return;
  // A press while the door still swings turns it round from where it is.
  tweens().kill(*door);
  // The completion callback keeps the scene, as the mesh is rebuilt per scene. Each door has its
  // own callback, so one press with both doors wired can rebuild it twice.
  Scene* scene = &door->scene();
  tweens()
      .localRotate(door->transform(), localEuler, DoorControll2::kSwingSeconds)
      .onComplete([scene] { NavMesh::walkableAreaChanged(*scene); });
}
}  // namespace

void DoorControll2::update() {
  using Player = RigidbodyFirstPersonController;
  if (Player::raycastHitObjectName != "FRIDGE" || !Player::isActionStart) return;
  if (!isresfridgeOpen) {
    // The doors turn by opposite angles, 120 and -120 degrees, so they part from each other.
    swing(FrgDoorOne, {0, 120, 0});
    swing(FrgDoorTwo, {0, -120, 0});
  } else {
    swing(FrgDoorOne, {0, 0, 0});
    swing(FrgDoorTwo, {0, 0, 0});
  }
  // The press is cleared even if a door is missing, since swing just skips a null one.
  Player::isActionStart = false;
  isresfridgeOpen = !isresfridgeOpen;
}

}  // namespace zk

using zk::DoorControll2;

ZK_REGISTER_COMPONENT(DoorControll2) {
  schema.ref("FrgDoorOne", &DoorControll2::FrgDoorOne)
      .ref("FrgDoorTwo", &DoorControll2::FrgDoorTwo)
      .field("isresfridgeOpen", &DoorControll2::isresfridgeOpen);
}
