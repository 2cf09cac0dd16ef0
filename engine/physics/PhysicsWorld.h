// PhysicsWorld: the Bullet collision world of one scene (scene.system<PhysicsWorld>()). It
// holds every live collider and rigidbody, steps the bodies in the fixed step, moves
// static and kinematic colliders after their transforms, raises trigger enter events and
// answers ray and sphere casts.
//
// The query rules: a ray or sphere that starts inside a collider does not hit that
// collider (so the eye ray passes out of the player's own
// capsule), layer masks have one bit per layer, and the default ray mask leaves out layer 2
// "Ignore Raycast".
// Depends on: engine/core, Bullet (hidden in the .cpp and Physics_local.h).
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneSystem.h"

namespace zk {

class Scene;
class Camera;
class Collider;
class GameObject;
class Rigidbody;
struct Ray;
namespace physics {
struct WorldImpl;
struct BodyRecord;
struct ColliderRecord;
}

enum class QueryTriggers { Ignore, Collide };

namespace layers {
inline constexpr int kAllLayers = -1;
inline constexpr int kDefaultRaycastLayers = ~(1 << 2);  // all but "Ignore Raycast"
}  // namespace layers

struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point{0};
  Vec3 normal{0};
  float distance = 0;

  GameObject* gameObject() const;
  Rigidbody* rigidbody() const;
};

class PhysicsWorld : public SceneSystem {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;

  static constexpr float kTapRayLength = 1000.0f;

  Vec3 gravity() const;
  void setGravity(Vec3 g);

  // The closest hit along a ray of maxDistance from origin (direction need not be unit).
  bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
               int layerMask = layers::kDefaultRaycastLayers,
               QueryTriggers triggers = QueryTriggers::Collide);
  bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask = layers::kDefaultRaycastLayers,
               QueryTriggers triggers = QueryTriggers::Collide);
  // A ray from a camera through a screen point in pixels (origin bottom-left).
  bool raycastFromCamera(const Camera& cam, Vec2 pixel, Vec2 screenSize, RaycastHit& hit, float maxDistance,
                         int layerMask = layers::kDefaultRaycastLayers,
                         QueryTriggers triggers = QueryTriggers::Collide);
  // Sweeps a sphere; trigger volumes never count. Colliders the sphere overlaps at its
  // start are passed through, and so are surfaces that do not face the sweep.
  bool sphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance,
                  int layerMask = layers::kAllLayers);

  void fixedStep(float dt) override;
  int order() const override { return -100; }  // bodies move before other systems look

  size_t colliderCount() const;
  size_t overlapCount() const;  // trigger pairs that touch now

  // Called by Collider and Rigidbody on enable and disable.
  void addCollider(Collider& c);
  void removeCollider(Collider& c);
  void addRigidbody(Rigidbody& rb);
  void removeRigidbody(Rigidbody& rb);
  void refresh(Collider& c);

 private:
  friend class Rigidbody;
  void syncToBullet(float dt);
  void syncFromBullet();
  void raiseTriggerEvents();
  void deliverTrigger(Collider& self, Collider& other);
  bool syncCollider(physics::ColliderRecord& r);
  void refreshFresh();
  void reattach(const Rigidbody& rb);
  void rebuildBody(physics::BodyRecord& b);
  void applySettings(physics::BodyRecord& b, float dt);

  Scene& scene_;
  std::unique_ptr<physics::WorldImpl> impl_;
};

}  // namespace zk
