// The program in a window (off screen here): an autopilot demo closes its window when the
// autopilot is done and prints the run's figures, as a headless run does.
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

TEST(WindowRun, AnAutopilotDemoEndsWithTheAutopilotAndPrintsItsFigures) {
  const fs::path saveDir = fs::temp_directory_path() / ("zk_window_" + std::to_string(::getpid()));
  // The fixture room has no level, so the autopilot soon has nothing to play; `timeout`
  // ends a window that would stay open.
  const std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 timeout 120 '" +
                          std::string(ZK_BINARY_DIR) + "/zoyakitchen' --autoplay --width 320 --height 240 --scene '" +
                          std::string(ZK_FIXTURES) + "/render/scene.json' --save-dir '" + saveDir.string() +
                          "' --set services.connectivityProbe.url=http://127.0.0.1:9/ 2>&1";
  std::string output;
  FILE* p = ::popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::array<char, 4096> buf{};
  while (size_t n = std::fread(buf.data(), 1, buf.size(), p)) output.append(buf.data(), n);
  const int status = ::pclose(p);
  fs::remove_all(saveDir);
  if (output.find("cannot open the game window") != std::string::npos) GTEST_SKIP() << "no window here";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
  EXPECT_NE(output.find("no level to play"), std::string::npos) << output;
  EXPECT_NE(output.find("ran "), std::string::npos) << output;
  EXPECT_NE(output.find(" s of wall time"), std::string::npos) << output;
}

}  // namespace
