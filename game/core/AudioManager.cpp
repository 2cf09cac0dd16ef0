/*
 * Turns one stored on/off setting into what the audio players and the settings icons do. The cue
 * methods hand a slot number to cue, which reads the setting afresh and either plays that slot's
 * player or stops it and pauses the music. Two of the settings buttons flip that same preference,
 * then bring icons, and in one case the music, in line with it. awake claims the shared pointer,
 * start applies the stored preferences and onDestroy gives the pointer up, so start relies on
 * awake having run. Players and icons that were not wired in are skipped by null checks.
 */
#include "game/core/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/PreferenceStore.h"
#include "game/core/SaveKeys.h"
#include "engine/ui/Image.h"

namespace zk {

namespace {
constexpr Color kSoundOffTint{0.8f, 1.0f, 1.0f, 0.8f};
constexpr Color kSoundOnTint{1.0f, 1.0f, 1.0f, 1.0f};

void show(GameObject* o, bool on) {
  if (o) o->setActive(on);
}

// Registered during static initialisation, before any scene exists. The capture checks for a
// destroyed manager first, so it never asks one for its game object's id.
const bool kStaticsRegistered = [] {
  StaticsRegistry::instance().add(
      "AudioManager",
      [] {
        AudioManager* m = AudioManager::_instance;
        return Json{{"instance", m && !m->isDestroyed() ? Json(m->gameObject().id) : Json()}};
      },
      [] { AudioManager::_instance = nullptr; });
  return true;
}();
}  // namespace

// A destroyed manager counts as none, so the scenes are searched again and the find is kept for
// later calls. The silent object is deliberately not stored in _instance: a manager that arrives
// later can then still be found here or claim the pointer in awake.
AudioManager& AudioManager::instance() {
  if (_instance && !_instance->isDestroyed()) return *_instance;
  _instance = SceneManager::instance().findComponent<AudioManager>();
  if (_instance) return *_instance;
  // Never registered and never in a scene: every cue finds no player and does nothing.
  static AudioManager silent;
  return silent;
}

bool AudioManager::soundOnSetting() { return PreferenceStore::GetInt(prefkey::kAudioActive) == 1; }

// The negative test must come before the cast, which would turn -1 into a huge index. With five
// players wired, slot 4 (kTyping) is answered and slot 5 (kLiquidItemPouring) gives nullptr; an
// entry inside the list may be null too, so callers test the result.
AudioSource* AudioManager::source(int slot) const {
  if (slot < 0 || static_cast<size_t>(slot) >= _audioSource.size()) return nullptr;
  return _audioSource[static_cast<size_t>(slot)];
}

void AudioManager::stopSlot(int slot) const {
  if (AudioSource* s = source(slot)) s->stop();
}

// The setting is read on every cue, so a change by a button takes effect at the next one without
// any notice being sent. The music is paused, not stopped, which lets playMusic pick it up at the
// same place.
void AudioManager::cue(int slot) {
  if (soundOnSetting()) {
    if (AudioSource* s = source(slot)) s->play();
    return;
  }
  stopSlot(slot);
  if (AudioSource* music = source(kMusic); music && music->isPlaying()) music->pause();
}

// The music resumes where it was paused rather than starting the tune over.
void AudioManager::playMusic() {
  AudioSource* music = source(kMusic);
  if (!music) return;
  if (music->isPaused())
    music->unPause();
  else if (!music->isPlaying())
    music->play();
}

void AudioManager::pauseMusic() {
  if (AudioSource* music = source(kMusic)) music->pause();
}

void AudioManager::showSoundIcons(bool on) {
  show(soundOn, on);
  show(SoundOff, !on);
}

void AudioManager::showMusicIcons(bool on) {
  show(BgOn, on);
  show(BgOff, !on);
}

void AudioManager::showVibrationIcons() {
  const bool on = PreferenceStore::GetInt(prefkey::kVibrationActive) == 1;
  show(VibrationOn, on);
  show(VibrationOff, !on);
}

void AudioManager::showSoundSetting(bool on) {
  showSoundIcons(on);
  tintSoundButton(on);
}

// The tint alone is too faint to read on a small icon: a muted speaker also shows the
// muted sprite.
void AudioManager::tintSoundButton(bool soundIsOn) {
  if (!sound_Image) return;
  sound_Image->color = soundIsOn ? kSoundOnTint : kSoundOffTint;
  if (!soundMutedSprite.empty()) sound_Image->sprite = soundIsOn ? soundSprite_ : soundMutedSprite;
}

// The first manager to wake keeps the pointer. A later one destroys its whole game object, not
// just this component, so nothing else should live on that object.
void AudioManager::awake() {
  if (!_instance || _instance->isDestroyed()) {
    _instance = this;
  } else if (_instance != this) {
    scene().destroy(gameObject());
  }
}

void AudioManager::start() {
  if (_instance != this) return;  // the second manager of a scene, on its way out
  // Must be read before showSoundSetting runs below, since that may replace the icon's sprite with
  // the muted one and the original name would be lost.
  if (sound_Image) soundSprite_ = sound_Image->sprite;
  // A missing key means a first run: 1 is written here so that the read of the setting further
  // down finds sound on.
  if (!PreferenceStore::HasKey(prefkey::kAudioActive)) {
    playMusic();
    PreferenceStore::SetInt(prefkey::kAudioActive, 1);
    showSoundIcons(true);
    showMusicIcons(true);
  }
  if (!PreferenceStore::HasKey(prefkey::kVibrationActive)) PreferenceStore::SetInt(prefkey::kVibrationActive, 1);
  const bool on = soundOnSetting();
  if (on)
    playMusic();
  else
    pauseMusic();
  showMusicIcons(on);
  // The sound buttons show the stored settings from the start, as they do after a click.
  showSoundSetting(on);
  showVibrationIcons();
}

// Only the registered manager clears the pointer; a duplicate being removed must leave the first
// one in place.
void AudioManager::onDestroy() {
  if (_instance == this) _instance = nullptr;
}

// Unlike musicSoundOff, this moves the music at once along with the setting.
void AudioManager::SoundButtonClick() {
  if (soundOnSetting()) {
    PreferenceStore::SetInt(prefkey::kAudioActive, 0);
    pauseMusic();
    showSoundSetting(false);
  } else {
    PreferenceStore::SetInt(prefkey::kAudioActive, 1);
    playMusic();
    showSoundSetting(true);
  }
}

// Flips the same preference without touching the music player. Music that is playing when sound
// goes off is paused by the next cue.
void AudioManager::musicSoundOff() {
  if (soundOnSetting()) {
    PreferenceStore::SetInt(prefkey::kAudioActive, 0);
    showSoundSetting(false);
  } else {
    PreferenceStore::SetInt(prefkey::kAudioActive, 1);
    showSoundSetting(true);
  }
}

// Goes by what the player is doing, not by a preference, and stores nothing: the next start
// decides about the music from "audioActive" again.
void AudioManager::BackroudSoundOff() {
  AudioSource* music = source(kMusic);
  if (music && music->isPlaying()) {
    music->pause();
    showMusicIcons(false);
  } else {
    playMusic();
    showMusicIcons(true);
  }
}

// Any stored value other than 1 counts as off, so it becomes 1; a stored 1 becomes 0.
void AudioManager::VibrationButtonClick() {
  PreferenceStore::SetInt(prefkey::kVibrationActive, PreferenceStore::GetInt(prefkey::kVibrationActive) == 1 ? 0 : 1);
  showVibrationIcons();
}

}  // namespace zk

using zk::AudioManager;

ZK_REGISTER_COMPONENT(AudioManager) {
  schema.ref("_audioSource", &AudioManager::_audioSource)
      .ref("sound_Image", &AudioManager::sound_Image)
      .ref("soundOn", &AudioManager::soundOn)
      .ref("SoundOff", &AudioManager::SoundOff)
      .ref("BgOn", &AudioManager::BgOn)
      .ref("BgOff", &AudioManager::BgOff)
      .ref("VibrationOn", &AudioManager::VibrationOn)
      .ref("VibrationOff", &AudioManager::VibrationOff)
      .field("soundMutedSprite", &AudioManager::soundMutedSprite)
      .handler("SoundButtonClick", &AudioManager::SoundButtonClick)
      .handler("musicSoundOff", &AudioManager::musicSoundOff)
      .handler("BackroudSoundOff", &AudioManager::BackroudSoundOff)
      .handler("VibrationButtonClick", &AudioManager::VibrationButtonClick)
      .handler("buttonclick", &AudioManager::buttonclick)
      .handler("Money_cut", &AudioManager::Money_cut)
      .handler("PowderItemPouring", &AudioManager::PowderItemPouring)
      .handler("Typing", &AudioManager::Typing)
      .handler("LiquidItemPouring", &AudioManager::LiquidItemPouring)
      .handler("TingSfx", &AudioManager::TingSfx)
      .handler("DoughMaker", &AudioManager::DoughMaker)
      .handler("OvenSfx", &AudioManager::OvenSfx)
      .handler("Timersfx", &AudioManager::Timersfx)
      .handler("Sizling", &AudioManager::Sizling)
      .handler("deepFry", &AudioManager::deepFry)
      .handler("WaterBoilig", &AudioManager::WaterBoilig)
      .handler("TeaoffePour", &AudioManager::TeaoffePour)
      .handler("MoneyIncrement", &AudioManager::MoneyIncrement)
      .handler("starGiving", &AudioManager::starGiving)
      .handler("deliveryDone", &AudioManager::deliveryDone)
      .handler("lidoff", &AudioManager::lidoff)
      .handler("blender", &AudioManager::blender)
      .handler("washHand", &AudioManager::washHand)
      .handler("DishWasher", &AudioManager::DishWasher)
      .handler("SoupBoil", &AudioManager::SoupBoil);
}
