/*
 * Turns a binding made of names into a call on a live component, and converts bindings to and from
 * JSON. Validation and invocation go through the same lookup, so a binding is judged by the same
 * rules in both. Nothing found is cached: each invocation looks up the object, type and handler
 * again.
 */
#include "engine/core/HandlerBinding.h"

#include <spdlog/spdlog.h>

#include "engine/core/Scene.h"

namespace zk {

namespace {
// Usable only when both pointers are set; otherwise error tells which step failed.
struct Resolved {
  Component* component = nullptr;
  const HandlerSpec* handler = nullptr;
  std::string error;
};

Resolved resolve(const Scene& scene, const HandlerBinding& b) {
  Resolved r;
  GameObject* target = scene.findById(b.target);
  if (!target) {
    r.error = "no object with id '" + b.target + "'";
    return r;
  }
  const ComponentType* type = ComponentRegistry::instance().find(b.component);
  if (!type) {
    r.error = "unknown component type '" + b.component + "'";
    return r;
  }
  r.handler = type->findHandler(b.handler);
  if (!r.handler) {
    r.error = "component '" + b.component + "' has no handler '" + b.handler + "'";
    return r;
  }
  // The kinds must match exactly, with no conversion: an int handler bound without an argument is
  // refused, and so is a surplus argument on a handler that takes none.
  ArgKind given = std::holds_alternative<int>(b.arg)           ? ArgKind::Int
                  : std::holds_alternative<std::string>(b.arg) ? ArgKind::String
                                                               : ArgKind::None;
  if (given != r.handler->arg) {
    r.error = "handler '" + b.handler + "' takes " +
              (r.handler->arg == ArgKind::None  ? std::string("no argument")
               : r.handler->arg == ArgKind::Int ? std::string("an int argument")
                                                : std::string("a string argument"));
    r.handler = nullptr;
    return r;
  }
  // The first matching component in the order of attachment receives the call.
  for (auto& c : target->components())
    if (type->isInstance(*c)) {
      r.component = c.get();
      break;
    }
  if (!r.component) r.error = "object '" + b.target + "' has no " + b.component;
  return r;
}
}  // namespace

bool HandlerBinding::invoke(Scene& scene) const {
  Resolved r = resolve(scene, *this);
  if (!r.component || !r.handler) {
    spdlog::warn("button call {}.{} on '{}' failed: {}", component, handler, target, r.error);
    return false;
  }
  r.handler->call(*r.component, arg);
  return true;
}

std::optional<std::string> checkBinding(const Scene& scene, const HandlerBinding& b) {
  Resolved r = resolve(scene, b);
  if (r.component && r.handler) return std::nullopt;
  return r.error;
}

std::optional<std::string> FieldTraits<HandlerBinding>::check(const nlohmann::json& j) {
  if (!j.is_object()) return "expected {target, component, handler[, arg]}";
  for (const char* k : {"target", "component", "handler"})
    if (!j.contains(k) || !j[k].is_string()) return std::string("missing string '") + k + "'";
  // The argument must be stored as an integer and fit int: 2 passes, while 2.0 and 3000000000 are
  // refused.
  if (j.contains("arg") && !j["arg"].is_string() &&
      (!j["arg"].is_number_integer() || checkWholeNumber<int>(j["arg"])))
    return "arg must be an int or a string";
  // Unknown keys are errors, so a misspelt "arg" is reported instead of being dropped.
  for (auto& [k, v] : j.items())
    if (k != "target" && k != "component" && k != "handler" && k != "arg")
      return "unknown key '" + k + "'";
  return std::nullopt;
}

// Expects JSON that passed check; at() throws if one of the three names is missing.
HandlerBinding FieldTraits<HandlerBinding>::read(const nlohmann::json& j) {
  HandlerBinding b;
  b.target = j.at("target").get<std::string>();
  b.component = j.at("component").get<std::string>();
  b.handler = j.at("handler").get<std::string>();
  if (j.contains("arg")) {
    if (j["arg"].is_string())
      b.arg = j["arg"].get<std::string>();
    else
      b.arg = j["arg"].get<int>();
  }
  return b;
}

nlohmann::json FieldTraits<HandlerBinding>::write(const HandlerBinding& b) {
  nlohmann::json j{{"target", b.target}, {"component", b.component}, {"handler", b.handler}};
  // A binding with neither an int nor a string is written without the "arg" key, which read
  // accepts.
  if (auto* i = std::get_if<int>(&b.arg)) j["arg"] = *i;
  if (auto* s = std::get_if<std::string>(&b.arg)) j["arg"] = *s;
  return j;
}

}  // namespace zk
