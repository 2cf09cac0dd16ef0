// FreeWalk: a bare walk-and-look for viewing scenes that have no player yet (render
// fixtures, scenes in the making): the joystick axes move the object over the ground at
// its height, "Mouse X" turns it, "Mouse Y" pitches its first child camera. No physics:
// the game's player is the first-person controller, not this.
#pragma once

#include "engine/core/Component.h"

namespace zk {

class FreeWalk : public Component {
 public:
  float speed = 2.5f;          // metres per second
  float turnDegrees = 2.0f;    // per look unit
  float pitchLimit = 80.0f;

  void update() override;

 private:
  float yaw_ = 0, pitch_ = 0;
  bool started_ = false;
};

}  // namespace zk
