// The whole game, headless, from a fresh save folder: the autopilot plays the morning at
// home and the four restaurant days to the end-of-game panel, then stops with nothing more
// to play; the program exits 0, prints its figures and leaves the save a later start
// resumes from (the last day's last checkpoint).
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

TEST(CampaignRun, AFreshSavePlaysTheWholeGameToTheEndOfTheGameAndStops) {
  const fs::path saveDir = fs::temp_directory_path() / ("zk_campaign_" + std::to_string(::getpid()));
  fs::remove_all(saveDir);
  const std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 timeout 500 '" +
                          std::string(ZK_BINARY_DIR) + "/zoyakitchen' --headless --autoplay --save-dir '" +
                          saveDir.string() + "' --set services.connectivityProbe.url=http://127.0.0.1:9/ 2>&1";
  std::string output;
  FILE* p = ::popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::array<char, 4096> buf{};
  while (size_t n = std::fread(buf.data(), 1, buf.size(), p)) output.append(buf.data(), n);
  const int status = ::pclose(p);
  const std::string tail = output.substr(output.size() > 3000 ? output.size() - 3000 : 0);
  ASSERT_TRUE(WIFEXITED(status)) << tail;
  EXPECT_EQ(WEXITSTATUS(status), 0) << tail;

  for (const char* line : {"Lvl_1 ended with its scene", "Level_three finished", "Level_Four finished",
                           "Level5 finished", "Level_six finished",
                           "played 4 level(s); nothing more to play in Restaurant"})
    EXPECT_NE(output.find(line), std::string::npos) << line << "\n" << tail;
  EXPECT_TRUE(std::regex_search(output, std::regex(R"(ran \d+ frames, [\d.]+ s of game time, [\d.]+ s of wall time)")))
      << tail;

  // The save: the last day, at the checkpoint before its last order.
  nlohmann::json save = nlohmann::json::parse(std::ifstream(saveDir / "save.json"), nullptr, false);
  ASSERT_FALSE(save.is_discarded());
  EXPECT_EQ(save["values"]["levelNumber"], 3);
  EXPECT_EQ(save["values"]["Level_Six_Works"], 292);
  // The end was told once.
  std::ifstream events(saveDir / "analytics.jsonl");
  int ends = 0;
  for (std::string line; std::getline(events, line);) {
    nlohmann::json e = nlohmann::json::parse(line, nullptr, false);
    if (!e.is_discarded() && e["event"] == "Level_Completed_End") {
      ++ends;
      EXPECT_EQ(e["params"], "Level=3;");
    }
  }
  EXPECT_EQ(ends, 1);
  fs::remove_all(saveDir);
}

}  // namespace
