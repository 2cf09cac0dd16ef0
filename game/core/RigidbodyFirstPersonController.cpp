/*
 * Drives a physics body in first person. In each frame update() turns the body and camera from the
 * mouse, swings the velocity round with them and latches a jump press; in each physics step
 * fixedUpdate() probes for ground, pushes the body along the camera's heading and spends the
 * latch. start() has to find the body, capsule and camera first, and steps that need a missing one
 * are skipped. The ground state found in a step also governs the view turn in later frames. The
 * last part converts the settings structs to and from JSON through tables of named members.
 */
#include "game/core/RigidbodyFirstPersonController.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/time/Clock.h"
#include "game/core/DetectObject.h"

namespace zk {

std::string RigidbodyFirstPersonController::raycastHitObjectName;
bool RigidbodyFirstPersonController::isActionStart = false;

namespace {

// The smallest positive float: anything below it (a time scale, an input axis) is zero.
constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();

// Runs during static initialisation; the bool exists only to make the lambda run. Statics outlive
// the controllers that set them, so the registry gets one function to read them and one to reset
// them.
const bool kStatics = [] {
  StaticsRegistry::instance().add(
      "RigidbodyFirstPersonController",
      [] {
        return Json{{"raycastHitObjectName", RigidbodyFirstPersonController::raycastHitObjectName},
                    {"isActionStart", RigidbodyFirstPersonController::isActionStart}};
      },
      [] {
        RigidbodyFirstPersonController::raycastHitObjectName.clear();
        RigidbodyFirstPersonController::isActionStart = false;
      });
  return true;
}();

// Dividing by the squared length lets n have any length: v (1, 1, 0) with n (0, 2, 0) gives (1, 0,
// 0). A near-zero n leaves v as it is.
Vec3 projectOnPlane(Vec3 v, Vec3 n) {
  float len2 = glm::dot(n, n);
  return len2 < 1e-12f ? v : v - n * (glm::dot(v, n) / len2);
}

Vec3 normalizedOrZero(Vec3 v) {
  float len = glm::length(v);
  return len > 1e-5f ? v / len : Vec3(0);
}

// Degrees, 0 to 180. Rounding can push the dot product just past 1, where acos gives NaN, hence
// the clamp. A zero vector counts as 90 degrees from anything.
float angleBetween(Vec3 a, Vec3 b) {
  float d = glm::dot(normalizedOrZero(a), normalizedOrZero(b));
  return glm::degrees(std::acos(std::clamp(d, -1.0f, 1.0f)));
}

}  // namespace

// --- AnimationCurve ---

float AnimationCurve::Evaluate(float t) const {
  if (keys.empty()) return 0.0f;
  // Holds the end values outside the keys. Past these two returns t lies strictly inside, so the
  // search below finds a key that has another before it.
  if (t <= keys.front().x) return keys.front().y;
  if (t >= keys.back().x) return keys.back().y;
  auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Vec2& k) { return v < k.x; });
  const Vec2& a = *(it - 1);
  const Vec2& b = *it;
  float span = b.x - a.x;
  if (span <= 0) return b.y;
  // With keys (0, 1) and (90, 0), t = 22.5 gives s = 0.25, a weight of 0.15625 and a result of
  // about 0.84.
  float s = (t - a.x) / span;
  // Hermite with both tangents flat.
  return a.y + (b.y - a.y) * s * s * (3 - 2 * s);
}

// --- MovementSettings ---

void MovementSettings::UpdateDesiredTargetSpeed(Vec2 input) {
  // No input keeps the last speed, so CurrentTargetSpeed does not fall to zero when the player
  // stops.
  if (glm::dot(input, input) < 1e-10f) return;
  if (input.x > 0 || input.x < 0) CurrentTargetSpeed = StrafeSpeed;
  if (input.y < 0) CurrentTargetSpeed = BackwardSpeed;
  // Forward (or backward) wins over sideways: it is checked last.
  if (input.y > 0) CurrentTargetSpeed = ForwardSpeed;
}

// --- MouseLook ---

void MouseLook::Init(Transform& character, Transform& camera) {
  // Starts the targets at the present rotations, so the first look turns on from the authored view
  // instead of jumping.
  m_CharacterTargetRot = character.localRotation();
  m_CameraTargetRot = camera.localRotation();
  // The twist of the authored rotation about the up axis; none for a camera on its back.
  const Quat q = m_CameraTargetRot;
  const float len = std::sqrt(q.w * q.w + q.y * q.y);
  m_CameraYaw = len > 1e-6f ? Quat(q.w / len, 0, q.y / len, 0) : Quat(1, 0, 0, 0);
  // With the yaw taken out, a pure pitch has x = sin(half) and w = cos(half): 0.5 and 0.866 give
  // 60 degrees. Roll is not kept, so the clamped path drops it.
  const Quat own = glm::inverse(m_CameraYaw) * q;
  m_CameraPitch = std::abs(own.w) > 1e-6f ? 2.0f * glm::degrees(std::atan(own.x / own.w)) : 0.0f;
}

// Yaw goes to the character and pitch to the camera, so looking up or down never tips the body.
void MouseLook::LookRotation(Transform& character, Transform& camera) {
  float yRot = Input::getAxis("Mouse X") * XSensitivity * 0.07f;
  float xRot = Input::getAxis("Mouse Y") * YSensitivity;
  m_CharacterTargetRot = m_CharacterTargetRot * angleAxis(yRot, kUp);
  if (clampVerticalRotation) {
    // The pitch is kept as an angle in the camera's own frame, so the clamp holds whichever
    // way the camera was authored and no rounding builds up at straight up or down.
    m_CameraPitch = std::clamp(m_CameraPitch + xRot * -0.08f, MinimumX, MaximumX);
    m_CameraTargetRot = m_CameraYaw * angleAxis(m_CameraPitch, kRight);
  } else {
    // m_CameraPitch is not updated on this path; turning the clamp on later resumes from the older
    // angle.
    m_CameraTargetRot = m_CameraTargetRot * angleAxis(xRot * -0.08f, kRight);
  }
  if (smooth) {
    // The share of the remaining turn made this frame: smoothTime 5 and a 0.02 s frame give a
    // tenth. The clamp stops a long frame from overshooting the target.
    float t = std::clamp(smoothTime * Time::deltaTime(), 0.0f, 1.0f);
    character.setLocalRotation(glm::slerp(character.localRotation(), glm::normalize(m_CharacterTargetRot), t));
    camera.setLocalRotation(glm::slerp(camera.localRotation(), glm::normalize(m_CameraTargetRot), t));
  } else {
    character.setLocalRotation(m_CharacterTargetRot);
    camera.setLocalRotation(m_CameraTargetRot);
  }
}

// --- the controller ---

Vec3 RigidbodyFirstPersonController::Velocity() const { return m_RigidBody ? m_RigidBody->velocity() : Vec3(0); }

void RigidbodyFirstPersonController::StartAction() { isActionStart = true; }

// Also sets CurrentTargetSpeed, so fixedUpdate() must call it before reading that speed.
Vec2 RigidbodyFirstPersonController::GetInput() {
  Vec2 input(hori, verti);
  movementSettings.UpdateDesiredTargetSpeed(input);
  return input;
}

void RigidbodyFirstPersonController::start() {
  m_RigidBody = gameObject().getComponent<Rigidbody>();
  m_Capsule = gameObject().getComponent<CapsuleCollider>();
  if (!m_RigidBody || !m_Capsule)
    spdlog::warn("{}: RigidbodyFirstPersonController needs a Rigidbody and a CapsuleCollider", gameObject().id);
  if (cam)
    mouseLook.Init(transform(), cam->transform());
  else
    spdlog::warn("{}: RigidbodyFirstPersonController has no camera", gameObject().id);
  // The detector is optional: without it the action button counts as shown and the action key
  // keeps working.
  if (GameObject* o = scene().find("DetectionManager")) detector_ = o->getComponent<DetectObject>();
}

void RigidbodyFirstPersonController::update() {
  RotateView();
  // Only the change from up to down latches a jump, so holding the button does not repeat it.
  bool held = Input::getButton("Jump");
  if (held && !jumpHeld_ && !m_Jump) m_Jump = true;
  jumpHeld_ = held;
  // The action key stands for a tap on the on-screen button, so it counts only while the
  // button shows.
  if (Input::state().action && actionButtonShown()) StartAction();
}

bool RigidbodyFirstPersonController::actionButtonShown() const {
  if (!detector_ || detector_->isDestroyed() || !detector_->ActionButton) return true;
  return detector_->ActionButton->activeInHierarchy();
}

void RigidbodyFirstPersonController::RotateView() {
  // A stopped clock freezes the view too.
  if (std::abs(Time::timeScale()) < kEpsilon || !cam) return;
  // The yaw difference may cross the wrap: 359 to 1 gives -358, which is the same rotation as +2.
  float oldYRotation = transform().eulerAngles().y;
  mouseLook.LookRotation(transform(), cam->transform());
  if ((m_IsGrounded || advancedSettings.airControl) && m_RigidBody) {
    // Keep moving the way the view now faces.
    Quat velRotation = angleAxis(transform().eulerAngles().y - oldYRotation, kUp);
    m_RigidBody->setVelocity(velRotation * m_RigidBody->velocity());
  }
}

// Needs m_Capsule, which fixedUpdate() checks first. Without a physics world it reports no ground;
// normal is written only on a hit.
bool RigidbodyFirstPersonController::castDown(float extra, Vec3& normal) const {
  PhysicsWorld* world = scene().findSystem<PhysicsWorld>();
  if (!world) return false;
  RaycastHit hit;
  // The thinner sphere keeps clear of walls the capsule touches. It also ends higher, so `extra`
  // must exceed radius * shellOffset to reach below the capsule.
  float radius = m_Capsule->radius * (1.0f - advancedSettings.shellOffset);
  // From the object's position to the centre of the lower cap, plus `extra`: height 1.6, radius
  // 0.5 and extra 0.01 give 0.31.
  float distance = (m_Capsule->height / 2.0f - m_Capsule->radius) + extra;
  if (!world->sphereCast(transform().position(), radius, -kUp, hit, distance, layers::kAllLayers)) return false;
  normal = hit.normal;
  return true;
}

void RigidbodyFirstPersonController::GroundCheck() {
  // Saved before the new cast overwrites it; landing and walking off an edge are both told from
  // this pair.
  m_PreviouslyGrounded = m_IsGrounded;
  Vec3 normal;
  if (castDown(advancedSettings.groundCheckDistance, normal)) {
    m_IsGrounded = true;
    // Pressed against furniture, the cast can graze a counter's edge and report a normal
    // that is all but horizontal: taken as the ground, it leaves no move and no slope force
    // (stuck for good). Such an edge is not ground to walk on; the floor under it is level.
    m_GroundContactNormal = std::abs(angleBetween(normal, kUp)) < 85.0f ? normal : kUp;
  } else {
    m_IsGrounded = false;
    m_GroundContactNormal = kUp;
  }
  // A jump ends only after a step in the air. Right after take-off the cast may still touch the
  // floor, but the previous step was grounded too, so the flag stays.
  if (!m_PreviouslyGrounded && m_IsGrounded && m_Jumping) m_Jumping = false;
}

// Called on the step that loses the ground without a jump. It bends the velocity along a surface
// still within reach, so the body follows a ramp down: (3, 0, 0) on a 45 degree slope becomes
// (1.5, -1.5, 0). With nothing in reach it falls freely.
void RigidbodyFirstPersonController::StickToGroundHelper() {
  Vec3 normal;
  if (castDown(advancedSettings.stickToGroundHelperDistance, normal) && std::abs(angleBetween(normal, kUp)) < 85.0f)
    m_RigidBody->setVelocity(projectOnPlane(m_RigidBody->velocity(), normal));
}

// The curve's time is the slope in degrees and its value scales the push; an empty curve gives 0,
// so no push at all.
float RigidbodyFirstPersonController::SlopeMultiplier() const {
  return movementSettings.SlopeCurveModifier.Evaluate(angleBetween(m_GroundContactNormal, kUp));
}

void RigidbodyFirstPersonController::fixedUpdate() {
  if (!m_RigidBody || !m_Capsule) return;
  // Comes first, because steering, drag and jumping below all read its result.
  GroundCheck();
  Vec2 input = GetInput();
  bool moving = std::abs(input.x) > kEpsilon || std::abs(input.y) > kEpsilon;
  if (moving && (advancedSettings.airControl || m_IsGrounded) && cam) {
    Transform& view = cam->transform();
    Vec3 desiredMove = view.forward() * input.y + view.right() * input.x;
    // Projecting takes out the camera's tilt and normalising restores the length, so looking down
    // or moving diagonally does not change the push.
    desiredMove = normalizedOrZero(projectOnPlane(desiredMove, m_GroundContactNormal));
    desiredMove *= movementSettings.CurrentTargetSpeed;
    Vec3 v = m_RigidBody->velocity();
    float target = movementSettings.CurrentTargetSpeed;
    // Speed is limited by withholding the push, not by cutting the velocity: with a target of 8, a
    // body at 7.9 is still pushed and may pass 8. Falling speed counts too.
    if (glm::dot(v, v) < target * target) m_RigidBody->addForce(desiredMove * SlopeMultiplier(), ForceMode::Impulse);
  }
  if (m_IsGrounded) {
    // Drag brings the body to rest once the push stops; in the air it is zero, so it does not slow
    // a fall.
    m_RigidBody->drag = 5.0f;
    if (m_Jump) {
      m_RigidBody->drag = 0.0f;
      Vec3 v = m_RigidBody->velocity();
      // Clearing the vertical speed gives the same take-off whether the body was moving up or down
      // a slope.
      m_RigidBody->setVelocity({v.x, 0.0f, v.z});
      m_RigidBody->addForce({0.0f, movementSettings.JumpForce, 0.0f}, ForceMode::Impulse);
      m_Jumping = true;
    }
    // Sleeping stops a slow slide when nobody steers. A jump must not be put to sleep before it
    // leaves the floor.
    if (!m_Jumping && !moving && glm::length(m_RigidBody->velocity()) < 1.0f) m_RigidBody->sleep();
  } else {
    m_RigidBody->drag = 0.0f;
    if (m_PreviouslyGrounded && !m_Jumping) StickToGroundHelper();
  }
  // Cleared in the air as well, so a press in mid-air is not kept for the landing.
  m_Jump = false;
}

// --- scene-file form of the settings: objects whose keys are the field names ---

namespace {

// A table of the members of R by name. Each entry hides its member's type behind three functions,
// so fields of different types share one list.
template <class R>
class RecordFields {
 public:
  template <class V>
  RecordFields& add(const char* name, V R::*m) {
    fields_.push_back({name, [](const Json& j) { return FieldTraits<V>::check(j); },
                       [m](R& r, const Json& j) { r.*m = FieldTraits<V>::read(j); },
                       [m](const R& r) { return Json(FieldTraits<V>::write(r.*m)); }});
    return *this;
  }
  // Returns the first problem, or nothing when all is well. Unknown keys are refused here, while
  // read() passes over them, so a misspelt setting is reported only by this check.
  std::optional<std::string> check(const Json& j) const {
    if (!j.is_object()) return "expected an object of settings";
    for (auto& [k, v] : j.items()) {
      const Field* f = find(k);
      if (!f) return "unknown setting '" + k + "'";
      if (auto e = f->check(v)) return k + ": " + *e;
    }
    return std::nullopt;
  }
  R read(const Json& j) const {
    R r;  // what the scene leaves out keeps its default
    for (auto& [k, v] : j.items())
      if (const Field* f = find(k)) f->read(r, v);
    return r;
  }
  // Writes every listed field, even those at their defaults.
  Json write(const R& r) const {
    Json out = Json::object();
    for (auto& f : fields_) out[f.name] = f.write(r);
    return out;
  }

 private:
  struct Field {
    std::string name;
    std::function<std::optional<std::string>(const Json&)> check;
    std::function<void(R&, const Json&)> read;
    std::function<Json(const R&)> write;
  };
  const Field* find(const std::string& k) const {
    for (auto& f : fields_)
      if (f.name == k) return &f;
    return nullptr;
  }
  std::vector<Field> fields_;
};

}  // namespace

template <>
struct FieldTraits<AnimationCurve> {
  static const char* name() { return "curve"; }
  static std::optional<std::string> check(const Json& j) {
    if (auto e = FieldTraits<std::vector<Vec2>>::check(j)) return *e + " (keys [time, value])";
    auto keys = FieldTraits<std::vector<Vec2>>::read(j);
    // Evaluate() searches by time and needs rising keys: times 0, 90 pass, 0, 0 do not. An empty
    // or single-key curve passes.
    for (size_t i = 1; i < keys.size(); ++i)
      if (keys[i].x <= keys[i - 1].x) return "curve keys must go up in time";
    return std::nullopt;
  }
  static AnimationCurve read(const Json& j) { return {FieldTraits<std::vector<Vec2>>::read(j)}; }
  static Json write(const AnimationCurve& c) { return FieldTraits<std::vector<Vec2>>::write(c.keys); }
};

// Shared JSON conversion for the settings structs; each supplies only its own fields() table.
template <class R>
struct RecordTraits {
  static std::optional<std::string> check(const Json& j) { return fields().check(j); }
  static R read(const Json& j) { return fields().read(j); }
  static Json write(const R& r) { return fields().write(r); }
  static const RecordFields<R>& fields();
};

template <>
const RecordFields<MovementSettings>& RecordTraits<MovementSettings>::fields() {
  // Built on the first call and kept, so the returned reference stays valid.
  static const RecordFields<MovementSettings> f = RecordFields<MovementSettings>()
                                                      .add("ForwardSpeed", &MovementSettings::ForwardSpeed)
                                                      .add("BackwardSpeed", &MovementSettings::BackwardSpeed)
                                                      .add("StrafeSpeed", &MovementSettings::StrafeSpeed)
                                                      .add("JumpForce", &MovementSettings::JumpForce)
                                                      .add("SlopeCurveModifier", &MovementSettings::SlopeCurveModifier)
                                                      .add("CurrentTargetSpeed", &MovementSettings::CurrentTargetSpeed);
  return f;
}
template <>
const RecordFields<MouseLook>& RecordTraits<MouseLook>::fields() {
  // The rotation targets and the pitch are left out, since Init() derives them from the
  // transforms.
  static const RecordFields<MouseLook> f = RecordFields<MouseLook>()
                                               .add("XSensitivity", &MouseLook::XSensitivity)
                                               .add("YSensitivity", &MouseLook::YSensitivity)
                                               .add("clampVerticalRotation", &MouseLook::clampVerticalRotation)
                                               .add("MinimumX", &MouseLook::MinimumX)
                                               .add("MaximumX", &MouseLook::MaximumX)
                                               .add("smooth", &MouseLook::smooth)
                                               .add("smoothTime", &MouseLook::smoothTime);
  return f;
}
template <>
const RecordFields<AdvancedSettings>& RecordTraits<AdvancedSettings>::fields() {
  static const RecordFields<AdvancedSettings> f =
      RecordFields<AdvancedSettings>()
          .add("groundCheckDistance", &AdvancedSettings::groundCheckDistance)
          .add("stickToGroundHelperDistance", &AdvancedSettings::stickToGroundHelperDistance)
          .add("airControl", &AdvancedSettings::airControl)
          .add("shellOffset", &AdvancedSettings::shellOffset);
  return f;
}

template <>
struct FieldTraits<MovementSettings> : RecordTraits<MovementSettings> {
  static const char* name() { return "MovementSettings"; }
};
template <>
struct FieldTraits<MouseLook> : RecordTraits<MouseLook> {
  static const char* name() { return "MouseLook"; }
};
template <>
struct FieldTraits<AdvancedSettings> : RecordTraits<AdvancedSettings> {
  static const char* name() { return "AdvancedSettings"; }
};

}  // namespace zk

using zk::RigidbodyFirstPersonController;

// The strings are the names used in scene data, so renaming one breaks scenes that use it. cam
// goes through ref() because it points to another object.
ZK_REGISTER_COMPONENT(RigidbodyFirstPersonController) {
  schema.field("hori", &RigidbodyFirstPersonController::hori)
      .field("verti", &RigidbodyFirstPersonController::verti)
      .field("movementSettings", &RigidbodyFirstPersonController::movementSettings)
      .field("mouseLook", &RigidbodyFirstPersonController::mouseLook)
      .field("advancedSettings", &RigidbodyFirstPersonController::advancedSettings)
      .ref("cam", &RigidbodyFirstPersonController::cam)
      .handler("StartAction", &RigidbodyFirstPersonController::StartAction);
}
