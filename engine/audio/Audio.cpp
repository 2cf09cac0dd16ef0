#include "engine/audio/Audio.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include <spdlog/spdlog.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/time/Clock.h"

namespace zk {

namespace {

// A device being opened on the worker. Shared by the main thread and the worker, which may
// outlive a quit; every field but `ready` is read and written under `lock`.
struct Opening {
  std::mutex lock;
  std::condition_variable finishedChanged;
  bool finished = false;   // the worker is done with the opener
  bool abandoned = false;  // the game quit meanwhile: the worker closes what it opened
  std::unique_ptr<AudioBackend> device;
  std::string error;
  std::atomic<bool> ready{false};  // finished, for the frame's look without the lock
};

struct State {
  std::unique_ptr<AudioBackend> backend = std::make_unique<HeadlessAudioBackend>();
  uint64_t generation = 1;
  // Voices carried over to the device: carried[old voice] is its new voice, for the sources
  // of generation carriedFrom.
  uint64_t carriedFrom = 0;
  std::vector<VoiceId> carried;
  std::shared_ptr<Opening> opening;
  std::thread worker;
};
// Never destroyed: sources of scenes still loaded while statics are torn down at exit can
// reach it safely, and a worker left opening at quit never meets a destroyed thread object.
// The app closes the device itself at shutdown.
State& state() {
  static State* s = new State;
  return *s;
}

const bool kPumpRegistered = [] {
  Engine::instance().onFrameStart([] {
    Audio::takeOpenedDevice();
    state().backend->update(Time::unscaledDeltaTime());
  });
  return true;
}();

void install(std::unique_ptr<AudioBackend> b, uint64_t carriedFrom, std::vector<VoiceId> carried) {
  State& s = state();
  s.backend.reset();  // the old device closes before the new one opens
  s.backend = std::move(b);
  ++s.generation;
  s.carriedFrom = carriedFrom;
  s.carried = std::move(carried);
  s.backend->setMasterVolume(AudioListener::volume());
}

// The headless backend's looping voices, started over on the device; one-shots stay behind.
std::vector<VoiceId> carryLoops(const HeadlessAudioBackend& from, AudioBackend& to) {
  std::vector<VoiceId> carried;
  for (VoiceId v = 0; v < from.voiceSlots(); ++v) {
    const HeadlessAudioBackend::Voice* x = from.voice(v);
    carried.push_back(-1);
    if (!x || !x->playing || !x->loop || !x->clip) continue;
    VoiceId n = to.createVoice();
    if (n < 0) continue;
    startClip(to, n, x->clip, true, x->volume, x->paused);
    carried.back() = n;
  }
  return carried;
}

// Returns how many voices were carried over.
size_t moveToDevice(std::unique_ptr<AudioBackend> device) {
  State& s = state();
  device->setMasterVolume(AudioListener::volume());  // before anything sounds on it
  std::vector<VoiceId> carried;
  if (const HeadlessAudioBackend* h = Audio::headless()) carried = carryLoops(*h, *device);
  size_t moved = carried.size() - static_cast<size_t>(std::count(carried.begin(), carried.end(), -1));
  install(std::move(device), s.generation, std::move(carried));
  return moved;
}

void logNoDevice(const std::string& error) { spdlog::warn("audio: no sound device ({}); the game runs silent", error); }

}  // namespace

AudioBackend& Audio::backend() { return *state().backend; }

HeadlessAudioBackend* Audio::headless() { return dynamic_cast<HeadlessAudioBackend*>(state().backend.get()); }

uint64_t Audio::generation() { return state().generation; }

VoiceId Audio::carriedVoice(uint64_t from, VoiceId voice) {
  const State& s = state();
  if (from == 0 || from != s.carriedFrom || voice < 0 || static_cast<size_t>(voice) >= s.carried.size()) return -1;
  return s.carried[static_cast<size_t>(voice)];
}

void Audio::useBackend(std::unique_ptr<AudioBackend> b) {
  if (!b) b = std::make_unique<HeadlessAudioBackend>();
  install(std::move(b), 0, {});
}

void Audio::openDeviceInBackground(DeviceOpener open) {
  State& s = state();
  if (s.opening) return;
  auto op = std::make_shared<Opening>();
  s.opening = op;
  s.worker = std::thread([op, open = std::move(open)] {
    std::string error;
    std::unique_ptr<AudioBackend> device;
    try {
      device = open(&error);
    } catch (const std::exception& e) {
      error = e.what();
    }
    if (!device && error.empty()) error = "the device did not open";
    {
      std::lock_guard<std::mutex> hold(op->lock);
      if (!op->abandoned) {
        op->device = std::move(device);
        op->error = std::move(error);
      }
      op->finished = true;
    }
    op->ready.store(true, std::memory_order_release);
    op->finishedChanged.notify_all();
    // Abandoned, the device is still here and nobody else will touch it: closed on this thread.
  });
}

bool Audio::deviceOpening() { return state().opening != nullptr; }

void Audio::takeOpenedDevice() {
  State& s = state();
  if (!s.opening || !s.opening->ready.load(std::memory_order_acquire)) return;
  std::unique_ptr<AudioBackend> device;
  std::string error;
  {
    std::lock_guard<std::mutex> hold(s.opening->lock);
    device = std::move(s.opening->device);
    error = std::move(s.opening->error);
  }
  s.worker.join();
  s.opening.reset();
  if (!device) {
    logNoDevice(error);
    return;
  }
  const char* name = device->name();
  const auto t0 = std::chrono::steady_clock::now();
  size_t moved = moveToDevice(std::move(device));
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - t0;
  spdlog::debug("audio: playing through {}; {} looping sound(s) moved onto it in {:.1f} ms", name, moved, took.count());
}

void Audio::closeDevice(float waitSeconds) {
  State& s = state();
  if (std::shared_ptr<Opening> op = std::move(s.opening)) {
    std::unique_ptr<AudioBackend> device;  // opened in time: closed here, on the main thread
    std::string error;
    bool finished;
    {
      std::unique_lock<std::mutex> hold(op->lock);
      finished = op->finishedChanged.wait_for(hold, std::chrono::duration<float>(std::max(waitSeconds, 0.0f)),
                                              [&] { return op->finished; });
      if (finished) {
        device = std::move(op->device);
        error = std::move(op->error);
      } else {
        op->abandoned = true;
      }
    }
    if (finished) {
      s.worker.join();
      if (!device) logNoDevice(error);
    } else {
      s.worker.detach();
      spdlog::info("audio: quitting while the sound device is still opening; it closes on its own");
    }
  }
  if (!headless()) useBackend(std::make_unique<HeadlessAudioBackend>());
}

}  // namespace zk
