// AudioManager: every sound of a scene on its own audio player - slot 0 the looping
// background music, slots 1..21 the cues - and the menu's sound, music and vibration
// buttons. Game code plays a cue through the shared instance:
//
//   AudioManager::instance().TingSfx();
//   if (AudioSource* s = AudioManager::instance().source(AudioManager::kSizling)) s->stop();
//
// Every cue obeys the stored setting "audioActive": on, it restarts its player; off, it
// stops it and pauses the music. A scene without a manager answers with a silent stand-in,
// so a cue never fails. One manager per scene: a second one removes its own object.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace zk {

class AudioSource;
class GameObject;
class Image;

class AudioManager : public Component {
 public:
  enum Slot {
    kMusic = 0,
    kButtonclick, kMoney_cut, kPowderItemPouring, kTyping, kLiquidItemPouring, kTingSfx, kDoughMaker,
    kOvenSfx, kTimersfx, kSizling, kDeepFry, kWaterBoilig, kTeaoffePour, kMoneyIncrement, kStarGiving,
    kDeliveryDone, kLidoff, kBlender, kWashHand, kDishWasher, kSoupBoil,
    kSlotCount
  };

  std::vector<AudioSource*> _audioSource;  // by slot
  Image* sound_Image = nullptr;            // the sound button's icon, tinted while sound is off
  std::string soundMutedSprite = "mute";   // what that icon shows while sound is off
  GameObject* soundOn = nullptr;
  GameObject* SoundOff = nullptr;
  GameObject* BgOn = nullptr;
  GameObject* BgOff = nullptr;
  GameObject* VibrationOn = nullptr;       // the vibration button's on/off icons
  GameObject* VibrationOff = nullptr;

  static inline AudioManager* _instance = nullptr;
  // The registered manager; else the first one in the loaded scenes, registered; else a
  // silent stand-in that belongs to no scene.
  static AudioManager& instance();

  // The player of a slot; nullptr when the scene gave none.
  AudioSource* source(int slot) const;
  void stopSlot(int slot) const;

  // Cues, in slot order.
  void buttonclick() { cue(kButtonclick); }
  void Money_cut() { cue(kMoney_cut); }
  void PowderItemPouring() { cue(kPowderItemPouring); }
  void Typing() { cue(kTyping); }
  void LiquidItemPouring() { cue(kLiquidItemPouring); }
  void TingSfx() { cue(kTingSfx); }
  void DoughMaker() { cue(kDoughMaker); }
  void OvenSfx() { cue(kOvenSfx); }
  void Timersfx() { cue(kTimersfx); }
  void Sizling() { cue(kSizling); }
  void deepFry() { cue(kDeepFry); }
  void WaterBoilig() { cue(kWaterBoilig); }
  void TeaoffePour() { cue(kTeaoffePour); }
  void MoneyIncrement() { cue(kMoneyIncrement); }
  void starGiving() { cue(kStarGiving); }
  void deliveryDone() { cue(kDeliveryDone); }
  void lidoff() { cue(kLidoff); }
  void blender() { cue(kBlender); }
  void washHand() { cue(kWashHand); }
  void DishWasher() { cue(kDishWasher); }
  void SoupBoil() { cue(kSoupBoil); }

  // Settings buttons.
  void SoundButtonClick();
  void musicSoundOff();
  void BackroudSoundOff();
  void VibrationButtonClick();

  void awake() override;
  void start() override;
  void onDestroy() override;

  static bool soundOnSetting();  // "audioActive" is 1

 private:
  void cue(int slot);
  void playMusic();
  void pauseMusic();
  void showSoundIcons(bool on);
  void showMusicIcons(bool on);
  void showVibrationIcons();
  // Both views of "audioActive": the settings' icons and the menu's speaker.
  void showSoundSetting(bool on);
  void tintSoundButton(bool soundIsOn);

  std::string soundSprite_;  // the speaker icon's own sprite, kept when the manager starts
};

}  // namespace zk
