// Rigidbody: makes its object a body moved by the physics world. The solid colliders on the
// same object form its shape; colliders on child objects ride along with it (the player's
// hands). The settings are read every physics step, so game code may change them at any
// time; isKinematic bodies are moved by their transform only.
//
// Linear drag follows the engine the game was tuned in: each step v *= 1 / (1 + drag * dt),
// after the step's forces and impulses. A body put to sleep keeps still (no gravity, zero
// velocity) until an impulse, a force or a non-zero velocity wakes it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace zk {

class PhysicsWorld;
namespace physics {
struct BodyRecord;
}

enum class ForceMode {
  Force,           // mass-scaled, spread over the step
  Acceleration,    // spread over the step, mass ignored
  Impulse,         // mass-scaled, applied at once
  VelocityChange,  // applied at once, mass ignored
};

class Rigidbody : public Component {
 public:
  float mass = 1.0f;
  float drag = 0.0f;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  bool freezeRotation = false;

  Vec3 velocity() const;
  void setVelocity(Vec3 v);
  Vec3 angularVelocity() const;
  void setAngularVelocity(Vec3 w);
  void addForce(Vec3 f, ForceMode mode = ForceMode::Force);

  void sleep();
  void wakeUp();
  bool isSleeping() const;
  bool inWorld() const { return world_ != nullptr; }

  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  physics::BodyRecord* record_ = nullptr;  // null while kinematic or out of the world
  PhysicsWorld* world_ = nullptr;
  bool kinematicInWorld_ = false;  // the isKinematic value the world built the body with
};

}  // namespace zk
