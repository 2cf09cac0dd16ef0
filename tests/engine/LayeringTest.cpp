// The engine is layered: each folder may include its own layer and the layers below it,
// never one above, and nothing in engine/ includes the game, the program or the tools. The
// base layer is the object model with its clock, routines and tweens (engine/core and
// engine/time, which name each other's types); it includes nothing above it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>

namespace fs = std::filesystem;

namespace {

const std::map<std::string, int> kRank = {
    {"core", 0}, {"time", 0},                                   // the base
    {"input", 1}, {"platform", 1}, {"scene_io", 1},           // beside the base
    {"audio", 2}, {"ui", 2},                                    // need input or the stores
    {"render", 3},                                              // draws the world and the UI
    {"physics", 4},                                             // rays through cameras
    {"nav", 5},                                                 // meshes from colliders
};

TEST(LayeringTest, NoEngineFolderIncludesOneAboveIt) {
  const fs::path engine = fs::path(ZK_SOURCE_ASSETS).parent_path() / "engine";
  const std::regex include(R"re(^\s*#\s*include\s*"([a-z_]+)/([a-z_]+)/)re");
  int files = 0;
  for (auto& entry : fs::recursive_directory_iterator(engine)) {
    if (!entry.is_regular_file()) continue;
    const std::string folder = entry.path().parent_path().filename().string();
    auto own = kRank.find(folder);
    ASSERT_NE(own, kRank.end()) << "engine/" << folder << " has no rank in this test";
    std::ifstream in(entry.path());
    std::string line;
    int n = 0;
    ++files;
    while (std::getline(in, line)) {
      ++n;
      std::smatch m;
      if (!std::regex_search(line, m, include)) continue;
      const std::string where = entry.path().filename().string() + ":" + std::to_string(n) + ": " + line;
      if (m[1] != "engine") {
        ADD_FAILURE() << "engine includes " << m[1] << "/: " << where;
        continue;
      }
      auto target = kRank.find(m[2]);
      ASSERT_NE(target, kRank.end()) << where;
      EXPECT_LE(target->second, own->second) << "engine/" << folder << " includes a layer above it: " << where;
    }
  }
  EXPECT_GT(files, 50);
}

}  // namespace
