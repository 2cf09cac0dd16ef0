// plaerNavmesh: a navigation-mesh agent that follows a target transform. Each frame the
// agent on the same object is sent to where `movement` stands now.
#pragma once

#include "engine/core/Component.h"

namespace zk {

class NavMeshAgent;
class Transform;

class plaerNavmesh : public Component {
 public:
  Transform* movement = nullptr;
  NavMeshAgent* NavMesh = nullptr;  // found on the same object when the component starts

  void start() override;
  void update() override;
};

}  // namespace zk
