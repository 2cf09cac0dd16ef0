// AudioSource: one audio player on an object. It plays a clip of the sound library by
// name, once or looping, at its own volume times the listener volume. Each source has its
// own voice in the backend (an SDL_mixer channel), so sources never cut each other off.
// Like the players of the engines the game was designed for: play() starts from the
// beginning even when the source is playing or paused; pause() keeps the position for
// unPause(); isPlaying() is false while paused; disabling the source stops it.
// A looping clip that the start-up worker has yet to render does not hold the frame up: the
// source counts as playing at once and its sound starts when the clip is ready.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace zk {

struct AudioClip;

class AudioSource : public Component {
 public:
  std::string clip;  // name of a clip in assets/sounds/recipes.json; empty plays nothing
  bool loop = false;
  float volume = 1.0f;  // 0..1
  bool playOnAwake = false;

  void play();
  void stop();
  void pause();
  void unPause();
  bool isPlaying() const;
  bool isPaused() const;
  void setVolume(float v);

  // Starts the sources whose clip has come since they were played (each frame).
  static void startWaiting();

  // The backend voice, -1 before the first play (tests).
  VoiceId voice() const;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  ~AudioSource() override;

 private:
  VoiceId ensureVoice();
  void startVoice(std::shared_ptr<const AudioClip> c);
  void stopWaiting();
  VoiceId voice_ = -1;
  bool waiting_ = false;      // played, its clip still being rendered
  bool waitPaused_ = false;   // and paused meanwhile
  uint64_t generation_ = 0;
  bool warned_ = false;
};

}  // namespace zk
