#include "engine/physics/Collider.h"

#include "engine/core/Registry.h"

using zk::BoxCollider;
using zk::CapsuleCollider;
using zk::Collider;
using zk::SphereCollider;

ZK_REGISTER_COMPONENT(BoxCollider) {
  schema.field("isTrigger", &Collider::isTrigger).field("center", &Collider::center).field("size", &BoxCollider::size);
}
ZK_REGISTER_COMPONENT(SphereCollider) {
  schema.field("isTrigger", &Collider::isTrigger)
      .field("center", &Collider::center)
      .field("radius", &SphereCollider::radius);
}
ZK_REGISTER_COMPONENT(CapsuleCollider) {
  schema.field("isTrigger", &Collider::isTrigger)
      .field("center", &Collider::center)
      .field("radius", &CapsuleCollider::radius)
      .field("height", &CapsuleCollider::height)
      .field("direction", &CapsuleCollider::direction);
}
