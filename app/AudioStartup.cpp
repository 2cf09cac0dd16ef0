// Sound at start-up: the recipes are checked before the first scene and the clips are
// rendered on a worker thread meanwhile (a cue that comes first renders its own clip). The
// audio device opens on a worker once the first frame has been shown, so that probing for a
// sound card never holds the first picture up; until it opens the game plays on the headless
// backend, and the music moves onto the device when it does. Headless runs and --silent stay
// on the headless backend; a machine without a sound device runs silent after one log line.
#include <filesystem>
#include <string>
#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

#include <CLI/CLI.hpp>
#include <spdlog/spdlog.h>

#include "app/App.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/time/Clock.h"

namespace zk {
namespace {

int usableCpus() {
#ifdef __linux__
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof(set), &set) == 0) return CPU_COUNT(&set);
#endif
  return static_cast<int>(std::thread::hardware_concurrency());
}

bool g_silent = false;
std::string g_exportDir;

void exportSounds(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  int written = 0;
  for (const std::string& name : AudioClips::instance().names())
    if (auto clip = AudioClips::instance().find(name); clip && writeWav(*clip, dir / (name + ".wav"))) ++written;
  spdlog::info("audio: wrote {} sounds to {}", written, dir.string());
}

const bool kRegistered = [] {
  AppHooks& hooks = AppHooks::instance();
  hooks.addOptions.push_back([](CLI::App& cli) {
    cli.add_flag("--silent", g_silent, "Run without opening the sound device");
    cli.add_option("--export-sounds", g_exportDir, "Write every synthesized sound as a WAV file into this folder");
  });
  hooks.onStart(20, [](const AppOptions& o) {
    if (!g_exportDir.empty()) exportSounds(g_exportDir);
    AudioClips::instance().ensureLoaded();
    // With a core of its own the worker renders while the scene loads; on a single core it
    // would only slow the first frame down, so it waits until that frame has been drawn and
    // shown (the start of the next one).
    if (usableCpus() > 1) {
      AudioClips::instance().prepareInBackground();
    } else {
      AudioClips::instance().prepareInBackground(/*held=*/true);
      Engine::instance().onFrameStart([] {
        if (Time::frameCount() > 1) AudioClips::instance().releaseWorker();
      });
    }
    if (o.headless || g_silent) return;
    // By the start of the second frame the window has set SDL up and no longer calls into
    // it from elsewhere than its loop, so the worker's SDL audio start races nothing.
    Engine::instance().onFrameStart([] {
      static bool asked = false;
      if (asked || Time::frameCount() <= 1) return;
      asked = true;
      Audio::openDeviceInBackground();
    });
  });
  hooks.onShutdown.push_back([] {
    AudioClips::instance().stopWorker();  // quitting: no more clips to render
    Audio::closeDevice();
  });
  return true;
}();

}  // namespace
}  // namespace zk
