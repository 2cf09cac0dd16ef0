#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics_local.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"  // Ray, screenPointToRay
#include "engine/time/Clock.h"

namespace zk {

using namespace physics;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
// Boxes keep Bullet's usual collision margin inside their outline unless they are thinner.
constexpr float kBoxMargin = 0.04f;
constexpr float kMinExtent = 0.001f;
// Static colliders whose fields are compared per step (a full round of 1,500 takes about a
// second, of a restaurant's 300 a fifth of one).
constexpr size_t kFieldChecksPerStep = 32;
constexpr int kRebalanceAfter = 64;

Vec3 absScale(const Transform& t) { return glm::abs(t.lossyScale()); }

// Collision groups: static colliders never pair with each other.
constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int kKinematicGroup = btBroadphaseProxy::KinematicFilter;
constexpr int kDynamicGroup = btBroadphaseProxy::DefaultFilter;

struct Owner {
  Rigidbody* rb = nullptr;
  bool trigger = false;
  bool dynamic = false;
};

Owner ownerOf(const btCollisionObject* co) {
  if (co->getUserIndex() == kBodyTag) return {static_cast<BodyRecord*>(co->getUserPointer())->rb, false, true};
  auto* r = static_cast<ColliderRecord*>(co->getUserPointer());
  return {r->rigidbody, r->trigger, false};
}

// The records a collision object stands for, with the world frame of each.
template <class Fn>
void forEachRecord(const btCollisionObject* co, Fn&& fn) {
  if (co->getUserIndex() == kBodyTag) {
    auto* b = static_cast<BodyRecord*>(co->getUserPointer());
    for (ColliderRecord* p : b->parts) fn(*p, co->getWorldTransform() * p->partTransform);
  } else {
    auto* r = static_cast<ColliderRecord*>(co->getUserPointer());
    r->settlePose();
    fn(*r, co->getWorldTransform());
  }
}

ColliderRecord* recordOf(const btCollisionObject* co, int part) {
  if (co->getUserIndex() == kBodyTag) {
    auto* b = static_cast<BodyRecord*>(co->getUserPointer());
    if (b->parts.empty()) return nullptr;
    return b->parts[part >= 0 && part < static_cast<int>(b->parts.size()) ? part : 0];
  }
  return static_cast<ColliderRecord*>(co->getUserPointer());
}

bool layerIn(int mask, const Collider& c) { return (mask >> c.gameObject().layer) & 1; }

// Where the shape sits in the world: the object's pose with the centre offset applied.
btTransform shapeWorld(const Collider& c, Vec3 scale) {
  const Transform& t = c.transform();
  Quat r = t.rotation();
  Vec3 p = t.position();
  if (c.center != Vec3(0)) p += r * (c.center * scale);
  return btTransform(toBt(r), toBt(p));
}

btTransform bodyWorld(const Transform& t) { return btTransform(toBt(t.rotation()), toBt(t.position())); }

}  // namespace

// --- records ---

void ColliderRecord::settlePose() {
  if (!poseStale) return;
  object->setWorldTransform(shapeWorld(*collider, scale));
  poseStale = false;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) || !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
    return false;
  Owner a = ownerOf(static_cast<btCollisionObject*>(p0->m_clientObject));
  Owner b = ownerOf(static_cast<btCollisionObject*>(p1->m_clientObject));
  if (a.rb && a.rb == b.rb) return false;
  return a.trigger || b.trigger || a.dynamic || b.dynamic;
}

void DynamicsWorld::addCollisionObject(btCollisionObject* o, int group, int mask) {
  btDiscreteDynamicsWorld::addCollisionObject(o, group, mask);
  awakeStale_ = true;
}
void DynamicsWorld::addStatic(btCollisionObject* o, int group, int mask) {
  btVector3 lo, hi;
  o->getCollisionShape()->getAabb(o->getWorldTransform(), lo, hi);
  o->setBroadphaseHandle(getBroadphase()->createProxy(lo, hi, o->getCollisionShape()->getShapeType(), o, group, mask,
                                                      getDispatcher()));
}

void DynamicsWorld::remove(btCollisionObject* o) {
  if (o->getWorldArrayIndex() >= 0) {
    removeCollisionObject(o);
    return;
  }
  if (btBroadphaseProxy* p = o->getBroadphaseHandle()) {
    getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(p, getDispatcher());
    getBroadphase()->destroyProxy(p, getDispatcher());
    o->setBroadphaseHandle(nullptr);
  }
}

void DynamicsWorld::removeCollisionObject(btCollisionObject* o) {
  btDiscreteDynamicsWorld::removeCollisionObject(o);
  awakeStale_ = true;
}
void DynamicsWorld::addRigidBody(btRigidBody* b) {
  btDiscreteDynamicsWorld::addRigidBody(b);
  awakeStale_ = true;
}
void DynamicsWorld::addRigidBody(btRigidBody* b, int group, int mask) {
  btDiscreteDynamicsWorld::addRigidBody(b, group, mask);
  awakeStale_ = true;
}
void DynamicsWorld::removeRigidBody(btRigidBody* b) {
  btDiscreteDynamicsWorld::removeRigidBody(b);
  awakeStale_ = true;
}

void DynamicsWorld::performDiscreteCollisionDetection() {
  updateAabbs();
  computeOverlappingPairs();
  btOverlappingPairCache* cache = getPairCache();
  btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
  auto settle = [](btBroadphaseProxy* p) {
    auto* co = static_cast<btCollisionObject*>(p->m_clientObject);
    if (co->getUserIndex() == kColliderTag) static_cast<ColliderRecord*>(co->getUserPointer())->settlePose();
  };
  for (int i = 0; i < pairs.size(); ++i) {
    settle(pairs[i].m_pProxy0);
    settle(pairs[i].m_pProxy1);
  }
  if (btDispatcher* d = getDispatcher()) d->dispatchAllCollisionPairs(cache, getDispatchInfo(), m_dispatcher1);
}

static bool sleepsForGood(const btCollisionObject* o) {
  return o->isStaticObject() && o->getActivationState() == ISLAND_SLEEPING;
}

void DynamicsWorld::updateAabbs() {
  if (m_forceUpdateAllAabbs) {
    btCollisionWorld::updateAabbs();
    return;
  }
  if (awakeStale_) {
    awake_.resize(0);
    for (int i = 0; i < m_collisionObjects.size(); ++i)
      if (!sleepsForGood(m_collisionObjects[i])) awake_.push_back(m_collisionObjects[i]);
    awakeStale_ = false;
  }
  for (int i = 0; i < awake_.size(); ++i)
    if (awake_[i]->isActive()) updateSingleAabb(awake_[i]);
}

void DynamicsWorld::saveKinematicState(btScalar timeStep) {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject()) body->saveKinematicState(timeStep);
  }
}

// --- the broadphase ---

namespace {
// Loose bounds of a moved static proxy: a margin of its own size and the motion of a few
// steps ahead, so that a turning or gliding object refits its leaf only now and then.
constexpr btScalar kLooseMin = 0.05f;
constexpr btScalar kLooseShare = 0.25f;  // of the largest half extent
constexpr btScalar kLookAhead = 4;       // steps of the last motion
// Up to this many proxies of the other groups are tried one by one; more are searched in
// the trees.
constexpr size_t kActiveScan = 64;

bool isStaticProxy(const btBroadphaseProxy* p) { return p->m_collisionFilterGroup == kStaticGroup; }

// Pairs of one proxy with the proxies outside the static group whose leaves it overlaps.
struct ActivePairs : btDbvt::ICollide {
  btOverlappingPairCache* cache;
  btDbvtProxy* self;
  ActivePairs(btOverlappingPairCache* c, btDbvtProxy* s) : cache(c), self(s) {}
  void Process(const btDbvtNode* n) override {
    auto* other = static_cast<btDbvtProxy*>(n->data);
    if (other != self && !isStaticProxy(other)) cache->addOverlappingPair(self, other);
  }
};
}  // namespace

btBroadphaseProxy* Broadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                           void* userPtr, int group, int mask, btDispatcher* dispatcher) {
  btBroadphaseProxy* p =
      btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, group, mask, dispatcher);
  auto* proxy = static_cast<btDbvtProxy*>(p);
  if (!isStaticProxy(p)) {
    active_.push_back(proxy);
    return p;
  }
  // Straight into the fixed tree (Bullet moves a proxy there once it has rested for two
  // steps): a static proxy is looked at there whether it moves or not.
  btDbvtProxy*& from = m_stageRoots[proxy->stage];
  if (proxy->links[0]) proxy->links[0]->links[1] = proxy->links[1];
  else from = proxy->links[1];
  if (proxy->links[1]) proxy->links[1]->links[0] = proxy->links[0];
  m_sets[DYNAMIC_SET].remove(proxy->leaf);
  proxy->leaf = m_sets[FIXED_SET].insert(btDbvtVolume::FromMM(aabbMin, aabbMax), proxy);
  proxy->stage = STAGECOUNT;
  btDbvtProxy*& to = m_stageRoots[STAGECOUNT];
  proxy->links[0] = nullptr;
  proxy->links[1] = to;
  if (to) to->links[0] = proxy;
  to = proxy;
  return p;
}

void Broadphase::destroyProxy(btBroadphaseProxy* p, btDispatcher* dispatcher) {
  if (!isStaticProxy(p)) std::erase(active_, p);
  btDbvtBroadphase::destroyProxy(p, dispatcher);
}

void Broadphase::setAabb(btBroadphaseProxy* absProxy, const btVector3& aabbMin, const btVector3& aabbMax,
                         btDispatcher* dispatcher) {
  auto* proxy = static_cast<btDbvtProxy*>(absProxy);
  if (isStaticProxy(proxy))
    moveStatic(proxy, aabbMin, aabbMax, 0);
  else
    btDbvtBroadphase::setAabb(absProxy, aabbMin, aabbMax, dispatcher);
}

void Broadphase::moveStatic(btDbvtProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax, btScalar reach,
                            btScalar steps) {
  btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
  const btVector3 motion = (aabbMin - proxy->m_aabbMin) * (kLookAhead / std::max(steps, btScalar(1)));
  proxy->m_aabbMin = aabbMin;
  proxy->m_aabbMax = aabbMax;
  if (proxy->leaf->volume.Contain(box)) return;  // within its loose bounds
  const btVector3 half = (aabbMax - aabbMin) * btScalar(0.5);
  btScalar margin = kLooseMin + kLooseShare * half[half.maxAxis()];
  // Bounds that hold the sphere of the shape's reach need no refit while it turns in place;
  // taken when they are at most twice the usual margin.
  const btScalar round = reach - half[half.minAxis()];
  if (round > margin && round <= 2 * margin) margin = round;
  m_sets[FIXED_SET].update(proxy->leaf, box, motion, margin);
  if (active_.empty()) return;
  m_needcleanup = true;
  if (active_.size() <= kActiveScan) {
    for (btDbvtProxy* a : active_)
      if (Intersect(proxy->leaf->volume, a->leaf->volume)) m_paircache->addOverlappingPair(proxy, a);
    return;
  }
  ActivePairs pairs(m_paircache, proxy);
  for (btDbvt& set : m_sets) set.collideTV(set.m_root, proxy->leaf->volume, pairs);
}

WorldImpl::WorldImpl() {
  config = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
  broadphase = std::make_unique<Broadphase>();
  solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  world = std::make_unique<DynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
  world->getPairCache()->setOverlapFilterCallback(&filter);
  // Static colliders sleep in Bullet and are refreshed only when their transform moves, so a
  // step costs what moves, not what exists.
  world->setForceUpdateAllAabbs(false);
  world->setGravity(btVector3(0, -9.81f, 0));
}

WorldImpl::~WorldImpl() {
  for (auto& b : bodies)
    if (b->body) world->removeRigidBody(b->body.get());
  for (auto& c : colliders)
    if (c->object) world->remove(c->object.get());
}

// --- RaycastHit ---

GameObject* RaycastHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

// --- the world ---

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene), impl_(std::make_unique<WorldImpl>()) {}

PhysicsWorld::~PhysicsWorld() {
  // Objects moved to another scene while live take their colliders along.
  std::vector<Collider*> moved;
  for (auto& r : impl_->colliders)
    if (&r->collider->scene() != &scene_) moved.push_back(r->collider);
  std::vector<Rigidbody*> movedBodies;
  for (auto& b : impl_->bodies)
    if (&b->rb->scene() != &scene_) movedBodies.push_back(b->rb);
  for (auto& r : impl_->colliders) {
    r->collider->record_ = nullptr;
    r->collider->world_ = nullptr;
    if (r->collider->transform().listener() == impl_.get()) r->collider->transform().setListener(nullptr);
  }
  for (auto& b : impl_->bodies) {
    b->rb->record_ = nullptr;
    b->rb->world_ = nullptr;
  }
  impl_.reset();
  for (Rigidbody* rb : movedBodies)
    if (rb->isActiveAndEnabled()) rb->scene().system<PhysicsWorld>().addRigidbody(*rb);
  for (Collider* c : moved)
    if (c->isActiveAndEnabled() && !c->world_) c->scene().system<PhysicsWorld>().addCollider(*c);
}

Vec3 PhysicsWorld::gravity() const { return toVec(impl_->world->getGravity()); }
void PhysicsWorld::setGravity(Vec3 g) {
  impl_->world->setGravity(toBt(g));
  for (auto& b : impl_->bodies) b->useGravity = !b->rb->useGravity;  // re-applied next step
}

size_t PhysicsWorld::colliderCount() const { return impl_->colliders.size(); }
size_t PhysicsWorld::overlapCount() const { return impl_->overlaps.size(); }

namespace {

std::unique_ptr<btCollisionShape> makeShape(Collider::Shape kind, Vec3 dims, Vec3 s, Vec3& extent) {
  switch (kind) {
    case Collider::Shape::Box: {
      Vec3 h = glm::max(glm::abs(dims) * s * 0.5f, Vec3(kMinExtent));
      extent = h;
      auto box = std::make_unique<btBoxShape>(toBt(h));
      box->setMargin(std::min(kBoxMargin, 0.5f * std::min({h.x, h.y, h.z})));
      return box;
    }
    case Collider::Shape::Sphere: {
      float r = std::max(std::abs(dims.x) * std::max({s.x, s.y, s.z}), kMinExtent);
      extent = {r, 0, 0};
      return std::make_unique<btSphereShape>(r);
    }
    case Collider::Shape::Capsule: {
      int axis = std::clamp(static_cast<int>(dims.z), 0, 2);
      float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
      float r = std::max(std::abs(dims.x) * across, kMinExtent);
      float total = std::abs(dims.y) * s[axis];
      float half = std::max(0.0f, total * 0.5f - r);
      extent = {r, half, static_cast<float>(axis)};
      if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, 2 * half);
      if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, 2 * half);
      return std::make_unique<btCapsuleShape>(r, 2 * half);
    }
  }
  return nullptr;
}

void buildShape(ColliderRecord& r) {
  Collider& c = *r.collider;
  r.kind = c.shape();
  r.dims = c.dimensions();
  r.center = c.center;
  r.scale = absScale(c.transform());
  r.trigger = c.isTrigger;
  r.friction = c.friction;
  r.bounciness = c.bounciness;
  r.shape = makeShape(r.kind, r.dims, r.scale, r.extent);
  float around = r.kind == Collider::Shape::Box       ? glm::length(r.extent)
                 : r.kind == Collider::Shape::Capsule ? r.extent.x + r.extent.y
                                                      : r.extent.x;
  r.reach = around + gContactBreakingThreshold;
}

// Takes a record out of its list in O(1); the caller holds it until it is done with it.
template <class R>
std::unique_ptr<R> swapRemove(std::vector<std::unique_ptr<R>>& list, size_t i) {
  std::unique_ptr<R> out = std::move(list[i]);
  if (i + 1 != list.size()) {
    list[i] = std::move(list.back());
    list[i]->index = i;
  }
  list.pop_back();
  return out;
}

// Field edits do not touch the transform, so they are compared when the collider is
// visited; a new scale always comes with a new transform version.
bool fieldsChanged(const ColliderRecord& r) {
  const Collider& c = *r.collider;
  return c.isTrigger != r.trigger || c.center != r.center || c.friction != r.friction ||
         c.bounciness != r.bounciness || c.dimensions() != r.dims;
}

// What a static collider's shape is placed by, as of its last full sync.
void snapshot(ColliderRecord& r, uint64_t step) {
  const Transform& t = *r.transform;
  r.lastParent = t.parent();
  r.parentVersion = t.parent() ? t.parent()->worldVersion() : 0;
  r.lastScale = t.localScale();
  r.syncedStep = step;
  r.bounds = static_cast<const btDbvtProxy*>(r.object->getBroadphaseHandle())->leaf->volume;
  r.poseStale = false;
}

// True when the shape, centred on its object, is held by its loose bounds in any turn where
// its object stands now. Only the local position can have moved it: the parent and the
// scales are as at the last full sync, so its size is too.
bool heldByBounds(const ColliderRecord& r) {
  const Transform& t = *r.transform;
  const Transform* parent = t.parent();
  if (r.center != Vec3(0) || parent != r.lastParent || t.localScale() != r.lastScale) return false;
  Vec3 centre = t.localPosition();
  if (parent) {
    if (parent->worldVersion() != r.parentVersion) return false;
    centre = Vec3(parent->localToWorld() * Vec4(centre, 1.0f));
  }
  return r.bounds.Contain(btDbvtVolume::FromCR(toBt(centre), r.reach));
}

}  // namespace

// Finds the rigidbody a collider rides with: the nearest one in the world on its object or
// above it.
static Rigidbody* findAttached(const Collider& c) {
  for (const Transform* t = &c.transform(); t; t = t->parent())
    for (auto& comp : t->gameObject().components())
      if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->inWorld()) return rb;
  return nullptr;
}

Rigidbody* Collider::attachedRigidbody() const {
  if (record_) return record_->rigidbody;
  return findAttached(*this);
}

void PhysicsWorld::addCollider(Collider& c) {
  if (c.record_) return;
  auto rec = std::make_unique<ColliderRecord>();
  ColliderRecord& r = *rec;
  r.collider = &c;
  r.transform = &c.transform();
  r.index = impl_->colliders.size();
  r.rigidbody = findAttached(c);
  impl_->colliders.push_back(std::move(rec));
  c.record_ = &r;
  c.world_ = this;
  impl_->fresh.push_back(&c);
  ++impl_->addedSinceOptimize;
  buildShape(r);
  impl_->watch.push_back({r.transform->worldVersion()});
  Transform& t = c.transform();  // clean after the read above, so the next move is reported
  if (t.listener() == impl_.get()) {
    r.sameTransform = static_cast<ColliderRecord*>(t.listenerTag());
    t.setListenerTag(&r);
  } else {
    t.setListener(impl_.get(), &r);
  }
  if (r.rigidbody) impl_->riders.push_back(&c);

  BodyRecord* body = r.rigidbody ? r.rigidbody->record_ : nullptr;
  if (body && !r.trigger && &r.rigidbody->gameObject() == &c.gameObject()) {
    r.partOf = body;
    rebuildBody(*body);
    return;
  }
  auto co = std::make_unique<btCollisionObject>();
  co->setCollisionShape(r.shape.get());
  co->setWorldTransform(shapeWorld(c, r.scale));
  co->setUserIndex(kColliderTag);
  co->setUserPointer(&r);
  co->setFriction(r.friction);
  co->setRestitution(r.bounciness);
  int flags = co->getCollisionFlags();
  if (r.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  int group = kStaticGroup, mask = btBroadphaseProxy::AllFilter ^ kStaticGroup;
  if (r.rigidbody) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    group = kKinematicGroup;
    mask = btBroadphaseProxy::AllFilter;
  } else {
    flags |= btCollisionObject::CF_STATIC_OBJECT;
  }
  co->setCollisionFlags(flags);
  if (r.rigidbody)
    impl_->world->addCollisionObject(co.get(), group, mask);
  else
    impl_->world->addStatic(co.get(), group, mask);
  // Triggers and moving parts stay awake so that a sleeping body inside them still counts;
  // static solids sleep, so a step does not touch them.
  if (r.trigger || r.rigidbody)
    co->forceActivationState(DISABLE_DEACTIVATION);
  else
    co->forceActivationState(ISLAND_SLEEPING);
  r.object = std::move(co);
  if (!r.rigidbody) snapshot(r, impl_->stepCount);
}

void PhysicsWorld::removeCollider(Collider& c) {
  ColliderRecord* r = c.record_;
  if (!r) return;
  std::erase_if(impl_->overlaps, [&](auto& p) { return p.first == &c || p.second == &c; });
  std::erase(impl_->fresh, &c);
  if (r->rigidbody) std::erase(impl_->riders, &c);
  if (Transform& t = c.transform(); t.listener() == impl_.get()) {
    // Unlink the record from its transform's list; the last one leaves the transform alone.
    auto* head = static_cast<ColliderRecord*>(t.listenerTag());
    if (head == r) {
      head = r->sameTransform;
    } else {
      for (ColliderRecord* p = head; p; p = p->sameTransform)
        if (p->sameTransform == r) {
          p->sameTransform = r->sameTransform;
          break;
        }
    }
    if (head) {
      t.setListenerTag(head);
    } else {
      if (t.moveReported()) std::erase(impl_->moved, &t);
      t.setListener(nullptr);
    }
  }
  if (r->object) impl_->world->remove(r->object.get());
  BodyRecord* body = r->partOf;
  c.record_ = nullptr;
  c.world_ = nullptr;
  size_t i = r->index;
  auto dead = swapRemove(impl_->colliders, i);
  auto& watch = impl_->watch;
  if (i + 1 != watch.size()) watch[i] = watch.back();
  watch.pop_back();
  if (body) {
    std::erase(body->parts, dead.get());
    rebuildBody(*body);
  }
}

// Colliders whose attachment may change when a rigidbody comes or goes: those on the body's
// object and below it.
void PhysicsWorld::reattach(const Rigidbody& rb) {
  std::vector<Collider*> affected;
  for (auto& r : impl_->colliders)
    if (r->collider->transform().isChildOf(rb.transform())) affected.push_back(r->collider);
  for (Collider* c : affected) removeCollider(*c);
  for (Collider* c : affected) addCollider(*c);
}

void PhysicsWorld::addRigidbody(Rigidbody& rb) {
  if (rb.world_) return;
  rb.world_ = this;
  rb.kinematicInWorld_ = rb.isKinematic;
  if (!rb.isKinematic) {
    auto rec = std::make_unique<BodyRecord>();
    BodyRecord& b = *rec;
    b.rb = &rb;
    b.index = impl_->bodies.size();
    impl_->bodies.push_back(std::move(rec));
    rb.record_ = &b;
  }
  reattach(rb);
  if (rb.record_ && !rb.record_->body) rebuildBody(*rb.record_);
}

void PhysicsWorld::removeRigidbody(Rigidbody& rb) {
  if (!rb.world_) return;
  if (BodyRecord* b = rb.record_) {
    if (b->body) impl_->world->removeRigidBody(b->body.get());
    for (ColliderRecord* p : b->parts) p->partOf = nullptr;
    swapRemove(impl_->bodies, b->index);
  }
  rb.record_ = nullptr;
  rb.world_ = nullptr;
  reattach(rb);
}

// (Re)builds a dynamic body's Bullet object from its parts, keeping its motion.
void PhysicsWorld::rebuildBody(BodyRecord& b) {
  btVector3 v(0, 0, 0), w(0, 0, 0);
  int state = ACTIVE_TAG;
  if (b.body) {
    v = b.body->getLinearVelocity();
    w = b.body->getAngularVelocity();
    state = b.body->getActivationState();
    impl_->world->removeRigidBody(b.body.get());
  }
  b.parts.clear();
  for (auto& c : b.rb->gameObject().components())  // in the object's order, run to run
    if (auto* col = dynamic_cast<Collider*>(c.get()); col && col->record_ && col->record_->partOf == &b)
      b.parts.push_back(col->record_);
  btCollisionShape* shape = &b.empty;
  b.compound.reset();
  if (b.parts.size() == 1 && b.parts[0]->center == Vec3(0)) {
    b.parts[0]->partTransform = btTransform::getIdentity();
    b.parts[0]->partIndex = 0;
    shape = b.parts[0]->shape.get();
  } else if (!b.parts.empty()) {
    b.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.parts.size()));
    for (size_t i = 0; i < b.parts.size(); ++i) {
      ColliderRecord* p = b.parts[i];
      p->partTransform = btTransform(btQuaternion::getIdentity(), toBt(p->center * p->scale));
      p->partIndex = static_cast<int>(i);
      b.compound->addChildShape(p->partTransform, p->shape.get());
    }
    shape = b.compound.get();
  }
  Rigidbody& rb = *b.rb;
  float mass = std::max(rb.mass, 1e-4f);
  btVector3 inertia(1, 1, 1);
  if (shape != &b.empty) shape->calculateLocalInertia(mass, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
  info.m_startWorldTransform = bodyWorld(rb.transform());
  if (!b.parts.empty()) {
    info.m_friction = b.parts[0]->friction;
    info.m_restitution = b.parts[0]->bounciness;
  }
  b.body = std::make_unique<btRigidBody>(info);
  b.body->setUserIndex(kBodyTag);
  b.body->setUserPointer(&b);
  b.body->setSleepingThresholds(0.1f, 0.1f);
  b.mass = mass;
  b.freezeRotation = !rb.freezeRotation;  // forces the settings through on the next step
  b.dampingStep = -1;
  impl_->world->addRigidBody(b.body.get(), kDynamicGroup, btBroadphaseProxy::AllFilter);
  b.body->setLinearVelocity(v);
  b.body->setAngularVelocity(w);
  if (state == ISLAND_SLEEPING) b.body->setActivationState(ISLAND_SLEEPING);
  b.useGravity = !rb.useGravity;
  b.version = rb.transform().worldVersion();
  applySettings(b, Time::fixedDeltaTime());
}

// Body settings are plain fields of Rigidbody, so they are read every step.
void PhysicsWorld::applySettings(BodyRecord& b, float dt) {
  Rigidbody& rb = *b.rb;
  btRigidBody& body = *b.body;
  float mass = std::max(rb.mass, 1e-4f);
  if (mass != b.mass) {
    btVector3 inertia(1, 1, 1);
    if (body.getCollisionShape() != &b.empty) body.getCollisionShape()->calculateLocalInertia(mass, inertia);
    body.setMassProps(mass, inertia);
    body.updateInertiaTensor();
    b.mass = mass;
  }
  if (rb.freezeRotation != b.freezeRotation) {
    body.setAngularFactor(rb.freezeRotation ? 0.0f : 1.0f);
    if (rb.freezeRotation) body.setAngularVelocity(btVector3(0, 0, 0));
    b.freezeRotation = rb.freezeRotation;
  }
  if (rb.useGravity != b.useGravity) {
    int flags = body.getFlags();
    body.setFlags(rb.useGravity ? flags & ~BT_DISABLE_WORLD_GRAVITY : flags | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(rb.useGravity ? impl_->world->getGravity() : btVector3(0, 0, 0));
    b.useGravity = rb.useGravity;
  }
  if (rb.drag != b.drag || rb.angularDrag != b.angularDrag || dt != b.dampingStep) {
    // Bullet damps by v *= (1 - d)^dt after the forces of the step; pick d so that this is
    // the engine's v *= 1 / (1 + drag * dt).
    auto damping = [dt](float drag) {
      if (drag <= 0 || dt <= 0) return 0.0f;
      return 1.0f - std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt);
    };
    body.setDamping(damping(rb.drag), damping(rb.angularDrag));
    b.drag = rb.drag;
    b.angularDrag = rb.angularDrag;
    b.dampingStep = dt;
  }
}

// --- the step ---

void PhysicsWorld::fixedStep(float dt) {
  if (dt <= 0) return;
  ++impl_->stepCount;
  syncToBullet(dt);
  impl_->world->stepSimulation(dt, 0, dt);
  // Bullet rebalances its trees a little per step; after a scene's worth of colliders came
  // in at once (a load), rebuild them whole so that rays are fast from the first frames.
  if (impl_->addedSinceOptimize > kRebalanceAfter) {
    impl_->broadphase->optimize();
    impl_->addedSinceOptimize = 0;
  }
  syncFromBullet();
  raiseTriggerEvents();
}

void PhysicsWorld::syncToBullet(float dt) {
  btDiscreteDynamicsWorld& world = *impl_->world;
  // Rigidbodies switched between kinematic and dynamic are rebuilt.
  std::vector<Rigidbody*> flipped;
  for (Collider* c : impl_->riders)
    if (Rigidbody* rb = c->record_->rigidbody; rb->isKinematic != rb->kinematicInWorld_) flipped.push_back(rb);
  for (auto& b : impl_->bodies)
    if (b->rb->isKinematic != b->rb->kinematicInWorld_) flipped.push_back(b->rb);
  std::sort(flipped.begin(), flipped.end());
  flipped.erase(std::unique(flipped.begin(), flipped.end()), flipped.end());
  for (Rigidbody* rb : flipped) {
    removeRigidbody(*rb);
    addRigidbody(*rb);
  }

  // Visited, in the records' order: the colliders whose transforms moved, those riding with
  // a rigidbody (fully checked every step) and a round of kFieldChecksPerStep static ones
  // whose fields are compared (edits that leave the transform alone).
  size_t n = impl_->colliders.size();
  size_t window = std::min(n, kFieldChecksPerStep);
  size_t begin = n ? impl_->fieldCursor % n : 0;
  impl_->fieldCursor = begin + window;
  auto& due = impl_->due;
  due.assign((n + 63) / 64, 0);
  auto mark = [&due](size_t i) { due[i / 64] |= uint64_t(1) << (i % 64); };
  for (Transform* t : impl_->moved) {
    t->acknowledgeMove();
    if (t->listener() == impl_.get())
      for (auto* r = static_cast<ColliderRecord*>(t->listenerTag()); r; r = r->sameTransform) mark(r->index);
  }
  impl_->moved.clear();
  for (Collider* c : impl_->riders) mark(c->record_->index);
  for (size_t k = 0; k < window; ++k) mark((begin + k) % n);
  auto& visit = impl_->visit;
  visit.clear();
  for (size_t w = 0; w < due.size(); ++w)
    for (uint64_t bits = due[w]; bits; bits &= bits - 1)
      visit.push_back(impl_->colliders[w * 64 + static_cast<size_t>(__builtin_ctzll(bits))]->collider);
  // A rebuilt collider goes to the end of the list; the pointers stay valid.
  for (Collider* c : visit)
    if (c->record_) syncCollider(*c->record_);
  impl_->fresh.clear();
  impl_->hierarchySeen = Transform::hierarchyVersion();

  for (auto& bp : impl_->bodies) {
    BodyRecord& b = *bp;
    if (!b.body) continue;
    applySettings(b, dt);
    uint64_t version = b.rb->transform().worldVersion();
    if (version != b.version) {  // game code placed or turned the body
      b.body->setWorldTransform(bodyWorld(b.rb->transform()));
      b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
      world.updateSingleAabb(b.body.get());
      b.version = version;
    }
  }
}

// What the world's per-object bounds refresh does for a static object, written out: the
// shape's bounds in its new pose, widened by the contact threshold, into the broadphase.
static void refreshStaticBounds(Broadphase& broadphase, ColliderRecord& r, uint64_t step) {
  btCollisionObject& co = *r.object;
  const btCollisionShape* shape = co.getCollisionShape();
  const btTransform& xf = co.getWorldTransform();
  btVector3 lo, hi;
  if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
    auto* box = static_cast<const btBoxShape*>(shape);
    btTransformAabb(box->getHalfExtentsWithoutMargin(), box->btConvexInternalShape::getMargin(), xf, lo, hi);
  } else {
    shape->getAabb(xf, lo, hi);
  }
  const btVector3 gap(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
  broadphase.moveStatic(static_cast<btDbvtProxy*>(co.getBroadphaseHandle()), lo - gap, hi + gap, r.reach,
                        btScalar(step - r.syncedStep));
}

// Brings one collider up to date with its transform and fields. Returns false when the
// collider had to be rebuilt, which re-adds it at the end of the list.
bool PhysicsWorld::syncCollider(ColliderRecord& r) {
  Collider& c = *r.collider;
  const bool isStatic = r.object && !r.rigidbody;
  // A static shape still held by its loose bounds: nothing to do until something looks at
  // its pose.
  const bool edited = fieldsChanged(r);
  if (isStatic && !edited && heldByBounds(r)) {
    r.poseStale = true;
    return true;
  }
  uint64_t version = r.transform->worldVersion();
  bool moved = version != impl_->watch[r.index].version;
  // A collider carried into or out of a body's hierarchy changes what it rides with; that
  // takes a new parent somewhere, which always moves the colliders below it.
  bool rehome = moved && Transform::hierarchyVersion() != impl_->hierarchySeen;
  const bool rescaled = moved && absScale(*r.transform) != r.scale;
  if ((rehome && findAttached(c) != r.rigidbody) || edited || rescaled) {
    removeCollider(c);
    addCollider(c);
    return false;
  }
  if (moved && r.object) {
    r.object->setWorldTransform(shapeWorld(c, r.scale));
    if (isStatic) {
      refreshStaticBounds(*impl_->broadphase, r, impl_->stepCount);
      snapshot(r, impl_->stepCount);
    } else {
      impl_->world->updateSingleAabb(r.object.get());
    }
  }
  impl_->watch[r.index].version = version;
  return true;
}

void PhysicsWorld::refresh(Collider& c) {
  if (c.record_) syncCollider(*c.record_);
}

// Colliders added since the last step may have had their fields or pose set right after
// being added; queries see those at once.
void PhysicsWorld::refreshFresh() {
  if (impl_->fresh.empty()) return;
  std::vector<Collider*> list;
  std::swap(list, impl_->fresh);
  for (Collider* c : list)
    if (c->record_ && syncCollider(*c->record_)) impl_->fresh.push_back(c);
}

void PhysicsWorld::syncFromBullet() {
  for (auto& bp : impl_->bodies) {
    BodyRecord& b = *bp;
    if (!b.body || !b.body->isActive()) continue;
    const btTransform& xf = b.body->getWorldTransform();
    Transform& t = b.rb->transform();
    t.setPosition(toVec(xf.getOrigin()));
    // A body that may not turn keeps the rotation game code gave it, free of float noise.
    if (!b.rb->freezeRotation) t.setRotation(toQuat(xf.getRotation()));
    b.version = t.worldVersion();
  }
}

void PhysicsWorld::raiseTriggerEvents() {
  auto& now = impl_->scratch;
  now.clear();
  btDispatcher& d = *impl_->dispatcher;
  for (int i = 0, n = d.getNumManifolds(); i < n; ++i) {
    btPersistentManifold* m = d.getManifoldByIndexInternal(i);
    const btCollisionObject* a = m->getBody0();
    const btCollisionObject* b = m->getBody1();
    if (!ownerOf(a).trigger && !ownerOf(b).trigger) continue;
    for (int k = 0; k < m->getNumContacts(); ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      if (pt.getDistance() > 0) continue;  // only real overlap, not the contact margin
      ColliderRecord* ra = recordOf(a, pt.m_index0);
      ColliderRecord* rb = recordOf(b, pt.m_index1);
      if (ra && rb) now.emplace_back(std::min(ra->collider, rb->collider), std::max(ra->collider, rb->collider));
      break;
    }
  }
  std::sort(now.begin(), now.end());
  now.erase(std::unique(now.begin(), now.end()), now.end());
  std::vector<std::pair<Collider*, Collider*>> entered;
  std::set_difference(now.begin(), now.end(), impl_->overlaps.begin(), impl_->overlaps.end(), std::back_inserter(entered));
  std::swap(impl_->overlaps, now);
  for (auto& [x, y] : entered) {
    // An earlier handler may have switched either side off.
    if (!x->record_ || !y->record_) continue;
    deliverTrigger(*x, *y);
    if (!x->record_ || !y->record_) continue;
    deliverTrigger(*y, *x);
  }
}

// To every component of the collider's object, and of its rigidbody's object when that is
// another one: a hand's detector and the player's body both hear of the point.
void PhysicsWorld::deliverTrigger(Collider& self, Collider& other) {
  auto send = [&](GameObject& o) {
    if (!o.activeInHierarchy()) return;
    std::vector<Component*> list;
    for (auto& c : o.components()) list.push_back(c.get());
    for (Component* c : list)
      if (!c->isDestroyed()) c->onTriggerEnter(other);
  };
  GameObject& own = self.gameObject();
  Rigidbody* rb = self.record_ ? self.record_->rigidbody : nullptr;
  send(own);
  if (rb && &rb->gameObject() != &own && self.record_) send(rb->gameObject());
}

// --- queries ---

namespace {

struct RayQuery : btBroadphaseRayCallback {
  Vec3 origin, dir;
  float maxDist;
  int mask;
  bool triggers;
  float best = kInf;
  RaycastHit* out = nullptr;

  RayQuery(Vec3 o, Vec3 d, float len, int m, bool t) : origin(o), dir(d), maxDist(len), mask(m), triggers(t) {
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = d[i] == 0 ? BT_LARGE_FLOAT : 1.0f / d[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = len;
  }

  bool process(const btBroadphaseProxy* proxy) override {
    auto* co = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    forEachRecord(co, [&](ColliderRecord& r, const btTransform& xf) {
      if ((r.trigger && !triggers) || !layerIn(mask, *r.collider)) return;
      btTransform inv = xf.inverse();
      Vec3 o = toVec(inv * toBt(origin));
      Vec3 d = toVec(inv.getBasis() * toBt(dir));
      float t;
      Vec3 n;
      if (!rayShape(r.kind, r.extent, o, d, std::min(best, maxDist), t, n) || t >= best) return;
      best = t;
      out->collider = r.collider;
      out->distance = t;
      out->point = origin + dir * t;
      out->normal = glm::normalize(toVec(xf.getBasis() * toBt(n)));
    });
    return true;
  }
};

struct SweepQuery : btCollisionWorld::ConvexResultCallback {
  Vec3 origin, dir;
  float radius;
  int mask;
  RaycastHit* out = nullptr;
  bool found = false;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!ConvexResultCallback::needsCollision(proxy)) return false;
    bool ok = true;
    forEachRecord(static_cast<btCollisionObject*>(proxy->m_clientObject), [&](ColliderRecord& r, const btTransform& xf) {
      if (r.trigger || !layerIn(mask, *r.collider)) ok = false;
      // Already touching at the start: a cast passes out of what it starts in.
      else if (pointDistance(r.kind, r.extent, toVec(xf.inverse() * toBt(origin))) < radius) ok = false;
    });
    return ok;
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& res, bool normalInWorld) override {
    btVector3 n = normalInWorld ? res.m_hitNormalLocal
                                : res.m_hitCollisionObject->getWorldTransform().getBasis() * res.m_hitNormalLocal;
    if (n.dot(toBt(dir)) > -1e-3f || res.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    int part = res.m_localShapeInfo ? res.m_localShapeInfo->m_triangleIndex : -1;
    ColliderRecord* r = recordOf(res.m_hitCollisionObject, part);
    if (!r) return m_closestHitFraction;
    m_closestHitFraction = res.m_hitFraction;
    found = true;
    out->collider = r->collider;
    out->point = toVec(res.m_hitPointLocal);
    out->normal = toVec(n.normalized());
    return res.m_hitFraction;
  }
};

}  // namespace

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                           QueryTriggers triggers) {
  float len = glm::length(direction);
  if (len < 1e-8f || !(maxDistance > 0)) return false;
  refreshFresh();
  Vec3 dir = direction / len;
  float reach = std::min(maxDistance, 1e6f);
  RaycastHit found;
  RayQuery q(origin, dir, reach, layerMask, triggers == QueryTriggers::Collide);
  q.out = &found;
  impl_->broadphase->rayTest(toBt(origin), toBt(origin + dir * reach), q);
  if (!found.collider) return false;
  hit = found;
  return true;
}

bool PhysicsWorld::raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggers triggers) {
  return raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

bool PhysicsWorld::raycastFromCamera(const Camera& cam, Vec2 pixel, Vec2 screenSize, RaycastHit& hit,
                                     float maxDistance, int layerMask, QueryTriggers triggers) {
  return raycast(cam.screenPointToRay(pixel, screenSize), hit, maxDistance, layerMask, triggers);
}

bool PhysicsWorld::sphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance,
                              int layerMask) {
  float len = glm::length(direction);
  if (len < 1e-8f || !(maxDistance > 0) || !(radius > 0)) return false;
  refreshFresh();
  Vec3 dir = direction / len;
  btSphereShape sphere(radius);
  SweepQuery q;
  q.origin = origin;
  q.dir = dir;
  q.radius = radius;
  q.mask = layerMask;
  RaycastHit found;
  q.out = &found;
  btTransform from(btQuaternion::getIdentity(), toBt(origin));
  btTransform to(btQuaternion::getIdentity(), toBt(origin + dir * maxDistance));
  impl_->world->convexSweepTest(&sphere, from, to, q);
  if (!q.found) return false;
  found.distance = q.m_closestHitFraction * maxDistance;
  hit = found;
  return true;
}

}  // namespace zk
