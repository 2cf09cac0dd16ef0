/*
 * Holds typed values in a map and, while a writable file is open, rewrites the whole file after a
 * change. put() refuses values that would not survive the trip to disk, then updates the map and
 * calls persist(); a failed write sets a flag that makes the next call write again. Opening
 * empties the map and takes the result of parse() only if every value is valid. The file stores no
 * type names, so fromJson() works out each type from the JSON value itself.
 */
#include "engine/platform/SaveStore.h"

#include <cfloat>
#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/platform/StoreFormat_local.h"

namespace zk {

namespace {

constexpr std::string_view kFormat = "zoyaskitchen-save";

std::optional<SaveValue> fromJson(const nlohmann::json& v) {
  int i = 0;
  if (v.is_boolean()) return SaveValue(v.get<bool>());
  if (storeformat::toInt(v, i)) return SaveValue(i);
  // An integer that toInt() refused is not a JSON float either, so it ends in rejection instead of
  // being rounded.
  if (v.is_number_float()) {
    // Tested as a double because converting a value beyond float range is undefined: 3e38 passes,
    // 1e39 is refused.
    double d = v.get<double>();
    // Out of float range (or infinite) cannot be a float this store wrote.
    if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) return std::nullopt;
    return SaveValue(static_cast<float>(d));
  }
  if (v.is_string()) return SaveValue(v.get<std::string>());
  return std::nullopt;
}

nlohmann::json toJson(const SaveValue& v) {
  return std::visit(
      [](const auto& x) -> nlohmann::json {
        if constexpr (std::is_same_v<std::decay_t<decltype(x)>, float>)
          return static_cast<double>(x);  // written with enough digits to read back exactly
        else
          return x;
      },
      v);
}

}  // namespace

SaveStore& SaveStore::instance() {
  static SaveStore store;
  return store;
}

std::optional<SaveStore::Values> SaveStore::parse(std::string_view bytes, std::string* error) {
  std::string why;
  nlohmann::json doc;
  const nlohmann::json* values = storeformat::values(bytes, kFormat, doc, why);
  Values out;
  if (values) {
    for (const auto& [key, v] : values->items()) {
      std::optional<SaveValue> value = fromJson(v);
      if (!value) {
        // A null, array or nested object lands here too, and one such value rejects the whole
        // document along with the entries already gathered.
        why = "value of '" + key + "' is not an int, float, bool or string";
        values = nullptr;
        break;
      }
      out.emplace(key, std::move(*value));
    }
  }
  if (values) return out;
  if (error) *error = why;
  return std::nullopt;
}

std::string SaveStore::serialize(const Values& values) {
  nlohmann::json obj = nlohmann::json::object();
  for (const auto& [key, v] : values) obj[key] = toJson(v);
  return storeformat::document(kFormat, std::move(obj)).dump(2) + "\n";
}

StoreOpenResult SaveStore::open(const std::filesystem::path& dir) { return open(dir, StoreFile::Access::ReadWrite); }

StoreOpenResult SaveStore::openReadOnly(const std::filesystem::path& dir) {
  return open(dir, StoreFile::Access::ReadOnly);
}

StoreOpenResult SaveStore::open(const std::filesystem::path& dir, StoreFile::Access access) {
  values_.clear();
  wrongTypeWarned_.clear();
  writePending_ = false;
  return file_.open(
      dir, kFileName, "save store",
      [this](std::string_view bytes, std::string& e) {
        std::optional<Values> v = parse(bytes, &e);
        if (v) values_ = std::move(*v);
        return v.has_value();
      },
      access);
}

void SaveStore::warnWrongType(std::string_view key, const char* wanted) const {
  // emplace() tells whether the key is new, which limits the warning to once per key until the
  // store is opened again.
  if (!wrongTypeWarned_.emplace(key).second) return;
  // Indexed by the variant's index(), so the order must follow SaveValue: int 0, float 1, bool 2,
  // string 3.
  static const char* const kNames[] = {"an int", "a float", "a bool", "a string"};
  // The key must exist, since the iterator is used unchecked; load() calls this only after finding
  // it.
  auto it = values_.find(key);
  spdlog::warn("save store: '{}' holds {} where {} is expected; the default is used", key,
               kNames[it->second.index()], wanted);
}

void SaveStore::openInMemory() {
  file_.close();
  values_.clear();
  wrongTypeWarned_.clear();
  writePending_ = false;
}

bool SaveStore::put(std::string_view key, SaveValue value) {
  const std::string* s = std::get_if<std::string>(&value);
  // Checked before the map changes: the JSON library throws when dumping invalid UTF-8, and a bad
  // entry left in the map would break every later save.
  if (!storeformat::isWritable(std::string(key)) || (s && !storeformat::isWritable(*s))) {
    spdlog::warn("save store: '{}' not saved: key or text is not valid UTF-8", key);
    return false;
  }
  // The JSON library writes NaN and infinity as null, which parse() rejects, so one such value
  // would make the whole file unreadable.
  if (const float* f = std::get_if<float>(&value); f && !std::isfinite(*f)) {
    spdlog::warn("save store: '{}' not saved: {} is not a number that can be kept", key, *f);
    return false;
  }
  auto it = values_.find(key);
  // Variant equality includes the type, so saving 1.0f over an int 1 counts as a change and is
  // written.
  if (it != values_.end() && it->second == value && !writePending_) return true;
  if (it != values_.end())
    it->second = std::move(value);
  else
    values_.emplace(std::string(key), std::move(value));
  return persist();
}

bool SaveStore::remove(std::string_view key) {
  auto it = values_.find(key);
  // Nothing to erase is a success, unless a failed write is still owed; then it is retried here.
  if (it == values_.end()) return !writePending_ || persist();
  values_.erase(it);
  return persist();
}

// Writes a document with no values instead of deleting the file; a read-only store only empties
// its memory.
bool SaveStore::clear() {
  values_.clear();
  return persist();
}

bool SaveStore::persist() {
  if (!isPersistent()) return true;
  // Each write carries the whole map, so one success also covers the changes that earlier failed
  // writes missed.
  writePending_ = !file_.write(serialize(values_));
  return !writePending_;
}

}  // namespace zk
