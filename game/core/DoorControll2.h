// DoorControll2: the restaurant's two-door fridge. Looking at "FRIDGE" and pressing the
// action button swings both doors open (or shut) over 0.7 s; the press is used up. Once a
// swing ends, the scene's navigation mesh is built again around where the doors stand.
#pragma once

#include "engine/core/Component.h"

namespace zk {

class GameObject;

class DoorControll2 : public Component {
 public:
  static constexpr float kSwingSeconds = 0.7f;

  GameObject* FrgDoorOne = nullptr;
  GameObject* FrgDoorTwo = nullptr;
  bool isresfridgeOpen = false;

  void update() override;
};

}  // namespace zk
