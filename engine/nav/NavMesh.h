// NavMesh: the walkable area of one scene (scene.system<NavMesh>()), built with Recast from
// the static solid colliders that are live when it is built, and queried with Detour.
// Agents build it when they first start; the autopilot asks it for paths. Whatever moves a
// static collider for good (a door swung open or shut) says so with walkableAreaChanged():
// the next query builds the mesh again, and agents and the autopilot plan afresh on it.
//
//   NavMesh& nav = scene.system<NavMesh>();
//   NavPath p = nav.findPath(player.position(), counter.position());
//   for (Vec3 corner : p.corners) ...   // first corner: the start, last: the goal or as near
//                                       // as the mesh allows (p.complete false then)
// Depends on: engine/core, engine/physics (colliders), Recast/Detour.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneSystem.h"

namespace zk {

class Scene;

struct NavMeshSettings {
  float agentRadius = 0.4f;
  float agentHeight = 1.8f;
  float maxClimb = 0.3f;   // highest ledge an agent steps up or down
  float maxSlope = 45.0f;  // degrees
  float cellSize = 0.1f;   // across, world units
  float cellHeight = 0.05f;
};

struct NavPath {
  std::vector<Vec3> corners;
  bool complete = false;  // false: the goal is not reachable and the path ends nearest to it
  float length() const;
};

class NavMesh : public SceneSystem {
 public:
  explicit NavMesh(Scene& scene);
  ~NavMesh() override;

  NavMeshSettings settings;

  // Builds (again) from the colliders live now. Returns whether any walkable area came out.
  bool build();
  // Builds once, and again after markStale(); other calls keep the mesh.
  void ensureBuilt();
  bool isBuilt() const { return built_; }
  // The colliders the mesh was built from moved: the next query builds it again.
  void markStale() { stale_ = true; }
  bool isStale() const { return stale_; }
  // Counts the builds: a path planned on an older version may cross what is solid now.
  unsigned version() const { return version_; }
  // markStale() on the scene's mesh, where the scene has one.
  static void walkableAreaChanged(Scene& scene);
  int polygonCount() const;

  // The path between two points, each first moved to the nearest point of the mesh within
  // `snap` across and twice that up or down. Empty when either end is off the mesh.
  NavPath findPath(Vec3 from, Vec3 to, float snap = 2.0f);
  // The nearest point of the mesh within `range` across and twice that up or down.
  std::optional<Vec3> nearestPoint(Vec3 p, float range = 2.0f);

 private:
  struct Impl;
  Scene& scene_;
  std::unique_ptr<Impl> impl_;
  bool built_ = false;
  bool stale_ = false;
  unsigned version_ = 0;
};

}  // namespace zk
