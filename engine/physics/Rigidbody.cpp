/*
 * Passes velocity, force and sleep requests from game code on to the Bullet body behind record_.
 * Enabling hands the component to the scene's PhysicsWorld, which is a friend and so can fill in
 * record_ and world_; disabling asks that same world to remove it. While record_ is null the
 * getters return zero or false and the setters do nothing, so a velocity set then is not kept for
 * later.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics_local.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/time/Clock.h"

namespace zk {

using physics::toBt;
using physics::toVec;

void Rigidbody::onEnable() { scene().system<PhysicsWorld>().addRigidbody(*this); }

void Rigidbody::onDisable() {
  if (world_) world_->removeRigidbody(*this);
}

Vec3 Rigidbody::velocity() const { return record_ ? toVec(record_->body->getLinearVelocity()) : Vec3(0); }

void Rigidbody::setVelocity(Vec3 v) {
  if (!record_) return;
  btRigidBody& b = *record_->body;
  b.setLinearVelocity(toBt(v));
  // Writing a zero velocity into a sleeping body leaves it asleep; anything else wakes it.
  if (v != Vec3(0)) b.activate(true);
}

Vec3 Rigidbody::angularVelocity() const { return record_ ? toVec(record_->body->getAngularVelocity()) : Vec3(0); }

void Rigidbody::setAngularVelocity(Vec3 w) {
  if (!record_) return;
  btRigidBody& b = *record_->body;
  // With freezeRotation on, the requested spin is replaced by zero and the body is not woken for
  // it.
  b.setAngularVelocity(toBt(freezeRotation ? Vec3(0) : w));
  if (w != Vec3(0) && !freezeRotation) b.activate(true);
}

void Rigidbody::addForce(Vec3 f, ForceMode mode) {
  if (!record_ || f == Vec3(0)) return;
  world_->applySettings(*record_, Time::fixedDeltaTime());  // a mass set just before counts
  btRigidBody& b = *record_->body;
  // Bullet divides forces and impulses by mass, so multiplying by m cancels that: with mass 2, an
  // Acceleration of 3 becomes a force of 6. An inverse mass of 0 marks an immovable body; m is
  // then 1, which avoids dividing by zero.
  float m = b.getInvMass() > 0 ? 1.0f / b.getInvMass() : 1.0f;
  switch (mode) {
    case ForceMode::Force:
      b.applyCentralForce(toBt(f));
      break;
    case ForceMode::Acceleration:
      b.applyCentralForce(toBt(f * m));
      break;
    case ForceMode::Impulse:
      b.applyCentralImpulse(toBt(f));
      break;
    case ForceMode::VelocityChange:
      b.applyCentralImpulse(toBt(f * m));
      break;
  }
  b.activate(true);
}

void Rigidbody::sleep() {
  if (!record_) return;
  btRigidBody& b = *record_->body;
  // Motion and pending forces are cleared first, so none of it resumes when the body wakes.
  b.setLinearVelocity(btVector3(0, 0, 0));
  b.setAngularVelocity(btVector3(0, 0, 0));
  b.clearForces();
  b.setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::wakeUp() {
  if (record_) record_->body->activate(true);
}

bool Rigidbody::isSleeping() const { return record_ && record_->body->getActivationState() == ISLAND_SLEEPING; }

}  // namespace zk

using zk::Rigidbody;

ZK_REGISTER_COMPONENT(Rigidbody) {
  schema.field("mass", &Rigidbody::mass)
      .field("drag", &Rigidbody::drag)
      .field("angularDrag", &Rigidbody::angularDrag)
      .field("useGravity", &Rigidbody::useGravity)
      .field("isKinematic", &Rigidbody::isKinematic)
      .field("freezeRotation", &Rigidbody::freezeRotation);
}
