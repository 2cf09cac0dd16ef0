/*
 * Lists are searched front to back, so the first of two equal names wins, and a returned spec
 * pointer lasts only while its vector is not resized. The three process-wide tables are
 * function-local statics, built on first call, so registrations run during static initialisation
 * find them ready in whatever order source files initialise.
 */
#include "engine/core/Registry.h"

namespace zk {

const FieldSpec* ComponentType::findField(std::string_view n) const {
  for (auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}
const RefSpec* ComponentType::findRef(std::string_view n) const {
  for (auto& r : refs)
    if (r.name == n) return &r;
  return nullptr;
}
const HandlerSpec* ComponentType::findHandler(std::string_view n) const {
  for (auto& h : handlers)
    if (h.name == n) return &h;
  return nullptr;
}

Json ComponentType::dump(const Component& c) const {
  Json out = Json::object();
  for (auto& f : fields) out[f.name] = f.get(c);
  // References share one JSON object with the fields, so a reference named like a field overwrites
  // its value.
  for (auto& r : refs) out[r.name] = r.get(c);
  return out;
}

ComponentRegistry& ComponentRegistry::instance() {
  static ComponentRegistry r;
  return r;
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : it->second.get();
}

std::unique_ptr<Component> ComponentRegistry::create(std::string_view name) const {
  const ComponentType* t = find(name);
  if (!t) return nullptr;
  auto c = t->create();
  c->typeName_ = t->name;
  return c;
}

LookupNames& LookupNames::instance() {
  static LookupNames r;
  return r;
}

StaticsRegistry& StaticsRegistry::instance() {
  static StaticsRegistry r;
  return r;
}

void StaticsRegistry::add(std::string name, std::function<Json()> dump, std::function<void()> reset) {
  entries_.push_back({std::move(name), std::move(dump), std::move(reset)});
}

Json StaticsRegistry::dumpAll() const {
  Json out = Json::object();
  // An entry without a dump function shows as null; for a repeated name the later entry wins.
  for (auto& e : entries_) out[e.name] = e.dump ? e.dump() : Json();
  return out;
}

void StaticsRegistry::resetAll() const {
  for (auto& e : entries_)
    if (e.reset) e.reset();
}

}  // namespace zk
