// Scene: owns its objects, delivers the lifecycle to their components and applies deferred
// destroys. Objects built by the loader stay dormant until start(), so every reference is
// bound before any awake runs.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneSystem.h"

namespace zk {

class Scene {
 public:
  Scene(std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  bool isStarted() const { return started_; }

  // Creates an object (active by default). Ids must be unique; an empty id gets one made up.
  GameObject& createObject(std::string id, std::string name, Transform* parent = nullptr);
  // Brings every object to life: awake for all, then onEnable. Called once after loading.
  void start();

  GameObject* findById(std::string_view id) const;
  // The first active object with this name, in creation order, as the game finds its
  // collaborators at start.
  GameObject* find(std::string_view name) const;
  // Also inactive objects.
  GameObject* findIncludingInactive(std::string_view name) const;
  std::vector<GameObject*> findAllByName(std::string_view name, bool includeInactive = false) const;
  GameObject* findWithTag(std::string_view tag) const;

  // Lookups by component type are cached per type and rebuilt only when components are
  // added or removed, so systems may call them every frame.
  template <class T>
  T* findComponent(bool includeInactive = false) const {
    for (Component* c : typed<T>())
      if (includeInactive || c->gameObject().activeInHierarchy()) return static_cast<T*>(c);
    return nullptr;
  }
  template <class T>
  std::vector<T*> findComponents(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Component* c : typed<T>())
      if (includeInactive || c->gameObject().activeInHierarchy()) out.push_back(static_cast<T*>(c));
    return out;
  }
  // Bumped whenever a component is added or an object destroyed or moved out.
  uint64_t structureVersion() const { return structureVersion_; }

  // Objects in creation order (destroyed ones left out).
  std::vector<GameObject*> objects() const;
  std::vector<GameObject*> roots() const;
  size_t objectCount() const { return byId_.size(); }

  // Deferred to the end of the frame; the object's subtree goes with it.
  void destroy(GameObject& o);

  template <class T>
  T& system() {
    auto it = systems_.find(typeid(T));
    if (it == systems_.end()) {
      auto sys = std::make_unique<T>(*this);
      T& ref = *sys;
      systems_.emplace(typeid(T), std::move(sys));
      sortSystems();
      return ref;
    }
    return static_cast<T&>(*it->second);
  }
  template <class T>
  T* findSystem() const {
    auto it = systems_.find(typeid(T));
    return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // Frame phases (called by the Engine).
  void fixedUpdate();
  void fixedStepSystems(float dt);
  void update();
  void afterUpdateSystems();
  void applyDestroys();
  void endOfFrameSystems();

  // Moves a root object and its subtree to another scene (objects that survive a load).
  void transferRoot(GameObject& root, Scene& to);

 private:
  friend class GameObject;
  friend class Component;
  void registerComponent(Component& c);
  void queueStart(Component& c);
  void destroyNow(GameObject& o);
  void sortSystems();
  void unloadAll();

  std::string name_;
  int buildIndex_;
  bool started_ = false;
  bool unloading_ = false;
  std::vector<std::unique_ptr<GameObject>> objects_;  // creation order; includes the destroyed
  std::unordered_map<std::string, GameObject*> byId_;
  std::vector<Component*> components_;  // stable update order
  std::vector<Component*> updaters_, fixedUpdaters_;  // those with per-frame work
  struct LiveList {
    std::vector<Component*> list;  // the live, started ones of a per-frame list
    uint64_t liveSeen = 0, listSeen = 0;
  };
  LiveList liveUpdaters_, liveFixedUpdaters_;
  uint64_t listVersion_ = 1;  // bumped whenever a per-frame list changes or a component starts
  template <class Fn>
  void runLive(const std::vector<Component*>& all, LiveList& live, Fn&& fn);
  std::vector<Component*> pendingStart_;
  std::vector<GameObject*> pendingDestroy_;
  bool componentsDirty_ = false;  // destroyed components to sweep out of components_
  uint32_t nextOrder_ = 0;
  uint64_t nextAutoId_ = 1;
  std::map<std::type_index, std::unique_ptr<SceneSystem>> systems_;
  struct TypeCache {
    uint64_t version = 0;
    std::vector<Component*> list;
  };
  template <class T>
  const std::vector<Component*>& typed() const {
    TypeCache& e = typeCache_[typeid(T)];
    if (e.version != structureVersion_) {
      e.list.clear();
      for (Component* c : components_)
        if (!c->isDestroyed() && dynamic_cast<T*>(c)) e.list.push_back(c);
      e.version = structureVersion_;
    }
    return e.list;
  }
  mutable std::unordered_map<std::type_index, TypeCache> typeCache_;
  uint64_t structureVersion_ = 1;
  std::vector<SceneSystem*> systemOrder_;
};

}  // namespace zk
