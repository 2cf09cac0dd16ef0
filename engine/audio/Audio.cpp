#include "engine/audio/Audio.h"

#include <spdlog/spdlog.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/time/Clock.h"

namespace zk {

namespace {
struct State {
  std::unique_ptr<AudioBackend> backend = std::make_unique<HeadlessAudioBackend>();
  uint64_t generation = 1;
};
// Never destroyed: sources of scenes still loaded while statics are torn down at exit can
// reach it safely. The app closes the device itself at shutdown.
State& state() {
  static State* s = new State;
  return *s;
}

const bool kPumpRegistered = [] {
  Engine::instance().onFrameStart([] { state().backend->update(Time::unscaledDeltaTime()); });
  return true;
}();
}  // namespace

AudioBackend& Audio::backend() { return *state().backend; }

HeadlessAudioBackend* Audio::headless() { return dynamic_cast<HeadlessAudioBackend*>(state().backend.get()); }

uint64_t Audio::generation() { return state().generation; }

void Audio::useBackend(std::unique_ptr<AudioBackend> b) {
  if (!b) b = std::make_unique<HeadlessAudioBackend>();
  State& s = state();
  s.backend.reset();  // the old device closes before the new one opens
  s.backend = std::move(b);
  ++s.generation;
  s.backend->setMasterVolume(AudioListener::volume());
}

bool Audio::openDevice() {
  std::string error;
  if (auto b = openSdlMixerBackend(&error)) {
    useBackend(std::move(b));
    spdlog::debug("audio: playing through SDL_mixer");
    return true;
  }
  spdlog::warn("audio: no sound device ({}); the game runs silent", error);
  return false;
}

void Audio::closeDevice() {
  if (!headless()) useBackend(std::make_unique<HeadlessAudioBackend>());
}

}  // namespace zk
