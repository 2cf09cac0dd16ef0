/*
 * Reads JSON config files, checks single values, and applies textual overrides to a JSON document.
 * The readers return a value of the requested type or throw a ConfigError that begins with the
 * path they were given. The override helpers report failure through their bool result instead, and
 * setByPath() adds a message when the caller passed somewhere to put it. setByPath() edits the
 * document in place, and the type already stored at the key decides how the text is converted.
 */
#include "engine/platform/ConfigOverride.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace zk::config {

using nlohmann::json;

json readJsonFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ConfigError(file.string() + ": cannot open file");
  std::stringstream text;
  text << in.rdbuf();
  try {
    return json::parse(text.str(), nullptr, true, /*ignore_comments=*/true);
  } catch (const json::parse_error& e) {
    throw ConfigError(file.string() + ": " + e.what());
  }
}

ConfigError inFile(const std::filesystem::path& file, const ConfigError& error) {
  const std::string what = error.what();
  // rfind() with position 0 is a prefix test. Errors from readJsonFile() already start with the
  // file name, so they pass through without getting it twice.
  if (what.rfind(file.string(), 0) == 0) return error;
  return ConfigError(file.string() + ": " + what);
}

std::string readString(const json& v, const std::string& path) {
  if (!v.is_string()) throw ConfigError(path + ": expected a string");
  return v.get<std::string>();
}

bool readBool(const json& v, const std::string& path) {
  if (!v.is_boolean()) throw ConfigError(path + ": expected true or false");
  return v.get<bool>();
}

double readNumber(const json& v, const std::string& path, double min, double max) {
  if (!v.is_number()) throw ConfigError(path + ": expected a number");
  const double d = v.get<double>();
  // Both bounds are allowed. The negated form also rejects NaN, for which every comparison is
  // false.
  if (!(d >= min && d <= max)) {
    std::ostringstream msg;
    msg << path << ": " << d << " is outside " << min << ".." << max;
    throw ConfigError(msg.str());
  }
  return d;
}

std::string readPattern(const json& v, const std::string& path) {
  std::string s = readString(v, path);
  if (s.find_first_not_of("01") != std::string::npos)
    throw ConfigError(path + ": a pattern holds only '0' and '1'");
  return s;
}

bool splitOverride(std::string_view text, std::string& key, std::string& value) {
  // Only the first '=' splits: "a.b=x=y" gives key "a.b" and value "x=y", and "a=" gives an empty
  // value.
  const auto eq = text.find('=');
  if (eq == std::string_view::npos || eq == 0) return false;
  key = std::string(text.substr(0, eq));
  value = std::string(text.substr(eq + 1));
  return true;
}

namespace {

bool fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

bool parseNumber(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  out = std::strtod(text.c_str(), &end);
  // strtod() stops quietly at the first character it can't use, so the end check is what refuses
  // "12px". It also accepts "inf" and "nan", which isfinite() turns away, and errno reports values
  // out of range.
  return errno == 0 && end == text.c_str() + text.size() && std::isfinite(out);
}

}  // namespace

bool setByPath(json& doc, const std::string& key, const std::string& value, std::string* error) {
  json* node = &doc;
  std::size_t start = 0;
  while (true) {
    const auto dot = key.find('.', start);
    const std::string part = key.substr(start, dot == std::string::npos ? dot : dot - start);
    // This check must come before operator[], which would insert a null member for a missing key
    // instead of failing.
    if (!node->is_object() || !node->contains(part)) return fail(error, "unknown key '" + key + "'");
    node = &(*node)[part];
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  json& target = *node;
  if (target.is_string()) {
    target = value;
  } else if (target.is_boolean()) {
    if (value == "true" || value == "1") target = true;
    else if (value == "false" || value == "0") target = false;
    else return fail(error, key + ": expected true or false, got '" + value + "'");
  } else if (target.is_number()) {
    double d = 0;
    if (!parseNumber(value, d)) return fail(error, key + ": expected a number, got '" + value + "'");
    if (target.is_number_integer() || target.is_number_unsigned()) {
      // Judged before the cast: converting 1e30 to an integer is undefined.
      if (std::floor(d) != d || d < -9223372036854775808.0 || d >= 9223372036854775808.0)
        return fail(error, key + ": expected a whole number, got '" + value + "'");
      // The stored number stays an integer: "2.0" and "1e3" become 2 and 1000, while "2.5" was
      // refused above.
      target = static_cast<long long>(d);
    } else {
      target = d;
    }
  } else if (target.is_array()) {
    json list = json::array();
    std::size_t from = 0;
    // Empty items are kept: "a,,b" gives three strings and "a," gives two, the last one empty. An
    // empty value skips the loop and gives an empty list.
    while (!value.empty() && from <= value.size()) {
      const auto comma = value.find(',', from);
      list.push_back(value.substr(from, comma == std::string::npos ? comma : comma - from));
      if (comma == std::string::npos) break;
      from = comma + 1;
    }
    target = std::move(list);
  } else {
    return fail(error, key + ": is a section, not a value");
  }
  return true;
}

}  // namespace zk::config
