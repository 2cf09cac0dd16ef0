/*
 * Enters a collider into its scene's PhysicsWorld on enable and takes it out on disable. The world
 * sets world_ when it adds the collider and clears it on removal, so removal and refresh do
 * nothing outside that span. worldBox() works from the transform and the fields alone, in or out
 * of a world.
 */
#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace zk {

void Collider::onEnable() { scene().system<PhysicsWorld>().addCollider(*this); }

void Collider::onDisable() {
  if (world_) world_->removeCollider(*this);
}

void Collider::refresh() {
  if (world_) world_->refresh(*this);
}

OrientedBox Collider::worldBox() const {
  const Transform& t = transform();
  Vec3 s = glm::abs(t.lossyScale());
  Vec3 d = dimensions();
  OrientedBox b;
  b.rotation = t.rotation();
  // The offset is scaled before it is turned, by absolute scale, so a mirrored object keeps its
  // centre on the same side.
  b.center = t.position() + b.rotation * (center * s);
  switch (shape()) {
    case Shape::Box:
      b.halfExtents = glm::abs(d) * s * 0.5f;
      break;
    case Shape::Sphere:
      b.halfExtents = Vec3(std::abs(d.x) * std::max({s.x, s.y, s.z}));
      break;
    case Shape::Capsule: {
      // dimensions() carries the direction as a float in z; values out of range are clamped to an
      // axis.
      int axis = std::clamp(static_cast<int>(d.z), 0, 2);
      float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
      float r = std::abs(d.x) * across;
      b.halfExtents = Vec3(r);
      // Radius 0.5, height 2, direction 1 and scale (2, 3, 1) give r = 1 and half extents (1, 3,
      // 1); r is the least, as the caps never flatten.
      b.halfExtents[axis] = std::max(r, std::abs(d.y) * s[axis] * 0.5f);
      break;
    }
  }
  return b;
}

}  // namespace zk

using zk::BoxCollider;
using zk::CapsuleCollider;
using zk::Collider;
using zk::SphereCollider;

namespace {
template <class T>
void colliderFields(zk::Schema<T>& schema) {
  schema.field("isTrigger", &Collider::isTrigger)
      .field("center", &Collider::center)
      .field("friction", &Collider::friction)
      .field("bounciness", &Collider::bounciness);
}
}  // namespace

ZK_REGISTER_COMPONENT(BoxCollider) {
  colliderFields(schema);
  schema.field("size", &BoxCollider::size);
}
ZK_REGISTER_COMPONENT(SphereCollider) {
  colliderFields(schema);
  schema.field("radius", &SphereCollider::radius);
}
ZK_REGISTER_COMPONENT(CapsuleCollider) {
  colliderFields(schema);
  schema.field("radius", &CapsuleCollider::radius)
      .field("height", &CapsuleCollider::height)
      .field("direction", &CapsuleCollider::direction);
}
