// Feeds arbitrary bytes to the scene loader as a scene file (and as an included file) and
// checks that it either builds a scene or reports problems, never crashes.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/scene_io/SceneLoader.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path dir = fs::temp_directory_path() / ("zk_scene_fuzz_" + std::to_string(::getpid()));
  static bool made = [] {
    fs::create_directories(dir);
    std::ofstream(dir / "main.json") << R"({"include": ["input.json"], "objects": [{"id": "anchor"}]})";
    return true;
  }();
  (void)made;
  {
    std::ofstream out(dir / "input.json", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  try {
    auto scene = zk::SceneLoader::load(dir / "main.json", "fuzz", 0);
  } catch (const zk::SceneLoadError&) {
  }
  return 0;
}
