// Where sound goes. Each AudioSource owns one voice of the backend (one SDL_mixer channel);
// the backend keeps whether the voice is playing or paused. Two backends share this
// interface: SDL_mixer, when an audio device opens, and the headless one, which plays
// nothing but keeps the same state, letting non-looping clips end after their duration
// (tests, headless runs, machines without a sound card).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace zk {

using VoiceId = int;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;

  virtual VoiceId createVoice() = 0;
  virtual void releaseVoice(VoiceId v) = 0;

  // Starts the clip from its beginning, replacing whatever the voice played.
  virtual void play(VoiceId v, std::shared_ptr<const AudioClip> clip, bool loop, float volume) = 0;
  virtual void stop(VoiceId v) = 0;
  // Pausing keeps the position; resume goes on from it. Both do nothing to a stopped voice.
  virtual void pause(VoiceId v) = 0;
  virtual void resume(VoiceId v) = 0;
  // Sounding now: started, not paused, not yet at its end.
  virtual bool isPlaying(VoiceId v) const = 0;
  virtual bool isPaused(VoiceId v) const = 0;
  virtual void setVolume(VoiceId v, float volume) = 0;  // 0..1
  virtual void setMasterVolume(float volume) = 0;       // 0..1, the listener volume

  // Once per frame with the real time that passed.
  virtual void update(float /*realSeconds*/) {}
};

// Plays nothing; keeps every voice's state and position.
class HeadlessAudioBackend : public AudioBackend {
 public:
  struct Voice {
    bool used = false;
    std::shared_ptr<const AudioClip> clip;
    bool playing = false;  // started and not ended or stopped (paused counts)
    bool paused = false;
    bool loop = false;
    float volume = 1;
    double position = 0;  // seconds into the clip
    int starts = 0;       // how often play() was called, for tests
  };

  const char* name() const override { return "headless"; }
  VoiceId createVoice() override;
  void releaseVoice(VoiceId v) override;
  void play(VoiceId v, std::shared_ptr<const AudioClip> clip, bool loop, float volume) override;
  void stop(VoiceId v) override;
  void pause(VoiceId v) override;
  void resume(VoiceId v) override;
  bool isPlaying(VoiceId v) const override;
  bool isPaused(VoiceId v) const override;
  void setVolume(VoiceId v, float volume) override;
  void setMasterVolume(float volume) override { master_ = volume; }
  void update(float realSeconds) override;

  const Voice* voice(VoiceId v) const;
  float masterVolume() const { return master_; }
  int liveVoices() const;
  VoiceId voiceSlots() const { return static_cast<VoiceId>(voices_.size()); }  // ids are 0..voiceSlots()-1

 private:
  Voice* at(VoiceId v);
  std::vector<Voice> voices_;
  float master_ = 1;
};

// Starts a clip on a voice, or starts it paused: then it starts at volume 0 and gets its own
// volume once paused, so the mixer's thread cannot play a few milliseconds of it before the
// pause (music the sound setting keeps paused stays unheard).
void startClip(AudioBackend& b, VoiceId v, std::shared_ptr<const AudioClip> clip, bool loop, float volume,
               bool paused);

// Opens the default audio device through SDL_mixer; nullptr (and the reason in `error`)
// when no device opens.
std::unique_ptr<AudioBackend> openSdlMixerBackend(std::string* error);

}  // namespace zk
