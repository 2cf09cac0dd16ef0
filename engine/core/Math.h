// Math helpers shared by the engine: vectors and quaternions come from glm; Euler angles
// follow the game's convention (degrees, applied Z, then X, then Y; +Z is forward, +Y up).
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace zk {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;
using Color = glm::vec4;  // red, green, blue, alpha in 0..1

// Rotation from Euler angles in degrees (Z first, then X, then Y).
Quat eulerToQuat(Vec3 degrees);
// Euler angles in degrees of a rotation, each normalised to 0..360.
Vec3 quatToEuler(Quat q);
// An angle in degrees normalised to [0, 360).
float normalizeAngle(float degrees);
Quat angleAxis(float degrees, Vec3 axis);

inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kRight{1, 0, 0};

}  // namespace zk
