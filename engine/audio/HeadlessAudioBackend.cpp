/*
 * Keeps the state of playback without making sound. A voice id is an index into voices_, and the
 * calls that take one look it up through at, so an id that is out of range or released is ignored.
 * Time moves only in update, which ends or wraps clips. startClip, at the end, works on whichever
 * AudioBackend it is given.
 */
#include "engine/audio/AudioBackend.h"

namespace zk {

HeadlessAudioBackend::Voice* HeadlessAudioBackend::at(VoiceId v) {
  if (v < 0 || static_cast<size_t>(v) >= voices_.size() || !voices_[static_cast<size_t>(v)].used) return nullptr;
  return &voices_[static_cast<size_t>(v)];
}

const HeadlessAudioBackend::Voice* HeadlessAudioBackend::voice(VoiceId v) const {
  return const_cast<HeadlessAudioBackend*>(this)->at(v);
}

VoiceId HeadlessAudioBackend::createVoice() {
  // Takes the lowest free slot first, so an id kept after releaseVoice may later name another
  // voice.
  for (size_t i = 0; i < voices_.size(); ++i)
    if (!voices_[i].used) {
      voices_[i] = Voice{};
      voices_[i].used = true;
      return static_cast<VoiceId>(i);
    }
  voices_.push_back(Voice{});
  voices_.back().used = true;
  return static_cast<VoiceId>(voices_.size() - 1);
}

void HeadlessAudioBackend::releaseVoice(VoiceId v) {
  if (Voice* x = at(v)) *x = Voice{};
}

void HeadlessAudioBackend::play(VoiceId v, std::shared_ptr<const AudioClip> clip, bool loop, float volume) {
  Voice* x = at(v);
  if (!x || !clip) return;
  x->clip = std::move(clip);
  x->playing = true;
  x->paused = false;
  x->loop = loop;
  x->volume = volume;
  x->position = 0;
  ++x->starts;
}

void HeadlessAudioBackend::stop(VoiceId v) {
  if (Voice* x = at(v)) {
    x->playing = x->paused = false;
    x->position = 0;
  }
}

void HeadlessAudioBackend::pause(VoiceId v) {
  if (Voice* x = at(v); x && x->playing) x->paused = true;
}

void HeadlessAudioBackend::resume(VoiceId v) {
  if (Voice* x = at(v)) x->paused = false;
}

bool HeadlessAudioBackend::isPlaying(VoiceId v) const {
  const Voice* x = voice(v);
  return x && x->playing && !x->paused;
}

bool HeadlessAudioBackend::isPaused(VoiceId v) const {
  const Voice* x = voice(v);
  return x && x->playing && x->paused;
}

void HeadlessAudioBackend::setVolume(VoiceId v, float volume) {
  if (Voice* x = at(v)) x->volume = volume;
}

void HeadlessAudioBackend::update(float realSeconds) {
  for (Voice& x : voices_) {
    if (!x.used || !x.playing || x.paused || !x.clip) continue;
    x.position += realSeconds;
    double len = x.clip->duration();
    if (x.position < len) continue;
    // Subtracting keeps the overshoot: a 1 s loop at 0.9 s that advances 0.25 s lands at 0.15 s.
    // The len > 0 test sends an empty clip to the other branch, as the subtraction would never
    // end.
    if (x.loop && len > 0) {
      while (x.position >= len) x.position -= len;
    } else {
      x.playing = false;
      x.position = 0;
    }
  }
}

void startClip(AudioBackend& b, VoiceId v, std::shared_ptr<const AudioClip> clip, bool loop, float volume,
               bool paused) {
  if (!paused) {
    b.play(v, std::move(clip), loop, volume);
    return;
  }
  // Starts silent so nothing is heard between play and pause, then sets the real volume for a
  // later resume.
  b.play(v, std::move(clip), loop, 0.0f);
  b.pause(v);
  b.setVolume(v, volume);
}

int HeadlessAudioBackend::liveVoices() const {
  int n = 0;
  for (auto& x : voices_) n += x.used ? 1 : 0;
  return n;
}

}  // namespace zk
