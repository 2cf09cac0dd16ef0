// RigidbodyFirstPersonController: the player's body. A capsule rigid body walked by two axis
// fields (filled from the on-screen joystick by FloatingJoystickAccess), a view turned by
// the "Mouse X"/"Mouse Y" look axes, and the shared action flag raised by the on-screen
// action button (StartAction) or the action key.
//
// Per frame: turn the view (not while the time scale is 0), note a "Jump" press, take an
// action key press. Per physics step: ground check by a downward sphere cast, walk by
// impulses up to the chosen target speed (the cap withholds impulses, it never clamps the
// velocity), drag 5 on the ground, sleep at rest, and keep to the ground when walking off a
// step.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace zk {

class Camera;
class CapsuleCollider;
class DetectObject;
class Rigidbody;
class Transform;

// A curve through keys (time, value) with flat tangents at every key; clamped outside the
// first and last key.
struct AnimationCurve {
  std::vector<Vec2> keys;
  float Evaluate(float time) const;
};

class MovementSettings {
 public:
  float ForwardSpeed = 8.0f;
  float BackwardSpeed = 4.0f;
  float StrafeSpeed = 4.0f;
  float JumpForce = 30.0f;
  AnimationCurve SlopeCurveModifier{{{-90.0f, 1.0f}, {0.0f, 1.0f}, {90.0f, 0.0f}}};
  float CurrentTargetSpeed = 8.0f;

  void UpdateDesiredTargetSpeed(Vec2 input);
};

class MouseLook {
 public:
  float XSensitivity = 2.0f;
  float YSensitivity = 2.0f;
  bool clampVerticalRotation = true;
  float MinimumX = -90.0f;
  float MaximumX = 90.0f;
  bool smooth = false;
  float smoothTime = 5.0f;

  Quat m_CharacterTargetRot{1, 0, 0, 0};
  Quat m_CameraTargetRot{1, 0, 0, 0};
  // The turn about the up axis that the eye camera was authored with (a camera may face
  // backwards in its body); the pitch is read and clamped after it, in the camera's frame.
  Quat m_CameraYaw{1, 0, 0, 0};
  float m_CameraPitch = 0;  // degrees about the camera's own right axis, down positive

  void Init(Transform& character, Transform& camera);
  void LookRotation(Transform& character, Transform& camera);
};

class AdvancedSettings {
 public:
  float groundCheckDistance = 0.01f;
  float stickToGroundHelperDistance = 0.5f;
  bool airControl = false;
  float shellOffset = 0.0f;
};

class RigidbodyFirstPersonController : public Component {
 public:
  float hori = 0.0f;
  float verti = 0.0f;
  Camera* cam = nullptr;
  MovementSettings movementSettings;
  MouseLook mouseLook;
  AdvancedSettings advancedSettings;

  Rigidbody* m_RigidBody = nullptr;
  CapsuleCollider* m_Capsule = nullptr;
  Vec3 m_GroundContactNormal{0, 1, 0};
  bool m_Jump = false;
  bool m_PreviouslyGrounded = false;
  bool m_Jumping = false;
  bool m_IsGrounded = false;

  // Shared by the whole game and kept across scene loads (reset only by tests).
  static std::string raycastHitObjectName;  // upper-cased name of the viewed task object
  static bool isActionStart;                // an action press no consumer has taken yet

  Vec3 Velocity() const;
  bool Grounded() const { return m_IsGrounded; }
  bool Jumping() const { return m_Jumping; }

  // The on-screen action button's handler.
  void StartAction();
  Vec2 GetInput();

  void start() override;
  void update() override;
  void fixedUpdate() override;

 private:
  void RotateView();
  void GroundCheck();
  void StickToGroundHelper();
  float SlopeMultiplier() const;
  bool actionButtonShown() const;
  bool castDown(float extra, Vec3& normal) const;

  DetectObject* detector_ = nullptr;
  bool jumpHeld_ = false;
};

}  // namespace zk
