// The audio system: which backend plays the sources' voices. The process starts with the
// headless backend, so tests and headless runs need nothing. The app opens the device on a
// worker thread (Audio::openDeviceInBackground) once the first frame is shown, since probing
// for a sound card can take 100 ms; the first frame that finds the device open moves the
// sounds onto it, and a device that does not open leaves the game silent after one log line.
// The backend is pumped once per frame with real time: sounds go on while the game is
// paused by time scale, as players expect of music under a pause menu.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace zk {

class Audio {
 public:
  // Opens a device: the backend, or nullptr with the reason in `error`.
  using DeviceOpener = std::function<std::unique_ptr<AudioBackend>(std::string* error)>;

  static AudioBackend& backend();
  // The backend when it is the headless one (tests look at its voices), else nullptr.
  static HeadlessAudioBackend* headless();
  // Replaces the backend; every source gets a fresh voice on its next call. The listener
  // volume carries over.
  static void useBackend(std::unique_ptr<AudioBackend> b);
  // Opens the device on a worker thread; nothing else of the mixer is touched off the main
  // thread. The frame that finds it open takes it up (takeOpenedDevice): looping sounds that
  // are playing or paused then start over on the device (music starts late rather than not at
  // all), while one-shots that were under way are dropped (a click is no use late). A device
  // that does not open logs one line and the headless backend stays. Does nothing while an
  // earlier call is still opening.
  static void openDeviceInBackground(DeviceOpener open = openSdlMixerBackend);
  // A device is being opened and has not been taken up yet.
  static bool deviceOpening();
  // Moves to the device if the worker has finished opening it (each frame, before the pump).
  static void takeOpenedDevice();
  // Back to the headless backend (shutdown). A device still opening is waited for up to
  // `waitSeconds`; past that the worker is left to close what it opens by itself, so a hung
  // sound server cannot hold the quit up.
  static void closeDevice(float waitSeconds = 1.0f);
  // Bumped by every change of backend; a source's voice belongs to one generation.
  static uint64_t generation();
  // The voice that took over `voice` of generation `from` when the sounds moved to the
  // device, or -1 (the voice was not carried over, or the backend has changed since).
  static VoiceId carriedVoice(uint64_t from, VoiceId voice);
};

}  // namespace zk
