// Colliders: box, sphere and capsule volumes, solid or trigger, switched by `enabled`.
// This header holds their data; the physics world keeps each enabled collider of an
// active object in the collision world.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace zk {

class Collider : public Component {
 public:
  bool isTrigger = false;
  Vec3 center{0};  // in the object's local space
};

class BoxCollider : public Collider {
 public:
  Vec3 size{1, 1, 1};  // local, scaled by the transform
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
};

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;  // 0 x, 1 y, 2 z
};

}  // namespace zk
