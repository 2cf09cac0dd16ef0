// The component registry: one table maps each scene-file type string to its class and to
// a schema of value fields (with defaults), reference fields (objects or components bound
// by id) and handlers (operations that buttons call with no argument or one int/string).
// The scene loader, the validator, the autopilot and the state dump all read it.
//
//   ZK_REGISTER_COMPONENT(ObjectBlinking) {
//     schema.field("startColor", &ObjectBlinking::startColor)
//           .ref("obj", &ObjectBlinking::obj)
//           .handler("Toggle", &ObjectBlinking::Toggle);
//   }
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"

namespace zk {

using Json = nlohmann::json;

enum class ArgKind { None, Int, String };
using HandlerArg = std::variant<std::monostate, int, std::string>;

// What a reference field points at: an object, a transform, or a component of a type.
enum class RefKind { Object, Transform, Component };

struct FieldSpec {
  std::string name;
  std::string typeName;  // "float", "vec3", "color", "string[]", ...
  std::function<std::optional<std::string>(const Json&)> check;  // error text or nothing
  std::function<void(Component&, const Json&)> set;
  std::function<Json(const Component&)> get;
};

struct RefSpec {
  std::string name;
  RefKind kind = RefKind::Object;
  std::string componentType;  // for RefKind::Component: the registered name, or "" for any
  bool list = false;
  bool required = false;  // a scene must bind it to an object (not leave it out, not null)
  // Does this object qualify? (has the component, for component refs)
  std::function<bool(GameObject&)> accepts;
  // Binds one resolved object (appended for lists). nullptr binds null.
  std::function<void(Component&, GameObject*)> bind;
  std::function<Json(const Component&)> get;  // ids, for dumps
};

struct HandlerSpec {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const HandlerArg&)> call;
};

class ComponentType {
 public:
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  std::function<bool(const Component&)> isInstance;
  std::vector<FieldSpec> fields;
  std::vector<RefSpec> refs;
  std::vector<HandlerSpec> handlers;

  const FieldSpec* findField(std::string_view n) const;
  const RefSpec* findRef(std::string_view n) const;
  const HandlerSpec* findHandler(std::string_view n) const;
  // The field values of a component as JSON (for dumps and tools).
  Json dump(const Component& c) const;
};

template <class T>
class Schema {
 public:
  explicit Schema(ComponentType& type) : type_(type) {}

  // Member pointers of a base class are fine: a derived schema lists the base's fields too.
  template <class V, class C>
  Schema& field(std::string name, V C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    using Traits = FieldTraits<V>;
    FieldSpec f;
    f.name = std::move(name);
    f.typeName = Traits::name();
    f.check = [](const Json& j) { return Traits::check(j); };
    f.set = [member](Component& c, const Json& j) { static_cast<T&>(c).*member = Traits::read(j); };
    f.get = [member](const Component& c) { return Traits::write(static_cast<const T&>(c).*member); };
    type_.fields.push_back(std::move(f));
    return *this;
  }
  // A field with a further check of its own (free-form data such as animation clips).
  template <class V, class C>
  Schema& field(std::string name, V C::*member, std::optional<std::string> (*extraCheck)(const V&)) {
    field(std::move(name), member);
    auto base = type_.fields.back().check;
    type_.fields.back().check = [base, extraCheck](const Json& j) -> std::optional<std::string> {
      if (auto e = base(j)) return e;
      return extraCheck(FieldTraits<V>::read(j));
    };
    return *this;
  }

  // GameObject*, Transform*, SomeComponent*, or std::vector of any of these.
  template <class P, class C>
  Schema& ref(std::string name, P C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    RefSpec r;
    r.name = std::move(name);
    if constexpr (IsVector<P>::value) {
      using E = typename P::value_type;
      r.list = true;
      describeTarget<E>(r);
      r.bind = [member](Component& c, GameObject* o) {
        (static_cast<T&>(c).*member).push_back(resolveTarget<E>(o));
      };
      r.get = [member](const Component& c) {
        Json out = Json::array();
        for (auto* p : static_cast<const T&>(c).*member) out.push_back(targetId<E>(p));
        return out;
      };
    } else {
      describeTarget<P>(r);
      r.bind = [member](Component& c, GameObject* o) { static_cast<T&>(c).*member = resolveTarget<P>(o); };
      r.get = [member](const Component& c) { return targetId<P>(static_cast<const T&>(c).*member); };
    }
    type_.refs.push_back(std::move(r));
    return *this;
  }

  // Marks the reference just added as one the scene must bind.
  Schema& required() {
    type_.refs.back().required = true;
    return *this;
  }

  template <class C>
  Schema& handler(std::string name, void (C::*fn)()) {
    type_.handlers.push_back({std::move(name), ArgKind::None,
                              [fn](Component& c, const HandlerArg&) { (static_cast<T&>(c).*fn)(); }});
    return *this;
  }
  template <class C>
  Schema& handler(std::string name, void (C::*fn)(int)) {
    type_.handlers.push_back({std::move(name), ArgKind::Int, [fn](Component& c, const HandlerArg& a) {
                                (static_cast<T&>(c).*fn)(std::get<int>(a));
                              }});
    return *this;
  }
  template <class C>
  Schema& handler(std::string name, void (C::*fn)(std::string)) {
    type_.handlers.push_back({std::move(name), ArgKind::String, [fn](Component& c, const HandlerArg& a) {
                                (static_cast<T&>(c).*fn)(std::get<std::string>(a));
                              }});
    return *this;
  }
 private:
  template <class U>
  struct IsVector : std::false_type {};
  template <class U, class A>
  struct IsVector<std::vector<U, A>> : std::true_type {};

  template <class P>
  static void describeTarget(RefSpec& r);
  template <class P>
  static P resolveTarget(GameObject* o);
  template <class P>
  static Json targetId(P p);

  ComponentType& type_;
};

class ComponentRegistry {
 public:
  static ComponentRegistry& instance();

  template <class T>
  ComponentType& add(std::string name, void (*describe)(Schema<T>&)) {
    auto type = std::make_unique<ComponentType>();
    type->name = name;
    type->create = [] { return std::unique_ptr<Component>(new T()); };
    type->isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    Schema<T> schema(*type);
    describe(schema);
    ComponentType& ref = *type;
    types_[name] = std::move(type);
    return ref;
  }

  const ComponentType* find(std::string_view name) const;
  const std::map<std::string, std::unique_ptr<ComponentType>, std::less<>>& all() const { return types_; }
  // Creates a component of a registered type, stamped with its type name.
  std::unique_ptr<Component> create(std::string_view name) const;

 private:
  std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> types_;
};

// The object names the game finds its collaborators by when a component starts
// ("GameManager", "Hands", ...). A scene that gives one of them to two objects is a scene
// error: which one a lookup returned would hang on the order of the scene's files.
class LookupNames {
 public:
  static LookupNames& instance();
  void add(std::string name) { names_.insert(std::move(name)); }
  bool contains(std::string_view name) const { return names_.find(name) != names_.end(); }

 private:
  std::set<std::string, std::less<>> names_;
};

// Process-wide statics that tools and dumps show (the shared detection state, ...).
class StaticsRegistry {
 public:
  static StaticsRegistry& instance();
  void add(std::string name, std::function<Json()> dump, std::function<void()> reset);
  Json dumpAll() const;
  void resetAll() const;  // tests start from a clean state

 private:
  struct Entry {
    std::string name;
    std::function<Json()> dump;
    std::function<void()> reset;
  };
  std::vector<Entry> entries_;
};

// --- template details ---
template <class T>
template <class P>
void Schema<T>::describeTarget(RefSpec& r) {
  using Raw = std::remove_pointer_t<P>;
  if constexpr (std::is_same_v<Raw, GameObject>) {
    r.kind = RefKind::Object;
    r.accepts = [](GameObject&) { return true; };
  } else if constexpr (std::is_same_v<Raw, Transform>) {
    r.kind = RefKind::Transform;
    r.accepts = [](GameObject&) { return true; };
  } else {
    static_assert(std::is_base_of_v<Component, Raw>, "reference fields point at objects or components");
    r.kind = RefKind::Component;
    r.accepts = [](GameObject& o) { return o.getComponent<Raw>() != nullptr; };
  }
}

template <class T>
template <class P>
P Schema<T>::resolveTarget(GameObject* o) {
  using Raw = std::remove_pointer_t<P>;
  if (!o) return nullptr;
  if constexpr (std::is_same_v<Raw, GameObject>) {
    return o;
  } else if constexpr (std::is_same_v<Raw, Transform>) {
    return &o->transform();
  } else {
    return o->getComponent<Raw>();
  }
}

template <class T>
template <class P>
Json Schema<T>::targetId(P p) {
  using Raw = std::remove_pointer_t<P>;
  if (!p) return nullptr;
  if constexpr (std::is_same_v<Raw, GameObject>) {
    return p->id;
  } else {
    return p->gameObject().id;
  }
}

}  // namespace zk

// Registers a component type at start-up under its class name. The body describes the
// schema through a `schema` parameter.
#define ZK_REGISTER_COMPONENT_AS(Type, Name)                                          \
  static void zkDescribe_##Type(::zk::Schema<Type>& schema);                          \
  namespace {                                                                         \
  const bool zkRegistered_##Type = [] {                                               \
    ::zk::ComponentRegistry::instance().add<Type>(Name, &zkDescribe_##Type);          \
    return true;                                                                      \
  }();                                                                                \
  }                                                                                   \
  static void zkDescribe_##Type([[maybe_unused]] ::zk::Schema<Type>& schema)

#define ZK_REGISTER_COMPONENT(Type) ZK_REGISTER_COMPONENT_AS(Type, #Type)

// Registration that names each member once, in a registration body:
//   ZK_REFS(schema, Coffee, CoffeeMaker, coffeePowder);   // required references
//   ZK_OPTIONAL_REFS(schema, Coffee, hint);                // may stay unbound
//   ZK_FIELDS(schema, Coffee, isCoffeeDone, brewSeconds);  // value fields
#define ZK_REFS(schema, Type, ...) ZK_FOR_EACH(ZK_DETAIL_REQUIRED_REF, schema, Type, __VA_ARGS__)
#define ZK_OPTIONAL_REFS(schema, Type, ...) ZK_FOR_EACH(ZK_DETAIL_REF, schema, Type, __VA_ARGS__)
#define ZK_FIELDS(schema, Type, ...) ZK_FOR_EACH(ZK_DETAIL_FIELD, schema, Type, __VA_ARGS__)
#define ZK_DETAIL_REQUIRED_REF(schema, Type, member) (schema).ref(#member, &Type::member).required();
#define ZK_DETAIL_REF(schema, Type, member) (schema).ref(#member, &Type::member);
#define ZK_DETAIL_FIELD(schema, Type, member) (schema).field(#member, &Type::member);

// ZK_FOR_EACH(m, a, b, x1, x2, ...) expands to m(a, b, x1) m(a, b, x2) ... (up to 256 items).
#define ZK_DETAIL_PARENS ()
#define ZK_DETAIL_EXPAND(...) ZK_DETAIL_EXPAND4(ZK_DETAIL_EXPAND4(ZK_DETAIL_EXPAND4(ZK_DETAIL_EXPAND4(__VA_ARGS__))))
#define ZK_DETAIL_EXPAND4(...) ZK_DETAIL_EXPAND3(ZK_DETAIL_EXPAND3(ZK_DETAIL_EXPAND3(ZK_DETAIL_EXPAND3(__VA_ARGS__))))
#define ZK_DETAIL_EXPAND3(...) ZK_DETAIL_EXPAND2(ZK_DETAIL_EXPAND2(ZK_DETAIL_EXPAND2(ZK_DETAIL_EXPAND2(__VA_ARGS__))))
#define ZK_DETAIL_EXPAND2(...) ZK_DETAIL_EXPAND1(ZK_DETAIL_EXPAND1(ZK_DETAIL_EXPAND1(ZK_DETAIL_EXPAND1(__VA_ARGS__))))
#define ZK_DETAIL_EXPAND1(...) __VA_ARGS__
#define ZK_FOR_EACH(m, a, b, ...) __VA_OPT__(ZK_DETAIL_EXPAND(ZK_DETAIL_FOR_EACH(m, a, b, __VA_ARGS__)))
#define ZK_DETAIL_FOR_EACH(m, a, b, x, ...) m(a, b, x) __VA_OPT__(ZK_DETAIL_FOR_EACH_AGAIN ZK_DETAIL_PARENS(m, a, b, __VA_ARGS__))
#define ZK_DETAIL_FOR_EACH_AGAIN() ZK_DETAIL_FOR_EACH
