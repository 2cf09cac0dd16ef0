/*
 * Feeds the walking axes of a character controller every update from one of two sources, and does
 * nothing while no controller is wired in.
 */
#include "game/core/FloatingJoystickAccess.h"

#include "engine/core/Registry.h"
#include "engine/input/Input.h"
#include "engine/input/Joystick.h"
#include "game/core/RigidbodyFirstPersonController.h"

namespace zk {

void FloatingJoystickAccess::update() {
  if (!characterController) return;
  // The sources are never mixed: a wired joystick at rest still overrides the input axes.
  if (floatingJoystick) {
    characterController->hori = floatingJoystick->Horizontal();
    characterController->verti = floatingJoystick->Vertical();
  } else {
    characterController->hori = Input::getAxis("Horizontal");
    characterController->verti = Input::getAxis("Vertical");
  }
}

}  // namespace zk

using zk::FloatingJoystickAccess;

ZK_REGISTER_COMPONENT(FloatingJoystickAccess) {
  schema.ref("characterController", &FloatingJoystickAccess::characterController)
      .ref("floatingJoystick", &FloatingJoystickAccess::floatingJoystick);
}
