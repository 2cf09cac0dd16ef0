// ObjectPos: where a task object started (world position, and world rotation as Euler
// degrees each in 0..360), so that a station's reset can put it back.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace zk {

class ObjectPos : public Component {
 public:
  Vec3 Temppos{0};
  Vec3 tempRot{0};

  void start() override;
};

}  // namespace zk
