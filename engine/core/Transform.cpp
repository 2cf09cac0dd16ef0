#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace zk {

uint64_t Transform::nextVersion_ = 2;
uint64_t Transform::hierarchyVersion_ = 1;

void Transform::markDirty() {
  if (dirty_) return;  // children of a dirty transform are dirty already (and reported)
  dirty_ = true;
  if (listener_ && !moveReported_) {
    moveReported_ = true;
    listener_->transformMoved(*this);
  }
  for (Transform* c : children_) c->markDirty();
}

void Transform::setLocalPosition(Vec3 p) {
  localPosition_ = p;
  dirty_ = false;  // force propagation to children
  markDirty();
}

inline void Transform::assignRotation(const Quat& q) {
  // Products of unit rotations stay unit to within rounding; renormalise only on drift.
  float n = glm::dot(q, q);
  if (n <= 0.0f || !std::isfinite(n))
    localRotation_ = Quat(1, 0, 0, 0);
  else
    localRotation_ = std::abs(n - 1.0f) < 1e-5f ? q : q * (1.0f / std::sqrt(n));
  dirty_ = false;
  markDirty();
}

void Transform::setLocalRotation(Quat q) { assignRotation(q); }

void Transform::rotate(Vec3 degrees) {
  if (degrees.x != 0 || degrees.z != 0) {
    assignRotation(localRotation_ * eulerToQuat(degrees));
    return;
  }
  // A turn about the up axis alone, the common one (a fan, a spinning sign, a door's hinge):
  // the product with (cos, 0, sin, 0) written out.
  float half = glm::radians(degrees.y) * 0.5f;
  float s = std::sin(half), c = std::cos(half);
  const Quat q = localRotation_;
  assignRotation(Quat(q.w * c - q.y * s, q.x * c - q.z * s, q.y * c + q.w * s, q.z * c + q.x * s));
}

void Transform::setLocalScale(Vec3 s) {
  localScale_ = s;
  dirty_ = false;
  markDirty();
}

const Mat4& Transform::localToWorld() const {
  if (dirty_) {
    // Translation x rotation x scale, written out: the rotation's columns scaled, the
    // position in the last column.
    Mat4 local = glm::mat4_cast(localRotation_);
    local[0] *= localScale_.x;
    local[1] *= localScale_.y;
    local[2] *= localScale_.z;
    local[3] = Vec4(localPosition_, 1.0f);
    if (parent_) {
      // Both matrices are affine (last row 0 0 0 1): three columns of the parent's basis
      // and its position carry the product.
      const Mat4& p = parent_->localToWorld();
      if (parent_->worldRotation_ == Quat(1, 0, 0, 0) && parent_->worldScale_ == Vec3(1)) {
        // A parent that only moves (a room, a holder): its position is all it adds.
        world_ = local;
        world_[3] += Vec4(Vec3(p[3]), 0.0f);
        worldRotation_ = localRotation_;  // unit already: every way in keeps it so
        worldScale_ = localScale_;
      } else {
        for (int i = 0; i < 4; ++i) world_[i] = p[0] * local[i].x + p[1] * local[i].y + p[2] * local[i].z;
        world_[3] += p[3];
        worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
        worldScale_ = parent_->worldScale_ * localScale_;
      }
    } else {
      world_ = local;
      worldRotation_ = localRotation_;
      worldScale_ = localScale_;
    }
    dirty_ = false;
    version_ = nextVersion_++;
  }
  return world_;
}

uint64_t Transform::worldVersion() const {
  localToWorld();
  return version_;
}

Mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

Vec3 Transform::position() const { return Vec3(localToWorld()[3]); }

Quat Transform::rotation() const {
  localToWorld();
  return worldRotation_;
}

Vec3 Transform::lossyScale() const {
  localToWorld();
  return worldScale_;
}

Vec3 Transform::transformPoint(Vec3 p) const { return Vec3(localToWorld() * Vec4(p, 1.0f)); }

Vec3 Transform::inverseTransformPoint(Vec3 p) const {
  return Vec3(worldToLocal() * Vec4(p, 1.0f));
}

void Transform::setPosition(Vec3 p) {
  setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

void Transform::setRotation(Quat q) {
  setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::setPositionAndRotation(Vec3 p, Quat q) {
  setPosition(p);
  setRotation(q);
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
  Vec3 dir = target - position();
  if (glm::length(dir) < 1e-6f) return;
  // glm's quatLookAtLH builds a rotation whose +Z looks along dir.
  setRotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

void Transform::detachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
  ++hierarchyVersion_;
}

bool Transform::isChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

void Transform::setParent(Transform* newParent, bool keepWorld) {
  if (newParent == parent_) return;
  if (newParent && newParent->isChildOf(*this)) return;  // would make a cycle
  Vec3 worldPos = position();
  Quat worldRot = rotation();
  Vec3 worldScale = lossyScale();
  detachFromParent();
  parent_ = newParent;
  ++hierarchyVersion_;
  if (newParent) newParent->children_.push_back(this);
  if (keepWorld) {
    if (newParent) {
      localPosition_ = newParent->inverseTransformPoint(worldPos);
      localRotation_ = glm::normalize(glm::inverse(newParent->rotation()) * worldRot);
      Vec3 ps = newParent->lossyScale();
      localScale_ = Vec3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                         ps.z != 0 ? worldScale.z / ps.z : 0);
    } else {
      localPosition_ = worldPos;
      localRotation_ = worldRot;
      localScale_ = worldScale;
    }
  }
  dirty_ = false;
  markDirty();
  owner_->onParentChanged();
}

Transform* Transform::find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_) {
      if (c->gameObject().name == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

}  // namespace zk
