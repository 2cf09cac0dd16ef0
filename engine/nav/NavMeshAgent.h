// NavMeshAgent: walks its object over the scene's NavMesh to a destination, at a steady
// speed, turning toward where it goes. The object's position is the point on the mesh
// raised by baseOffset. A destination off the mesh is replaced by its nearest point; one
// that cannot be reached takes the agent as near as the mesh allows. When the mesh changes
// (a door swung shut across the way), the agent plans its way again before it steps on.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace zk {

class NavMeshAgent : public Component {
 public:
  float speed = 3.5f;
  float angularSpeed = 120.0f;  // degrees per second
  float stoppingDistance = 0.0f;
  float baseOffset = 0.0f;
  bool updateRotation = true;
  bool isStopped = false;

  // Plans at once; setting the same destination again (every frame) costs nothing.
  void setDestination(Vec3 target);
  Vec3 destination() const { return destination_; }
  bool hasPath() const { return !corners_.empty(); }
  bool pathComplete() const { return complete_; }
  // Distance left along the path: 0 with no destination or once there, infinite while no
  // path is known.
  float remainingDistance() const;
  const std::vector<Vec3>& corners() const { return corners_; }
  void resetPath();

  void start() override;
  void update() override;

 private:
  void plan();
  Vec3 destination_{0};
  bool hasDestination_ = false;
  bool complete_ = false;
  bool found_ = false;
  unsigned plannedOn_ = 0;  // the mesh version the path was planned on
  std::vector<Vec3> corners_;  // the rest of the path, the next corner first
};

}  // namespace zk
