/*
 * Reads each stick axis from the current input frame at every call and registers the joystick's
 * three settings as component fields.
 */
#include "engine/input/Joystick.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Registry.h"
#include "engine/input/Input.h"

namespace zk {

static float readAxis(float v, bool snap, float deadZone) {
  v = std::clamp(v, -1.0f, 1.0f);
  // The dead zone comes before snapping: with deadZone 0.6, a value of 0.55 reads 0 even on a
  // snapped axis.
  if (std::abs(v) <= deadZone) return 0.0f;
  if (snap) return std::abs(v) < 0.5f ? 0.0f : (v > 0 ? 1.0f : -1.0f);
  return v;
}

float Joystick::Horizontal() const {
  return isActiveAndEnabled() ? readAxis(Input::state().joyX, snapX, deadZone) : 0.0f;
}

float Joystick::Vertical() const {
  return isActiveAndEnabled() ? readAxis(Input::state().joyY, snapY, deadZone) : 0.0f;
}

}  // namespace zk

using zk::Joystick;

ZK_REGISTER_COMPONENT(Joystick) {
  schema.field("snapX", &Joystick::snapX).field("snapY", &Joystick::snapY).field("deadZone", &Joystick::deadZone);
}
