// The analytics sink: JSON lines in the save directory and the in-memory recorder.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Config.h"
#include "engine/core/Engine.h"
#include "engine/platform/Analytics.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/LogCapture.h"

using namespace zk;
namespace fs = std::filesystem;

namespace {

// Runs the analytics sink against a scratch directory and checks both places an event can end up:
// the in-memory recorder and a file of JSON lines. A test configures the singleton with
// initialize(), sends events, then compares recorded() with what lines() parses back from disk.
// The singleton outlives a test, so the engine is reset before and after, and a test that wants a
// second session resets before it initializes again.
class AnalyticsTest : public ::testing::Test {
 protected:
  fs::path dir;
  void SetUp() override {
    Engine::instance().reset();
    // The test name keeps the tests of this fixture apart, so that one running in parallel does
    // not delete another's folder.
    dir = fs::temp_directory_path() / ("zk_analytics_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                       "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    Engine::instance().reset();
    Config::instance().clear();
    fs::remove_all(dir);
  }
  std::vector<nlohmann::json> lines(const fs::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    // parse() throws on a line that is not valid JSON, so a half-written record fails the test
    // instead of being skipped. A file that cannot be opened gives an empty vector.
    for (std::string l; std::getline(in, l);) out.push_back(nlohmann::json::parse(l));
    return out;
  }
};

TEST_F(AnalyticsTest, EventsGoToTheRecorderAndToOneJsonLineEach) {
  Analytics& a = Analytics::instance();
  a.sendEvent("Level_Started", "Level=0;");  // before start-up: kept, then written
  a.initialize(AnalyticsSettings{}, dir);
  a.sendEvent("Click_Skip", "skip;");
  // The line break has to be escaped in the file. Written raw, it would split the record over two
  // lines and neither half would parse.
  a.sendEvent("Odd", "quote \" and\nline break");
  ASSERT_EQ(a.recorded().size(), 3u);
  EXPECT_EQ(a.recorded("Click_Skip").size(), 1u);
  EXPECT_EQ(a.recorded()[0].parameter, "Level=0;");

  auto l = lines(a.sinkPath());
  ASSERT_EQ(l.size(), 4u) << "a session line, then the three events";
  EXPECT_EQ(l[0]["app"], "zoyaskitchen-local");
  EXPECT_EQ(l[1]["event"], "Level_Started");
  EXPECT_EQ(l[2]["params"], "skip;");
  EXPECT_EQ(l[3]["params"], "quote \" and\nline break");
  EXPECT_EQ(l[1]["session"], l[0]["session"]);
}

TEST_F(AnalyticsTest, SettingsComeFromTheConfigurationAndStayInsideTheSaveFolder) {
  // Five events need more than 64 bytes, so the file is over its limit when the second session
  // starts. A recorderLimit of 2 leaves E3 and E4.
  Config::instance().root()["analytics"] = {
      {"appId", "test-app"}, {"sinkFile", "../outside.jsonl"}, {"maxFileBytes", 64}, {"recorderLimit", 2}};
  AnalyticsSettings s = AnalyticsSettings::fromConfig();
  EXPECT_EQ(s.appId, "test-app");
  EXPECT_EQ(s.sinkFile, "analytics.jsonl") << "a path is refused";
  EXPECT_EQ(s.recorderLimit, 2u);

  Analytics& a = Analytics::instance();
  a.initialize(s, dir);
  for (int i = 0; i < 5; ++i) a.sendEvent("E" + std::to_string(i), "");
  ASSERT_EQ(a.recorded().size(), 2u) << "the latest ones";
  EXPECT_EQ(a.recorded()[1].name, "E4");

  // A full file is set aside when the next session starts.
  a.reset();
  a.initialize(s, dir);
  a.sendEvent("After", "");
  EXPECT_TRUE(fs::exists(dir / "analytics.jsonl.1"));
  // The new session line and "After"; the five earlier events went with the renamed file.
  EXPECT_EQ(lines(dir / "analytics.jsonl").size(), 2u);
}

TEST_F(AnalyticsTest, DisabledSendsNothingAndNoDirectoryMeansRecorderOnly) {
  AnalyticsSettings off;
  off.enabled = false;
  Analytics::instance().initialize(off, dir);
  Analytics::instance().sendEvent("Level_Started", "Level=0;");
  EXPECT_TRUE(Analytics::instance().recorded().empty());
  EXPECT_FALSE(fs::exists(dir / "analytics.jsonl"));

  Analytics::instance().reset();
  // An empty directory differs from enabled = false: the recorder still takes the event and just
  // the file is left out.
  Analytics::instance().initialize(AnalyticsSettings{}, {});
  Analytics::instance().sendEvent("Level_Started", "Level=0;");
  EXPECT_EQ(Analytics::instance().recorded().size(), 1u);
  EXPECT_TRUE(Analytics::instance().sinkPath().empty());
}

}  // namespace

TEST_F(AnalyticsTest, AFullDiskIsReportedOnceAndAFifoInThePlaceOfTheFileIsNeverOpened) {
  Analytics& a = Analytics::instance();
  test::LogCapture log;
  {
    test::FileSizeLimit fullDisk(0);
    a.initialize(AnalyticsSettings{}, dir);
    for (int i = 0; i < 3; ++i) a.sendEvent("Click_Skip", "skip;");
    EXPECT_EQ(log.count("warning", "analytics: writing"), 1u);  // once, not per event
  }
  a.sendEvent("Level_Started", "Level=1;");
  EXPECT_EQ(log.count("info", "works again"), 1u);
  auto l = lines(a.sinkPath());
  // The session line and the three events that failed are not written later, so the file starts
  // with the event sent after the limit ended.
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0]["event"], "Level_Started");
  EXPECT_EQ(a.recorded().size(), 4u);  // the recorder kept them all

  // The reset also empties the recorder, hence one event at the end and not five.
  Engine::instance().reset();
  // mkfifo fails if the name is taken. A plain open of a FIFO for writing blocks until a reader
  // comes, which would hang the run.
  fs::remove(dir / "analytics.jsonl");
  ASSERT_EQ(::mkfifo((dir / "analytics.jsonl").c_str(), 0600), 0);
  a.initialize(AnalyticsSettings{}, dir);  // must not wait for a reader
  a.sendEvent("Click_Skip", "skip;");
  EXPECT_EQ(log.count("warning", "events are recorded in memory only"), 1u);
  EXPECT_EQ(a.recorded().size(), 1u);
}
