/*
 * Fills a list of corners in plan() and walks it off from the front in update(). An empty list
 * leaves nothing to walk, whether the agent has arrived or no path was found. Corners lie on the
 * mesh, so positions are lowered by baseOffset before use and raised again when written back.
 */
#include "engine/nav/NavMeshAgent.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMesh.h"
#include "engine/time/Clock.h"

namespace zk {

void NavMeshAgent::start() { scene().system<NavMesh>().ensureBuilt(); }

void NavMeshAgent::setDestination(Vec3 target) {
  // Compared with the stored target, so small drifts add up until they pass 0.01 and cause a new
  // plan.
  if (hasDestination_ && glm::distance(target, destination_) < 0.01f) return;
  destination_ = target;
  hasDestination_ = true;
  plan();
}

void NavMeshAgent::resetPath() {
  hasDestination_ = complete_ = found_ = false;
  corners_.clear();
}

float NavMeshAgent::remainingDistance() const {
  if (!hasDestination_) return 0.0f;
  // Tells a failed plan from a finished walk, since corners_ is empty in both.
  if (!found_) return std::numeric_limits<float>::infinity();
  if (corners_.empty()) return 0.0f;
  Vec3 at = transform().position() - Vec3(0, baseOffset, 0);
  float d = glm::distance(at, corners_.front());
  for (size_t i = 1; i < corners_.size(); ++i) d += glm::distance(corners_[i - 1], corners_[i]);
  return d;
}

void NavMeshAgent::plan() {
  Vec3 at = transform().position() - Vec3(0, baseOffset, 0);
  NavMesh& nav = scene().system<NavMesh>();
  NavPath p = nav.findPath(at, destination_);
  // Read after findPath(), which may rebuild a stale mesh and raise the version; an earlier
  // reading would make update() plan again.
  plannedOn_ = nav.version();
  complete_ = p.complete;
  found_ = !p.corners.empty();
  corners_ = std::move(p.corners);
  if (!corners_.empty()) corners_.erase(corners_.begin());  // where the agent stands
}

void NavMeshAgent::update() {
  if (hasDestination_) {
    NavMesh* nav = scene().findSystem<NavMesh>();
    if (nav && (nav->isStale() || nav->version() != plannedOn_)) plan();
  }
  float dt = Time::deltaTime();
  if (isStopped || corners_.empty() || dt <= 0) return;
  Transform& t = transform();
  Vec3 at = t.position() - Vec3(0, baseOffset, 0);
  float step = speed * dt;
  Vec3 heading(0);
  // One frame's step can pass several corners: with 0.5 to go and a corner 0.3 away, 0.2 is left
  // for the next.
  while (!corners_.empty()) {
    Vec3 to = corners_.front() - at;
    float left = glm::length(to);
    bool last = corners_.size() == 1;
    float stopAt = last ? stoppingDistance : 0.0f;
    if (left - stopAt > step) {
      heading = to / left;
      at += heading * step;
      break;
    }
    // On top of a corner there is no direction to divide out, so the previous heading stays.
    if (left > 1e-6f) heading = to / left;
    at += heading * std::max(0.0f, left - stopAt);
    step -= std::max(0.0f, left - stopAt);
    corners_.erase(corners_.begin());
  }
  t.setPosition(at + Vec3(0, baseOffset, 0));
  Vec3 flat(heading.x, 0, heading.z);
  if (updateRotation && glm::length(flat) > 1e-4f) {
    float want = glm::degrees(std::atan2(flat.x, flat.z));
    float have = t.eulerAngles().y;
    // Wraps the difference to the shorter way round: want 170, have -170 gives 340, which becomes
    // -20.
    float delta = std::remainder(want - have, 360.0f);
    float turn = angularSpeed * dt;
    t.setRotation(angleAxis(have + std::clamp(delta, -turn, turn), kUp));
  }
}

}  // namespace zk

using zk::NavMeshAgent;

ZK_REGISTER_COMPONENT(NavMeshAgent) {
  schema.field("speed", &NavMeshAgent::speed)
      .field("angularSpeed", &NavMeshAgent::angularSpeed)
      .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
      .field("baseOffset", &NavMeshAgent::baseOffset)
      .field("updateRotation", &NavMeshAgent::updateRotation)
      .field("isStopped", &NavMeshAgent::isStopped);
}
