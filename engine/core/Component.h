// Component: the base of everything that lives on a GameObject. The lifecycle follows the
// frame: awake when the object first becomes active, onEnable/onDisable as the component
// or its object is switched, start before the first update, update once per frame,
// fixedUpdate once per physics step, onTriggerEnter when a trigger pair begins to touch,
// onDestroy when the object is destroyed or its scene unloads.
#pragma once

#include <string>
#include <string_view>

#include "engine/time/Routine.h"

namespace zk {

class GameObject;
class Transform;
class Scene;
class Collider;

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const { return *transform_; }
  Scene& scene() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool e);
  bool isActiveAndEnabled() const;
  bool isDestroyed() const;
  // The registered type name ("ObjectBlinking"); empty for unregistered helper types.
  const std::string& typeName() const { return typeName_; }

  virtual void awake() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void start() {}
  // The base versions only note that a type has no per-frame work, so the scene stops
  // calling them: an override must not call the base.
  virtual void update() { noUpdate_ = true; }
  virtual void fixedUpdate() { noFixedUpdate_ = true; }
  virtual void onTriggerEnter(Collider& /*other*/) {}
  virtual void onDestroy() {}

  // Starts a routine owned by this component: it runs at once up to its first wait and
  // dies with the component.
  RoutineHandle startRoutine(Routine r);
  void stopRoutine(RoutineHandle h);
  void stopAllRoutines();

 private:
  friend class GameObject;
  friend class Scene;
  friend class ComponentRegistry;
  GameObject* gameObject_ = nullptr;
  Transform* transform_ = nullptr;  // the owner's, kept here so per-frame code reaches it directly
  std::string typeName_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // onEnable delivered and onDisable not yet (set through setLive)
  bool destroyed_ = false;
  bool noUpdate_ = false;
  bool noFixedUpdate_ = false;
  uint32_t order_ = 0;  // creation order within the scene: the stable update order
  void setLive(bool live) {
    live_ = live;
    ++liveChanges_;
  }
  // Bumped whenever any component goes live or stops, or an object's active state changes.
  static inline uint64_t liveChanges_ = 0;

 public:
  static uint64_t liveChanges() { return liveChanges_; }
};

}  // namespace zk
