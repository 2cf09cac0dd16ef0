// How each value-field type reads from and writes to scene-file JSON, and how a wrong value
// is described. Enums read as their integer value.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace zk {

// Whether a JSON number fits integers of type I: whole and within I's range. A number is
// judged by its value, never converted first (a cast of 1e300 to an integer is undefined).
template <class I>
std::optional<std::string> checkWholeNumber(const nlohmann::json& j) {
  using L = std::numeric_limits<I>;
  auto outOfRange = [&] {
    return j.dump() + " is out of range (" + std::to_string(L::min()) + ".." + std::to_string(L::max()) + ")";
  };
  // This test must precede is_number_integer(), which is true for unsigned values too. Comparing
  // as uint64 keeps values above the int64 maximum correct.
  if (j.is_number_unsigned()) {
    if (j.get<std::uint64_t>() > static_cast<std::uint64_t>(L::max())) return outOfRange();
    return std::nullopt;
  }
  if (j.is_number_integer()) {
    const std::int64_t v = j.get<std::int64_t>();
    // Splitting by sign avoids mixing signed and unsigned in one comparison. A negative value
    // never fits an unsigned I; a non-negative one can be compared as uint64.
    if (v < 0 ? (!L::is_signed || v < static_cast<std::int64_t>(L::min()))
              : static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(L::max()))
      return outOfRange();
    return std::nullopt;
  }
  if (j.is_number_float()) {
    const double d = j.get<double>();
    // 2.0 counts as whole and passes, 2.5 does not.
    if (!std::isfinite(d) || std::floor(d) != d) return "expected a whole number";
    // min and max + 1 are zero or powers of two, exact as doubles.
    if (d < static_cast<double>(L::min()) || d >= static_cast<double>(L::max()) + 1.0) return outOfRange();
    return std::nullopt;
  }
  return "expected a whole number";
}

// Call only after checkWholeNumber<I> returned nothing: the casts here do not test the range, and
// an oversized double would be undefined behaviour. Each stored kind is read as its own widest
// type first and then narrowed.
template <class I>
I readWholeNumber(const nlohmann::json& j) {
  if (j.is_number_float()) return static_cast<I>(j.get<double>());
  if (j.is_number_unsigned()) return static_cast<I>(j.get<std::uint64_t>());
  return static_cast<I>(j.get<std::int64_t>());
}

// Whether a JSON number fits a float (or F): finite and within its range.
template <class F = float>
std::optional<std::string> checkFloatNumber(const nlohmann::json& j) {
  // JSON integers are accepted as well, so 3 is a valid float. The size is compared as a double
  // before any narrowing: 1e39 is refused for a float, whose maximum is about 3.4e38.
  if (!j.is_number()) return "expected a number";
  const double d = j.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<F>::max()))
    return j.dump() + " is out of range for a float";
  return std::nullopt;
}

// Declared without a body, so using a type that has no specialisation fails to compile.
// Specialisations supply name, check, read and write; check returns an error text or nothing, and
// read relies on check having passed. Enable is the slot through which enable_if selects whole
// families of types.
template <class V, class Enable = void>
struct FieldTraits;

template <>
struct FieldTraits<bool> {
  static const char* name() { return "bool"; }
  static std::optional<std::string> check(const nlohmann::json& j) {
    if (j.is_boolean()) return std::nullopt;
    return "expected true or false";
  }
  static bool read(const nlohmann::json& j) { return j.get<bool>(); }
  static nlohmann::json write(bool v) { return v; }
};

// Covers the integers other than bool, and enums through their underlying type. The conditional
// picks a trait first and takes ::type afterwards, because underlying_type<I>::type is invalid for
// a plain integer. For an enum only the range of the underlying type is checked, so a number that
// matches no enumerator passes.
template <class I>
struct FieldTraits<I, std::enable_if_t<(std::is_integral_v<I> && !std::is_same_v<I, bool>) || std::is_enum_v<I>>> {
  static const char* name() { return "int"; }
  using Number = typename std::conditional_t<std::is_enum_v<I>, std::underlying_type<I>, std::type_identity<I>>::type;
  static std::optional<std::string> check(const nlohmann::json& j) { return checkWholeNumber<Number>(j); }
  static I read(const nlohmann::json& j) { return static_cast<I>(readWholeNumber<Number>(j)); }
  static nlohmann::json write(I v) { return static_cast<long long>(v); }
};

template <class F>
struct FieldTraits<F, std::enable_if_t<std::is_floating_point_v<F>>> {
  static const char* name() { return "float"; }
  static std::optional<std::string> check(const nlohmann::json& j) { return checkFloatNumber<F>(j); }
  static F read(const nlohmann::json& j) { return j.get<F>(); }
  static nlohmann::json write(F v) { return v; }
};

template <>
struct FieldTraits<std::string> {
  static const char* name() { return "string"; }
  static std::optional<std::string> check(const nlohmann::json& j) {
    if (j.is_string()) return std::nullopt;
    return "expected a string";
  }
  static std::string read(const nlohmann::json& j) { return j.get<std::string>(); }
  static nlohmann::json write(const std::string& v) { return v; }
};

// Shared by the vector specialisations below, which inherit check, read and write and add only
// their name.
template <int N>
struct VecTraits {
  using V = glm::vec<N, float, glm::defaultp>;
  static std::optional<std::string> check(const nlohmann::json& j) {
    if (!j.is_array() || static_cast<int>(j.size()) != N)
      return "expected an array of " + std::to_string(N) + " numbers";
    for (auto& e : j)
      if (!e.is_number()) return "expected an array of " + std::to_string(N) + " numbers";
    // Runs after the shape is known to be right, so the message can point at one element: [1,
    // 1e39] reports item 1, counted from 0.
    for (size_t i = 0; i < j.size(); ++i)
      if (auto e = checkFloatNumber(j[i])) return "item " + std::to_string(i) + ": " + *e;
    return std::nullopt;
  }
  // Indexes N elements without looking at the size, so the array must have passed check.
  static V read(const nlohmann::json& j) {
    V v;
    for (int i = 0; i < N; ++i) v[i] = j[static_cast<size_t>(i)].get<float>();
    return v;
  }
  static nlohmann::json write(const V& v) {
    nlohmann::json a = nlohmann::json::array();
    for (int i = 0; i < N; ++i) a.push_back(v[i]);
    return a;
  }
};

template <>
struct FieldTraits<Vec2> : VecTraits<2> {
  static const char* name() { return "vec2"; }
};
template <>
struct FieldTraits<Vec3> : VecTraits<3> {
  static const char* name() { return "vec3"; }
};
// Colours are vec4 (red, green, blue, alpha).
template <>
struct FieldTraits<Vec4> : VecTraits<4> {
  static const char* name() { return "vec4"; }
};

// Delegates each element to its own traits, so lists nest and their errors chain: [[1,2],[3]] read
// as a list of Vec2 gives "item 1: expected an array of 2 numbers".
template <class E>
struct FieldTraits<std::vector<E>> {
  // Built at run time from the element's name, hence a std::string where the other traits return a
  // literal; a list of int lists is "int[][]".
  static std::string name() { return std::string(FieldTraits<E>::name()) + "[]"; }
  static std::optional<std::string> check(const nlohmann::json& j) {
    if (!j.is_array()) return "expected an array";
    for (size_t i = 0; i < j.size(); ++i)
      if (auto e = FieldTraits<E>::check(j[i])) return "item " + std::to_string(i) + ": " + *e;
    return std::nullopt;
  }
  static std::vector<E> read(const nlohmann::json& j) {
    std::vector<E> out;
    for (auto& e : j) out.push_back(FieldTraits<E>::read(e));
    return out;
  }
  static nlohmann::json write(const std::vector<E>& v) {
    nlohmann::json a = nlohmann::json::array();
    for (const auto& e : v) a.push_back(FieldTraits<E>::write(e));
    return a;
  }
};

// Free-form data (animation clips and the like); the component checks it itself.
template <>
struct FieldTraits<nlohmann::json> {
  static const char* name() { return "json"; }
  static std::optional<std::string> check(const nlohmann::json&) { return std::nullopt; }
  static nlohmann::json read(const nlohmann::json& j) { return j; }
  static nlohmann::json write(const nlohmann::json& v) { return v; }
};

}  // namespace zk
