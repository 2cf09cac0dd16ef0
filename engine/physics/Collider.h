// Colliders: box, sphere and capsule volumes, solid or trigger. A collider is in its scene's
// PhysicsWorld exactly while it is enabled on an active object. Its shape follows the
// transform: position, rotation and scale are re-read at the next physics step after the
// transform moves (a tween carrying a task object). Edits of the fields (size, isTrigger,
// ...) count at once for colliders that ride with a rigidbody or were just enabled; a
// static collider's edits are picked up within 0.3 s, or at once after refresh().
//
// Trigger enter events (Component::onTriggerEnter) go to every component of both objects
// of the pair (disabled ones too, so that a script can
// switch itself on in response), and also to the components of the attached rigidbody's
// object when that is a different object. Pairs of two colliders without any rigidbody
// never raise events.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace zk {

class PhysicsWorld;
class Rigidbody;
namespace physics {
struct ColliderRecord;
}  // namespace physics

// A world-space oriented box that holds the collider (exact for a box collider).
struct OrientedBox {
  Vec3 center{0};
  Quat rotation{1, 0, 0, 0};
  Vec3 halfExtents{0};
};

class Collider : public Component {
 public:
  enum class Shape { Box, Sphere, Capsule };

  bool isTrigger = false;
  Vec3 center{0};         // in the object's local space
  float friction = 0.6f;  // combined by product with the other body's
  float bounciness = 0.0f;

  virtual Shape shape() const = 0;
  // Shape size in local units: box size, sphere (radius, 0, 0), capsule (radius, height,
  // direction).
  virtual Vec3 dimensions() const = 0;
  // The nearest live rigidbody on this object or above it; nullptr for a static collider.
  Rigidbody* attachedRigidbody() const;
  OrientedBox worldBox() const;
  bool isInWorld() const { return record_ != nullptr; }
  // Applies edits of the fields now.
  void refresh();

  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  physics::ColliderRecord* record_ = nullptr;
  PhysicsWorld* world_ = nullptr;
};

class BoxCollider : public Collider {
 public:
  Vec3 size{1, 1, 1};  // local, scaled by the transform
  Shape shape() const override { return Shape::Box; }
  Vec3 dimensions() const override { return size; }
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;  // scaled by the largest axis of the transform's scale
  Shape shape() const override { return Shape::Sphere; }
  Vec3 dimensions() const override { return {radius, 0, 0}; }
};

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;  // end to end, caps included
  int direction = 1;    // 0 x, 1 y, 2 z
  Shape shape() const override { return Shape::Capsule; }
  Vec3 dimensions() const override { return {radius, height, static_cast<float>(direction)}; }
};

}  // namespace zk
