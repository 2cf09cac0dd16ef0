/*
 * Runs the restaurant's ads as a timed chain: settings are completed at start, the SDK is started
 * 5 seconds later, and its callback sets up the four ad formats. Shows pass through
 * ExecuteWhenConnected, so the action may run frames after the request and tests its ad pointer
 * again. Interstitial and rewarded events share one saved time scale and one music flag, which
 * lets pause and resume be called more than once. Closing an ad leads to loading its successor,
 * and a failed rewarded load is retried after growing pauses.
 */
#include "game/services/GameAdManager.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/platform/AppOpenAd.h"
#include "engine/platform/BannerView.h"
#include "engine/platform/InterstitialAd.h"
#include "engine/platform/MobileAds.h"
#include "engine/platform/RewardedAd.h"
#include "engine/time/Clock.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/services/AdLifecycle.h"
#include "game/services/ConnectivityGate.h"
#include "game/services/ConsentRequest.h"

namespace zk {

namespace {

// Registers a report and a reset for the singleton pointer. The reset only forgets the pointer; it
// does not destroy the component.
const bool kStatics = [] {
  StaticsRegistry::instance().add(
      "GameAdManager", [] { return Json(GameAdManager::_instance != nullptr); },
      [] { GameAdManager::_instance = nullptr; });
  return true;
}();

// While the network keeps failing, a failed rewarded load is retried at once the first
// time and then after growing pauses, so an offline phone does not send a request (and
// write a log line) every half second for the whole session.
constexpr float kRewardedRetryMaxSeconds = 60;

}  // namespace

// --- start-up ---

void GameAdManager::awake() {
  // A second live copy destroys its own object and marks itself, so that its start, update and
  // onDestroy leave the first one's state alone. An instance that is already destroyed is simply
  // replaced.
  if (_instance && _instance != this && !_instance->isDestroyed()) {
    duplicate_ = true;
    scene().destroy(gameObject());
    return;
  }
  _instance = this;
  // A provider put in place on purpose (a test's recorder) is kept.
  if (AdCalls::isInstalled(nullptr)) AdCalls::install(this);
}

void GameAdManager::start() {
  if (duplicate_) return;
  // Must come before the copies below, which would otherwise take ids that are still empty.
  takeDefaultsFromConfig();
  InterstitialID = InterstitialIDAndroid;
  BannerID = BannerIDAndroid;
  AppOpenAdID = AppOpenAdIDAndroid;
  RewardedAdID = RewardedAdIDAndroid;
  startRoutine(adloadTime());
}

void GameAdManager::takeDefaultsFromConfig() {
  const AdsConfig& ads = MobileAds::instance().config();
  // An id that is already set wins; only an empty one is filled from the ads configuration.
  auto unit = [&](std::string& id, AdFormat f) {
    if (id.empty()) id = ads.format(f).unitId;
  };
  unit(InterstitialIDAndroid, AdFormat::Interstitial);
  unit(BannerIDAndroid, AdFormat::Banner);
  unit(AppOpenAdIDAndroid, AdFormat::AppOpen);
  unit(RewardedAdIDAndroid, AdFormat::Rewarded);
  // The services file is read only if at least one of the three settings is missing. Each is then
  // filled on its own, so a component that sets just the address keeps it and takes the timeout
  // and the excluded versions from the file.
  if (!InternetConnectionCheckUrl.empty() && ConnectivityCheckTimeout > 0 && !AdExcludedAndroidAPIVersions.empty())
    return;
  const ServicesConfig services = ConnectivityGate::configured();
  if (InternetConnectionCheckUrl.empty()) InternetConnectionCheckUrl = services.probeUrl;
  if (ConnectivityCheckTimeout <= 0) ConnectivityCheckTimeout = services.probeTimeoutSeconds;
  if (AdExcludedAndroidAPIVersions.empty()) AdExcludedAndroidAPIVersions = services.adExcludedOsFragments;
}

void GameAdManager::onDestroy() {
  if (duplicate_) return;
  // Both globals are cleared only while they still point here, so a newer instance or another
  // AdCalls provider stays in place.
  if (_instance == this) _instance = nullptr;
  if (AdCalls::isInstalled(this)) AdCalls::install(nullptr);
  AdLifecycle::drop(interstitialAd);
  AdLifecycle::drop(rewardedAd);
  AdLifecycle::drop(bannerAd);
  AdLifecycle::drop(myAppOpenAd);
  AdLifecycle::drop(appOpenLoading_);
  // The next scene must not start frozen behind an ad that went with this one.
  if (pausedByAd_) Time::setTimeScale(timeScaleBeforeAd_);
  pausedByAd_ = false;
}

Routine GameAdManager::adloadTime() {
  co_await wait(5.0f);
  InitializeAdUnits();
  // The 4-second wait counts from the request to start the SDK, not from its callback. The
  // app-open ad is therefore offered about 9 seconds (5 + 4) after start, provided it has loaded
  // by then.
  startRoutine(WaitForAppOpenAds());
}

void GameAdManager::InitializeAdUnits() {
  if (!isWhitelistedAPI()) {
    spdlog::debug("ads: this system is excluded from ads; the SDK is not started");
    return;
  }
  MobileAds& sdk = MobileAds::instance();
  // Set before initialize, whose callback issues the first loads, so those loads already fall
  // under the stored COPPA answer.
  if (auto configuration = ConsentRequest::storedConfiguration()) sdk.setRequestConfiguration(*configuration);
  // The SDK may answer after this component is gone, so the weak copy of alive_ is tested before a
  // member is touched.
  sdk.initialize([this, alive = std::weak_ptr<char>(alive_)](const InitializationStatus&) {
    if (alive.expired()) return;
    InitializeBannerAds();
    InitializeInterstitialAds();
    InitializeAppOpenAd();
    InitializeRewardedAd();
    isAdSdkInitialized = true;
  });
}

bool GameAdManager::isWhitelistedAPI() const { return ConnectivityGate::osAllowsAds(AdExcludedAndroidAPIVersions); }

AdRequest GameAdManager::CreateAdRequest() const {
  // The player's refusals from the consent dialog hold here too.
  return ConsentRequest::fromStoredAnswers();
}

Routine GameAdManager::WaitForAppOpenAds() {
  co_await wait(4.0f);
  // This is a single attempt: an ad that finishes loading later is kept in myAppOpenAd, but this
  // routine does not come back for it.
  ShowAppOpenAdIfAvailable();
}

// --- the connectivity gate ---

void GameAdManager::ExecuteWhenConnected(std::function<void()> action) {
  // With the check switched off the action runs before this call returns. Otherwise it runs once
  // the probe has answered, or not at all without a connection, so an action must test again
  // whatever could have changed meanwhile.
  if (!EnableNetworkCheck) {
    action();
    return;
  }
  startRoutine(CheckInternetConnectionAndExecute(ConnectivityGate::onlyIfConnected(std::move(action))));
}

Routine GameAdManager::CheckInternetConnectionAndExecute(std::function<void(bool)> callback) {
  // The gate's routine takes these settings by value, so changing the members while a probe is out
  // does not affect it.
  return ConnectivityGate::check(AdExcludedAndroidAPIVersions, InternetConnectionCheckUrl, ConnectivityCheckTimeout,
                                 std::move(callback));
}

void GameAdManager::post(std::function<void()> work) { AdLifecycle::post(alive_, std::move(work)); }

// --- banner ---

void GameAdManager::InitializeBannerAds() {
  // The request is built when the gate opens, not now, so it carries the privacy answers stored at
  // that moment.
  ExecuteWhenConnected([this] { AdLifecycle::showOrLoadBanner(bannerAd, BannerID, CreateAdRequest(), alive_); });
}

// --- interstitial ---

void GameAdManager::InitializeInterstitialAds() {
  ExecuteWhenConnected([this] {
    // The previous ad goes first, and the new one gets its handlers before load, so that even an
    // immediate failure reaches HandleOnAdFailedToLoad.
    AdLifecycle::drop(interstitialAd);
    interstitialAd = InterstitialAd::create(InterstitialID);
    interstitialAd->onOpened += [this] { HandleOnAdOpened(); };
    interstitialAd->onClosed += [this] { HandleOnAdClosed(); };
    interstitialAd->onFailedToShow += [this](const AdError& e) { HandleOnAdFailedToShow(e); };
    interstitialAd->onFailedToLoad += [this](const AdError& e) { HandleOnAdFailedToLoad(e); };
    interstitialAd->load(CreateAdRequest());
  });
}

void GameAdManager::HandleOnAdOpened() {
  // The time scale drops within the event itself, while the music change is left to the main-loop
  // executor.
  pauseGameForAd();
  post([this] { pauseMusic(); });
}

void GameAdManager::HandleOnAdClosed() {
  // Rearms the repeating countdown. Any interstitial that closes while the flag is set does this,
  // including one shown on demand during the warning; a close with the flag clear leaves
  // TimerValue as it was.
  if (isRepeadAdShown) {
    isRepeadAdShown = false;
    TimerValue = 90;
  }
  resumeGameAfterAd();
  // Posted because InitializeInterstitialAds can drop the very ad whose close event is running
  // here.
  post([this] {
    playMusic();
    InitializeInterstitialAds();
  });
}

void GameAdManager::HandleOnAdFailedToShow(const AdError& error) {
  spdlog::debug("ads: interstitial failed to show: {}", error.message);
  resumeGameAfterAd();
  post([this] {
    playMusic();
    AdLifecycle::drop(interstitialAd);
  });
}

void GameAdManager::HandleOnAdFailedToLoad(const AdError& error) {
  spdlog::debug("ads: interstitial failed to load: {}", error.message);
  resumeGameAfterAd();
  post([this] { AdLifecycle::drop(interstitialAd); });
}

void GameAdManager::ShowInterstitialAd() {
  // The first test saves a probe when there is no ad to show. The test inside the action is needed
  // as well, because the ad can be dropped or replaced while the probe is out.
  if (!interstitialAd) return;
  ExecuteWhenConnected([this] {
    if (interstitialAd && interstitialAd->isLoaded()) interstitialAd->show();
  });
}

// --- the repeating interstitial ---

void GameAdManager::update() {
  if (duplicate_ || isRepeadAdShown) return;
  if (TimerValue <= 0) {
    // Set before the routine starts, so the following frames do not start a second warning; it
    // also holds the countdown until HandleOnAdClosed clears it.
    isRepeadAdShown = true;
    startRoutine(ShowInterstitialAdAfter90Sec());
  } else {
    // This is scaled time, so the countdown stands still while the time scale is 0, as it is
    // behind an open interstitial or rewarded ad.
    TimerValue -= Time::deltaTime();
  }
}

// The 90 seconds have already passed in update; this adds the five-second warning. "5" appears at
// once, four waits of a second bring "4" to "1", and a fifth hides the label, so the ad is offered
// about 95 game seconds after a reset to 90.
Routine GameAdManager::ShowInterstitialAdAfter90Sec() {
  auto label = [this](const char* text, bool visible) {
    if (!adWarningText) return;
    adWarningText->text = text;
    adWarningText->gameObject().setActive(visible);
  };
  label("Ad loading: 5", true);
  for (const char* text : {"Ad loading: 4", "Ad loading: 3", "Ad loading: 2", "Ad loading: 1"}) {
    co_await wait(1.0f);
    if (adWarningText) adWarningText->text = text;
  }
  co_await wait(1.0f);
  if (adWarningText) adWarningText->gameObject().setActive(false);
  if (interstitialAd) {
    ExecuteWhenConnected([this] {
      if (interstitialAd && interstitialAd->isLoaded()) interstitialAd->show();
    });
  }
}

// --- app-open ---

void GameAdManager::InitializeAppOpenAd() {
  // The ad waits in appOpenLoading_ and moves to myAppOpenAd only when loaded, which is why
  // IsAdAvailable can test for null alone. The handlers hold a weak pointer, since a shared one
  // stored in the ad's own events would keep the ad alive for good.
  auto ad = AppOpenAd::create(AppOpenAdID, ScreenOrientation::Landscape);
  appOpenLoading_ = ad;
  std::weak_ptr<AppOpenAd> weak = ad;
  ad->onLoaded += [this, weak] {
    auto loaded = weak.lock();
    // Ignores the answer of an ad that a later InitializeAppOpenAd call has replaced.
    if (!loaded || loaded != appOpenLoading_) return;
    myAppOpenAd = loaded;
    appOpenLoading_.reset();
  };
  ad->onFailedToLoad += [this, weak](const AdError& e) {
    spdlog::debug("ads: app-open ad failed to load: {}", e.message);
    if (weak.lock() == appOpenLoading_) appOpenLoading_.reset();
  };
  ad->load(CreateAdRequest());
}

void GameAdManager::ShowAppOpenAdIfAvailable() {
  if (!IsAdAvailable() || isShowingAd) return;
  // Subscribed again on every call, as the SDK's delegates pile up: the handlers below
  // are written so that running them several times does no harm.
  myAppOpenAd->onClosed += [this] { HandleAdDidDismissFullScreenContent(); };
  myAppOpenAd->onFailedToShow += [this](const AdError& e) { HandleAdFailedToPresentFullScreenContent(e); };
  myAppOpenAd->onOpened += [this] { HandleAdDidPresentFullScreenContent(); };
  myAppOpenAd->onImpression += [] {};
  myAppOpenAd->onPaid += [](const AdValue&) {};
  // A handler may release the ad while the probe is out, hence the second test.
  ExecuteWhenConnected([this] {
    if (myAppOpenAd) myAppOpenAd->show();
  });
}

// The piled-up subscriptions can run this several times for one close. Each run starts a new load
// and overwrites appOpenLoading_, and onLoaded then accepts only the ad held there.
void GameAdManager::HandleAdDidDismissFullScreenContent() {
  myAppOpenAd.reset();
  isShowingAd = false;
  InitializeAppOpenAd();
}

void GameAdManager::HandleAdFailedToPresentFullScreenContent(const AdError& error) {
  spdlog::debug("ads: app-open ad failed to present: {}", error.message);
  myAppOpenAd.reset();
  InitializeAppOpenAd();
}

void GameAdManager::HandleAdDidPresentFullScreenContent() { isShowingAd = true; }

// --- rewarded ---

void GameAdManager::InitializeRewardedAd() {
  rewardedAd = RewardedAd::create(RewardedAdID);
  rewardedAd->load(CreateAdRequest());
  rewardedAd->onLoaded += [this] {
    // A success ends the series, so the next failure is again retried at once.
    rewardedLoadFailures_ = 0;
    spdlog::info("HandleRewardedAdLoaded event received");
  };
  rewardedAd->onFailedToLoad += [this](const AdError& e) {
    if (rewardedAd) {
      AdLifecycle::drop(rewardedAd);
      if (++rewardedLoadFailures_ == 1) {
        InitializeRewardedAd();
      } else {
        // The first failure took the branch above. The second waits 1 << 1 = 2 seconds, then 4, 8,
        // 16 and 32; from the seventh on the shift stops at 1 << 6 = 64, which the maximum cuts to
        // 60. Limiting the exponent also keeps the shift from overflowing in a long offline
        // session.
        const float pause = std::min(kRewardedRetryMaxSeconds, float(1 << std::min(rewardedLoadFailures_ - 1, 6)));
        startRoutine(RetryRewardedAd(pause));
      }
    }
    resumeGameAfterAd();
    spdlog::info("HandleRewardedAdFailedToLoad event received with message: {}", e.message);
  };
  rewardedAd->onOpened += [this] {
    spdlog::info("HandleRewardedAdOpening event received");
    pauseGameForAd();
    pauseMusic();
  };
  rewardedAd->onFailedToShow += [this](const AdError& e) {
    AdLifecycle::drop(rewardedAd);
    resumeGameAfterAd();
    playMusic();
    spdlog::info("HandleRewardedAdFailedToShow event received with message: {}", e.message);
  };
  rewardedAd->onUserEarnedReward += [](const Reward& reward) {
    spdlog::info("HandleRewardedAdRewarded event received for {} {}", reward.amount, reward.type);
  };
  rewardedAd->onClosed += [this] {
    spdlog::info("HandleRewardedAdClosed event received");
    InitializeRewardedAd();
    resumeGameAfterAd();
    playMusic();
  };
}

Routine GameAdManager::RetryRewardedAd(float seconds) {
  // Real time: a retry is about the network, not about the game's clock.
  co_await waitUnscaled(seconds);
  // Another path may have set up an ad during the pause; replacing it would throw its load away.
  if (!rewardedAd) InitializeRewardedAd();
}

void GameAdManager::ShowRewardedAd() {
  if (!rewardedAd) return;
  ExecuteWhenConnected([this] {
    if (rewardedAd && rewardedAd->isLoaded()) rewardedAd->show();
  });
}

// --- pause and music around full-screen ads ---

void GameAdManager::pauseGameForAd() {
  // Only the first pause saves the scale. With the game at 1, a second opening would otherwise
  // save the 0 set by the first, and resuming would leave the game frozen.
  if (!pausedByAd_) {
    timeScaleBeforeAd_ = Time::timeScale();
    pausedByAd_ = true;
  }
  Time::setTimeScale(0);
}

void GameAdManager::resumeGameAfterAd() {
  // Load failures call this too, without an ad having opened; when nothing was paused the game's
  // own time scale must stay as it is.
  if (!pausedByAd_) return;
  pausedByAd_ = false;
  Time::setTimeScale(timeScaleBeforeAd_);
}

void GameAdManager::pauseMusic() {
  AudioSource* music = AudioManager::instance().source(AudioManager::kMusic);
  // Music that was not playing leaves the flag clear, so playMusic will not start it after the ad.
  if (!music || !music->isPlaying()) return;
  music->pause();
  musicPausedByAd_ = true;
}

void GameAdManager::playMusic() {
  if (!musicPausedByAd_) return;
  musicPausedByAd_ = false;
  if (AudioSource* music = AudioManager::instance().source(AudioManager::kMusic)) music->unPause();
}

}  // namespace zk

using zk::GameAdManager;

ZK_REGISTER_COMPONENT(GameAdManager) {
  schema.field("EnableNetworkCheck", &GameAdManager::EnableNetworkCheck)
      .field("InternetConnectionCheckUrl", &GameAdManager::InternetConnectionCheckUrl)
      .field("ConnectivityCheckTimeout", &GameAdManager::ConnectivityCheckTimeout)
      .field("AdExcludedAndroidAPIVersions", &GameAdManager::AdExcludedAndroidAPIVersions)
      .field("InterstitialIDAndroid", &GameAdManager::InterstitialIDAndroid)
      .field("BannerIDAndroid", &GameAdManager::BannerIDAndroid)
      .field("AppOpenAdIDAndroid", &GameAdManager::AppOpenAdIDAndroid)
      .field("RewardedAdIDAndroid", &GameAdManager::RewardedAdIDAndroid)
      .field("TimerValue", &GameAdManager::TimerValue)
      .field("isShowingAd", &GameAdManager::isShowingAd)
      .field("isRepeadAdShown", &GameAdManager::isRepeadAdShown)
      .field("isAdSdkInitialized", &GameAdManager::isAdSdkInitialized)
      .ref("adWarningText", &GameAdManager::adWarningText)
      .handler("ShowInterstitialAd", &GameAdManager::ShowInterstitialAd)
      .handler("ShowRewardedAd", &GameAdManager::ShowRewardedAd);
}
