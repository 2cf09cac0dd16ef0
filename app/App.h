// The zoyakitchen program: command line, start-up of the services, the scene, and the run
// loop (a window, or headless at a fixed frame time). Modules plug in without touching
// main(): start-up hooks (stores, audio, ads), named input sources (the autopilot), and a
// window runner.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/Input.h"
#include "engine/input/InputSource.h"

namespace CLI {
class App;
}

namespace zk {

struct AppOptions {
  bool headless = false;
  int frames = -1;  // -1: run until quit (headless: until the input source ends or forever)
  float frameTime = 1.0f / 60.0f;
  std::string scene = "0";
  std::string saveDir;
  std::string assetsDir;
  bool checkScenes = false;
  std::string logLevel = "info";
  std::string recordFile, replayFile, scriptFile, dumpFile, screenshotFile;
  bool autoplay = false;
  bool resetProgress = false;
  std::vector<std::string> overrides;  // --set stem.key=value
  int width = 1280, height = 720;
  bool fullscreen = false;
};

class AppHooks {
 public:
  static AppHooks& instance();

  // Extra command-line options of a module.
  std::vector<std::function<void(CLI::App&)>> addOptions;
  // Start-up, after the config and before the first scene, in order of priority.
  void onStart(int priority, std::function<void(const AppOptions&)> fn);
  void runStart(const AppOptions& o);
  // Shutdown, before exit (flush, close devices).
  std::vector<std::function<void()>> onShutdown;
  // The autopilot registers itself here.
  std::function<std::unique_ptr<InputSource>(const AppOptions&)> autopilot;
  // The window registers itself here; returns the exit code.
  std::function<int(const AppOptions&, std::vector<std::unique_ptr<InputSource>>&)> runWindowed;
  // Headless screenshot (needs the renderer).
  std::function<bool(const AppOptions&, const std::string& file)> screenshot;

 private:
  std::vector<std::pair<int, std::function<void(const AppOptions&)>>> start_;
};

// Runs the program; returns the exit code.
int appMain(int argc, char** argv);

// Pieces used by tests and tools.
nlohmann::json dumpState();
std::unique_ptr<InputSource> makeScriptSource(const std::string& file, float frameTime);
std::unique_ptr<InputSource> makeReplaySource(const std::string& file);
// Writes the inputs of every frame as JSON lines.
class InputRecorder {
 public:
  explicit InputRecorder(const std::string& file);
  ~InputRecorder();
  void write(const InputFrame& f);
  bool ok() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// A command-line value that names nothing (a scene that is not there): exit code 2.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Loads the scene list and the first scene; throws on broken scene files, UsageError for a
// --scene that names no scene.
void startScenes(const AppOptions& o);
// Logs (info) that the first frame has been shown and how long after the program's start, so
// that the cold start can be timed to it from outside.
void noteFirstFrameShown();
// Runs headless frames, feeding the sources; returns the number of frames run.
int runHeadless(const AppOptions& o, std::vector<std::unique_ptr<InputSource>>& sources, InputRecorder* rec);

}  // namespace zk
