// Game configuration: every assets/config/*.json file, by file stem ("ads", "services",
// "links", ...), with command-line overrides "stem.key.sub=value" applied on top.
// Values that are configuration (ad unit ids, URLs, analytics keys) live here, not in code.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/FieldTraits.h"

namespace zk {

class Config {
 public:
  static Config& instance();

  // Reads every *.json of the folder; problems are logged and the file skipped.
  void loadFolder(const std::filesystem::path& dir);
  // "ads.fill=0.5", "services.connectivityProbe.url=http://127.0.0.1:8080/": sets a value
  // the file already has, read as that value's type (text, true/false, a finite number, a
  // JSON array or object; a list may also be given as a,b,c). False, with the reason in
  // `error`, for an unknown file or key or a value of the wrong type.
  bool applyOverride(const std::string& assignment, std::string* error = nullptr);

  // The value at a dotted path ("ads.units.banner"), or null.
  const nlohmann::json& at(std::string_view dottedPath) const;
  template <class T>
  T get(std::string_view dottedPath, T fallback) const {
    const nlohmann::json& v = at(dottedPath);
    if (v.is_null()) return fallback;
    // A number that does not fit T is the fallback, never a wrapped or undefined cast.
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
      if (checkWholeNumber<T>(v)) return fallback;
    } else if constexpr (std::is_floating_point_v<T>) {
      if (checkFloatNumber<T>(v)) return fallback;
    }
    try {
      return v.get<T>();
    } catch (const nlohmann::json::exception&) {
      return fallback;
    }
  }
  nlohmann::json& root() { return root_; }
  void clear() { root_ = nlohmann::json::object(); }

 private:
  nlohmann::json root_ = nlohmann::json::object();
};

}  // namespace zk
