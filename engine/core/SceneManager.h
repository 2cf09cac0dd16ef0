// Scenes by build index, loaded at the end of the frame in which the load was asked for.
// What survives a load: objects moved to the persistent scene (dontDestroyOnLoad), the
// clock and time scale, and process-wide statics. Everything else of the old scene is
// destroyed: its components get onDisable and onDestroy, its routines and tweens end.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace zk {

struct SceneEntry {
  int buildIndex;
  std::string name;
  std::string file;  // scene file, relative to the scenes folder
};

class SceneManager {
 public:
  // Builds a scene from its entry; throws SceneLoadError when the files are broken.
  using Builder = std::function<std::unique_ptr<Scene>(const SceneEntry&)>;

  static SceneManager& instance();

  void setScenes(std::vector<SceneEntry> scenes) { scenes_ = std::move(scenes); }
  const std::vector<SceneEntry>& scenes() const { return scenes_; }
  void setBuilder(Builder b) { builder_ = std::move(b); }
  const SceneEntry* entry(int buildIndex) const;
  const SceneEntry* entry(std::string_view name) const;

  // Deferred to the end of the frame.
  void loadScene(int buildIndex);
  void loadScene(std::string_view name);
  bool hasPendingLoad() const { return pending_.has_value(); }
  // Loads at once (start-up, tests). Returns false when the index is unknown.
  bool loadNow(int buildIndex);
  // Installs a ready-made scene as the active one (tests, fixtures).
  Scene& setActiveScene(std::unique_ptr<Scene> scene);
  void applyPendingLoad();

  Scene* activeScene() const { return active_.get(); }
  Scene& persistentScene();
  void dontDestroyOnLoad(GameObject& o);

  // Finds across the active and the persistent scene.
  GameObject* find(std::string_view name) const;
  template <class T>
  T* findComponent(bool includeInactive = false) const {
    if (active_)
      if (T* c = active_->findComponent<T>(includeInactive)) return c;
    return persistent_ ? persistent_->findComponent<T>(includeInactive) : nullptr;
  }

  // Called after each scene load (hooks for systems such as navigation or the window).
  void onSceneLoaded(std::function<void(Scene&)> fn) { loadedHooks_.push_back(std::move(fn)); }

  void unloadAll();  // tests and shutdown

 private:
  std::vector<SceneEntry> scenes_;
  Builder builder_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::optional<int> pending_;
  std::vector<std::function<void(Scene&)>> loadedHooks_;
};

}  // namespace zk
