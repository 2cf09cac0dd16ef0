// Where the game's assets live: the folder beside the program, the source tree's assets in
// a developer build, or what --assets names.
#pragma once

#include <filesystem>

namespace zk {

struct Assets {
  static std::filesystem::path root();
  static void setRoot(std::filesystem::path p);
  static std::filesystem::path path(const std::filesystem::path& relative) { return root() / relative; }
};

}  // namespace zk
