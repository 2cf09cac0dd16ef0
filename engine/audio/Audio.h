// The audio system: which backend plays the sources' voices. The process starts with the
// headless backend, so tests and headless runs need nothing; the app's start-up opens the
// device (Audio::openDevice) and falls back to silence with one log line when none opens.
// The backend is pumped once per frame with real time: sounds go on while the game is
// paused by time scale, as players expect of music under a pause menu.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace zk {

class Audio {
 public:
  static AudioBackend& backend();
  // The backend when it is the headless one (tests look at its voices), else nullptr.
  static HeadlessAudioBackend* headless();
  // Replaces the backend; every source gets a fresh voice on its next call. The listener
  // volume carries over.
  static void useBackend(std::unique_ptr<AudioBackend> b);
  // Tries SDL_mixer on the default device; on failure logs one line, keeps the headless
  // backend and returns false.
  static bool openDevice();
  // Back to the headless backend (shutdown).
  static void closeDevice();
  // Bumped by every change of backend; a source's voice belongs to one generation.
  static uint64_t generation();
};

}  // namespace zk
