// Audio players on the headless backend (the one tests and headless runs use), the
// listener volume, clip names checked with the scene, and the SDL_mixer backend on the
// dummy device.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <set>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/scene_io/SceneLoader.h"
#include "engine/time/Clock.h"

using namespace zk;

namespace {

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::instance().reset();
    Audio::useBackend(nullptr);  // a fresh headless backend
    scene = &SceneManager::instance().setActiveScene(std::make_unique<Scene>("audio", 0));
  }
  void TearDown() override { Engine::instance().reset(); }

  AudioSource& source(const char* clip, bool loop = false) {
    auto& s = scene->createObject("", "player").addComponent<AudioSource>();
    s.clip = clip;
    s.loop = loop;
    return s;
  }
  void seconds(double s, float dt = 0.05f) {
    for (int i = 0; i < static_cast<int>(s / dt + 0.5); ++i) Engine::instance().frame(dt);
  }
  const HeadlessAudioBackend::Voice& voiceOf(const AudioSource& s) {
    const auto* v = Audio::headless()->voice(s.voice());
    EXPECT_NE(v, nullptr);
    static HeadlessAudioBackend::Voice none;
    return v ? *v : none;
  }

  Scene* scene = nullptr;
};

}  // namespace

TEST_F(AudioTest, PlayPauseUnpauseStop) {
  AudioSource& s = source("ting");  // 1.5 s
  EXPECT_FALSE(s.isPlaying());
  s.unPause();  // nothing to resume
  s.pause();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_FALSE(s.isPaused());

  s.play();
  EXPECT_TRUE(s.isPlaying());
  seconds(0.5);
  s.pause();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(s.isPaused());
  seconds(3);  // paused: the clip does not run out
  EXPECT_NEAR(voiceOf(s).position, 0.5, 1e-3);
  s.unPause();
  EXPECT_TRUE(s.isPlaying());
  seconds(0.5);
  EXPECT_NEAR(voiceOf(s).position, 1.0, 1e-3);
  s.stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_FALSE(s.isPaused());
  s.unPause();
  EXPECT_FALSE(s.isPlaying());  // a stopped player stays stopped
}

TEST_F(AudioTest, PlayStartsFromTheBeginningEvenWhenPlayingOrPaused) {
  AudioSource& s = source("ting");
  s.play();
  seconds(0.6);
  s.play();
  EXPECT_NEAR(voiceOf(s).position, 0.0, 1e-9);
  EXPECT_EQ(voiceOf(s).starts, 2);
  seconds(0.3);
  s.pause();
  s.play();
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(voiceOf(s).position, 0.0, 1e-9);
}

TEST_F(AudioTest, OneShotsEndAfterTheirClipAndLoopsGoOn) {
  AudioSource& once = source("ting");
  AudioSource& loop = source("sizzle", true);
  double len = AudioClips::instance().find("ting")->duration();
  once.play();
  loop.play();
  seconds(len - 0.1);
  EXPECT_TRUE(once.isPlaying());
  seconds(0.2);
  EXPECT_FALSE(once.isPlaying());
  seconds(10);
  EXPECT_TRUE(loop.isPlaying());
}

// While the start-up worker has the music still to render, a looping source counts as
// playing (or paused) at once and its voice starts with the clip; a one-shot is rendered on
// the spot; stopping the worker leaves the rest to be rendered on first use.
TEST_F(AudioTest, LoopsWaitForTheWorkerWithoutHoldingTheFrameUp) {
  AudioClips& lib = AudioClips::instance();
  lib.clear();
  lib.prepareInBackground(/*held=*/true);
  AudioSource& music = source("music_kitchen", true);
  AudioSource& ting = source("ting");
  AudioSource& gone = source("music_kitchen", true);
  music.play();
  gone.play();
  ting.play();
  EXPECT_TRUE(music.isPlaying());
  EXPECT_EQ(music.voice(), -1);  // no voice yet: the clip is not there
  EXPECT_EQ(voiceOf(ting).starts, 1);
  music.pause();
  EXPECT_TRUE(music.isPaused());
  EXPECT_FALSE(music.isPlaying());
  music.unPause();
  gone.gameObject().setActive(false);  // disabled while waiting: never starts
  EXPECT_FALSE(gone.isPlaying());
  seconds(0.1);
  EXPECT_EQ(music.voice(), -1);  // the worker is still held
  lib.releaseWorker();
  for (int i = 0; i < 2000 && music.voice() < 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    Engine::instance().frame(0.02f);
  }
  ASSERT_GE(music.voice(), 0);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_EQ(voiceOf(music).starts, 1);
  EXPECT_TRUE(voiceOf(music).loop);
  EXPECT_EQ(gone.voice(), -1);
  // Stopped before it rendered everything, the library renders the rest when asked.
  lib.clear();
  lib.prepareInBackground(/*held=*/true);
  lib.stopWorker();
  auto c = lib.find("music_kitchen");
  ASSERT_NE(c, nullptr);
  EXPECT_GT(c->duration(), 5.0);
  lib.clear();  // later tests get the shipped sounds again
}

TEST_F(AudioTest, SoundGoesOnWhileTheGameIsPausedByTimeScale) {
  AudioSource& s = source("ting");
  s.play();
  Time::setTimeScale(0);
  seconds(3);
  EXPECT_FALSE(s.isPlaying());  // real time ran, so the bell rang out
}

TEST_F(AudioTest, EachPlayerHasItsOwnVoice) {
  AudioSource& a = source("ting");
  AudioSource& b = source("coins");
  a.play();
  b.play();
  EXPECT_NE(a.voice(), b.voice());
  b.stop();
  EXPECT_TRUE(a.isPlaying());
}

TEST_F(AudioTest, DisablingStopsAndDestroyingFreesTheVoice) {
  AudioSource& s = source("sizzle", true);
  s.play();
  s.setEnabled(false);
  EXPECT_FALSE(s.isPlaying());
  s.setEnabled(true);
  s.play();
  EXPECT_EQ(Audio::headless()->liveVoices(), 1);
  scene->destroy(s.gameObject());
  Engine::instance().frame(0.02f);
  EXPECT_EQ(Audio::headless()->liveVoices(), 0);
}

TEST_F(AudioTest, PlayOnAwakeStartsWithTheScene) {
  auto fresh = std::make_unique<Scene>("s", 0);
  auto& s = fresh->createObject("m", "music").addComponent<AudioSource>();
  s.clip = "music_kitchen";
  s.loop = true;
  s.playOnAwake = true;
  auto& quiet = fresh->createObject("q", "quiet").addComponent<AudioSource>();
  quiet.clip = "ting";
  SceneManager::instance().setActiveScene(std::move(fresh));
  EXPECT_TRUE(s.isPlaying());
  EXPECT_FALSE(quiet.isPlaying());  // off by default
}

TEST_F(AudioTest, UnknownOrEmptyClipPlaysNothing) {
  AudioSource& typo = source("tnig");
  typo.play();
  EXPECT_FALSE(typo.isPlaying());
  AudioSource& none = source("");
  none.play();
  EXPECT_FALSE(none.isPlaying());
}

TEST_F(AudioTest, VolumesReachTheBackendAndTheListenerVolumeIsClamped) {
  AudioSource& s = source("ting");
  s.volume = 0.4f;
  s.play();
  EXPECT_FLOAT_EQ(voiceOf(s).volume, 0.4f);
  s.setVolume(3);
  EXPECT_FLOAT_EQ(voiceOf(s).volume, 1.0f);

  AudioListener::setVolume(0);
  EXPECT_FLOAT_EQ(Audio::headless()->masterVolume(), 0.0f);
  AudioListener::setVolume(-2);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
  AudioListener::setVolume(7);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
  AudioListener::setVolume(0.25f);
  Audio::useBackend(nullptr);  // carries over to a new backend
  EXPECT_FLOAT_EQ(Audio::headless()->masterVolume(), 0.25f);
  Engine::instance().reset();
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
}

TEST_F(AudioTest, ANewBackendGivesEveryPlayerAFreshVoice) {
  AudioSource& s = source("sizzle", true);
  s.play();
  Audio::useBackend(nullptr);
  EXPECT_FALSE(s.isPlaying());
  s.stop();  // harmless on the new backend
  s.play();
  EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioTest, SceneFilesNameOnlyKnownClips) {
  auto problems = SceneLoader::check(std::filesystem::path(ZK_FIXTURES) / "audio" / "bad_sources.json");
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].str().find("/objects/1/components/0/clip"), std::string::npos) << problems[0].str();
  EXPECT_NE(problems[0].message.find("no sound clip named 'tnig'"), std::string::npos);
  EXPECT_NE(problems[1].message.find("volume in 0..1"), std::string::npos) << problems[1].str();
}

TEST(SdlMixerBackend, PlaysPausesAndGrowsChannelsOnTheDummyDevice) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::string error;
  auto backend = openSdlMixerBackend(&error);
  if (!backend) GTEST_SKIP() << "no audio device: " << error;
  auto clip = AudioClips::instance().find("sizzle");
  ASSERT_NE(clip, nullptr);
  std::vector<VoiceId> voices;
  for (int i = 0; i < 40; ++i) voices.push_back(backend->createVoice());  // past the first 32 channels
  std::set<VoiceId> distinct(voices.begin(), voices.end());
  EXPECT_EQ(distinct.size(), 40u);
  EXPECT_EQ(*distinct.begin(), 0);
  VoiceId v = voices.back();
  backend->play(v, clip, true, 0.5f);
  EXPECT_TRUE(backend->isPlaying(v));
  backend->pause(v);
  EXPECT_FALSE(backend->isPlaying(v));
  EXPECT_TRUE(backend->isPaused(v));
  backend->play(v, clip, true, 0.5f);  // a new start is not paused
  EXPECT_TRUE(backend->isPlaying(v));
  backend->stop(v);
  EXPECT_FALSE(backend->isPlaying(v));
  EXPECT_FALSE(backend->isPaused(v));
  backend->releaseVoice(v);
  EXPECT_EQ(backend->createVoice(), v);  // freed channels are reused
}
