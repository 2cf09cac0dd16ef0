// Reads the text of a scene file (or the scene list) into JSON with comments allowed, and
// names where it went wrong: a syntax error or a number beyond double range is reported with
// the JSON path it sits at, and nesting deeper than a limit is refused while reading, before
// anything deep is built.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace zk {

class SceneJson {
 public:
  // Arrays and objects nested deeper than this are refused (a scene's object tree is far
  // shallower; this keeps every later recursive walk of the document short).
  static constexpr int kMaxDepth = 256;

  struct Result {
    std::optional<nlohmann::json> value;  // empty on failure
    std::string path;                     // JSON pointer of the failure ("" for the top)
    std::string message;
  };
  static Result parse(std::string_view text, int maxDepth = kMaxDepth);
};

}  // namespace zk
