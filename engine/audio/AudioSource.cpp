/*
 * Maps each source onto one backend voice and keeps that mapping valid when the backend changes. A
 * play either starts the voice at once or, for a looping clip still being rendered, puts the
 * source on a waiting list that is polled at each frame start. While it waits, pause and resume
 * only set a flag, which is applied when the voice starts. Voice ids are paired with a backend
 * generation, so an old id is translated or dropped before use.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <vector>

#include <spdlog/spdlog.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"

namespace zk {

namespace {
// Plain pointers, not owned: a source must take itself off before it dies, which stopWaiting does.
std::vector<AudioSource*>& waitingSources() {
  static std::vector<AudioSource*> list;
  return list;
}
}  // namespace

void AudioSource::startWaiting() {
  auto& list = waitingSources();
  for (size_t i = 0; i < list.size();) {
    AudioSource* s = list[i];
    bool pending = false;
    auto c = AudioClips::instance().findUnlessPending(s->clip, pending);
    if (pending) {
      ++i;
      continue;
    }
    // Erasing moves the next source into slot i, so i is not advanced: with A, B, C waiting and A
    // ready, B is looked at next at index 0.
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    s->waiting_ = false;
    if (c) s->startVoice(std::move(c));
  }
}

static const bool kWaitingStarted = [] {
  Engine::instance().onFrameStart([] {
    if (!waitingSources().empty()) AudioSource::startWaiting();
  });
  return true;
}();

void AudioSource::stopWaiting() {
  if (!waiting_) return;
  std::erase(waitingSources(), this);
  waiting_ = waitPaused_ = false;
}

void AudioSource::startVoice(std::shared_ptr<const AudioClip> c) {
  // Loop and volume are read now, not when play() was called, so changes made while waiting count.
  startClip(Audio::backend(), ensureVoice(), std::move(c), loop, volume, waitPaused_);
  waitPaused_ = false;
}

// A voice of an earlier backend is gone with it, unless it was carried over to the device.
VoiceId AudioSource::voice() const {
  return generation_ == Audio::generation() ? voice_ : Audio::carriedVoice(generation_, voice_);
}

VoiceId AudioSource::ensureVoice() {
  // A new source has generation 0 while the backends count from 1, so its first start always comes
  // through here. After a move to the device, a carried loop keeps sounding on its new voice;
  // otherwise a voice is created.
  if (generation_ != Audio::generation()) {
    VoiceId carried = voice();
    voice_ = carried >= 0 ? carried : Audio::backend().createVoice();
    generation_ = Audio::generation();
  }
  return voice_;
}

void AudioSource::play() {
  if (clip.empty()) return;
  // Leaves the list before it may join it again, so playing twice while waiting does not add the
  // source twice.
  stopWaiting();
  bool pending = false;
  // Only loops may start late. A one-shot is rendered on the spot if need be, as its sound belongs
  // to this moment.
  auto c = loop ? AudioClips::instance().findUnlessPending(clip, pending) : AudioClips::instance().find(clip);
  if (pending) {
    // Started over: what played before stops, as a new start would cut it off.
    if (VoiceId v = voice(); v >= 0) Audio::backend().stop(v);
    waiting_ = true;
    waitingSources().push_back(this);
    return;
  }
  if (!c) {
    // One warning per source, so a sound triggered repeatedly does not flood the log.
    if (!warned_) spdlog::warn("audio source on '{}': no sound clip named '{}'", gameObject().name, clip);
    warned_ = true;
    return;
  }
  startVoice(std::move(c));
}

void AudioSource::stop() {
  stopWaiting();
  if (VoiceId v = voice(); v >= 0) Audio::backend().stop(v);
}

void AudioSource::pause() {
  if (waiting_) {
    waitPaused_ = true;
    return;
  }
  if (VoiceId v = voice(); v >= 0) Audio::backend().pause(v);
}

void AudioSource::unPause() {
  if (waiting_) {
    waitPaused_ = false;
    return;
  }
  if (VoiceId v = voice(); v >= 0) Audio::backend().resume(v);
}

bool AudioSource::isPlaying() const {
  if (waiting_) return !waitPaused_;
  VoiceId v = voice();
  return v >= 0 && Audio::backend().isPlaying(v);
}

bool AudioSource::isPaused() const {
  if (waiting_) return waitPaused_;
  VoiceId v = voice();
  return v >= 0 && Audio::backend().isPaused(v);
}

void AudioSource::setVolume(float v) {
  // The comparison fails for NaN, which therefore becomes 0. The field is kept even without a
  // voice, for the next start.
  volume = v >= 0.0f ? std::min(v, 1.0f) : 0.0f;
  if (VoiceId id = voice(); id >= 0) Audio::backend().setVolume(id, volume);
}

void AudioSource::onEnable() {
  if (playOnAwake) play();
}

void AudioSource::onDisable() { stop(); }

// Covers a source destroyed without onDestroy, which would leave a dangling pointer for the next
// frame's startWaiting.
AudioSource::~AudioSource() { stopWaiting(); }

void AudioSource::onDestroy() {
  stopWaiting();
  if (VoiceId v = voice(); v >= 0) Audio::backend().releaseVoice(v);
  voice_ = -1;
  // No backend has generation 0 and carriedVoice refuses it, so voice() gives -1 from here on and
  // the released id is not used again.
  generation_ = 0;
}

}  // namespace zk

using zk::AudioSource;

namespace {
// A typo in a clip name is a scene error, found when the scene is checked.
std::optional<std::string> checkClip(const std::string& name) {
  // An empty name is valid and plays nothing. The lookup does not render the clip, so checking a
  // scene stays cheap.
  if (name.empty() || zk::AudioClips::instance().contains(name)) return std::nullopt;
  return "no sound clip named '" + name + "' in sounds/recipes.json";
}
std::optional<std::string> checkVolume(const float& v) {
  // Out-of-range values in a scene are reported rather than clamped as in setVolume; NaN fails
  // both comparisons and is reported too.
  if (v >= 0.0f && v <= 1.0f) return std::nullopt;
  return "expected a volume in 0..1";
}
}  // namespace

ZK_REGISTER_COMPONENT(AudioSource) {
  schema.field("clip", &AudioSource::clip, &checkClip)
      .field("loop", &AudioSource::loop)
      .field("volume", &AudioSource::volume, &checkVolume)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .handler("play", &AudioSource::play)
      .handler("stop", &AudioSource::stop)
      .handler("pause", &AudioSource::pause)
      .handler("unPause", &AudioSource::unPause);
}
