// Shared helpers for the platform config files: strict readers that name the offending
// key, and "key=value" overrides (as given on the command line) applied to a JSON document.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace zk {

struct ConfigError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

namespace config {

// Reads a file that may contain comments; throws ConfigError with the file name.
nlohmann::json readJsonFile(const std::filesystem::path& file);

std::string readString(const nlohmann::json& v, const std::string& path);
bool readBool(const nlohmann::json& v, const std::string& path);
double readNumber(const nlohmann::json& v, const std::string& path, double min, double max);
std::string readPattern(const nlohmann::json& v, const std::string& path);  // only '0'/'1'

// Splits "a.b=value". Returns false for text without '=' or with an empty key.
bool splitOverride(std::string_view text, std::string& key, std::string& value);

// Sets the existing value at the dotted key, converting the text to that value's type
// (string, bool, number, or a comma-separated list of strings). Unknown keys are refused so a
// typo on the command line is an error, not a silent no-op.
bool setByPath(nlohmann::json& doc, const std::string& key, const std::string& value,
               std::string* error);

// Prefixes the file name to a reader's error, unless it is there already.
ConfigError inFile(const std::filesystem::path& file, const ConfigError& error);

// Config::fromJson on the file's contents; every error names the file.
template <class Config>
Config loadFile(const std::filesystem::path& file) {
  try {
    return Config::fromJson(readJsonFile(file));
  } catch (const ConfigError& e) {
    throw inFile(file, e);
  }
}

// One "key=value" override: the config as JSON, the value set by `set` (setByPath or a
// wrapper), read back through Config::fromJson so the usual checks apply. On any error the
// config is unchanged.
template <class Config, class Setter>
bool applyOverride(Config& config, std::string_view keyValue, std::string* error, Setter&& set) {
  std::string key, value;
  if (!splitOverride(keyValue, key, value)) {
    if (error) *error = "expected key=value, got '" + std::string(keyValue) + "'";
    return false;
  }
  nlohmann::json doc = config.toJson();
  if (!set(doc, key, value, error)) return false;
  try {
    config = Config::fromJson(doc);
  } catch (const ConfigError& e) {
    if (error) *error = e.what();
    return false;
  }
  return true;
}

}  // namespace config
}  // namespace zk
