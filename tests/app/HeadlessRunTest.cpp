/*
 * Drives the engine inside the test process over one fixture scene, with input from JSON scripts
 * or from a recording, and judges a run by its dumped final state, a source's error text or the
 * log. Most runs go through runFixture, which resets the engine, loads the scene, runs a fixed
 * number of frames and dumps the state. Engine and SceneManager are shared by the whole process,
 * so a run starts from a reset and ends with one.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/App.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/scene_io/SceneLoader.h"
#include "engine/time/Clock.h"
#include "tests/support/LogCapture.h"

using namespace zk;
namespace fs = std::filesystem;

namespace {
const fs::path kFixture = fs::path(ZK_FIXTURES) / "basic" / "scene.json";

// Builds a path and creates nothing. The process id keeps test processes running side by side off
// each other's files; the caller removes what it wrote.
fs::path tempFile(const std::string& name) {
  return fs::temp_directory_path() / ("zk_app_" + std::to_string(::getpid()) + "_" + name);
}

// Takes the sources by value, so they are gone when it returns; a test that reads a source
// afterwards has to run the steps itself. The dump comes before the second reset, while the scene
// is still loaded.
nlohmann::json runFixture(std::vector<std::unique_ptr<InputSource>> sources, int frames, InputRecorder* rec = nullptr) {
  Engine::instance().reset();
  SceneManager::instance().setActiveScene(SceneLoader::load(kFixture, "basic", 0));
  AppOptions o;
  o.headless = true;
  o.frames = frames;
  runHeadless(o, sources, rec);
  nlohmann::json dump = dumpState();
  Engine::instance().reset();
  return dump;
}
}  // namespace

TEST(HeadlessRun, SameInputsGiveTheSameFinalState) {
  auto script = tempFile("script.json");
  // At 1/60 s a frame, 0.1 s is 6 frames and 1.0 s is 60, so the whole script falls within the 150
  // frames.
  std::ofstream(script) << R"([
    {"at": 0.1, "for": 0.5, "joyY": 1},
    {"frame": 40, "lookX": 3.5},
    {"frame": 50, "action": true, "tap": [640, 360]},
    {"at": 1.0, "key": "Escape"}
  ])";
  std::vector<std::unique_ptr<InputSource>> a, b;
  a.push_back(makeScriptSource(script.string(), 1.0f / 60.0f));
  b.push_back(makeScriptSource(script.string(), 1.0f / 60.0f));
  auto first = runFixture(std::move(a), 150);
  auto second = runFixture(std::move(b), 150);
  EXPECT_EQ(first["frame"], 150);
  EXPECT_EQ(first, second);
  // The fan's animator and the door's looping tween moved things.
  auto find = [&](const char* id) {
    for (auto& o : first["objects"])
      if (o["id"] == id) return o;
    return nlohmann::json();
  };
  EXPECT_NE(find("room.door")["position"], (nlohmann::json{2, 1, 4.8}));
  fs::remove(script);
}

TEST(HeadlessRun, ARecordedSessionReplaysToTheSameState) {
  auto script = tempFile("script2.json");
  auto recording = tempFile("rec.jsonl");
  std::ofstream(script) << R"([{"frame": 3, "for": 0.3, "joyX": -0.5, "lookY": 1}, {"frame": 30, "ui": "menu.play"}])";
  std::vector<std::unique_ptr<InputSource>> live;
  live.push_back(makeScriptSource(script.string(), 1.0f / 60.0f));
  nlohmann::json recorded;
  {
    // The inner block ends the recorder's life before the replay source opens the same file.
    InputRecorder rec(recording.string());
    recorded = runFixture(std::move(live), 90, &rec);
  }
  std::vector<std::unique_ptr<InputSource>> replay;
  replay.push_back(makeReplaySource(recording.string()));
  auto replayed = runFixture(std::move(replay), 90);
  EXPECT_EQ(recorded, replayed);
  fs::remove(script);
  fs::remove(recording);
}

TEST(HeadlessRun, BrokenScriptsAreReportedNotRun) {
  auto script = tempFile("bad.json");
  std::ofstream(script) << R"({"not": "an array"})";
  EXPECT_THROW(makeScriptSource(script.string(), 1.0f / 60.0f), std::runtime_error);
  EXPECT_THROW(makeScriptSource(tempFile("missing.json").string(), 1.0f / 60.0f), std::runtime_error);
  fs::remove(script);
}

TEST(HeadlessRun, AScriptPressOfAnUnknownUiIdIsAnErrorNamingIt) {
  auto script = tempFile("ui.json");
  std::ofstream(script) << R"([{"frame": 2, "ui": "camera"}, {"frame": 4, "ui": "menu.play"}])";
  std::vector<std::unique_ptr<InputSource>> sources;
  sources.push_back(makeScriptSource(script.string(), 1.0f / 60.0f));
  // The vector keeps ownership; this pointer is for reading the error after the runs.
  InputSource* src = sources.front().get();
  Engine::instance().reset();
  SceneManager::instance().setActiveScene(SceneLoader::load(kFixture, "basic", 0));
  AppOptions o;
  o.headless = true;
  o.frames = 3;
  runHeadless(o, sources, nullptr);
  EXPECT_EQ(src->error(), "") << "an object that is there is no error, button or not";
  // Goes on in the same scene without a reset. The first 3 frames end before the entry for frame 4
  // is due, so its missing id shows up in this run. Entries count from 0, which makes it entry 1.
  o.frames = 3;
  runHeadless(o, sources, nullptr);
  EXPECT_NE(src->error().find("'menu.play'"), std::string::npos) << src->error();
  EXPECT_NE(src->error().find("entry 1"), std::string::npos) << src->error();
  Engine::instance().reset();
  fs::remove(script);
}

// The cold-start benchmark times the program to this line: once, after the first frame.
TEST(HeadlessRun, TheFirstFrameShownIsLoggedOnce) {
  // Has to exist before the run to catch its lines. With three frames, a line logged per frame
  // would count 3.
  test::LogCapture log;
  runFixture({}, 3);
  EXPECT_EQ(log.count("info", "first frame shown"), 1u);
}
