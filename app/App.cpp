/*
 * Runs the program from command line to exit code. appMain parses the options, loads the
 * configuration, runs the start-up hooks, builds the input sources, loads the first scene and
 * hands over to the registered window runner or to the headless loop. In that loop each frame
 * starts as an empty InputFrame which the sources fill in turn; it then becomes the input state,
 * is recorded if asked, and drives one engine frame. Sources share that one frame, so their order
 * matters. The state dump and the sources' errors are collected after the run, before the shutdown
 * hooks and the unloading of the scenes.
 */
#include "app/App.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <limits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>

#include <CLI/CLI.hpp>
#include <spdlog/spdlog.h>

#include "app/CommandLineChecks.h"
#include "engine/core/Assets.h"
#include "engine/core/Config.h"
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneManager.h"
#include "engine/input/WindowEvents.h"
#include "engine/scene_io/SceneLoader.h"
#include "engine/time/Clock.h"

namespace zk {

// A function-local static is built on first use, so the modules that register from their own
// global initialisers can call this before main, in whatever order the files are initialised.
AppHooks& AppHooks::instance() {
  static AppHooks h;
  return h;
}

void AppHooks::onStart(int priority, std::function<void(const AppOptions&)> fn) {
  start_.emplace_back(priority, std::move(fn));
}

// Lower priorities run first. The stable sort keeps hooks of equal priority in the order they
// registered. A hook must not call onStart from here: growing start_ would invalidate the loop
// that is running over it.
void AppHooks::runStart(const AppOptions& o) {
  std::stable_sort(start_.begin(), start_.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (auto& [p, fn] : start_) fn(o);
}

// --- dump ---
nlohmann::json dumpState() {
  nlohmann::json out;
  out["frame"] = Time::frameCount();
  out["time"] = Time::timeExact();
  out["timeScale"] = Time::timeScale();
  Scene* s = SceneManager::instance().activeScene();
  out["scene"] = s ? nlohmann::json{{"name", s->name()}, {"buildIndex", s->buildIndex()}} : nlohmann::json();
  nlohmann::json objects = nlohmann::json::array();
  auto dumpScene = [&](Scene& scene) {
    for (GameObject* o : scene.objects()) {
      nlohmann::json j;
      j["id"] = o->id;
      j["name"] = o->name;
      j["activeSelf"] = o->activeSelf();
      j["active"] = o->activeInHierarchy();
      Vec3 p = o->transform().position(), r = o->transform().eulerAngles(), sc = o->transform().localScale();
      // Rounded so that dumps compare across runs without float noise in the last digit.
      auto round = [](Vec3 v) {
        // Four decimals are kept: 1.23456 becomes 12345.6, rounds to 12346 and comes back as
        // 1.2346.
        auto f = [](float x) { return std::round(x * 1e4f) / 1e4f; };
        return nlohmann::json{f(v.x), f(v.y), f(v.z)};
      };
      j["position"] = round(p);
      j["rotation"] = round(r);
      j["scale"] = round(sc);
      nlohmann::json comps = nlohmann::json::array();
      for (auto& c : o->components()) {
        nlohmann::json cj;
        cj["type"] = c->typeName();
        cj["enabled"] = c->enabled();
        // A component whose type is not in the registry is still listed, but without a "fields"
        // key.
        if (const ComponentType* t = ComponentRegistry::instance().find(c->typeName())) cj["fields"] = t->dump(*c);
        comps.push_back(std::move(cj));
      }
      j["components"] = std::move(comps);
      objects.push_back(std::move(j));
    }
  };
  if (s) dumpScene(*s);
  dumpScene(SceneManager::instance().persistentScene());
  out["objects"] = std::move(objects);
  out["statics"] = StaticsRegistry::instance().dumpAll();
  return out;
}

// --- script: timed inputs ---
namespace {
// Plays the entries of a script by counting its own calls to fill, one per frame. Several entries
// can cover the same frame, and their inputs are then merged.
class ScriptSource : public InputSource {
 public:
  struct Event {
    uint64_t from, until;  // frame range [from, until)
    nlohmann::json input;
    // Index in the script's array, counted from 0, kept so that an error can name the entry.
    size_t entry = 0;
  };
  std::vector<Event> events;
  // frame is the number of the current frame, 1 on the first call to fill; last is the highest
  // frame that an entry covers, 0 for an empty script.
  uint64_t frame = 0, last = 0;
  std::string error_;

  std::string error() const override { return error_; }

  // A press of an id that names nothing in the loaded scenes would silently do nothing.
  void checkUiIds(const Event& e, const InputFrame& add) {
    SceneManager& sm = SceneManager::instance();
    for (const std::string& id : add.uiPresses) {
      Scene* active = sm.activeScene();
      if ((active && active->findById(id)) || sm.persistentScene().findById(id)) continue;
      std::string msg = "script entry " + std::to_string(e.entry) + " (frame " + std::to_string(frame) +
                        "): no UI object with the id '" + id + "'";
      spdlog::error("{}", msg);
      if (error_.empty()) error_ = msg;
    }
  }

  // Adds to what earlier sources put in the frame. An axis is replaced only by a value other than
  // zero, so of overlapping entries the later one wins and an entry cannot force a stick back to
  // zero. Buttons are or-ed together, and presses and keys are appended.
  bool fill(InputFrame& f) override {
    ++frame;
    for (auto& e : events) {
      if (frame < e.from || frame >= e.until) continue;
      InputFrame add = inputFrameFromJson(e.input);
      checkUiIds(e, add);
      if (add.joyX != 0) f.joyX = add.joyX;
      if (add.joyY != 0) f.joyY = add.joyY;
      if (add.lookX != 0) f.lookX = add.lookX;
      if (add.lookY != 0) f.lookY = add.lookY;
      f.jump |= add.jump;
      f.action |= add.action;
      f.pause |= add.pause;
      if (add.pointerDown) {
        f.pointerDown = true;
        f.pointer = add.pointer;
      }
      for (auto& u : add.uiPresses) f.uiPresses.push_back(u);
      for (auto& k : add.keysDown) f.keysDown.push_back(k);
    }
    // Stays true through gaps between entries. With last = 5 the fifth call returns true and the
    // sixth false, so a headless run without a frame count runs exactly 5 frames.
    return frame <= last;
  }
  std::string name() const override { return "script"; }
};
}  // namespace

// Script file: a JSON array (comments allowed) of timed inputs. Each entry gives its start
// as "frame" or "at" (seconds of run time), an optional "frames" or "for" (seconds) span
// (default one frame), and inputs: joyX, joyY, lookX, lookY, jump, action, pause,
// "tap": [x, y] (primary press), "ui": "button id" or [ids], "key": "Escape" or [keys].
std::unique_ptr<InputSource> makeScriptSource(const std::string& file, float frameTime) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot open script " + file);
  // The two flags make the parser throw on bad JSON and skip comments.
  nlohmann::json j = nlohmann::json::parse(in, nullptr, true, true);
  if (!j.is_array()) throw std::runtime_error("script " + file + ": expected a JSON array of inputs");
  auto src = std::make_unique<ScriptSource>();
  // Frames count from 1, hence the + 1: at 1/60 s per frame, 0.5 s is 30 frames in and gives frame
  // 31.
  auto toFrame = [frameTime](double seconds) { return static_cast<uint64_t>(std::llround(seconds / frameTime)) + 1; };
  for (size_t i = 0; i < j.size(); ++i) {
    auto& e = j[i];
    if (!e.is_object()) throw std::runtime_error("script " + file + ": entry " + std::to_string(i) + " is not an object");
    ScriptSource::Event ev;
    ev.entry = i;
    // "frame" wins over "at"; an entry with neither starts on the first frame.
    ev.from = e.contains("frame") ? e["frame"].get<uint64_t>() : e.contains("at") ? toFrame(e["at"].get<double>()) : 1;
    // A length needs no + 1, so it is taken off again: "for": 0.5 at 1/60 s gives 30 frames.
    // Together with "at": 0.5 that covers frames 31 to 60, with until = 61. A very short "for"
    // still lasts one frame.
    uint64_t span = e.contains("frames")  ? e["frames"].get<uint64_t>()
                    : e.contains("for") ? std::max<uint64_t>(1, toFrame(e["for"].get<double>()) - 1)
                                        : 1;
    ev.until = ev.from + span;
    nlohmann::json input = nlohmann::json::object();
    for (const char* k : {"joyX", "joyY", "lookX", "lookY", "jump", "action", "pause"})
      if (e.contains(k)) input[k] = e[k];
    if (e.contains("tap")) {
      input["pointerDown"] = true;
      input["pointer"] = e["tap"];
    }
    // A single id is wrapped in an array, so the input always carries a list; "key" is treated the
    // same way.
    if (e.contains("ui")) input["ui"] = e["ui"].is_array() ? e["ui"] : nlohmann::json::array({e["ui"]});
    if (e.contains("key")) input["keys"] = e["key"].is_array() ? e["key"] : nlohmann::json::array({e["key"]});
    ev.input = input;
    // until is exclusive, so the last frame covered is one less.
    src->last = std::max(src->last, ev.until - 1);
    src->events.push_back(std::move(ev));
  }
  return src;
}

// --- record and replay ---
struct InputRecorder::Impl {
  std::ofstream out;
};
InputRecorder::InputRecorder(const std::string& file) : impl_(std::make_unique<Impl>()) { impl_->out.open(file); }
// Defined here because the unique_ptr can only delete Impl where its full type is known.
InputRecorder::~InputRecorder() = default;
bool InputRecorder::ok() const { return static_cast<bool>(impl_->out); }
void InputRecorder::write(const InputFrame& f) {
  nlohmann::json j = toJson(f);
  // The inputs are written before the engine runs the frame they belong to, hence the + 1. Replay
  // goes by the order of the lines and does not look this number up.
  j["f"] = Time::frameCount() + 1;
  // dump() without an indent keeps the whole frame on one line, which the line-by-line reader
  // relies on.
  impl_->out << j.dump() << '\n';
}

namespace {
// Hands back one recorded frame per call. It replaces the whole frame, including anything put
// there before it, so sources meant to add to a recording must come after it. Once the recording
// is used up, the frame is left untouched.
class ReplaySource : public InputSource {
 public:
  std::vector<InputFrame> frames;
  size_t next = 0;
  bool fill(InputFrame& f) override {
    if (next >= frames.size()) return false;
    f = frames[next++];
    return true;
  }
  std::string name() const override { return "replay"; }
};
}  // namespace

std::unique_ptr<InputSource> makeReplaySource(const std::string& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot open recording " + file);
  auto src = std::make_unique<ReplaySource>();
  std::string line;
  size_t n = 0;
  while (std::getline(in, line)) {
    // Blank lines are counted although they are skipped, so that the number in an error matches
    // the file.
    ++n;
    if (line.empty()) continue;
    try {
      src->frames.push_back(inputFrameFromJson(nlohmann::json::parse(line)));
    } catch (const nlohmann::json::exception& e) {
      throw std::runtime_error("recording " + file + " line " + std::to_string(n) + ": " + e.what());
    }
  }
  return src;
}

// --- scenes and the loop ---
void startScenes(const AppOptions& o) {
  auto scenesDir = Assets::path("scenes");
  SceneManager& sm = SceneManager::instance();
  sm.setScenes(SceneLoader::readManifest(scenesDir / "scenes.json"));
  sm.setBuilder(SceneLoader::builder(scenesDir));
  // A scene file named by path (test fixtures, a scene in the making) starts on its own.
  if (o.scene.ends_with(".json") && std::filesystem::is_regular_file(o.scene)) {
    // Such a scene gets its file name without the extension as its name and -1 as its build index,
    // and the numbered loading below is skipped.
    sm.setActiveScene(SceneLoader::load(o.scene, std::filesystem::path(o.scene).stem().string(), -1));
    return;
  }
  int index = -1;
  if (const SceneEntry* e = sm.entry(o.scene)) {
    index = e->buildIndex;
  } else {
    // A build index is digits only: "1abc" names no scene, it is not scene 1.
    const char* first = o.scene.data();
    const char* last = first + o.scene.size();
    auto [end, ec] = std::from_chars(first, last, index);
    // A number too large for an int is refused through ec, trailing text through end, and a valid
    // number that is not in the list through entry().
    if (o.scene.empty() || ec != std::errc() || end != last || !sm.entry(index)) {
      std::string known;
      for (auto& e : sm.scenes()) known += (known.empty() ? "" : ", ") + std::to_string(e.buildIndex) + " " + e.name;
      throw UsageError("--scene: no scene '" + o.scene + "' (there are: " + known + ")");
    }
  }
  if (!sm.loadNow(index)) throw std::runtime_error("no scene with build index " + std::to_string(index));
}

namespace {
// Taken while the program's globals are initialised, so option parsing, start-up hooks and scene
// loading all count in the first-frame time.
const auto programStart = std::chrono::steady_clock::now();
}

void noteFirstFrameShown() {
  const std::chrono::duration<double, std::milli> since = std::chrono::steady_clock::now() - programStart;
  spdlog::info("first frame shown, {:.1f} ms after the program started", since.count());
  // Flushed at once, so that whoever is timing from outside sees the line when it happens and not
  // when a buffer fills.
  spdlog::default_logger()->flush();
}

// With a frame count the run lasts that long even if its inputs end sooner: --frames 10 with a
// 3-frame script runs 7 more frames on empty input. A count of 0 runs nothing.
int runHeadless(const AppOptions& o, std::vector<std::unique_ptr<InputSource>>& sources, InputRecorder* rec) {
  int frames = 0;
  bool running = true;
  while (running && (o.frames < 0 || frames < o.frames)) {
    InputFrame f;
    if (!sources.empty()) {
      bool any = false;
      // The |= calls fill on every source; a short-circuiting || would stop at the first that
      // answers true, and the others would fall a frame behind.
      for (auto& s : sources) any |= s->fill(f);
      // With no frame count given, a headless run ends with its inputs.
      if (!any && o.frames < 0) running = false;
    } else if (o.frames < 0) {
      // With neither a frame count nor a source nothing could end the run, so no frame is run at
      // all.
      running = false;
    }
    if (!running) break;
    // The input must be in place before the engine frame that reads it.
    Input::setState(f);
    if (rec) rec->write(f);
    Engine::instance().frame(o.frameTime);
    if (++frames == 1) noteFirstFrameShown();
    // Checked after the frame is counted, so the frame that asked to quit is included in the
    // result.
    if (WindowEvents::quitRequested()) break;
  }
  return frames;
}


// Exit codes: 0 for success, 2 for a command line that cannot be used, 1 for other failures.
// Failures found after the run set code and carry on, so that the dump, the shutdown hooks and the
// unloading still happen.
int appMain(int argc, char** argv) {
  CLI::App cli{"Zoya's Kitchen"};
  AppOptions o;
  cli.add_flag("--headless", o.headless, "Run without a window at a fixed frame time");
  cli.add_option("--frames", o.frames, "Number of frames to run, then quit")
      ->check(cli::wholeNumber(0, std::numeric_limits<int>::max()));
  cli.add_option("--frame-time", o.frameTime, "Seconds per frame in headless runs (default 1/60)")
      ->check(cli::number(0.0001, 0.333));
  cli.add_option("--scene", o.scene, "Scene to start in, by name or build index (default 0)");
  cli.add_option("--save-dir", o.saveDir, "Folder for saved progress and settings")->check(cli::folder());
  cli.add_option("--assets", o.assetsDir, "Folder of the game's assets")->check(CLI::ExistingDirectory);
  cli.add_flag("--check-scenes", o.checkScenes, "Validate every shipped scene and exit");
  cli.add_option("--log-level", o.logLevel, "trace, debug, info, warn, error, critical, off")
      ->check(cli::oneOf({"trace", "debug", "info", "warn", "warning", "error", "critical", "off"}));
  cli.add_option("--record", o.recordFile, "Write the inputs of this session, frame by frame");
  cli.add_option("--replay", o.replayFile, "Feed back a recorded session");
  cli.add_option("--script", o.scriptFile, "A JSON file of timed inputs");
  cli.add_option("--dump", o.dumpFile, "Write a JSON dump of the scene's objects at exit");
  cli.add_option("--screenshot", o.screenshotFile, "Render the last frame to a PNG file");
  cli.add_flag("--autoplay", o.autoplay, "Let the autopilot play");
  cli.add_flag("--reset-progress", o.resetProgress, "Forget saved progress before starting");
  cli.add_option("--set", o.overrides, "Override a configuration value: file.key=value (repeatable)");
  cli.add_option("--width", o.width, "Window width")->check(cli::wholeNumber(64, 16384));
  cli.add_option("--height", o.height, "Window height")->check(cli::wholeNumber(64, 16384));
  cli.add_flag("--fullscreen", o.fullscreen, "Start in full screen");
  // Modules must add their options before the parse, or their flags would be refused as unknown.
  for (auto& add : AppHooks::instance().addOptions) add(cli);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help and version exit 0; any refused value is a usage error (2), named by CLI11.
    int code = cli.exit(e);
    return code == 0 ? 0 : 2;
  }

  spdlog::set_level(spdlog::level::from_str(o.logLevel));
  // The root has to be set before the first Assets::path call, which is the one for the config
  // folder below.
  if (!o.assetsDir.empty()) Assets::setRoot(o.assetsDir);
  Config::instance().loadFolder(Assets::path("config"));
  // Overrides go on top of the loaded files, in the order given, and before the start-up hooks
  // read the configuration.
  for (auto& ov : o.overrides)
    if (std::string error; !Config::instance().applyOverride(ov, &error)) {
      std::cerr << "--set " << ov << ": " << error << "\n";
      return 2;
    }

  // Returns before the start-up hooks, so a check opens neither the player's stores nor the audio.
  // Problems are summed over all scenes, and a single one makes the exit code 1.
  if (o.checkScenes) {
    auto scenesDir = Assets::path("scenes");
    int bad = 0;
    try {
      for (auto& e : SceneLoader::readManifest(scenesDir / "scenes.json")) {
        auto problems = SceneLoader::check(scenesDir / e.file);
        std::cout << "scene " << e.buildIndex << " " << e.name << ": "
                  << (problems.empty() ? "ok" : std::to_string(problems.size()) + " problem(s)") << "\n";
        for (auto& p : problems) std::cout << "  " << p.str() << "\n";
        bad += static_cast<int>(problems.size());
      }
    } catch (const SceneLoadError& e) {
      std::cout << e.what() << "\n";
      return 1;
    }
    return bad ? 1 : 0;
  }

  AppHooks& hooks = AppHooks::instance();
  hooks.runStart(o);

  std::vector<std::unique_ptr<InputSource>> sources;
  try {
    // The recording goes first because it overwrites the whole frame; the script and the autopilot
    // then add to it.
    if (!o.replayFile.empty()) sources.push_back(makeReplaySource(o.replayFile));
    if (!o.scriptFile.empty()) sources.push_back(makeScriptSource(o.scriptFile, o.frameTime));
    startScenes(o);
    if (o.autoplay) {
      if (hooks.autopilot)
        sources.push_back(hooks.autopilot(o));
      else
        spdlog::warn("this build has no autopilot");
    }
  } catch (const UsageError& e) {
    // UsageError is itself a std::exception, so its handler must stand before the general one to
    // give 2 and not 1.
    std::cerr << e.what() << "\n";
    return 2;
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }

  std::unique_ptr<InputRecorder> rec;
  if (!o.recordFile.empty()) {
    rec = std::make_unique<InputRecorder>(o.recordFile);
    // Tested before the loop starts, so a recording that cannot be opened stops the program before
    // it has run a frame.
    if (!rec->ok()) {
      std::cerr << "cannot write " << o.recordFile << "\n";
      return 1;
    }
  }

  int code = 0;
  // The window runner takes its own screenshots, so the headless screenshot below belongs to the
  // other branch only.
  if (!o.headless && hooks.runWindowed) {
    code = hooks.runWindowed(o, sources);
  } else {
    if (!o.headless) spdlog::warn("this build has no window; running headless");
    const auto wallStart = std::chrono::steady_clock::now();
    int frames = runHeadless(o, sources, rec.get());
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
    spdlog::info("ran {} frames, {:.2f} s of game time, {:.2f} s of wall time", frames, Time::timeExact(),
                 wall.count());
    if (!o.screenshotFile.empty()) {
      // The hook is tested first because calling an empty std::function throws; a build without
      // one reports the same failure.
      if (!hooks.screenshot || !hooks.screenshot(o, o.screenshotFile)) {
        std::cerr << "could not write the screenshot " << o.screenshotFile << "\n";
        code = 1;
      }
    }
  }
  if (!o.dumpFile.empty()) {
    std::ofstream out(o.dumpFile);
    out << dumpState().dump(1) << "\n";
    // A file that would not open leaves the stream failed, so this one test covers opening as well
    // as writing.
    if (!out) {
      std::cerr << "cannot write " << o.dumpFile << "\n";
      code = 1;
    }
  }
  // A source can fail part-way without stopping the run, as a script does on an unknown UI id; the
  // exit code shows it here.
  for (auto& s : sources)
    if (std::string err = s->error(); !err.empty()) {
      std::cerr << s->name() << ": " << err << "\n";
      code = 1;
    }
  // The hooks run while the scenes are still loaded; unloading comes last.
  for (auto& fn : hooks.onShutdown) fn();
  SceneManager::instance().unloadAll();
  return code;
}

}  // namespace zk
