/*
 * Keeps the listener volume in one global and passes each change on to the current backend.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/Registry.h"

using zk::AudioListener;

namespace zk {
namespace {
float g_volume = 1.0f;

const bool kStaticsRegistered = [] {
  // Registers a snapshot of the volume and backend name, and a reset. The reset goes through
  // setVolume, so the backend follows instead of keeping the old volume.
  StaticsRegistry::instance().add(
      "AudioListener",
      [] { return Json{{"volume", g_volume}, {"backend", Audio::backend().name()}}; },
      [] { AudioListener::setVolume(1.0f); });
  return true;
}();
}  // namespace

float AudioListener::volume() { return g_volume; }

void AudioListener::setVolume(float v) {
  g_volume = v >= 0.0f ? std::min(v, 1.0f) : 0.0f;  // NaN counts as silence
  Audio::backend().setMasterVolume(g_volume);
}

}  // namespace zk

ZK_REGISTER_COMPONENT(AudioListener) {}
