// The audio device opened on a worker while the frames go on: a fake device whose open waits
// for the test stands in for a slow sound-card probe. Frames never wait for it; the looping
// sounds move onto it when it opens (paused ones stay paused), one-shots under way are
// dropped, a device that does not open leaves the game silent after one log line, and
// quitting while it opens neither hangs nor leaks the device.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "tests/support/LogCapture.h"

using namespace zk;

namespace {

// Keeps its voices like the headless backend, under another name, so that the game tells
// it from the headless one; counts how many are open.
class FakeDevice : public AudioBackend {
 public:
  explicit FakeDevice(std::shared_ptr<std::atomic<int>> open) : open_(std::move(open)) { ++*open_; }
  ~FakeDevice() override { --*open_; }
  const char* name() const override { return "fake device"; }
  VoiceId createVoice() override { return voices.createVoice(); }
  void releaseVoice(VoiceId v) override { voices.releaseVoice(v); }
  void play(VoiceId v, std::shared_ptr<const AudioClip> c, bool loop, float vol) override {
    voices.play(v, std::move(c), loop, vol);
  }
  void stop(VoiceId v) override { voices.stop(v); }
  void pause(VoiceId v) override { voices.pause(v); }
  void resume(VoiceId v) override { voices.resume(v); }
  bool isPlaying(VoiceId v) const override { return voices.isPlaying(v); }
  bool isPaused(VoiceId v) const override { return voices.isPaused(v); }
  void setVolume(VoiceId v, float vol) override { voices.setVolume(v, vol); }
  void setMasterVolume(float vol) override { voices.setMasterVolume(vol); }
  void update(float s) override { voices.update(s); }

  HeadlessAudioBackend voices;

 private:
  std::shared_ptr<std::atomic<int>> open_;
};

// An open that waits until the test lets it go, then opens a FakeDevice or fails. It gives up
// waiting after 10 s, so that a frame that wrongly waits for it fails the test instead of
// hanging it. Shared with the worker, which may finish after the test has quit the audio.
struct Gate {
  enum class Outcome { open, fail, failQuietly, fault };
  std::promise<void> go;
  std::shared_future<void> released = go.get_future().share();
  Outcome outcome = Outcome::open;
  std::atomic<int> calls{0};
  std::shared_ptr<std::atomic<int>> openDevices = std::make_shared<std::atomic<int>>(0);
  std::atomic<bool> done{false};  // the opener has returned

  void release() { go.set_value(); }
  static Audio::DeviceOpener opener(std::shared_ptr<Gate> g) {
    return [g](std::string* error) -> std::unique_ptr<AudioBackend> {
      ++g->calls;
      g->released.wait_for(std::chrono::seconds(10));
      struct Done {
        Gate& g;
        ~Done() { g.done = true; }
      } done{*g};
      switch (g->outcome) {
        case Outcome::open: return std::make_unique<FakeDevice>(g->openDevices);
        case Outcome::fail: *error = "no card"; return nullptr;
        case Outcome::failQuietly: return nullptr;
        case Outcome::fault: throw std::runtime_error("driver fault");
      }
      return nullptr;
    };
  }
};

template <class Condition>
bool waitFor(Condition c) {
  for (int i = 0; i < 5000 && !c(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return c();
}

class DeviceOpeningTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::instance().reset();
    Audio::useBackend(nullptr);
    scene = &SceneManager::instance().setActiveScene(std::make_unique<Scene>("audio", 0));
  }
  void TearDown() override {
    Audio::closeDevice(0);
    Engine::instance().reset();
  }

  AudioSource& source(const char* clip, bool loop) {
    auto& s = scene->createObject("", "player").addComponent<AudioSource>();
    s.clip = clip;
    s.loop = loop;
    return s;
  }
  // Frames until the worker's result is taken up; the gate must be open.
  void framesUntilTakenUp() {
    ASSERT_TRUE(waitFor([] {
      Engine::instance().frame(0.02f);
      return !Audio::deviceOpening();
    }));
  }
  FakeDevice* device() { return dynamic_cast<FakeDevice*>(&Audio::backend()); }

  Scene* scene = nullptr;
  std::shared_ptr<Gate> gate = std::make_shared<Gate>();
};

}  // namespace

TEST_F(DeviceOpeningTest, FramesGoOnWhileItOpensThenTheLoopsMoveOntoIt) {
  AudioListener::setVolume(0.3f);
  AudioSource& music = source("music_kitchen", true);
  AudioSource& fryer = source("sizzle", true);
  AudioSource& ting = source("ting", false);
  AudioSource& stopped = source("sizzle", true);
  music.volume = 0.6f;
  music.play();
  fryer.volume = 0.8f;
  fryer.play();
  fryer.pause();  // as the sound setting does to the music
  stopped.play();
  stopped.stop();

  Audio::openDeviceInBackground(Gate::opener(gate));
  Audio::openDeviceInBackground(Gate::opener(gate));  // already opening: no second worker
  for (int i = 0; i < 30; ++i) Engine::instance().frame(0.02f);  // the open is held all along
  ASSERT_TRUE(Audio::deviceOpening());
  ASSERT_NE(Audio::headless(), nullptr);
  EXPECT_TRUE(music.isPlaying());
  ting.play();  // asked for just before the device opens

  gate->release();
  framesUntilTakenUp();
  EXPECT_EQ(gate->calls, 1);
  FakeDevice* d = device();
  ASSERT_NE(d, nullptr);
  EXPECT_FLOAT_EQ(d->voices.masterVolume(), 0.3f);
  const HeadlessAudioBackend::Voice* m = d->voices.voice(music.voice());
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_EQ(m->starts, 1);  // started over once on the device
  EXPECT_TRUE(m->loop);
  EXPECT_FLOAT_EQ(m->volume, 0.6f);
  EXPECT_TRUE(fryer.isPaused());
  EXPECT_FLOAT_EQ(d->voices.voice(fryer.voice())->volume, 0.8f);  // started paused, at its own volume
  EXPECT_EQ(ting.voice(), -1);  // dropped, not rung late
  EXPECT_FALSE(ting.isPlaying());
  EXPECT_EQ(stopped.voice(), -1);
  EXPECT_EQ(d->voices.liveVoices(), 2);

  // On the device, the sources drive their carried voices and new cues sound at once.
  fryer.unPause();
  EXPECT_TRUE(d->voices.isPlaying(fryer.voice()));
  ting.play();
  EXPECT_TRUE(ting.isPlaying());
  EXPECT_NE(ting.voice(), music.voice());
  EXPECT_NE(ting.voice(), fryer.voice());
  VoiceId musicVoice = music.voice();
  scene->destroy(music.gameObject());
  Engine::instance().frame(0.02f);
  EXPECT_EQ(d->voices.voice(musicVoice), nullptr);  // its voice freed on the device

  Audio::closeDevice();
  EXPECT_NE(Audio::headless(), nullptr);
  EXPECT_EQ(*gate->openDevices, 0);
}

TEST_F(DeviceOpeningTest, ADeviceThatDoesNotOpenLeavesTheGameSilentAfterOneLine) {
  struct Case {
    Gate::Outcome outcome;
    const char* reason;
  };
  for (Case c : {Case{Gate::Outcome::fail, "no card"}, Case{Gate::Outcome::fault, "driver fault"},
                 Case{Gate::Outcome::failQuietly, "did not open"}}) {
    SCOPED_TRACE(c.reason);
    auto g = std::make_shared<Gate>();
    g->outcome = c.outcome;
    AudioSource& music = source("music_kitchen", true);
    music.play();
    test::LogCapture log;
    Audio::openDeviceInBackground(Gate::opener(g));
    g->release();
    framesUntilTakenUp();
    for (int i = 0; i < 10; ++i) Engine::instance().frame(0.02f);
    EXPECT_EQ(log.count("warning", "no sound device"), 1u);
    EXPECT_EQ(log.count("warning", c.reason), 1u);
    ASSERT_NE(Audio::headless(), nullptr);
    EXPECT_TRUE(music.isPlaying());  // still keeps its state on the headless backend
    music.stop();
  }
}

TEST_F(DeviceOpeningTest, QuittingWhileItOpensNeitherHangsNorLeaksTheDevice) {
  // The open outlasts the quit's patience: the quit goes ahead, and the worker closes the
  // device it opens afterwards by itself.
  Audio::openDeviceInBackground(Gate::opener(gate));
  ASSERT_TRUE(waitFor([&] { return gate->calls == 1; }));
  Audio::closeDevice(0);
  EXPECT_FALSE(gate->done);  // the quit did not wait for the open
  EXPECT_FALSE(Audio::deviceOpening());
  ASSERT_NE(Audio::headless(), nullptr);
  gate->release();
  ASSERT_TRUE(waitFor([&] { return gate->done.load(); }));
  EXPECT_TRUE(waitFor([&] { return *gate->openDevices == 0; }));
  Engine::instance().frame(0.02f);
  EXPECT_NE(Audio::headless(), nullptr);  // nothing left to take up

  // Opened within the quit's patience: closed by the quit itself.
  auto quick = std::make_shared<Gate>();
  Audio::openDeviceInBackground(Gate::opener(quick));
  quick->release();
  ASSERT_TRUE(waitFor([&] { return quick->done.load(); }));
  Audio::closeDevice(5);
  EXPECT_EQ(*quick->openDevices, 0);
  EXPECT_NE(Audio::headless(), nullptr);

  // A device can be opened again after a quit gave one up.
  auto again = std::make_shared<Gate>();
  Audio::openDeviceInBackground(Gate::opener(again));
  again->release();
  framesUntilTakenUp();
  EXPECT_NE(device(), nullptr);
}
