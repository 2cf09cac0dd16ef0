/*
 * Brings components to life and puts them to sleep as their object's place in the hierarchy turns
 * active or inactive. Adding a component, switching the object and changing its parent all lead to
 * the same sequence: awake once, then onEnable and a queued start. Callbacks may re-enter this
 * code, so flags are set before each call and tested again after it.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Registry.h"
#include "engine/core/Scene.h"

namespace zk {

GameObject::GameObject(Scene& scene, std::string id_, std::string name_)
    : id(std::move(id_)), name(std::move(name_)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() = default;

Component& GameObject::attach(std::unique_ptr<Component> c) {
  Component& ref = *c;
  ref.gameObject_ = this;
  ref.transform_ = &transform_;
  components_.push_back(std::move(c));
  // Remembered misses would otherwise hide the new component.
  lookups_.clear();
  scene_->registerComponent(ref);
  if (activeInHierarchy_) {
    ref.awoken_ = true;
    ref.awake();
    // Tested again because awake() may have deactivated the object, disabled the component or
    // already made it live.
    if (ref.enabled_ && !ref.live_ && activeInHierarchy_) {
      ref.setLive(true);
      ref.onEnable();
      scene_->queueStart(ref);
    }
  }
  return ref;
}

// An exact type name anywhere on the object wins over a base type match, whatever the component
// order.
Component* GameObject::getComponent(std::string_view typeName) const {
  for (auto& c : components_)
    if (c->typeName() == typeName) return c.get();
  // Also match a registered base type ("Collider" finds a BoxCollider).
  if (const ComponentType* t = ComponentRegistry::instance().find(typeName)) {
    for (auto& c : components_)
      if (t->isInstance(*c)) return c.get();
  }
  return nullptr;
}

void GameObject::setActive(bool active) {
  if (destroyed_) return;
  activeSelf_ = active;
  refreshActive();
}

void GameObject::onParentChanged() { refreshActive(); }

void GameObject::refreshActive() {
  bool parentActive;
  if (Transform* p = transform_.parent())
    parentActive = p->gameObject().activeInHierarchy_;
  else
    parentActive = scene_->started_ && !scene_->unloading_;
  bool want = activeSelf_ && parentActive && !destroyed_;
  if (want != activeInHierarchy_) setActiveInHierarchy(want);
  // Children follow; copy since a callback may reparent.
  auto kids = transform_.children();
  for (Transform* c : kids) c->gameObject().refreshActive();
}

void GameObject::setActiveInHierarchy(bool v) {
  activeInHierarchy_ = v;
  ++Component::liveChanges_;
  if (v) {
    // Every component is awake before the first onEnable. Indexing copes with callbacks that add
    // components and so grow the vector.
    for (size_t i = 0; i < components_.size(); ++i) {
      Component& c = *components_[i];
      if (!c.awoken_) {
        c.awoken_ = true;
        c.awake();
      }
    }
    // Stops as soon as an onEnable deactivates the object again.
    for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
      Component& c = *components_[i];
      if (c.enabled_ && !c.live_ && !c.destroyed_) {
        c.setLive(true);
        c.onEnable();
        scene_->queueStart(c);
      }
    }
  } else {
    for (size_t i = 0; i < components_.size(); ++i) {
      Component& c = *components_[i];
      if (c.live_) {
        c.setLive(false);
        c.onDisable();
      }
    }
  }
}

}  // namespace zk
