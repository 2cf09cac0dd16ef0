// Transform: local pose, parent/children and a cached world matrix behind a dirty flag.
// Positions are in the parent's space; Euler angles are degrees at the edges and read
// back normalised to 0..360.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace zk {

class GameObject;
class Transform;

// Told when a transform's world pose changes (its own move or a parent's), once until the
// listener calls Transform::acknowledgeMove(); the physics world listens to the transforms
// of its colliders, so a step looks only at what moved.
class TransformListener {
 public:
  virtual void transformMoved(Transform& t) = 0;

 protected:
  ~TransformListener() = default;
};

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  // Local pose.
  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return quatToEuler(localRotation_); }
  void setLocalPosition(Vec3 p);
  void setLocalRotation(Quat q);
  void setLocalScale(Vec3 s);
  void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(eulerToQuat(degrees)); }

  // World pose.
  Vec3 position() const;
  Quat rotation() const;
  Vec3 eulerAngles() const { return quatToEuler(rotation()); }
  Vec3 lossyScale() const;
  void setPosition(Vec3 p);
  void setRotation(Quat q);
  void setEulerAngles(Vec3 degrees) { setRotation(eulerToQuat(degrees)); }
  void setPositionAndRotation(Vec3 p, Quat q);

  Vec3 forward() const { return rotation() * kForward; }
  Vec3 up() const { return rotation() * kUp; }
  Vec3 right() const { return rotation() * kRight; }

  const Mat4& localToWorld() const;
  Mat4 worldToLocal() const;
  Vec3 transformPoint(Vec3 p) const;
  Vec3 inverseTransformPoint(Vec3 p) const;
  Vec3 transformDirection(Vec3 d) const { return rotation() * d; }

  void translate(Vec3 worldDelta) { setPosition(position() + worldDelta); }
  // Rotates by Euler degrees about the local axes.
  void rotate(Vec3 degrees);
  void lookAt(Vec3 worldTarget, Vec3 worldUp = kUp);

  // Hierarchy. With keepWorld the object stays where it is in the world; without it the
  // local pose is kept and the object moves with its new parent.
  Transform* parent() const { return parent_; }
  void setParent(Transform* newParent, bool keepWorld = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* child(int i) const { return children_.at(static_cast<size_t>(i)); }
  // A direct child by object name, or a path "a/b/c" of names; nullptr when absent.
  Transform* find(std::string_view path) const;
  bool isChildOf(const Transform& ancestor) const;
  Transform& root();

  // Bumped whenever the world pose of this transform changes (its own or a parent's
  // move), so that systems such as physics can tell whether to re-sync.
  uint64_t worldVersion() const;
  // Bumped whenever any transform gets a new parent, so that systems that depend on the
  // hierarchy (what a collider rides with) re-check only after it changed.
  static uint64_t hierarchyVersion() { return hierarchyVersion_; }

  // One listener per transform; setting one (or nullptr) replaces the last. The tag is the
  // listener's own (what it keeps for this transform).
  void setListener(TransformListener* l, void* tag = nullptr) {
    listener_ = l;
    listenerTag_ = tag;
    moveReported_ = false;
  }
  TransformListener* listener() const { return listener_; }
  void* listenerTag() const { return listenerTag_; }
  void setListenerTag(void* tag) { listenerTag_ = tag; }
  // The listener has looked at the move it was told of (it read the world pose since).
  void acknowledgeMove() { moveReported_ = false; }
  bool moveReported() const { return moveReported_; }

 private:
  friend class GameObject;
  friend class Scene;
  void markDirty();
  void assignRotation(const Quat& q);
  void detachFromParent();

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1.0f};
  mutable Mat4 world_{1.0f};
  mutable Quat worldRotation_{1, 0, 0, 0};  // kept with world_
  mutable Vec3 worldScale_{1.0f};
  mutable bool dirty_ = true;
  mutable uint64_t version_ = 1;
  TransformListener* listener_ = nullptr;
  void* listenerTag_ = nullptr;
  bool moveReported_ = false;
  static uint64_t nextVersion_;
  static uint64_t hierarchyVersion_;
};

}  // namespace zk
