// SaveStore: the game's progress, one typed value (int, float, bool, string) per string key,
// kept in save.json in the save directory. Every save rewrites the file atomically (see
// StoreFile), so a crash or a kill leaves the last or the one-before-last saved state.
// Game code uses the process-wide store through the static Exists/Load/Save; the app opens
// it on the save directory at start. Until then (and in tests) it lives in memory only.
// Depends on: nlohmann-json, spdlog.
#pragma once

#include <concepts>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "engine/platform/StoreFile.h"

namespace zk {

using SaveValue = std::variant<int, float, bool, std::string>;

template <typename T>
concept SaveValueType = std::same_as<T, int> || std::same_as<T, float> ||
                        std::same_as<T, bool> || std::same_as<T, std::string>;

class SaveStore {
 public:
  using Values = std::map<std::string, SaveValue, std::less<>>;
  static constexpr const char* kFileName = "save.json";

  SaveStore() = default;
  SaveStore(const SaveStore&) = delete;
  SaveStore& operator=(const SaveStore&) = delete;

  // The store the game reads and writes.
  static SaveStore& instance();

  // Reads dir/save.json (or its backup), replacing whatever the store held. Never throws:
  // a damaged file is set aside and the store starts from the backup or empty.
  StoreOpenResult open(const std::filesystem::path& dir);
  // Reads dir/save.json (or its backup) and changes nothing on disk: another instance owns
  // the folder, so later saves stay in memory.
  StoreOpenResult openReadOnly(const std::filesystem::path& dir);
  // Drops the file behind the store and empties it; later saves stay in memory.
  void openInMemory();
  bool isPersistent() const { return file_.isOpen() && !file_.isReadOnly(); }
  std::filesystem::path filePath() const { return file_.path(); }

  bool exists(std::string_view key) const { return values_.find(key) != values_.end(); }

  // The value saved under `key`, or `fallback` if there is none or it has another type (a
  // hand-edited "lots" for money: logged once per key).
  template <SaveValueType T>
  T load(std::string_view key, T fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const T* v = std::get_if<T>(&it->second);
    if (v) return *v;
    warnWrongType(key, kTypeName<T>);
    return fallback;
  }
  std::string load(std::string_view key, const char* fallback) const {
    return load<std::string>(key, fallback);
  }

  // Replaces the value at once, in memory and on disk. The value is kept in memory even
  // when the file cannot be written (logged, returns false); the next save retries.
  template <SaveValueType T>
  bool save(std::string_view key, T value) {
    return put(key, SaveValue(std::move(value)));
  }
  bool save(std::string_view key, const char* value) { return save(key, std::string(value)); }
  bool save(std::string_view key, std::string_view value) {
    return save(key, std::string(value));
  }

  bool remove(std::string_view key);
  bool clear();

  const Values& values() const { return values_; }

  // The file format, kept apart from the file handling so it can be fuzzed on its own.
  static std::optional<Values> parse(std::string_view bytes, std::string* error = nullptr);
  static std::string serialize(const Values& values);

  // The names the game's components call.
  static bool Exists(std::string_view key) { return instance().exists(key); }
  template <SaveValueType T>
  static T Load(std::string_view key, T fallback) {
    return instance().load<T>(key, std::move(fallback));
  }
  static std::string Load(std::string_view key, const char* fallback) {
    return instance().load(key, fallback);
  }
  template <typename T>
  static void Save(std::string_view key, T&& value) {
    instance().save(key, std::forward<T>(value));
  }

 private:
  template <SaveValueType T>
  static constexpr const char* kTypeName = std::is_same_v<T, int>     ? "an int"
                                           : std::is_same_v<T, float> ? "a float"
                                           : std::is_same_v<T, bool>  ? "a bool"
                                                                      : "a string";
  StoreOpenResult open(const std::filesystem::path& dir, StoreFile::Access access);
  void warnWrongType(std::string_view key, const char* wanted) const;
  bool put(std::string_view key, SaveValue value);
  bool persist();

  Values values_;
  StoreFile file_;
  bool writePending_ = false;  // the last write failed: the next call writes even if unchanged
  mutable std::set<std::string, std::less<>> wrongTypeWarned_;
};

}  // namespace zk
