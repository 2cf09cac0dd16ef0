// Exact ray and point tests against the three collider shapes. Bullet's broadphase picks
// the candidates; these closed forms are both exact (no collision margin rounding the box
// corners) and much cheaper than Bullet's general convex ray cast, which matters for the
// view ray that runs every frame.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/Physics_local.h"

namespace zk::physics {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

bool rayBox(Vec3 h, Vec3 o, Vec3 d, float maxT, float& t, Vec3& n) {
  if (std::abs(o.x) <= h.x && std::abs(o.y) <= h.y && std::abs(o.z) <= h.z) return false;
  float tNear = -kInf, tFar = kInf;
  int axis = 0;
  float sign = 1;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-12f) {
      if (std::abs(o[i]) > h[i]) return false;
      continue;
    }
    float inv = 1.0f / d[i];
    float t0 = (-h[i] - o[i]) * inv, t1 = (h[i] - o[i]) * inv;
    float s = -1;  // the face the ray enters through
    if (t0 > t1) {
      std::swap(t0, t1);
      s = 1;
    }
    if (t0 > tNear) {
      tNear = t0;
      axis = i;
      sign = s;
    }
    tFar = std::min(tFar, t1);
    if (tNear > tFar) return false;
  }
  if (tNear < 0 || tNear > maxT) return false;
  t = tNear;
  n = Vec3(0);
  n[axis] = sign;
  return true;
}

bool raySphere(Vec3 c, float r, Vec3 o, Vec3 d, float& t) {
  Vec3 m = o - c;
  float b = glm::dot(m, d), cc = glm::dot(m, m) - r * r;
  if (cc <= 0) return false;  // starts inside
  if (b > 0) return false;    // points away
  float disc = b * b - cc;
  if (disc < 0) return false;
  t = -b - std::sqrt(disc);
  return true;
}

bool rayCapsule(float r, float hh, int axis, Vec3 o, Vec3 d, float maxT, float& t, Vec3& n) {
  Vec3 a(0), b(0);
  a[axis] = -hh;
  b[axis] = hh;
  float best = kInf;
  Vec3 bestN(0);
  // Side of the cylinder: solve in the plane across the axis.
  Vec3 o2 = o, d2 = d;
  o2[axis] = 0;
  d2[axis] = 0;
  float A = glm::dot(d2, d2);
  if (A > 1e-12f) {
    float B = glm::dot(o2, d2), C = glm::dot(o2, o2) - r * r;
    float disc = B * B - A * C;
    if (disc >= 0) {
      float tc = (-B - std::sqrt(disc)) / A;
      float along = o[axis] + tc * d[axis];
      if (tc >= 0 && along >= -hh && along <= hh) {
        best = tc;
        bestN = o2 + tc * d2;
      }
    }
  }
  for (Vec3 c : {a, b}) {
    float ts;
    if (raySphere(c, r, o, d, ts) && ts < best) {
      best = ts;
      bestN = o + ts * d - c;
    }
  }
  if (best > maxT || best == kInf) return false;
  t = best;
  n = glm::normalize(bestN);
  return true;
}

Vec3 segmentPoint(float hh, int axis, Vec3 p) {
  Vec3 q(0);
  q[axis] = std::clamp(p[axis], -hh, hh);
  return q;
}

}  // namespace

bool rayShape(Collider::Shape kind, Vec3 e, Vec3 o, Vec3 d, float maxT, float& t, Vec3& n) {
  switch (kind) {
    case Collider::Shape::Box:
      return rayBox(e, o, d, maxT, t, n);
    case Collider::Shape::Sphere:
      if (!raySphere(Vec3(0), e.x, o, d, t) || t > maxT) return false;
      n = glm::normalize(o + t * d);
      return true;
    case Collider::Shape::Capsule: {
      int axis = static_cast<int>(e.z);
      if (pointDistance(kind, e, o) <= 0) return false;
      return rayCapsule(e.x, e.y, axis, o, d, maxT, t, n);
    }
  }
  return false;
}

float pointDistance(Collider::Shape kind, Vec3 e, Vec3 p) {
  switch (kind) {
    case Collider::Shape::Box:
      return glm::length(p - glm::clamp(p, -e, e));
    case Collider::Shape::Sphere:
      return std::max(0.0f, glm::length(p) - e.x);
    case Collider::Shape::Capsule:
      return std::max(0.0f, glm::length(p - segmentPoint(e.y, static_cast<int>(e.z), p)) - e.x);
  }
  return kInf;
}

}  // namespace zk::physics
