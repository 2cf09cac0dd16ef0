// GameObject: a named node of a scene with a tag, a layer, an active flag, a Transform and
// components. Objects are never freed while their scene is loaded: a destroyed object is
// flagged, drops out of every list and is freed when the scene unloads, so a raw pointer
// held by a component stays safe to test with isDestroyed().
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace zk {

class Scene;

// Layers the game names.
namespace layers {
inline constexpr int kDefault = 0;
inline constexpr int kIgnoreRaycast = 2;
inline constexpr int kHand = 8;
}  // namespace layers

class GameObject {
 public:
  GameObject(Scene& scene, std::string id, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string id;    // unique within the scene; what scene files and bindings use
  std::string name;  // what the game compares; not unique
  std::string tag = "Untagged";
  int layer = layers::kDefault;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);
  bool isDestroyed() const { return destroyed_; }
  bool compareTag(std::string_view t) const { return tag == t; }

  // Adds a component; awake/onEnable run at once when the object is live and active.
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c));
    return ref;
  }
  Component& addComponent(std::unique_ptr<Component> c) { return attach(std::move(c)); }

  // The first component that is a T. Per-frame code asks the same few questions of the
  // same objects, so each answer (a miss too) is remembered until a component is added;
  // components only ever leave together with their object.
  template <class T>
  T* getComponent() const {
    const void* key = &typeKey_<T>;
    for (const Lookup& l : lookups_)
      if (l.key == key) return static_cast<T*>(l.found);
    T* found = nullptr;
    for (auto& c : components_)
      if ((found = dynamic_cast<T*>(c.get()))) break;
    lookups_.push_back({key, found});
    return found;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Searches this object and its descendants (inactive ones too).
  template <class T>
  T* getComponentInChildren() const {
    if (auto* t = getComponent<T>()) return t;
    for (Transform* c : transform_.children())
      if (auto* t = c->gameObject().getComponentInChildren<T>()) return t;
    return nullptr;
  }
  Component* getComponent(std::string_view typeName) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  friend class Transform;
  friend class Component;
  Component& attach(std::unique_ptr<Component> c);
  void onParentChanged();
  void refreshActive();  // recomputes activeInHierarchy for this subtree
  void setActiveInHierarchy(bool v);

  // One address per component type: the key of the lookup cache (writable, so that no
  // two of them are ever folded into one).
  template <class T>
  static inline char typeKey_ = 0;
  struct Lookup {
    const void* key;
    Component* found;
  };

  Scene* scene_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  mutable std::vector<Lookup> lookups_;  // getComponent<T>() answers; cleared by attach
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // false until the scene brings the object to life
  bool destroyed_ = false;
};

}  // namespace zk
