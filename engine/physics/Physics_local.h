// Inside the physics module: the Bullet side of colliders and bodies. Only engine/physics
// includes this.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace zk {
class Rigidbody;
}

namespace zk::physics {

struct BodyRecord;

// Bullet user index of a collision object: what its user pointer points at.
inline constexpr int kColliderTag = 1;
inline constexpr int kBodyTag = 2;

// One live collider. It has a collision object of its own, or is one part of a dynamic
// body's shape (partOf).
struct ColliderRecord {
  Collider* collider = nullptr;
  const Transform* transform = nullptr;  // the collider's own
  Rigidbody* rigidbody = nullptr;        // the attached rigidbody, if any
  BodyRecord* partOf = nullptr;
  int partIndex = -1;
  size_t index = 0;  // in WorldImpl::colliders
  ColliderRecord* sameTransform = nullptr;  // the next record of this transform (the listener tag heads the list)
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;
  btTransform partTransform = btTransform::getIdentity();  // in the body's frame, for parts

  // What the shape was built from, to notice changes.
  Collider::Shape kind = Collider::Shape::Box;
  Vec3 dims{0}, center{0}, scale{1};
  bool trigger = false;
  float friction = 0, bounciness = 0;
  // Query shape in world units: box half extents; sphere (r); capsule (r, half segment, axis).
  Vec3 extent{0};
  // The radius of the sphere about the shape's centre that holds it in any turn, with the
  // contact threshold: how far a turn in place can reach.
  float reach = 0;

  // A static collider moved by game code whose shape, in any turn, stays inside its loose
  // broadphase bounds has its collision object's pose set when something looks at it (a
  // query, a contact) rather than at every step; poseStale says that pose lags the transform.
  bool poseStale = false;
  // What placed the shape at its last full sync: while the parent and the scales stay, the
  // shape's centre follows the local position alone.
  const Transform* lastParent = nullptr;
  uint64_t parentVersion = 0;
  Vec3 lastScale{1};
  uint64_t syncedStep = 0;  // the world's step count then
  btDbvtVolume bounds;      // the broadphase leaf's loose bounds, kept here to test at hand

  // Brings a lagging pose up to date; every reader of the collision object's pose calls it.
  void settlePose();
};

struct BodyRecord {
  Rigidbody* rb = nullptr;
  size_t index = 0;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  btEmptyShape empty;
  std::vector<ColliderRecord*> parts;
  uint64_t version = 0;
  float mass = -1, drag = -1, angularDrag = -1, dampingStep = -1;
  bool freezeRotation = false, useGravity = true;
};

// Pairs that need narrow-phase work: never two parts of one body, never two solids that are
// both static or kinematic.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

// Bullet's world, with the per-step passes over every collision object cut down to the
// objects they can touch: static solids sleep for good (nothing but our code wakes them), so
// the automatic bounds refresh skips them, and only bodies keep a kinematic state. The
// passes visit what is left in Bullet's own order, so a step does exactly what it did.
class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  void addCollisionObject(btCollisionObject* o, int group, int mask) override;
  void removeCollisionObject(btCollisionObject* o) override;
  void addRigidBody(btRigidBody* b) override;
  void addRigidBody(btRigidBody* b, int group, int mask) override;
  void removeRigidBody(btRigidBody* b) override;
  void updateAabbs() override;
  // Bullet's pass, with the poses of lagging static colliders settled once the pairs are
  // known and before their contacts are computed.
  void performDiscreteCollisionDetection() override;
  // Static solids and triggers join the broadphase alone, outside Bullet's list of objects:
  // its per-step passes over that list (islands, bounds) then visit only the bodies and
  // what rides with them. Pairs, rays and sweeps reach them through the broadphase.
  void addStatic(btCollisionObject* o, int group, int mask);
  // Takes an object out, whichever way it came in.
  void remove(btCollisionObject* o);

 protected:
  void saveKinematicState(btScalar timeStep) override;

 private:
  btAlignedObjectArray<btCollisionObject*> awake_;  // in m_collisionObjects' order
  bool awakeStale_ = true;
};

// Bullet's tree broadphase, with the static solids and triggers that move (carried by a tween
// or a script) kept out of the pair search among themselves: such a pair can never form, so
// a moved static proxy stays in the fixed tree, refits its leaf only when it leaves loose
// bounds around it, and looks for pairs among the proxies of the other groups alone (bodies
// and what rides with them, few). Everything else is Bullet's own.
class Broadphase : public btDbvtBroadphase {
 public:
  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                 int group, int mask, btDispatcher* dispatcher) override;
  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* dispatcher) override;
  // The new bounds of a static proxy that game code moved; a reach above zero lets its loose
  // bounds grow to hold the shape in any turn when that costs little.
  // The motion looked ahead is that of the last steps since the proxy's previous bounds.
  void moveStatic(btDbvtProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax, btScalar reach = 0,
                  btScalar steps = 1);
  size_t activeCount() const { return active_.size(); }

 private:
  std::vector<btDbvtProxy*> active_;  // the proxies outside the static group
};

// The transform version a collider was last synced at, by the records' index.
struct Watch {
  uint64_t version = 0;
};

// The world listens to its colliders' transforms: a step visits the colliders that moved,
// those that ride with a rigidbody and one round of field checks, never all of them.
struct WorldImpl : TransformListener {
  WorldImpl();
  ~WorldImpl();
  void transformMoved(Transform& t) override { moved.push_back(&t); }
  std::unique_ptr<btDefaultCollisionConfiguration> config;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<Broadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<DynamicsWorld> world;
  PairFilter filter;
  std::vector<std::unique_ptr<ColliderRecord>> colliders;
  std::vector<Watch> watch;  // by the records' index
  size_t fieldCursor = 0;    // where the next step's round of field checks starts
  uint64_t stepCount = 0;
  uint64_t hierarchySeen = 0;  // Transform::hierarchyVersion() when every collider was last re-homed
  int addedSinceOptimize = 0;
  std::vector<std::unique_ptr<BodyRecord>> bodies;
  std::vector<std::pair<Collider*, Collider*>> overlaps;  // sorted; touching trigger pairs
  std::vector<std::pair<Collider*, Collider*>> scratch;
  std::vector<Collider*> fresh;  // added since the last step
  std::vector<Transform*> moved;  // reported since the last step
  std::vector<Collider*> riders;  // colliders with a rigidbody
  std::vector<uint64_t> due;        // scratch of a step: a bit per record to visit
  std::vector<Collider*> visit;     // scratch of a step
};

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 toVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat toQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

// Exact queries against one collider in its own frame (origin at the shape's centre).
// Ray: entry distance t <= maxT and the outward normal; false when the ray misses or starts
// inside.
bool rayShape(Collider::Shape kind, Vec3 extent, Vec3 o, Vec3 d, float maxT, float& t, Vec3& n);
// Distance from a point to the shape's surface, 0 inside.
float pointDistance(Collider::Shape kind, Vec3 extent, Vec3 p);

}  // namespace zk::physics
