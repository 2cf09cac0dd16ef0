/*
 * Keeps integers in a map and, while a writable file is open, writes the whole map out after a
 * change. Opening empties the map and gives the file layer a callback that parses the bytes and
 * fills the map only if they are valid throughout. A failed write leaves the change in memory and
 * sets a flag, which makes the next set or delete write again even if it changes nothing.
 */
#include "engine/platform/PreferenceStore.h"

#include <spdlog/spdlog.h>

#include "engine/platform/StoreFormat_local.h"

namespace zk {

namespace {
constexpr std::string_view kFormat = "zoyaskitchen-prefs";
}

PreferenceStore& PreferenceStore::instance() {
  static PreferenceStore store;
  return store;
}

std::optional<PreferenceStore::Values> PreferenceStore::parse(std::string_view bytes,
                                                              std::string* error) {
  std::string why;
  nlohmann::json doc;
  const nlohmann::json* values = storeformat::values(bytes, kFormat, doc, why);
  Values out;
  if (values) {
    for (const auto& [key, v] : values->items()) {
      int i = 0;
      if (!storeformat::toInt(v, i)) {
        why = "value of '" + key + "' is not an int";
        // One bad value rejects the whole document: with the pointer null, the entries already
        // gathered in out are dropped and the reason is reported.
        values = nullptr;
        break;
      }
      out.emplace(key, i);
    }
  }
  if (values) return out;
  if (error) *error = why;
  return std::nullopt;
}

std::string PreferenceStore::serialize(const Values& values) {
  return storeformat::document(kFormat, nlohmann::json(values)).dump(2) + "\n";
}

StoreOpenResult PreferenceStore::open(const std::filesystem::path& dir) {
  return open(dir, StoreFile::Access::ReadWrite);
}

StoreOpenResult PreferenceStore::openReadOnly(const std::filesystem::path& dir) {
  return open(dir, StoreFile::Access::ReadOnly);
}

StoreOpenResult PreferenceStore::open(const std::filesystem::path& dir, StoreFile::Access access) {
  values_.clear();
  writePending_ = false;
  return file_.open(
      dir, kFileName, "preference store",
      [this](std::string_view bytes, std::string& e) {
        std::optional<Values> v = parse(bytes, &e);
        if (v) values_ = std::move(*v);
        return v.has_value();
      },
      access);
}

void PreferenceStore::openInMemory() {
  file_.close();
  values_.clear();
  writePending_ = false;
}

bool PreferenceStore::setInt(std::string_view key, int value) {
  if (!storeformat::isWritable(std::string(key))) {
    spdlog::warn("preference store: '{}' not set: key is not valid UTF-8", key);
    return false;
  }
  auto it = values_.find(key);
  // Setting 1 over 1 costs no write, unless an earlier write failed and the file is still behind
  // the map.
  if (it != values_.end() && it->second == value && !writePending_) return true;
  if (it != values_.end())
    it->second = value;
  else
    values_.emplace(std::string(key), value);
  return persist();
}

bool PreferenceStore::deleteKey(std::string_view key) {
  auto it = values_.find(key);
  // Deleting a missing key counts as success, but a write still owed is tried first and decides
  // the result.
  if (it == values_.end()) return !writePending_ || persist();
  values_.erase(it);
  return persist();
}

bool PreferenceStore::persist() {
  // In memory or read-only, the change to the map is all there is to do, so it returns true.
  if (!isPersistent()) return true;
  writePending_ = !file_.write(serialize(values_));
  return !writePending_;
}

}  // namespace zk
