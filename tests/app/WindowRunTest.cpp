// The program in a window (off screen here) with the autopilot: the demo closes its window
// when the autopilot is done and prints the run's figures, as a headless run does; the
// privacy questions of a first start wait for the person at the window.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

struct WindowRun {
  int code = -1;
  std::string output;
  bool noWindow() const { return output.find("cannot open the game window") != std::string::npos; }
};

// Runs the game in a small window with a fresh save folder; `timeout` ends a window that
// would stay open.
WindowRun runWindow(const std::string& args, const std::string& audioDriver = "dummy") {
  const fs::path saveDir = fs::temp_directory_path() / ("zk_window_" + std::to_string(::getpid()));
  fs::remove_all(saveDir);
  const std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=" + audioDriver + " ASAN_OPTIONS=detect_leaks=0 timeout 120 '" +
                          std::string(ZK_BINARY_DIR) + "/zoyakitchen' --width 320 --height 240 --save-dir '" +
                          saveDir.string() + "' --set services.connectivityProbe.url=http://127.0.0.1:9/ " + args +
                          " 2>&1";
  WindowRun r;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  while (size_t n = std::fread(buf.data(), 1, buf.size(), p)) r.output.append(buf.data(), n);
  const int status = ::pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  fs::remove_all(saveDir);
  return r;
}

TEST(WindowRun, AnAutopilotDemoEndsWithTheAutopilotAndPrintsItsFigures) {
  // The fixture room has no level, so the autopilot soon has nothing to play.
  const WindowRun r = runWindow("--autoplay --scene '" + std::string(ZK_FIXTURES) + "/render/scene.json'");
  if (r.noWindow()) GTEST_SKIP() << "no window here";
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("no level to play"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("ran "), std::string::npos) << r.output;
  EXPECT_NE(r.output.find(" s of wall time"), std::string::npos) << r.output;
}

TEST(WindowRun, TheFirstStartsPrivacyQuestionsWaitForThePlayerPastTheAutopilotsPatience) {
  const WindowRun r = runWindow("--autoplay --autoplay-give-up 0.5 --frames 120");
  if (r.noWindow()) GTEST_SKIP() << "no window here";
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_EQ(r.output.find("unanswered"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("ran 120 frames"), std::string::npos) << r.output;
}

// The sound device opens on a worker from the second frame on: a run that quits in that very
// frame ends cleanly, and a device that never opens costs one log line, not the run.
TEST(WindowRun, TheSoundDeviceOpensBesideTheFramesAndAQuitWhileItOpensIsClean) {
  const std::string room = "--scene '" + std::string(ZK_FIXTURES) + "/render/scene.json'";
  const WindowRun quick = runWindow("--frames 2 " + room);
  if (quick.noWindow()) GTEST_SKIP() << "no window here";
  EXPECT_EQ(quick.code, 0) << quick.output;
  EXPECT_NE(quick.output.find("ran 2 frames"), std::string::npos) << quick.output;

  const WindowRun none = runWindow("--frames 30 " + room, "no_such_driver");
  EXPECT_EQ(none.code, 0) << none.output;
  size_t lines = 0;
  for (size_t at = none.output.find("no sound device"); at != std::string::npos;
       at = none.output.find("no sound device", at + 1))
    ++lines;
  EXPECT_EQ(lines, 1u) << none.output;
  EXPECT_NE(none.output.find("ran 30 frames"), std::string::npos) << none.output;
}

}  // namespace
