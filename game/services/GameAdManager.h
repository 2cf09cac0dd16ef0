// GameAdManager: the one way the restaurant shows advertisements. A bottom banner, an
// interstitial on demand and on a repeating countdown ("Ad loading: 5" .. "Ad loading: 1"),
// a rewarded ad on demand and one app-open ad shortly after start, all on the ads SDK, and
// every show or load behind the connectivity gate. The game grants rewards when it asks
// for the ad; nothing here waits for the SDK's reward.
//
// It lives in the restaurant scene as a singleton and installs itself as the restaurant's
// AdCalls. While a full-screen ad is open the game's time scale is 0 and the background
// music is paused; both come back when the ad closes or fails.
// Depends on: engine/platform (ads SDK), engine/time, engine/ui (Text), game/core
// (AudioManager), game/restaurant (AdCalls), game/services (gate, consent).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/restaurant/AdCalls.h"

namespace zk {

class AppOpenAd;
class BannerView;
class InterstitialAd;
class RewardedAd;
class Text;
struct AdError;
class AdRequest;

class GameAdManager : public Component, public AdCalls {
 public:
  static inline GameAdManager* _instance = nullptr;

  std::shared_ptr<InterstitialAd> interstitialAd;
  std::shared_ptr<RewardedAd> rewardedAd;
  std::shared_ptr<BannerView> bannerAd;
  std::shared_ptr<AppOpenAd> myAppOpenAd;  // set once an app-open ad has loaded
  bool isShowingAd = false;       // an app-open ad is on screen
  bool isRepeadAdShown = false;   // the repeating countdown fired and waits for that ad's close
  bool EnableNetworkCheck = true;
  // Empty, 0 or an empty list: taken from assets/config/services.json at start.
  std::string InternetConnectionCheckUrl;
  float ConnectivityCheckTimeout = 0;  // seconds
  std::vector<std::string> AdExcludedAndroidAPIVersions;
  // Empty: the unit of assets/config/ads.json.
  std::string InterstitialIDAndroid, BannerIDAndroid, AppOpenAdIDAndroid, RewardedAdIDAndroid;
  Text* adWarningText = nullptr;
  std::string InterstitialID, BannerID, AppOpenAdID, RewardedAdID;  // in use, copied at start
  float TimerValue = 90;  // seconds until the repeating interstitial countdown
  bool isAdSdkInitialized = false;

  // AdCalls, for the restaurant controller, the shop and level 0.
  void ShowInterstitialAd() override;
  void ShowRewardedAd() override;
  bool IsAdAvailable() const { return myAppOpenAd != nullptr; }

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  // Internal operations, in the order of their use; public for tests and tools.
  Routine adloadTime();
  void InitializeAdUnits();
  bool isWhitelistedAPI() const;
  void InitializeBannerAds();
  void InitializeInterstitialAds();
  void InitializeAppOpenAd();
  void InitializeRewardedAd();
  AdRequest CreateAdRequest() const;
  Routine WaitForAppOpenAds();
  void ShowAppOpenAdIfAvailable();
  Routine ShowInterstitialAdAfter90Sec();
  void ExecuteWhenConnected(std::function<void()> action);
  Routine CheckInternetConnectionAndExecute(std::function<void(bool)> callback);

  // Interstitial events.
  void HandleOnAdOpened();
  void HandleOnAdClosed();
  void HandleOnAdFailedToShow(const AdError& error);
  void HandleOnAdFailedToLoad(const AdError& error);
  // App-open events.
  void HandleAdDidDismissFullScreenContent();
  void HandleAdFailedToPresentFullScreenContent(const AdError& error);
  void HandleAdDidPresentFullScreenContent();

 private:
  void post(std::function<void()> work);  // to the SDK's main-loop executor, while alive
  // Around full-screen ads. The pause restores the time scale the game had before the ad
  // (a pause menu stays paused); the music resumes only if the ad paused it.
  void pauseGameForAd();
  void resumeGameAfterAd();
  void pauseMusic();
  void playMusic();
  Routine RetryRewardedAd(float seconds);
  void takeDefaultsFromConfig();

  std::shared_ptr<char> alive_ = std::make_shared<char>();
  std::shared_ptr<AppOpenAd> appOpenLoading_;
  bool duplicate_ = false;
  bool pausedByAd_ = false;
  float timeScaleBeforeAd_ = 1;
  bool musicPausedByAd_ = false;
  int rewardedLoadFailures_ = 0;
};

}  // namespace zk
