/*
 * Keeps one active scene and one persistent scene, and swaps the active one at a controlled
 * moment. loadScene only checks the request against the scene table and notes the build index, so
 * a later valid request replaces an earlier one. applyPendingLoad then hands the index to loadNow,
 * which has the builder make the scene before setActiveScene drops the old one, starts the new one
 * and runs the hooks.
 */
#include "engine/core/SceneManager.h"

#include <spdlog/spdlog.h>

namespace zk {

SceneManager& SceneManager::instance() {
  static SceneManager m;
  return m;
}

const SceneEntry* SceneManager::entry(int buildIndex) const {
  for (auto& e : scenes_)
    if (e.buildIndex == buildIndex) return &e;
  return nullptr;
}

const SceneEntry* SceneManager::entry(std::string_view name) const {
  for (auto& e : scenes_)
    if (e.name == name) return &e;
  return nullptr;
}

void SceneManager::loadScene(int buildIndex) {
  if (!entry(buildIndex)) {
    spdlog::error("no scene with build index {}", buildIndex);
    return;
  }
  pending_ = buildIndex;
}

void SceneManager::loadScene(std::string_view name) {
  if (const SceneEntry* e = entry(name)) {
    pending_ = e->buildIndex;
  } else {
    spdlog::error("no scene named '{}'", name);
  }
}

Scene& SceneManager::persistentScene() {
  if (!persistent_) {
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    persistent_->start();
  }
  return *persistent_;
}

void SceneManager::dontDestroyOnLoad(GameObject& o) {
  GameObject& root = o.transform().root().gameObject();
  // Before the persistent scene exists this compares with null and falls through, and the next
  // line creates it. For a child object it is the topmost ancestor that moves.
  if (&root.scene() == persistent_.get()) return;
  root.scene().transferRoot(root, persistentScene());
}

GameObject* SceneManager::find(std::string_view name) const {
  if (active_)
    if (GameObject* o = active_->find(name)) return o;
  return persistent_ ? persistent_->find(name) : nullptr;
}

Scene& SceneManager::setActiveScene(std::unique_ptr<Scene> scene) {
  active_.reset();  // the old scene goes first: its onDestroy runs before the new awake
  active_ = std::move(scene);
  active_->start();
  for (auto& hook : loadedHooks_) hook(*active_);
  return *active_;
}

bool SceneManager::loadNow(int buildIndex) {
  const SceneEntry* e = entry(buildIndex);
  if (!e || !builder_) return false;
  auto built = builder_(*e);  // may throw; the old scene then stays as it is
  setActiveScene(std::move(built));
  spdlog::info("scene {} '{}' loaded", e->buildIndex, e->name);
  return true;
}

void SceneManager::applyPendingLoad() {
  if (!pending_) return;
  int index = *pending_;
  // Cleared before loading, so a request made while the new scene starts waits for the next call,
  // and a failed load is not tried again.
  pending_.reset();
  try {
    loadNow(index);
  } catch (const std::exception& ex) {
    spdlog::error("scene {} could not be loaded: {}", index, ex.what());
  }
}

void SceneManager::unloadAll() {
  pending_.reset();
  active_.reset();
  persistent_.reset();
}

}  // namespace zk
