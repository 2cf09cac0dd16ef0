// The SDL_mixer backend: one mixer channel per voice, grown with Mix_AllocateChannels as
// sources appear. Clips are converted once to the device's format and handed to the mixer
// as raw chunks. Everything runs on the main loop; the mixer's own thread only reads.
#include <algorithm>
#include <cmath>
#include <map>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/AudioBackend.h"

namespace zk {

namespace {

// 0.5 gives 64, as MIX_MAX_VOLUME is 128; values outside 0..1 are clamped first.
int toMixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

class SdlMixerBackend : public AudioBackend {
 public:
  SdlMixerBackend(int freq, Uint16 format, int channels) : freq_(freq), format_(format), channels_(channels) {
    // An argument of -1 only asks for the current channel count, so used_ starts with the channels
    // openSdlMixerBackend allocated.
    used_.assign(static_cast<size_t>(Mix_AllocateChannels(-1)), false);
    paused_.assign(used_.size(), false);
  }
  ~SdlMixerBackend() override {
    // Channels must stop before the chunks go, since the mixer may still be reading their PCM.
    Mix_HaltChannel(-1);
    for (auto& [clip, c] : chunks_) Mix_FreeChunk(c.chunk);  // the PCM is ours, freed with the map
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  const char* name() const override { return "sdl_mixer"; }

  VoiceId createVoice() override {
    for (size_t i = 0; i < used_.size(); ++i)
      if (!used_[i]) {
        used_[i] = true;
        return static_cast<VoiceId>(i);
      }
    size_t old = used_.size();
    // Asks for twice the count, 32 to 64, and for no fewer than 16. The mixer may grant less, so
    // the bookkeeping follows got, and without a new channel the caller gets -1, which valid
    // rejects.
    int want = static_cast<int>(std::max<size_t>(16, old * 2));
    int got = Mix_AllocateChannels(want);
    used_.resize(static_cast<size_t>(got), false);
    paused_.resize(used_.size(), false);
    if (static_cast<size_t>(got) <= old) return -1;
    used_[old] = true;
    return static_cast<VoiceId>(old);
  }

  void releaseVoice(VoiceId v) override {
    if (!valid(v)) return;
    Mix_HaltChannel(v);
    used_[static_cast<size_t>(v)] = false;
    paused_[static_cast<size_t>(v)] = false;
  }

  void play(VoiceId v, std::shared_ptr<const AudioClip> clip, bool loop, float volume) override {
    if (!valid(v) || !clip) return;
    // Converted before the halt, so a clip that can't be converted leaves the current sound
    // playing.
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk) return;
    Mix_HaltChannel(v);
    Mix_Volume(v, toMixVolume(volume));
    if (Mix_PlayChannel(v, chunk, loop ? -1 : 0) < 0) return;
    Mix_Resume(v);  // a channel paused before keeps its pause flag across a new start
    paused_[static_cast<size_t>(v)] = false;
  }

  void stop(VoiceId v) override {
    if (!valid(v)) return;
    Mix_HaltChannel(v);
    Mix_Resume(v);
    paused_[static_cast<size_t>(v)] = false;
  }

  void pause(VoiceId v) override {
    if (!valid(v) || !Mix_Playing(v)) return;
    Mix_Pause(v);
    paused_[static_cast<size_t>(v)] = true;
  }

  void resume(VoiceId v) override {
    if (!valid(v)) return;
    Mix_Resume(v);
    paused_[static_cast<size_t>(v)] = false;
  }

  // Mix_Playing also counts a paused channel as playing, so paused_ is needed to tell the two
  // states apart.
  bool isPlaying(VoiceId v) const override { return valid(v) && Mix_Playing(v) && !paused_[static_cast<size_t>(v)]; }
  bool isPaused(VoiceId v) const override { return valid(v) && Mix_Playing(v) && paused_[static_cast<size_t>(v)]; }
  void setVolume(VoiceId v, float volume) override {
    if (valid(v)) Mix_Volume(v, toMixVolume(volume));
  }
  void setMasterVolume(float volume) override { Mix_MasterVolume(toMixVolume(volume)); }

 private:
  // Mix_QuickLoad_RAW does not copy the samples, so pcm has to live as long as chunk and stay in
  // place.
  struct Chunk {
    std::shared_ptr<const AudioClip> clip;  // keeps the key alive
    std::vector<Uint8> pcm;
    Mix_Chunk* chunk = nullptr;
  };

  bool valid(VoiceId v) const { return v >= 0 && static_cast<size_t>(v) < used_.size() && used_[static_cast<size_t>(v)]; }

  // Converts a clip on its first play and caches it by address until the backend is destroyed.
  // Failures are not cached, so the next play tries again.
  Mix_Chunk* chunkFor(const std::shared_ptr<const AudioClip>& clip) {
    if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.chunk;
    SDL_AudioStream* s = SDL_NewAudioStream(AUDIO_F32SYS, 1, clip->sampleRate, format_, static_cast<Uint8>(channels_), freq_);
    if (!s) return nullptr;
    Chunk c;
    c.clip = clip;
    int bytes = static_cast<int>(clip->samples.size() * sizeof(float));
    // The flush pushes out the samples the resampler holds back for more input; without it the end
    // of the clip could be cut off.
    if (SDL_AudioStreamPut(s, clip->samples.data(), bytes) == 0 && SDL_AudioStreamFlush(s) == 0) {
      c.pcm.resize(static_cast<size_t>(SDL_AudioStreamAvailable(s)));
      int got = SDL_AudioStreamGet(s, c.pcm.data(), static_cast<int>(c.pcm.size()));
      c.pcm.resize(got > 0 ? static_cast<size_t>(got) : 0);
    }
    SDL_FreeAudioStream(s);
    if (c.pcm.empty()) return nullptr;
    c.chunk = Mix_QuickLoad_RAW(c.pcm.data(), static_cast<Uint32>(c.pcm.size()));
    if (!c.chunk) return nullptr;
    Mix_Chunk* out = c.chunk;
    chunks_.emplace(clip.get(), std::move(c));  // moving the vector keeps its buffer where it is
    return out;
  }

  int freq_;
  Uint16 format_;
  int channels_;
  std::vector<bool> used_, paused_;
  std::map<const AudioClip*, Chunk> chunks_;
};

}  // namespace

// error may be null. When Mix_OpenAudio fails the SDL audio subsystem is shut again, so a failed
// call leaves nothing open.
std::unique_ptr<AudioBackend> openSdlMixerBackend(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    if (error) *error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int freq = 0, channels = 0;
  Uint16 format = 0;
  // The device may open with other settings than those asked for, and chunkFor must convert to
  // what it really uses.
  Mix_QuerySpec(&freq, &format, &channels);
  Mix_AllocateChannels(32);
  return std::make_unique<SdlMixerBackend>(freq, format, channels);
}

}  // namespace zk
