// PreferenceStore: the player's settings as integers by string key (sound, vibration,
// consent, rating), kept in prefs.json in the save directory with the same atomic writes
// and damaged-file recovery as the save store. Game code uses the process-wide store
// through the static HasKey/GetInt/SetInt/DeleteKey; the app opens it at start.
// Depends on: nlohmann-json, spdlog.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/StoreFile.h"

namespace zk {

class PreferenceStore {
 public:
  using Values = std::map<std::string, int, std::less<>>;
  static constexpr const char* kFileName = "prefs.json";

  PreferenceStore() = default;
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  static PreferenceStore& instance();

  // Reads dir/prefs.json (or its backup); never throws (see SaveStore::open).
  StoreOpenResult open(const std::filesystem::path& dir);
  // Reads without writing, as SaveStore::openReadOnly.
  StoreOpenResult openReadOnly(const std::filesystem::path& dir);
  void openInMemory();
  bool isPersistent() const { return file_.isOpen() && !file_.isReadOnly(); }
  std::filesystem::path filePath() const { return file_.path(); }

  bool hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }
  int getInt(std::string_view key, int fallback = 0) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
  }
  // Written to disk at once; kept in memory (logged, false) if the file cannot be written.
  bool setInt(std::string_view key, int value);
  bool deleteKey(std::string_view key);

  const Values& values() const { return values_; }

  static std::optional<Values> parse(std::string_view bytes, std::string* error = nullptr);
  static std::string serialize(const Values& values);

  // The names the game's components call.
  static bool HasKey(std::string_view key) { return instance().hasKey(key); }
  static int GetInt(std::string_view key, int fallback = 0) {
    return instance().getInt(key, fallback);
  }
  static void SetInt(std::string_view key, int value) { instance().setInt(key, value); }
  static void DeleteKey(std::string_view key) { instance().deleteKey(key); }

 private:
  StoreOpenResult open(const std::filesystem::path& dir, StoreFile::Access access);
  bool persist();

  Values values_;
  StoreFile file_;
  bool writePending_ = false;
};

}  // namespace zk
