// The envelope both store files share: {"format": ..., "version": 1, "values": {...}}.
// The format tag tells a save file from a preferences file (or any other JSON a user may
// have put in its place); the version lets a later build change the layout knowingly.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace zk::storeformat {

inline constexpr int kVersion = 1;

inline nlohmann::json document(std::string_view format, nlohmann::json values) {
  return {{"format", format}, {"version", kVersion}, {"values", std::move(values)}};
}

// Parses a store file and returns its "values" object, or nullptr with a reason. The
// document is kept in `doc`. Never throws.
inline const nlohmann::json* values(std::string_view bytes, std::string_view format,
                                    nlohmann::json& doc, std::string& error) {
  try {
    doc = nlohmann::json::parse(bytes, nullptr, /*allow_exceptions=*/false);
  } catch (const std::exception& e) {  // parse errors are not thrown; this is out of memory
    error = e.what();
    return nullptr;
  }
  if (doc.is_discarded()) {
    error = bytes.empty() ? "empty file" : "not valid JSON";
    return nullptr;
  }
  auto tag = doc.is_object() ? doc.find("format") : doc.end();
  if (!doc.is_object() || tag == doc.end() || !tag->is_string() ||
      tag->get_ref<const std::string&>() != format) {
    error = "not a " + std::string(format) + " file";
    return nullptr;
  }
  auto version = doc.find("version");
  if (version == doc.end() || !version->is_number_integer() ||
      version->get<int64_t>() != kVersion) {
    error = "unsupported version";
    return nullptr;
  }
  auto values = doc.find("values");
  if (values == doc.end() || !values->is_object()) {
    error = "no values";
    return nullptr;
  }
  return &*values;
}

// A JSON integer that fits an int, as a store value.
inline bool toInt(const nlohmann::json& v, int& out) {
  if (v.is_number_unsigned()) {
    uint64_t u = v.get<uint64_t>();
    if (u > static_cast<uint64_t>(INT32_MAX)) return false;
    out = static_cast<int>(u);
    return true;
  }
  if (!v.is_number_integer()) return false;
  int64_t i = v.get<int64_t>();
  if (i < INT32_MIN || i > INT32_MAX) return false;
  out = static_cast<int>(i);
  return true;
}

// Whether a string can be written: the JSON writer refuses malformed UTF-8.
inline bool isWritable(const std::string& s) {
  try {
    (void)nlohmann::json(s).dump();
    return true;
  } catch (const nlohmann::json::exception&) {
    return false;
  }
}

}  // namespace zk::storeformat
