/*
 * Turns a camera's transform and lens fields into view and projection matrices, and turns screen
 * or viewport points back into world rays. Projection and rays share verticalFov(), so a ray
 * matches the drawn picture only when both are given the same aspect ratio. The main camera is
 * searched for in the active scene on each call, with nothing cached.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneManager.h"

namespace zk {

Mat4 Camera::viewMatrix() const {
  // The game's space is left-handed (+Z forward); flip Z into GL's right-handed view space.
  Mat4 world = glm::translate(Mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
  // The world matrix holds only position and rotation, so scaling the object does not distort the
  // view.
  return glm::scale(Mat4(1.0f), Vec3(1, 1, -1)) * glm::inverse(world);
}

float Camera::verticalFov(float aspect) const {
  float fov = glm::radians(fieldOfView);
  // The negated comparison also catches NaN, so a degenerate aspect falls back to the plain field
  // of view.
  if (!(aspect > 0) || aspect >= 1) return fov;
  // Keeps the horizontal half-angle at fov / 2. For 60 degrees and an aspect of 0.5, tan(30°) /
  // 0.5 is about 1.155, which gives about 98 degrees.
  return std::min(2 * std::atan(std::tan(fov * 0.5f) / aspect), glm::radians(120.0f));
}

Mat4 Camera::projectionMatrix(float aspect) const {
  return glm::perspective(verticalFov(aspect), aspect, nearClip, farClip);
}

Ray Camera::viewportPointToRay(Vec2 n, float aspect) const {
  float tanHalf = std::tan(verticalFov(aspect) * 0.5f);
  // A point on the plane one unit ahead: (0.5, 0.5) maps to (0, 0, 1), straight forward. Z is
  // positive because this is game space, before the flip in viewMatrix().
  Vec3 local{(n.x * 2 - 1) * tanHalf * aspect, (n.y * 2 - 1) * tanHalf, 1.0f};
  return Ray{transform().position(), glm::normalize(transform().rotation() * local)};
}

Ray Camera::screenPointToRay(Vec2 px, Vec2 screen) const {
  Vec2 vpOrigin{viewport.x * screen.x, viewport.y * screen.y};
  Vec2 vpSize{viewport.z * screen.x, viewport.w * screen.y};
  // An empty viewport would divide by zero below, so the ray goes straight ahead.
  if (vpSize.x <= 0 || vpSize.y <= 0) return Ray{transform().position(), transform().forward()};
  return viewportPointToRay((px - vpOrigin) / vpSize, vpSize.x / vpSize.y);
}

Camera* Camera::main() {
  Scene* s = SceneManager::instance().activeScene();
  if (!s) return nullptr;
  Camera* best = nullptr;
  for (Camera* c : s->findComponents<Camera>()) {
    if (!c->isActiveAndEnabled() || c->clearDepthOnly) continue;
    // The strict comparison means that among equal depths the first camera found wins.
    if (!best || c->depth > best->depth) best = c;
  }
  return best;
}

}  // namespace zk

using zk::Camera;
using zk::Light;

ZK_REGISTER_COMPONENT(Camera) {
  schema.field("fieldOfView", &Camera::fieldOfView)
      .field("nearClip", &Camera::nearClip)
      .field("farClip", &Camera::farClip)
      .field("cullingMask", &Camera::cullingMask)
      .field("depth", &Camera::depth)
      .field("clearDepthOnly", &Camera::clearDepthOnly)
      .field("backgroundColor", &Camera::backgroundColor)
      .field("viewport", &Camera::viewport);
}

ZK_REGISTER_COMPONENT(Light) {
  schema.field("color", &Light::color).field("intensity", &Light::intensity).field("ambient", &Light::ambient);
}
