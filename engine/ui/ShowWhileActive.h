// ShowWhileActive: keeps some UI objects shown exactly while another object is active, e.g.
// the crosshair only while the player is (a cutscene switches the player off). Put it on an
// object that stays active (the HUD); it checks once a frame.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace zk {

class GameObject;

class ShowWhileActive : public Component {
 public:
  GameObject* source = nullptr;
  std::vector<GameObject*> targets;

  void start() override { update(); }
  void update() override;
};

}  // namespace zk
