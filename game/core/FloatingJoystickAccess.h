// FloatingJoystickAccess: copies the on-screen joystick into the controller's walking axes
// each frame; releasing the stick gives 0, 0. Without a joystick wired in, the plain
// "Horizontal"/"Vertical" input axes stand in (keyboard and gamepad play).
#pragma once

#include "engine/core/Component.h"

namespace zk {

class Joystick;
class RigidbodyFirstPersonController;

class FloatingJoystickAccess : public Component {
 public:
  RigidbodyFirstPersonController* characterController = nullptr;
  Joystick* floatingJoystick = nullptr;

  void update() override;
};

}  // namespace zk
