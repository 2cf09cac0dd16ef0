/*
 * Drives several doors from one table that ties a label to a door pointer, its open flag and its
 * open rotation. update finds the row for the label being looked at, turns the door and uses up
 * the press, while isShut answers from the same flags. A new door needs a row here as well as its
 * fields and their registration.
 */
#include "game/core/DoorController.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/nav/NavMesh.h"
#include "game/core/RigidbodyFirstPersonController.h"

namespace zk {

namespace {
// Pointers to members let one constant table serve every instance; they are resolved with this->*
// at use.
struct Door {
  std::string_view label;  // the upper-cased task-object name the player looks at
  GameObject* DoorController::*door;
  bool DoorController::*open;
  Vec3 openRotation;  // local Euler degrees
};
constexpr Door kDoors[] = {
    {"BATHROOM", &DoorController::bathRoomDoor, &DoorController::isBathroomOpen, {0, 123, 0}},
    {"BEDROOM", &DoorController::bedroomDoor, &DoorController::isBedroomOpen, {0, 119, 0}},
    {"GRANNYROOM", &DoorController::kidsroomDoor, &DoorController::isKidsroomOpen, {0, 140, 0}},
    {"ALMIRA", &DoorController::almira, &DoorController::isAlmiraOpen, {0, -150, 0}},
    {"FRIDGE", &DoorController::FrgDoorOne, &DoorController::isfridgeOpen, {0, 0, -120}},
};
}  // namespace

// With "BEDROOM" in view and a press pending, the second row matches: isBedroomOpen is false, so
// the door is set to (0, 119, 0) and the flag becomes true. The next press sets it back to zero.
// Clearing isActionStart makes the remaining rows fall through.
void DoorController::update() {
  using Player = RigidbodyFirstPersonController;
  for (const Door& d : kDoors) {
    if (!Player::isActionStart || Player::raycastHitObjectName != d.label) continue;
    GameObject* door = this->*d.door;
    if (!door) continue;  // a door the scene lacks leaves the press to other consumers
    bool& open = this->*d.open;
    door->transform().setLocalEulerAngles(open ? Vec3(0) : d.openRotation);
    open = !open;
    Player::isActionStart = false;
    NavMesh::walkableAreaChanged(scene());
  }
}

// Climbs from the part through its parents, starting with the part itself, so a handle deep inside
// a door counts as that door. Open doors and unwired ones are passed over, and a part that belongs
// to none gives false.
bool DoorController::isShut(const GameObject& part) const {
  for (const Door& d : kDoors) {
    const GameObject* door = this->*d.door;
    if (!door || this->*d.open) continue;
    for (const Transform* t = &part.transform(); t; t = t->parent())
      if (&t->gameObject() == door) return true;
  }
  return false;
}

}  // namespace zk

using zk::DoorController;

ZK_REGISTER_COMPONENT(DoorController) {
  schema.ref("bathRoomDoor", &DoorController::bathRoomDoor)
      .ref("bedroomDoor", &DoorController::bedroomDoor)
      .ref("kidsroomDoor", &DoorController::kidsroomDoor)
      .ref("almira", &DoorController::almira)
      .ref("FrgDoorOne", &DoorController::FrgDoorOne)
      .field("isBathroomOpen", &DoorController::isBathroomOpen)
      .field("isBedroomOpen", &DoorController::isBedroomOpen)
      .field("isKidsroomOpen", &DoorController::isKidsroomOpen)
      .field("isAlmiraOpen", &DoorController::isAlmiraOpen)
      .field("isfridgeOpen", &DoorController::isfridgeOpen);
}
