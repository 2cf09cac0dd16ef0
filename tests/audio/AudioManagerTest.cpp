// The audio manager: the cue table, the stored sound setting and its buttons, start-up on a
// fresh install and after a restart, one manager per scene, and the shipped template.
#include <gtest/gtest.h>

#include <unistd.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/PreferenceStore.h"
#include "game/core/SaveKeys.h"
#include "engine/scene_io/SceneLoader.h"
#include "engine/ui/Image.h"
#include "game/core/AudioManager.h"

using namespace zk;

namespace {

// The clip for each slot, with the slot number as index: "ting" at 6 is the clip of kTingSfx. It
// both fills the hand-built manager and checks the shipped template, so the order has to follow
// the slot constants.
const char* kClips[AudioManager::kSlotCount] = {
    "music_kitchen", "ui_click", "coins",    "powder_pour", "typing",      "liquid_pour",     "ting", "dough_mixer",
    "oven",          "timer",    "sizzle",   "deep_fry",    "water_boil",  "tea_pour",        "money_count",
    "star",          "delivery_jingle",      "lid",         "blender",     "wash_hands",      "dishwasher", "soup_boil"};

// Pointers into a scene that owns the objects; they are good until that scene is replaced or the
// engine is reset.
struct Rig {
  AudioManager* manager = nullptr;
  GameObject *soundOn = nullptr, *soundOff = nullptr, *bgOn = nullptr, *bgOff = nullptr;
  GameObject *vibrationOn = nullptr, *vibrationOff = nullptr;
  Image* soundImage = nullptr;
};

// Adds a fully wired manager to a scene that is not active yet, so its players and icons are in
// place by the time it starts. The id prefixes every object, which lets two managers share a scene
// without clashing ids.
Rig buildManager(Scene& s, const std::string& id) {
  Rig r;
  GameObject& root = s.createObject(id, "AudioManager");
  r.manager = &root.addComponent<AudioManager>();
  for (int slot = 0; slot < AudioManager::kSlotCount; ++slot) {
    auto& src = s.createObject(id + ".slot" + std::to_string(slot), "player", &root.transform()).addComponent<AudioSource>();
    src.clip = kClips[slot];
    src.loop = slot == AudioManager::kMusic;
    // The position in this list is the slot number, so players have to be added in slot order.
    r.manager->_audioSource.push_back(&src);
  }
  r.soundOn = &s.createObject(id + ".soundOn", "soundOn");
  r.soundOff = &s.createObject(id + ".soundOff", "SoundOff");
  r.bgOn = &s.createObject(id + ".bgOn", "BgOn");
  r.bgOff = &s.createObject(id + ".bgOff", "BgOff");
  r.soundImage = &s.createObject(id + ".sound", "sound").addComponent<Image>();
  r.soundImage->sprite = "sound";
  r.vibrationOn = &s.createObject(id + ".vibrationOn", "VibrationOn");
  r.vibrationOff = &s.createObject(id + ".vibrationOff", "VibrationOff");
  r.manager->VibrationOn = r.vibrationOn;
  r.manager->VibrationOff = r.vibrationOff;
  r.manager->soundOn = r.soundOn;
  r.manager->SoundOff = r.soundOff;
  r.manager->BgOn = r.bgOn;
  r.manager->BgOff = r.bgOff;
  r.manager->sound_Image = r.soundImage;
  return r;
}

class AudioManagerTest : public ::testing::Test {
 protected:
  // The engine is reset first, so the players of the previous scene are gone before the backend is
  // swapped. The fresh backend starts without voices, and the in-memory store without settings, as
  // on a new install.
  void SetUp() override {
    Engine::instance().reset();
    Audio::useBackend(nullptr);
    PreferenceStore::instance().openInMemory();
  }
  void TearDown() override {
    Engine::instance().reset();
    PreferenceStore::instance().openInMemory();
  }
  // Builds the scene with one manager and runs its first frame.
  void startScene() {
    auto s = std::make_unique<Scene>("audio", 0);
    rig = buildManager(*s, "audio");
    SceneManager::instance().setActiveScene(std::move(s));
    frame();
  }
  void frame(float dt = 0.05f) { Engine::instance().frame(dt); }
  AudioSource& slot(int i) { return *rig.manager->_audioSource[static_cast<size_t>(i)]; }
  AudioSource& music() { return slot(AudioManager::kMusic); }
  // How often the slot's voice was started; a slot without a voice counts as 0. A restart raises
  // the number while isPlaying stays true, so this tells the two apart.
  int starts(int i) {
    const auto* v = Audio::headless()->voice(slot(i).voice());
    return v ? v->starts : 0;
  }
  // In each pair exactly one icon is active. The sound and music pairs are given separately
  // because the buttons can move them apart.
  void expectIcons(bool sound, bool bg) {
    EXPECT_EQ(rig.soundOn->activeSelf(), sound);
    EXPECT_EQ(rig.soundOff->activeSelf(), !sound);
    EXPECT_EQ(rig.bgOn->activeSelf(), bg);
    EXPECT_EQ(rig.bgOff->activeSelf(), !bg);
  }
  // The default of -1 tells a key that was never written from a stored 0.
  static int pref(std::string_view key) { return PreferenceStore::GetInt(key, -1); }

  Rig rig;
};

constexpr Color kOffTint{0.8f, 1, 1, 0.8f}, kOnTint{1, 1, 1, 1};

}  // namespace

// Nothing is stored beforehand, so reading 1 rather than -1 shows that the manager wrote the
// defaults itself.
TEST_F(AudioManagerTest, FreshInstallHasSoundAndVibrationOnAndStartsTheMusic) {
  startScene();
  EXPECT_EQ(pref(prefkey::kAudioActive), 1);
  EXPECT_EQ(pref(prefkey::kVibrationActive), 1);
  EXPECT_TRUE(music().isPlaying());
  EXPECT_EQ(starts(AudioManager::kMusic), 1);  // started once, not restarted by the second rule
  expectIcons(true, true);
  EXPECT_EQ(rig.soundImage->color, kOnTint);
  for (int i = 1; i < AudioManager::kSlotCount; ++i) EXPECT_FALSE(slot(i).isPlaying()) << i;
}

// One stored "audioActive" of 0 keeps the music from starting and turns both icon pairs off.
TEST_F(AudioManagerTest, StoredSettingsAreAppliedAtStart) {
  PreferenceStore::SetInt(prefkey::kAudioActive, 0);
  PreferenceStore::SetInt(prefkey::kVibrationActive, 0);
  startScene();
  EXPECT_FALSE(music().isPlaying());
  expectIcons(false, false);
  EXPECT_EQ(rig.soundImage->color, kOffTint);
  EXPECT_EQ(pref(prefkey::kAudioActive), 0);
  EXPECT_EQ(pref(prefkey::kVibrationActive), 0);
}

TEST_F(AudioManagerTest, EveryCuePlaysItsOwnSlotFromTheStart) {
  using Cue = void (AudioManager::*)();
  // The slot numbers are spelled out so that a change in the slot constants shows up here. Slot 0,
  // the music, has no cue; the 21 cues cover slots 1 to 21.
  const std::pair<Cue, int> cues[] = {
      {&AudioManager::buttonclick, 1},     {&AudioManager::Money_cut, 2},      {&AudioManager::PowderItemPouring, 3},
      {&AudioManager::Typing, 4},          {&AudioManager::LiquidItemPouring, 5}, {&AudioManager::TingSfx, 6},
      {&AudioManager::DoughMaker, 7},      {&AudioManager::OvenSfx, 8},        {&AudioManager::Timersfx, 9},
      {&AudioManager::Sizling, 10},        {&AudioManager::deepFry, 11},       {&AudioManager::WaterBoilig, 12},
      {&AudioManager::TeaoffePour, 13},    {&AudioManager::MoneyIncrement, 14}, {&AudioManager::starGiving, 15},
      {&AudioManager::deliveryDone, 16},   {&AudioManager::lidoff, 17},        {&AudioManager::blender, 18},
      {&AudioManager::washHand, 19},       {&AudioManager::DishWasher, 20},    {&AudioManager::SoupBoil, 21},
  };
  startScene();
  for (auto [cue, s] : cues) {
    SCOPED_TRACE(s);
    // Counted afresh for each cue, because earlier ones may still be sounding. After TingSfx, slot
    // 6 has to be one higher and the other 21 unchanged, which also shows that a cue leaves the
    // music alone while sound is on.
    std::vector<int> before;
    for (int i = 0; i < AudioManager::kSlotCount; ++i) before.push_back(starts(i));
    (AudioManager::instance().*cue)();
    for (int i = 0; i < AudioManager::kSlotCount; ++i) EXPECT_EQ(starts(i), before[i] + (i == s ? 1 : 0)) << "slot " << i;
    EXPECT_TRUE(slot(s).isPlaying());
  }
  // A cue that is still playing starts over.
  AudioManager::instance().TingSfx();
  // Moves the clip on without reaching its end, so a position of 0 afterwards can come only from a
  // restart.
  frame(0.5f);
  AudioManager::instance().TingSfx();
  EXPECT_NEAR(Audio::headless()->voice(slot(AudioManager::kTingSfx).voice())->position, 0.0, 1e-9);
}

// musicSoundOff changes the stored setting and the sound icons but not the music itself. The off
// setting reaches the music at the next cue, which checks it before playing.
TEST_F(AudioManagerTest, MusicSoundOffLeavesTheMusicWhileCuesGoSilent) {
  startScene();
  AudioManager::instance().Sizling();
  rig.manager->musicSoundOff();
  EXPECT_EQ(pref(prefkey::kAudioActive), 0);
  EXPECT_TRUE(music().isPlaying());
  EXPECT_FALSE(rig.soundOn->activeSelf());
  EXPECT_TRUE(rig.soundOff->activeSelf());
  EXPECT_TRUE(rig.bgOn->activeSelf());  // the music icons are not touched

  AudioManager::instance().Sizling();  // a looping cue is stopped ...
  EXPECT_FALSE(slot(AudioManager::kSizling).isPlaying());
  EXPECT_FALSE(music().isPlaying());  // ... and any cue pauses the music
  EXPECT_TRUE(music().isPaused());

  rig.manager->musicSoundOff();
  EXPECT_EQ(pref(prefkey::kAudioActive), 1);
  expectIcons(true, true);
  AudioManager::instance().TingSfx();
  EXPECT_TRUE(slot(AudioManager::kTingSfx).isPlaying());
}

// Whether the music plays and what "audioActive" holds are separate states. The sound button sets
// 0 and pauses, the music button resumes with the setting still 0, and the next cue finds 0 and
// pauses again.
TEST_F(AudioManagerTest, WithSoundOffAnyCuePausesMusicTheMusicButtonStartedAgain) {
  startScene();
  rig.manager->SoundButtonClick();
  EXPECT_TRUE(music().isPaused());
  rig.manager->BackroudSoundOff();  // music back on, setting still off
  EXPECT_TRUE(music().isPlaying());
  EXPECT_EQ(pref(prefkey::kAudioActive), 0);
  EXPECT_TRUE(rig.bgOn->activeSelf());
  EXPECT_FALSE(rig.bgOff->activeSelf());
  AudioManager::instance().Money_cut();
  EXPECT_FALSE(music().isPlaying());
  EXPECT_FALSE(slot(AudioManager::kMoney_cut).isPlaying());
}

TEST_F(AudioManagerTest, SoundButtonTogglesTheSettingTheMusicAndTheTint) {
  startScene();
  for (int i = 0; i < 40; ++i) frame();  // 2 s of music
  rig.manager->SoundButtonClick();
  EXPECT_EQ(pref(prefkey::kAudioActive), 0);
  EXPECT_TRUE(music().isPaused());
  EXPECT_EQ(rig.soundImage->color, kOffTint);
  // One more second passes while paused. A tune that ran on would stand at 3.0 and a restarted one
  // at 0.0; the expected 2.0 is the 40 frames of 0.05 s before the pause.
  for (int i = 0; i < 20; ++i) frame();
  rig.manager->SoundButtonClick();
  EXPECT_EQ(pref(prefkey::kAudioActive), 1);
  EXPECT_TRUE(music().isPlaying());
  EXPECT_EQ(rig.soundImage->color, kOnTint);
  EXPECT_EQ(starts(AudioManager::kMusic), 1);  // the tune goes on where it was paused
  EXPECT_NEAR(Audio::headless()->voice(music().voice())->position, 2.0, 1e-3);
}

TEST_F(AudioManagerTest, MusicButtonTogglesOnlyTheMusic) {
  startScene();
  rig.manager->BackroudSoundOff();
  EXPECT_FALSE(music().isPlaying());
  expectIcons(true, false);
  EXPECT_EQ(pref(prefkey::kAudioActive), 1);
  // With the setting at 1 a cue neither pauses nor resumes the music, so the player's choice to
  // mute just the tune holds.
  AudioManager::instance().TingSfx();  // sound is on: the music stays paused
  EXPECT_TRUE(music().isPaused());
  rig.manager->BackroudSoundOff();
  EXPECT_TRUE(music().isPlaying());
  expectIcons(true, true);
}

// The stored value goes from 1 to 0 and back to 1, then from 5 to 1. The sound setting and the
// music are checked last, to show that they stayed as they were.
TEST_F(AudioManagerTest, VibrationButtonFlipsItsSettingOnly) {
  startScene();
  rig.manager->VibrationButtonClick();
  EXPECT_EQ(pref(prefkey::kVibrationActive), 0);
  rig.manager->VibrationButtonClick();
  EXPECT_EQ(pref(prefkey::kVibrationActive), 1);
  PreferenceStore::SetInt(prefkey::kVibrationActive, 5);  // anything but 1 counts as off
  rig.manager->VibrationButtonClick();
  EXPECT_EQ(pref(prefkey::kVibrationActive), 1);
  EXPECT_EQ(pref(prefkey::kAudioActive), 1);
  EXPECT_TRUE(music().isPlaying());
}

// The menu's speaker shows the muted sprite whenever "audioActive" is off, whichever button
// turned it off, and the vibration button shows its setting.
TEST_F(AudioManagerTest, SpeakerAndVibrationIconsShowTheirSettings) {
  // The start values are stored as preferences, the later ones are what the icons should show. The
  // clicks are lambdas without captures, as a plain function pointer requires, so the manager is
  // passed in.
  struct Row {
    const char* what;
    int audioAtStart, vibrationAtStart;
    void (*click)(AudioManager&);
    bool soundAfter, vibrationAfter;
  } rows[] = {
      {"speaker mutes", 1, 1, [](AudioManager& m) { m.SoundButtonClick(); }, false, true},
      {"speaker unmutes", 0, 1, [](AudioManager& m) { m.SoundButtonClick(); }, true, true},
      {"settings' sounds button mutes", 1, 1, [](AudioManager& m) { m.musicSoundOff(); }, false, true},
      {"vibration off", 1, 1, [](AudioManager& m) { m.VibrationButtonClick(); }, true, false},
      {"vibration on", 1, 0, [](AudioManager& m) { m.VibrationButtonClick(); }, true, true},
  };
  auto expectShown = [this](bool sound, bool vibration, const char* what) {
    EXPECT_EQ(rig.soundImage->sprite, sound ? "sound" : "mute") << what;
    EXPECT_EQ(rig.soundOn->activeSelf(), sound) << what;
    EXPECT_EQ(rig.vibrationOn->activeSelf(), vibration) << what;
    EXPECT_EQ(rig.vibrationOff->activeSelf(), !vibration) << what;
  };
  for (const Row& r : rows) {
    // Each row gets a new engine and an empty store, so no setting carries over from the row
    // before.
    Engine::instance().reset();
    PreferenceStore::instance().openInMemory();
    PreferenceStore::SetInt(prefkey::kAudioActive, r.audioAtStart);
    PreferenceStore::SetInt(prefkey::kVibrationActive, r.vibrationAtStart);
    startScene();
    // Checked before the click too, so the row covers both the stored setting's picture and the
    // change. In "speaker unmutes" the sprite goes from "mute" to "sound".
    expectShown(r.audioAtStart == 1, r.vibrationAtStart == 1, r.what);
    r.click(*rig.manager);
    expectShown(r.soundAfter, r.vibrationAfter, r.what);
  }
}

// Both managers are in the scene before its first frame. The one created first registers as the
// instance; the later one finds it taken and destroys its own object without starting music.
TEST_F(AudioManagerTest, ASecondManagerRemovesItselfAndCuesGoToTheFirst) {
  auto s = std::make_unique<Scene>("audio", 0);
  rig = buildManager(*s, "first");
  Rig second = buildManager(*s, "second");
  SceneManager::instance().setActiveScene(std::move(s));
  frame();
  EXPECT_TRUE(second.manager->gameObject().isDestroyed());
  EXPECT_FALSE(second.manager->_audioSource[0]->isPlaying());
  EXPECT_EQ(&AudioManager::instance(), rig.manager);
  AudioManager::instance().TingSfx();
  EXPECT_TRUE(slot(AudioManager::kTingSfx).isPlaying());
  // Music still held by the second manager would make this 3.
  EXPECT_EQ(Audio::headless()->liveVoices(), 2);  // the first one's music and bell
}

TEST_F(AudioManagerTest, InstanceIsFoundOnDemandAndSilentWithoutAManager) {
  SceneManager::instance().setActiveScene(std::make_unique<Scene>("empty", 0));
  // Without a manager in the scene, instance() still returns an object whose cues do nothing, but
  // leaves _instance null. Callers need no null check, and the next scene's manager can still
  // register.
  AudioManager& none = AudioManager::instance();
  none.TingSfx();  // nothing to play, nothing breaks
  EXPECT_EQ(none.source(AudioManager::kTingSfx), nullptr);
  EXPECT_EQ(AudioManager::_instance, nullptr);

  startScene();  // the next scene's manager registers itself
  EXPECT_EQ(&AudioManager::instance(), rig.manager);
  // With the pointer cleared, instance() searches the active scene and stores what it finds, so
  // the pointer is set again afterwards.
  AudioManager::_instance = nullptr;  // lost: found again in the scene
  EXPECT_EQ(&AudioManager::instance(), rig.manager);
  EXPECT_EQ(AudioManager::_instance, rig.manager);
  // Replacing the scene destroys the manager, and the pointer has to be cleared with it or it
  // would refer to a dead object.
  SceneManager::instance().setActiveScene(std::make_unique<Scene>("next", 1));
  EXPECT_EQ(AudioManager::_instance, nullptr);  // it went with its scene
}

TEST_F(AudioManagerTest, SettingsSurviveARestart) {
  auto dir = std::filesystem::temp_directory_path() / ("zk_audio_prefs_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  // The test needs a store on disk; with one in memory nothing could outlast the restart, so it
  // stops here.
  ASSERT_NE(PreferenceStore::instance().open(dir), StoreOpenResult::InMemory);
  startScene();
  rig.manager->SoundButtonClick();
  rig.manager->VibrationButtonClick();

  Engine::instance().reset();  // quit ...
  // Lets go of the folder's store and its values, so what the second start reads has to come from
  // the files.
  PreferenceStore::instance().openInMemory();
  ASSERT_EQ(PreferenceStore::instance().open(dir), StoreOpenResult::Loaded);  // ... and start again
  startScene();
  EXPECT_FALSE(music().isPlaying());
  expectIcons(false, false);
  EXPECT_EQ(pref(prefkey::kVibrationActive), 0);
  // Leaves the folder's store before the folder is deleted.
  PreferenceStore::instance().openInMemory();
  std::filesystem::remove_all(dir);
}

// The manager comes from a scene file here, so rig stays empty: slot(), music() and expectIcons()
// would follow null pointers and are not used.
TEST_F(AudioManagerTest, ShippedTemplateWiresAllPlayersInSlotOrder) {
  auto scene = SceneLoader::load(std::filesystem::path(ZK_FIXTURES) / "audio" / "manager_scene.json", "m", 0);
  Scene& s = SceneManager::instance().setActiveScene(std::move(scene));
  frame();
  AudioManager* m = s.findComponent<AudioManager>();
  ASSERT_NE(m, nullptr);
  // Stops the test on a wrong count, because source() gives null for a slot without a player and
  // the loop below reads through it.
  ASSERT_EQ(m->_audioSource.size(), static_cast<size_t>(AudioManager::kSlotCount));
  for (int i = 0; i < AudioManager::kSlotCount; ++i) EXPECT_EQ(m->source(i)->clip, kClips[i]) << i;
  EXPECT_TRUE(m->source(AudioManager::kMusic)->loop);
  EXPECT_TRUE(m->source(AudioManager::kMusic)->isPlaying());
  EXPECT_EQ(m->soundOn, s.findById("ui.soundOn"));
  ASSERT_NE(m->sound_Image, nullptr);
}
