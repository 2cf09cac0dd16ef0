/*
 * Keeps one JSON tree whose top-level keys are file stems: loading a folder fills it, overrides
 * change settings inside it, and lookups walk it by dotted path. Overrides and lookups split paths
 * with the same helper, so both address a setting alike. An override can only reach what is
 * already in the tree, so files must be loaded first, and loading a file again replaces its whole
 * entry, overrides included.
 */
#include "engine/core/Config.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>

#include <spdlog/spdlog.h>

namespace zk {

Config& Config::instance() {
  static Config c;
  return c;
}

void Config::loadFolder(const std::filesystem::path& dir) {
  std::error_code ec;
  for (auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    try {
      // The last two arguments make bad JSON throw and let files contain comments. The right side
      // is evaluated before root_ is indexed, so a file that fails to parse adds no entry and
      // leaves an earlier one as it was.
      root_[entry.path().stem().string()] = nlohmann::json::parse(in, nullptr, true, true);
    } catch (const nlohmann::json::exception& e) {
      spdlog::error("config file {} is not valid JSON and was skipped: {}", entry.path().string(), e.what());
    }
  }
  if (ec) spdlog::warn("config folder {} could not be read: {}", dir.string(), ec.message());
}

// Keeps empty parts so that callers can reject them. The <= gives a trailing dot its own empty
// part: "ads." has size 4, the dot at 3 moves start to 4, and one more pass adds "".
static std::vector<std::string> splitDots(std::string_view path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t dot = path.find('.', start);
    if (dot == std::string_view::npos) dot = path.size();
    parts.emplace_back(path.substr(start, dot - start));
    start = dot + 1;
  }
  return parts;
}

namespace {

bool refuse(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

// A number as the whole text says it, finite; whole numbers that fit 64 bits stay integers.
std::optional<nlohmann::json> parseNumber(const std::string& text) {
  // strtod skips leading blanks by itself, and empty text would pass the end test below as 0, so
  // both are turned away first.
  if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const double d = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(d)) return std::nullopt;
  // The upper bound is exclusive because 2^63 itself does not fit int64. "3.0" is stored as the
  // integer 3, "0.5" as a double.
  if (std::floor(d) == d && d >= -9223372036854775808.0 && d < 9223372036854775808.0)
    return nlohmann::json(static_cast<std::int64_t>(d));
  return nlohmann::json(d);
}

}  // namespace

bool Config::applyOverride(const std::string& assignment, std::string* error) {
  // Only the first '=' separates, so the value may contain more of them, as URLs with a query do.
  size_t eq = assignment.find('=');
  if (eq == std::string::npos || eq == 0) return refuse(error, "expected file.key=value");
  auto parts = splitDots(std::string_view(assignment).substr(0, eq));
  std::string text = assignment.substr(eq + 1);
  for (auto& p : parts)
    if (p.empty()) return refuse(error, "expected file.key=value");
  if (parts.size() < 2) return refuse(error, "expected file.key=value");
  if (!root_.contains(parts[0])) {
    std::string known;
    for (auto& [k, v] : root_.items()) known += (known.empty() ? "" : ", ") + k;
    return refuse(error, "no configuration file '" + parts[0] + "' (there are: " + known + ")");
  }
  // Only values the file has can be set, as the type they have there: a misspelt key or a
  // value of the wrong kind is an error, never a silent new setting.
  nlohmann::json* node = &root_;
  std::string path;
  for (auto& p : parts) {
    path += (path.empty() ? "" : ".") + p;
    // This test must come before the indexing below, since operator[] on a non-const object would
    // insert a missing key. Array elements cannot be addressed, because every step needs an
    // object.
    if (!node->is_object() || !node->contains(p)) return refuse(error, "no setting '" + path + "'");
    node = &(*node)[p];
  }
  nlohmann::json& target = *node;
  if (target.is_string()) {
    target = text;
  } else if (target.is_boolean()) {
    if (text != "true" && text != "false") return refuse(error, path + ": expected true or false, not '" + text + "'");
    target = text == "true";
  } else if (target.is_number()) {
    // The number may change its kind: an integer setting given 0.5 becomes a float.
    auto n = parseNumber(text);
    if (!n) return refuse(error, path + ": expected a finite number, not '" + text + "'");
    target = std::move(*n);
  } else {
    nlohmann::json value = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded() && target.is_array()) {  // a plain list: a,b,c
      value = nlohmann::json::array();
      // Items stay strings: 1,2 is not valid JSON and becomes "1" and "2", while [1,2] parses
      // above as numbers. Empty text gives an empty array, and "a," gives "a" and "".
      for (size_t from = 0; !text.empty() && from <= text.size();) {
        size_t comma = std::min(text.find(',', from), text.size());
        value.push_back(text.substr(from, comma - from));
        from = comma + 1;
      }
    }
    if (value.is_discarded() || value.type() != target.type())
      return refuse(error, path + ": expected " + (target.is_array() ? "a JSON array or a list a,b,c" : "a JSON object") +
                               ", not '" + text + "'");
    target = std::move(value);
  }
  return true;
}

const nlohmann::json& Config::at(std::string_view dottedPath) const {
  // Static, so that the reference returned for a missing path outlives the call.
  static const nlohmann::json kNull;
  const nlohmann::json* node = &root_;
  for (auto& p : splitDots(dottedPath)) {
    if (!node->is_object()) return kNull;
    auto it = node->find(p);
    if (it == node->end()) return kNull;
    node = &*it;
  }
  return *node;
}

}  // namespace zk
