// The program refuses a malformed or unknown command-line value with a message naming the
// flag and exit code 2, before it starts anything.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

struct GameRun {
  int code = -1;
  std::string output;
};

// Runs the game with these arguments (headless, one frame, a scratch save folder).
GameRun runGame(const std::string& args, const fs::path& saveDir) {
  std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 '" +
                    std::string(ZK_BINARY_DIR) + "/zoyakitchen' --headless --set services.connectivityProbe.url=http://127.0.0.1:9/";
  // A flag given twice is refused too, so the defaults go only where the case sets none.
  for (auto [flag, value] : {std::pair{"--frames", std::string("1")}, {"--log-level", std::string("error")},
                             {"--save-dir", "'" + saveDir.string() + "'"}})
    if (args.find(flag) == std::string::npos) cmd += std::string(" ") + flag + " " + value;
  cmd += " " + args + " 2>&1";
  GameRun r;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  while (size_t n = std::fread(buf.data(), 1, buf.size(), p)) r.output.append(buf.data(), n);
  int status = ::pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

}  // namespace

TEST(CommandLine, BadValuesAreRefusedNamingTheFlag) {
  const fs::path dir = fs::temp_directory_path() / ("zk_cli_" + std::to_string(::getpid()));
  fs::create_directories(dir / "saves");
  std::ofstream(dir / "afile") << "x";
  struct Case {
    std::string args;
    std::string message;  // part of what the program says
  };
  const std::vector<Case> cases = {
      {"--log-level nonsense", "--log-level"},
      {"--frame-time nan", "--frame-time"},
      {"--frame-time inf", "--frame-time"},
      {"--frame-time 0.01abc", "--frame-time"},
      {"--frame-time 5", "--frame-time"},
      {"--frames -5", "--frames"},
      {"--frames 1e9", "--frames"},
      {"--scene 1abc", "--scene: no scene '1abc'"},
      {"--scene 7", "--scene: no scene '7'"},
      {"--scene nowhere", "--scene: no scene 'nowhere'"},
      {"--autoplay-choice nonsense", "--autoplay-choice"},
      {"--autoplay-give-up nan", "--autoplay-give-up"},
      {"--width 0", "--width"},
      {"--set nosuchfile.key=1", "no configuration file 'nosuchfile'"},
      {"--set services.connectivityProb.url=x", "no setting 'services.connectivityProb'"},
      {"--set services.connectivityProbe.timeoutSeconds=1e30x", "expected a finite number"},
      {"--set services.connectivityProbe.timeoutSeconds=nan", "expected a finite number"},
      {"--set services.connectivityProbe.timeoutSeconds=inf", "expected a finite number"},
      {"--set services.connectivityProbe=1", "expected a JSON object"},
      {"--set noequals", "expected file.key=value"},
      {"--save-dir '" + (dir / "afile").string() + "'", "is a file, not a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    GameRun r = runGame(c.args, dir / "saves");
    EXPECT_EQ(r.code, 2) << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
  }
  // The same flags with sound values run.
  GameRun ok = runGame("--log-level warn --frame-time 0.02 --scene 1 --set services.connectivityProbe.timeoutSeconds=0.5",
                   dir / "saves");
  EXPECT_EQ(ok.code, 0) << ok.output;
  fs::remove_all(dir);
}
