#include "engine/core/Math.h"

#include <cmath>

namespace zk {

Quat angleAxis(float degrees, Vec3 axis) { return glm::angleAxis(glm::radians(degrees), axis); }

Quat eulerToQuat(Vec3 d) {
  // Most turns are about one axis (yaw, a door's hinge): skip the trigonometry of the rest.
  Quat q{1, 0, 0, 0};
  if (d.y != 0) q = angleAxis(d.y, kUp);
  if (d.x != 0) q = q * angleAxis(d.x, kRight);
  if (d.z != 0) q = q * angleAxis(d.z, kForward);
  return q;
}

float normalizeAngle(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a < 0) a += 360.0f;
  if (a >= 360.0f) a -= 360.0f;  // fmod of tiny negatives can round up to 360
  // Snap values within rounding noise of a whole turn back to 0.
  if (a > 359.9999f) a = 0.0f;
  return a;
}

Vec3 quatToEuler(Quat q) {
  // Rotation matrix of q = Ry * Rx * Rz; read the angles back out of it.
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // m[col][row] in glm.
  float sinX = -m[2][1];
  sinX = glm::clamp(sinX, -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y, z;
  if (std::abs(sinX) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: roll folds into yaw.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {normalizeAngle(glm::degrees(x)), normalizeAngle(glm::degrees(y)),
          normalizeAngle(glm::degrees(z))};
}

}  // namespace zk
