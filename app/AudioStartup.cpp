// Sound at start-up: the clips are synthesized before the first scene (so the first cue
// never stalls a frame), then the audio device opens. Headless runs and --silent stay on
// the headless backend; a machine without a sound device runs silent after one log line.
#include <filesystem>
#include <string>

#include <CLI/CLI.hpp>
#include <spdlog/spdlog.h>

#include "app/App.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"

namespace zk {
namespace {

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
    AudioClips::instance().ensureLoaded();
    if (!g_exportDir.empty()) exportSounds(g_exportDir);
    if (o.headless || g_silent) return;
    Audio::openDevice();
  });
  hooks.onShutdown.push_back([] { Audio::closeDevice(); });
  return true;
}();

}  // namespace
}  // namespace zk
