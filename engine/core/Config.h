// Game configuration: every assets/config/*.json file, by file stem ("ads", "services",
// "links", ...), with command-line overrides "stem.key.sub=value" applied on top.
// Values that are configuration (ad unit ids, URLs, analytics keys) live here, not in code.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace zk {

class Config {
 public:
  static Config& instance();

  // Reads every *.json of the folder; problems are logged and the file skipped.
  void loadFolder(const std::filesystem::path& dir);
  // "ads.fill=0.5", "services.probeUrl=http://127.0.0.1:8080/": numbers, booleans and
  // JSON literals are parsed as such, anything else is a string. False for a bad override.
  bool applyOverride(const std::string& assignment);

  // The value at a dotted path ("ads.units.banner"), or null.
  const nlohmann::json& at(std::string_view dottedPath) const;
  template <class T>
  T get(std::string_view dottedPath, T fallback) const {
    const nlohmann::json& v = at(dottedPath);
    if (v.is_null()) return fallback;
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
