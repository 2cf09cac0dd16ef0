// DoorController: the home's doors (bathroom, bedroom, Granny's room, wardrobe, fridge).
// Looking at a door's task object and pressing the action button swings that door open,
// or shut again, at once; the press is used up, so one press moves one door. A door that
// moves changes where one can walk: the scene's navigation mesh is built again.
#pragma once

#include "engine/core/Component.h"

namespace zk {

class GameObject;

class DoorController : public Component {
 public:
  GameObject* bathRoomDoor = nullptr;
  GameObject* bedroomDoor = nullptr;
  GameObject* kidsroomDoor = nullptr;  // Granny's room
  GameObject* almira = nullptr;        // the wardrobe door
  GameObject* FrgDoorOne = nullptr;    // the fridge door
  bool isBathroomOpen = false;
  bool isBedroomOpen = false;
  bool isKidsroomOpen = false;
  bool isAlmiraOpen = false;
  bool isfridgeOpen = false;

  void update() override;
  // Whether `part` is one of the doors, or a part of one, and that door is shut.
  bool isShut(const GameObject& part) const;
};

}  // namespace zk
