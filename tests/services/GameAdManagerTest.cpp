// The restaurant's ad manager on the simulated SDK: start-up timing, the repeating
// interstitial and its re-arm, the rewarded reload, app-open handler pile-up, the pause
// around full-screen ads, the music, the log lines, and its place as the restaurant's
// ad provider.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/platform/AppOpenAd.h"
#include "engine/platform/InterstitialAd.h"
#include "engine/platform/RewardedAd.h"
#include "engine/platform/SaveStore.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/restaurant/AdCalls.h"
#include "game/restaurant/Resturent_Level_manager.h"
#include "game/services/GameAdManager.h"
#include "tests/services/ServicesRig.h"

namespace zk {
namespace {

// The fixture puts a GameAdManager and its warning label into a scene on the simulated SDK. Tests
// usually go through make(), startUp(), a show call and closeAd(), then check the SDK's log, the
// time scale, the music or the manager's own flags. Faults are injected with applyOverride before
// make(), so that the first loads already meet them. Timing is central: the SDK starts about 5 s
// in and the app-open ad follows 4 s later, so waits are chosen to land on one side of those
// moments.
class GameAdManagerTest : public test::ServicesTest {
 protected:
  GameAdManager* ads = nullptr;
  Text* label = nullptr;

  // The gate is off here (its own tests run it against real servers), so every gated
  // action runs in the frame it is asked for.
  GameAdManager& make(float timerValue = 90) {
    GameObject& l = obj("ads.warning");
    label = &l.addComponent<Text>();
    // The label starts hidden, so finding it active later means that the countdown switched it on.
    l.setActive(false);
    ads = &obj("GameAdManager").addComponent<GameAdManager>();
    ads->EnableNetworkCheck = false;
    // The countdown length is a parameter because the default of 90 s would make the countdown
    // tests long; they use 7 or 20 s.
    ads->TimerValue = timerValue;
    ads->adWarningText = label;
    return *ads;
  }
  // Past the 5 s start-up wait, the SDK's start and the first loads.
  void startUp() { seconds(6.0f); }
  void closeAd() {
    // A fatal assertion leaves only this helper, not the test that called it, so the checks after
    // closeAd() still run when no ad was open to close.
    ASSERT_TRUE(sdk().closeShowingAd());
    frames(3);  // the closed event, then the work handed to the main loop
  }
};

TEST_F(GameAdManagerTest, StartsTheSdkAfterFiveSecondsAndLoadsEveryFormatWithTheConfiguredUnits) {
  make();
  // 4.9 s and then 0.3 s more put the checks at 4.9 s and 5.2 s, on either side of the 5 s wait.
  seconds(4.9f);
  EXPECT_EQ(count("call", "initialize"), 0);
  EXPECT_FALSE(ads->isAdSdkInitialized);
  seconds(0.3f);
  EXPECT_EQ(count("call", "initialize"), 1);
  EXPECT_TRUE(ads->isAdSdkInitialized);

  // Loads are gathered in log order and compared as a list, so a changed order, a repeated load or
  // a wrong unit fails, not just a missing format.
  std::vector<std::pair<AdFormat, std::string>> loads;
  for (const AdLogEntry& e : sdk().logEntries("request", "load")) loads.emplace_back(*e.format, e.unitId);
  const std::vector<std::pair<AdFormat, std::string>> expected = {
      {AdFormat::Banner, "test-unit/banner"},
      {AdFormat::Interstitial, "test-unit/interstitial"},
      {AdFormat::AppOpen, "test-unit/appOpen"},
      {AdFormat::Rewarded, "test-unit/rewarded"}};
  EXPECT_EQ(loads, expected);
  // This brings the clock to about 5.8 s, enough for the requests sent at 5 s to be answered.
  seconds(0.6f);
  EXPECT_TRUE(sdk().banner().visible);
  EXPECT_TRUE(ads->IsAdAvailable());

  // The app-open ad comes 4 s after the SDK start.
  seconds(3.0f);
  EXPECT_EQ(count("call", "show", AdFormat::AppOpen), 0);
  seconds(1.0f);
  EXPECT_EQ(count("call", "show", AdFormat::AppOpen), 1);
  EXPECT_TRUE(sdk().overlay().showing);
  EXPECT_TRUE(ads->isShowingAd);
  closeAd();
  EXPECT_FALSE(ads->isShowingAd);
  EXPECT_FALSE(ads->IsAdAvailable()) << "a new app-open ad loads after the dismissal";
  seconds(0.6f);
  EXPECT_TRUE(ads->IsAdAvailable());
}

TEST_F(GameAdManagerTest, CountdownWithoutALoadedInterstitialShowsItsLabelsOnceAndNeverComesBack) {
  ASSERT_TRUE(sdk().applyOverride("interstitial.fillRate=0"));
  make(7.0f);
  std::vector<std::string> shown;
  int activations = 0;
  bool wasActive = false;
  // 150 s is well beyond 7 s plus another 90 s, so a timer that had been re-armed would show the
  // labels a second time inside this loop.
  for (int i = 0; i < static_cast<int>(150 / kDt); ++i) {
    frames(1);
    const bool active = label->gameObject().activeSelf();
    // Only the step from hidden to visible counts, so a label that stays up for five seconds adds
    // one activation.
    if (active && !wasActive) ++activations;
    // A text is stored only when it differs from the last one, which reduces hundreds of frames to
    // the five distinct labels.
    if (active && (shown.empty() || shown.back() != label->text)) shown.push_back(label->text);
    wasActive = active;
  }
  const std::vector<std::string> expected = {"Ad loading: 5", "Ad loading: 4", "Ad loading: 3", "Ad loading: 2",
                                             "Ad loading: 1"};
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(activations, 1);
  EXPECT_FALSE(label->gameObject().activeSelf());
  // The flag stays set because it is the close of a repeating ad that clears it, and here no ad
  // ever opened. That is what keeps the countdown from coming back.
  EXPECT_TRUE(ads->isRepeadAdShown);
  EXPECT_EQ(count("call", "show", AdFormat::Interstitial), 0);
}

TEST_F(GameAdManagerTest, CountdownLabelsStepEverySecondOfGameTime) {
  make(7.0f);
  startUp();
  // 6 s of start-up plus 1.1 s is 7.1 s, just after the timer of 7 s ran out, so the first label
  // is up.
  seconds(1.1f);  // TimerValue reaches 0 at about 7 s
  ASSERT_TRUE(label->gameObject().activeSelf());
  EXPECT_EQ(label->text, "Ad loading: 5");
  Time::setTimeScale(0);  // a pause holds the countdown
  seconds(3.0f);
  EXPECT_EQ(label->text, "Ad loading: 5");
  Time::setTimeScale(1);
  // Only unpaused time counts: 7.1 s plus 1 s is 8.1 s, which is label 4. Four more seconds make
  // 12.1 s, past the last label's end at 12 s.
  seconds(1.0f);
  EXPECT_EQ(label->text, "Ad loading: 4");
  seconds(4.0f);
  EXPECT_FALSE(label->gameObject().activeSelf());
  EXPECT_EQ(count("call", "show", AdFormat::Interstitial), 1);
}

TEST_F(GameAdManagerTest, OnlyTheRepeatingInterstitialsCloseRearmsTheTimerAt90Seconds) {
  ASSERT_TRUE(sdk().applyOverride("appOpen.fillRate=0"));  // no app-open ad in the way
  make(20.0f);
  startUp();
  ads->ShowInterstitialAd();
  frames(2);
  ASSERT_TRUE(sdk().overlay().showing);
  // The value is taken with the ad already open, so that only the few frames of closeAd() lie
  // between it and the comparison.
  const float before = ads->TimerValue;
  closeAd();
  EXPECT_FALSE(ads->isRepeadAdShown);
  EXPECT_LT(ads->TimerValue, before + 1e-4f);
  EXPECT_GT(ads->TimerValue, before - 0.1f) << "an on-demand ad must leave the countdown alone";

  // A new interstitial loads; the countdown fires, shows it, and its close re-arms.
  seconds(ads->TimerValue + 5.5f);
  ASSERT_TRUE(ads->isRepeadAdShown);
  ASSERT_TRUE(sdk().overlay().showing);
  EXPECT_EQ(sdk().overlay().format, AdFormat::Interstitial);
  closeAd();
  EXPECT_FALSE(ads->isRepeadAdShown);
  // closeAd() runs three frames after closing, so a timer set to 90 may already have lost a
  // little, but less than 0.1 s.
  EXPECT_GT(ads->TimerValue, 89.9f);
  EXPECT_LE(ads->TimerValue, 90.0f);
}

TEST_F(GameAdManagerTest, ShowRewardedAdBeforeItLoadedDoesNothingWhileTheCallersRewardStands) {
  // The restaurant keeps its money in the save store, so the store is opened in memory before that
  // component is created.
  SaveStore::instance().openInMemory();
  make();
  auto& restaurant = obj("ResturentGameManager").addComponent<Resturent_Level_manager>();
  frames(1);
  ASSERT_TRUE(AdCalls::isInstalled(ads));
  const int money = restaurant.totalMoney;
  restaurant.addMoneyPanel();  // asks for a rewarded ad before the SDK has even started
  // The 2000 is paid at the call itself and does not depend on an ad being shown.
  EXPECT_EQ(restaurant.totalMoney, money + 2000);
  startUp();
  EXPECT_EQ(count("call", "show", AdFormat::Rewarded), 0) << "the early call is dropped, not queued";
  ASSERT_TRUE(ads->rewardedAd && ads->rewardedAd->isLoaded());
  restaurant.addMoneyPanel();
  frames(2);
  EXPECT_EQ(count("call", "show", AdFormat::Rewarded), 1);
  // Two calls at 2000 each make 4000, although only the second one brought up an ad.
  EXPECT_EQ(restaurant.totalMoney, money + 4000);
}

TEST_F(GameAdManagerTest, FailedRewardedLoadsAreRetriedAtOnceThenAfterGrowingPauses) {
  // The pattern is used one digit per request: the first three fail and the fourth fills.
  ASSERT_TRUE(sdk().applyOverride("rewarded.fillPattern=0001"));
  make();
  // The waits add up to 5.2, 5.8, 7.8 and 12.8 s, and each check sits between two expected
  // attempts. The pauses before the retries are none, 2 s and 4 s.
  seconds(5.2f);  // SDK up, first rewarded request out
  seconds(0.6f);  // it failed and the retry failed at once
  EXPECT_EQ(count("request", "load", AdFormat::Rewarded), 2);
  seconds(2.0f);  // 2 s later
  EXPECT_EQ(count("request", "load", AdFormat::Rewarded), 3);
  seconds(5.0f);  // 4 s after that, and the fourth request fills
  EXPECT_EQ(count("request", "load", AdFormat::Rewarded), 4);
  ASSERT_TRUE(ads->rewardedAd);
  EXPECT_TRUE(ads->rewardedAd->isLoaded());
  // A long quiet minute shows that a successful load ends the chain of retries.
  seconds(60.0f);
  EXPECT_EQ(count("request", "load", AdFormat::Rewarded), 4);
}

TEST_F(GameAdManagerTest, EveryAppOpenShowSubscribesItsFiveHandlersAgain) {
  make();
  startUp();
  ASSERT_TRUE(ads->IsAdAvailable());
  // A shared pointer of its own keeps the ad alive for the handler counts below, whatever the
  // manager does with its member.
  std::shared_ptr<AppOpenAd> ad = ads->myAppOpenAd;
  ads->ShowAppOpenAdIfAvailable();
  ads->ShowAppOpenAdIfAvailable();  // before the presented event: not yet showing
  // Each show call adds one handler to each event, so two calls on the same ad leave two.
  EXPECT_EQ(ad->onClosed.handlerCount(), 2u);
  EXPECT_EQ(ad->onFailedToShow.handlerCount(), 2u);
  EXPECT_EQ(ad->onOpened.handlerCount(), 2u);
  EXPECT_EQ(ad->onImpression.handlerCount(), 2u);
  EXPECT_EQ(ad->onPaid.handlerCount(), 2u);
}

// Each path: what brings the ad on, what ends it. The game is paused while a full-screen
// ad is open and never stays paused after it, whichever way it ends.
TEST_F(GameAdManagerTest, TimeScaleIsBackToOneAfterEveryWayAnAdEnds) {
  // The enum says what the test does once the ad was asked for; Nothing is for ads that never
  // open. The field called override is legal, since that word is special only after a member
  // function's declarator.
  struct Case {
    const char* name;
    const char* override;
    AdFormat format;
    enum { Close, CloseEarly, RunsOut, Nothing, DestroyManager } end;
    bool opens;
  };
  const Case cases[] = {
      {"interstitial closed", "", AdFormat::Interstitial, Case::Close, true},
      {"rewarded watched and closed", "", AdFormat::Rewarded, Case::RunsOut, true},
      {"rewarded closed early", "", AdFormat::Rewarded, Case::CloseEarly, true},
      {"interstitial fails to show", "interstitial.showFailurePattern=1", AdFormat::Interstitial, Case::Nothing, false},
      {"rewarded fails to show", "rewarded.showFailurePattern=1", AdFormat::Rewarded, Case::Nothing, false},
      {"interstitial fails to load", "interstitial.fillRate=0", AdFormat::Interstitial, Case::Nothing, false},
      {"rewarded fails to load", "rewarded.fillRate=0", AdFormat::Rewarded, Case::Nothing, false},
      {"manager goes with its scene", "", AdFormat::Interstitial, Case::DestroyManager, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    if (*c.override) {
      ASSERT_TRUE(sdk().applyOverride(c.override));
    }
    make();
    startUp();
    if (c.format == AdFormat::Rewarded) ads->ShowRewardedAd();
    else ads->ShowInterstitialAd();
    frames(2);
    EXPECT_EQ(sdk().overlay().showing, c.opens);
    if (c.opens) {
      // Without this check the final comparison with 1 could pass merely because the game was
      // never paused.
      EXPECT_EQ(Time::timeScale(), 0.0f);
    }
    switch (c.end) {
      case Case::Close: closeAd(); break;
      case Case::CloseEarly: closeAd(); break;
      // The wait is counted in frames and takes the rewarded ad past its 3 s, so it is closed with
      // the reward earned.
      case Case::RunsOut: frames(static_cast<int>(3.2f / kDt)); closeAd(); break;
      case Case::Nothing: frames(30); break;
      case Case::DestroyManager:
        // The manager is destroyed along with the old scene, so ads must not be used after this
        // line; the checks below read only global state.
        SceneManager::instance().setActiveScene(std::make_unique<Scene>("next", 0));
        frames(2);
        break;
    }
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(sdk().overlay().showing);
  }
}

TEST_F(GameAdManagerTest, AnAdOverThePauseMenuLeavesTheGamePaused) {
  make();
  startUp();
  ads->ShowInterstitialAd();  // the pause button asks for the ad, then pauses the game
  // The scale is set to 0 before the next frame, so the ad opens over a game that is already
  // paused. Closing must bring back that earlier value and not simply set 1.
  Time::setTimeScale(0);
  frames(2);
  ASSERT_TRUE(sdk().overlay().showing);
  closeAd();
  EXPECT_EQ(Time::timeScale(), 0.0f) << "the pause panel is still up";
  // The time scale is global, so it is put back for whatever runs next.
  Time::setTimeScale(1);
}

TEST_F(GameAdManagerTest, MusicPausesForAFullScreenAdAndResumesOnlyIfItWasPlaying) {
  PreferenceStore::SetInt("audioActive", 1);
  GameObject& audio = obj("AudioManager");
  AudioSource& music = audio.addComponent<AudioSource>();
  music.clip = "music_kitchen";
  music.loop = true;
  AudioManager& manager = audio.addComponent<AudioManager>();
  manager._audioSource = {&music};
  make();
  startUp();
  music.play();
  ASSERT_TRUE(music.isPlaying());

  ads->ShowInterstitialAd();
  frames(3);
  EXPECT_TRUE(music.isPaused());
  closeAd();
  EXPECT_TRUE(music.isPlaying());

  music.stop();  // the player switched the music off
  // The first interstitial is used up, so this second gives its replacement time to load.
  seconds(1.0f);
  ads->ShowInterstitialAd();
  frames(3);
  closeAd();
  EXPECT_FALSE(music.isPlaying()) << "an ad must not switch on music the player had off";
}

TEST_F(GameAdManagerTest, RewardedEventsWriteTheirLinesAndNoUnitIdReachesInfoLevel) {
  // The capture begins before make() so that it also covers start-up and the first failed load.
  test::LogCapture log;
  // The first request fails and its immediate retry fills, so one run yields both the failure line
  // and the loaded line.
  ASSERT_TRUE(sdk().applyOverride("rewarded.fillPattern=01"));
  make();
  startUp();
  seconds(1.0f);
  ads->ShowRewardedAd();
  frames(static_cast<int>(3.2f / kDt));
  closeAd();

  EXPECT_TRUE(log.has("info", "HandleRewardedAdFailedToLoad event received with message: "
                              "No fill: no ad to show for this request."));
  for (const char* line : {"HandleRewardedAdLoaded event received", "HandleRewardedAdOpening event received",
                           "HandleRewardedAdRewarded event received for 10 coins",
                           "HandleRewardedAdClosed event received"})
    EXPECT_TRUE(log.has("info", line)) << line;
  // The check is stricter than the test's name: warnings and errors must be free of unit ids too.
  for (const char* level : {"info", "warning", "error"})
    for (const std::string& line : log.lines(level)) {
      EXPECT_EQ(line.find("test-unit/"), std::string::npos) << line;
      EXPECT_EQ(line.find("127.0.0.1"), std::string::npos) << line;
    }
}

TEST_F(GameAdManagerTest, IsTheRestaurantsAdProviderWhileItsSceneLives) {
  make();
  ASSERT_TRUE(AdCalls::isInstalled(ads));
  EXPECT_EQ(GameAdManager::_instance, ads);
  GameAdManager* second = &obj("GameAdManager.copy").addComponent<GameAdManager>();
  frames(1);
  // The copy leaves without taking the provider's place, which the next check confirms.
  EXPECT_TRUE(second->gameObject().isDestroyed());
  EXPECT_TRUE(AdCalls::isInstalled(ads));

  startUp();
  ASSERT_TRUE(sdk().banner().visible);
  // Unlike AdsManager, this manager goes down with its scene. After this line the ads pointer is
  // dangling and is not used again.
  SceneManager::instance().setActiveScene(std::make_unique<Scene>("home", 0));
  frames(1);
  EXPECT_TRUE(AdCalls::isInstalled(nullptr));
  EXPECT_EQ(GameAdManager::_instance, nullptr);
  EXPECT_FALSE(sdk().banner().visible) << "the banner goes with the restaurant";
}

}  // namespace
}  // namespace zk
