// A per-scene system (physics world, navigation mesh, UI canvas list, ...) that the frame
// calls at fixed points. Created on first use through Scene::system<T>().
#pragma once

namespace zk {

class Scene;

class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  virtual void fixedStep(float /*dt*/) {}  // after the components' fixedUpdate
  virtual void afterUpdate() {}            // after update, before routines resume
  virtual void endOfFrame() {}             // after destroys are applied
  // Order among systems within a phase: lower first.
  virtual int order() const { return 0; }
};

}  // namespace zk
