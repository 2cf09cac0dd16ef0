// AdsManager: the ad component that survives scene changes and asks the player for the
// three privacy consents (GDPR, COPPA, CCPA) before the ads SDK starts. The answers are
// stored, so later starts pass through the three pages without showing them; the settings
// button asks again (InitializeConsent(true)). Refusals reach every request: GDPR as
// "npa" = "1", CCPA as "rdp" = "1", COPPA as the child-directed and under-age tags.
//
// Shares the connectivity gate and the banner and interstitial life cycle of the
// restaurant's GameAdManager; around its full-screen ads it turns the listener volume
// down instead of pausing the game. No other component calls it: it runs from its own
// start-up and the buttons of its consent pages.
// Depends on: engine/platform (ads SDK, preference store), engine/audio (AudioListener),
// engine/time, game/services (gate, consent).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/StepTable.h"

namespace zk {

class AppOpenAd;
class BannerView;
class GameObject;
class InterstitialAd;
class RewardedAd;
struct AdError;
class AdRequest;

enum class ConsentType { GDPR = 0, COPPA = 1, CCPA = 2, none = 3 };

// While a consent page is up it also reads as a prompt that waits for one of its buttons
// (LevelSteps), so the autopilot and tests can see what it asks.
class AdsManager : public Component, public LevelSteps {
 public:
  static inline AdsManager* instance = nullptr;

  bool isShowingAd = false;  // an app-open ad is on screen
  GameObject* ConsentCanvas = nullptr;
  GameObject* GdprPanel = nullptr;
  GameObject* CoppaPanel = nullptr;
  GameObject* CcpaPanel = nullptr;
  bool EnableConsentPopup = true;
  bool consentGdpr = true, consentCoppa = true, consentCcpa = true;
  bool isAdSdkInitialized = false;
  std::shared_ptr<InterstitialAd> interstitialAd;
  std::shared_ptr<RewardedAd> rewardedAd;
  std::shared_ptr<BannerView> bannerAd;
  std::shared_ptr<AppOpenAd> appOpen_Ad;
  std::function<void()> adCompleteAction;

  bool EnableNetworkCheck = true;
  // Empty: from assets/config/services.json at start.
  std::vector<std::string> AdExcludedAndroidAPIVersions;
  std::string InternetConnectionCheckUrl;
  // Empty: the unit of assets/config/ads.json; the app-open unit stays empty unless the
  // scene gives one, so by default this manager shows no app-open ad.
  std::string AppOpenIDAndroid, RewardedIDAndroid, InterstitialIDAndroid, BannerIDAndroid;
  std::string RewardedID, InterstitialID, BannerID, AppOpenID;  // in use, copied at start

  // Consent pages' buttons.
  void SetGDPR(bool v);
  void SetCOPPA(bool v);
  void SetCCPA(bool v);
  void InitializeConsent(bool reset);
  void ShowConsentPopup(ConsentType type);

  void ShowRewardedAd(std::function<void()> callback);
  bool IsRewardedAdReady() const;
  void ShowInterstitialAd();
  void RequestAds();
  void OnRewardReceived();
  bool IsAdAvailable() const;

  void awake() override;
  void start() override;
  void onDestroy() override;

  // Internal operations; public for tests and tools.
  void InitializeAdSdk();
  Routine WaitForAppOpenAdShow();
  void ShowAdIfAvailable();
  AdRequest CreateAdRequest() const;
  void InitializeAdUnits();
  bool isWhitelistedAPI() const;
  void InitializeBannerAds();
  void InitializeInterstitialAds();
  void InitializeAppOpenAd();
  void InitializeRewardedAds();
  Routine RequestAdsTimer();
  void ExecuteWhenConnected(std::function<void()> action);
  Routine CheckInternetConnectionAndExecute(std::function<void(bool)> callback);

  // Button forms of the operations (scene handlers take ints: 1 yes, 0 no).
  void SetGDPRAnswer(int v) { SetGDPR(v != 0); }
  void SetCOPPAAnswer(int v) { SetCOPPA(v != 0); }
  void SetCCPAAnswer(int v) { SetCCPA(v != 0); }
  void InitializeConsentAnswer(int reset) { InitializeConsent(reset != 0); }
  void ChangeConsent() { InitializeConsent(true); }

  static bool soundIsOn();  // "gamesound" is absent or not 0

  // The page on screen as a prompt: waits for the answer that shares the least, step 0
  // GDPR, 1 COPPA, 2 CCPA; not driven while no page shows.
  WaitCondition currentWait() const override;
  int currentStep() const override;
  std::string stepName() const override;
  bool isDriven() const override { return currentStep() >= 0; }

 private:
  void post(std::function<void()> work);
  void showOnly(GameObject* panel);
  void restoreVolume() const;
  template <class A>
  void recreate(std::shared_ptr<A>& slot, const std::string& unitId, void (AdsManager::*again)());

  std::shared_ptr<char> alive_ = std::make_shared<char>();
  bool duplicate_ = false;
  float probeTimeout_ = 1.0f;
  std::shared_ptr<AppOpenAd> pendingAppOpen_;  // loading; becomes appOpen_Ad when it loads
};

}  // namespace zk
