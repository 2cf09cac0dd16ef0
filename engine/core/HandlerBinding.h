// A button's call into a component: target object id, component type, handler name and an
// optional int/string argument, as written in scene files:
//   "onClick": [{"target": "restaurant.manager", "component": "Resturent_Level_manager",
//                "handler": "Level_Button", "arg": 2}]
// The scene validator checks every binding before the scene starts.
#pragma once

#include <string>
#include <vector>

#include "engine/core/FieldTraits.h"
#include "engine/core/Registry.h"

namespace zk {

class Scene;

struct HandlerBinding {
  std::string target;
  std::string component;
  std::string handler;
  HandlerArg arg;

  // Calls the handler on the target object of `scene`; false when it cannot be found.
  bool invoke(Scene& scene) const;
};

// Validation of one binding against a scene's objects: an error text or nothing.
std::optional<std::string> checkBinding(const Scene& scene, const HandlerBinding& b);

template <>
struct FieldTraits<HandlerBinding> {
  static const char* name() { return "handler"; }
  static std::optional<std::string> check(const nlohmann::json& j);
  static HandlerBinding read(const nlohmann::json& j);
  static nlohmann::json write(const HandlerBinding& b);
};

}  // namespace zk
