// Scene files: JSON with comments, one file per area, with includes and templates.
//
//   {
//     "templates": {"taskObject": {"tag": "Taskobject", "components": [...]}},
//     "objects": [
//       {"id": "kitchen", "name": "Kitchen", "position": [0, 0, 4], "children": [
//         {"id": "kitchen.toaster", "name": "Toaster", "template": "taskObject",
//          "mesh": "box", "color": [0.8, 0.1, 0.1, 1], "scale": [0.3, 0.2, 0.2],
//          "collider": {"type": "box", "enabled": false},
//          "components": [{"type": "ObjectBlinking", "enabled": false, "speed": 1}]},
//         {"include": "kitchen/stove.json"},                        // spliced here
//         {"id": "kitchen.coffee", "include": "stations/coffee.json"}  // as a group object
//       ]}
//     ]
//   }
//
// In a template, "$" in any string stands for the id of the object using it. Loading is
// two-phase: every object and component is built, then references and button bindings are
// resolved and checked; any problem anywhere rejects the whole scene with every problem
// listed by file and JSON path, and nothing of it ever starts.
#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace zk {

struct SceneProblem {
  std::string file;
  std::string path;  // JSON pointer within the file, e.g. /objects/2/components/0/speed
  std::string message;
  std::string str() const;
};

class SceneLoadError : public std::runtime_error {
 public:
  explicit SceneLoadError(std::vector<SceneProblem> problems);
  const std::vector<SceneProblem>& problems() const { return problems_; }

 private:
  std::vector<SceneProblem> problems_;
};

class SceneLoader {
 public:
  // Builds a scene (not started) from a root file; throws SceneLoadError.
  static std::unique_ptr<Scene> load(const std::filesystem::path& file, std::string name, int buildIndex);
  // Every problem of a scene file, empty when it is sound.
  static std::vector<SceneProblem> check(const std::filesystem::path& file);

  // The shipped scene list (assets/scenes/scenes.json).
  static std::vector<SceneEntry> readManifest(const std::filesystem::path& file);
  // A builder for SceneManager that loads entries from a scenes folder.
  static SceneManager::Builder builder(std::filesystem::path scenesDir);
};

}  // namespace zk
