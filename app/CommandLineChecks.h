// Checks for command-line values: a value that is malformed or out of range is refused with
// the flag's name (the program then exits with code 2), never taken as something else.
#pragma once

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <sstream>
#include <string>

#include <CLI/CLI.hpp>

namespace zk::cli {

// A finite number within [lo, hi] ("nan", "inf" and trailing text are refused).
inline CLI::Validator number(double lo, double hi) {
  std::ostringstream range;
  range << lo << " to " << hi;
  return CLI::Validator(
      [lo, hi, r = range.str()](std::string& text) -> std::string {
        char* end = nullptr;
        errno = 0;
        double d = std::strtod(text.c_str(), &end);
        if (text.empty() || end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(d))
          return "'" + text + "' is not a number";
        if (d < lo || d > hi) return "'" + text + "' is outside " + r;
        return {};
      },
      "NUMBER in " + range.str());
}

// A whole number within [lo, hi].
inline CLI::Validator wholeNumber(long long lo, long long hi) {
  return CLI::Validator(
      [lo, hi](std::string& text) -> std::string {
        char* end = nullptr;
        errno = 0;
        long long v = std::strtoll(text.c_str(), &end, 10);
        if (text.empty() || end != text.c_str() + text.size() || errno == ERANGE)
          return "'" + text + "' is not a whole number";
        if (v < lo || v > hi) return "'" + text + "' is outside " + std::to_string(lo) + " to " + std::to_string(hi);
        return {};
      },
      "INT in " + std::to_string(lo) + " to " + std::to_string(hi));
}

// One of the given words, exactly.
inline CLI::Validator oneOf(std::initializer_list<const char*> words) {
  std::string list;
  for (const char* w : words) list += (list.empty() ? "" : ", ") + std::string(w);
  std::vector<std::string> all(words.begin(), words.end());
  return CLI::Validator(
      [all, list](std::string& text) -> std::string {
        for (auto& w : all)
          if (text == w) return {};
        return "'" + text + "' is not one of " + list;
      },
      "one of " + list);
}

// A folder, or a path where one can be made: a file there is refused.
inline CLI::Validator folder() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        std::error_code ec;
        if (text.empty()) return "an empty path";
        if (std::filesystem::exists(text, ec) && !std::filesystem::is_directory(text, ec))
          return "'" + text + "' is a file, not a folder";
        return {};
      },
      "FOLDER");
}

}  // namespace zk::cli
