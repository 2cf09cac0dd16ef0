/*
 * Runs a chain from start-up to loaded ads. start fills in missing settings and enters the consent
 * steps; each answer is stored and leads to the next, and after the last one the SDK is
 * initialised, whose callback asks for the banner, interstitial, app-open and rewarded ads. Ad
 * events come back through post, which drops work once alive_ is gone, so handlers can use this
 * and the ad slots. Showing a full-screen ad first passes the connectivity check, which may take a
 * while, so the slot is looked at again afterwards.
 */
#include "game/services/AdsManager.h"

#include <spdlog/spdlog.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/AppOpenAd.h"
#include "engine/platform/BannerView.h"
#include "engine/platform/InterstitialAd.h"
#include "engine/platform/MobileAds.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/RewardedAd.h"
#include "game/core/SaveKeys.h"
#include "engine/platform/ScreenSleep.h"
#include "game/services/AdLifecycle.h"
#include "game/services/ConnectivityGate.h"
#include "game/services/ConsentRequest.h"

namespace zk {

namespace {

const bool kStatics = [] {
  StaticsRegistry::instance().add(
      "AdsManager", [] { return Json(AdsManager::instance != nullptr); }, [] { AdsManager::instance = nullptr; });
  return true;
}();

void deleteConsentKeys() {
  PreferenceStore::DeleteKey(prefkey::kGdprConsent);
  PreferenceStore::DeleteKey(prefkey::kCoppaConsent);
  PreferenceStore::DeleteKey(prefkey::kCcpaConsent);
}

// Only a stored 1 counts as yes. ShowConsentPopup asks HasKey first, so an unanswered question is
// not taken for a no.
bool storedYes(std::string_view key) { return PreferenceStore::GetInt(key) == 1; }

void setActive(GameObject* o, bool active) {
  if (o) o->setActive(active);
}

}  // namespace

bool AdsManager::soundIsOn() {
  return !PreferenceStore::HasKey(prefkey::kGameSound) || PreferenceStore::GetInt(prefkey::kGameSound) != 0;
}

// --- start-up ---

void AdsManager::awake() {
  // A living manager from an earlier scene wins. The flag makes start and onDestroy of this copy
  // return early, so it neither sets up ads nor clears the instance.
  if (instance && instance != this && !instance->isDestroyed()) {
    duplicate_ = true;
    scene().destroy(gameObject());
    return;
  }
  instance = this;
}

void AdsManager::start() {
  if (duplicate_) return;
  // Moved here rather than in awake: the scene is still waking its objects then.
  SceneManager::instance().dontDestroyOnLoad(gameObject());
  ScreenSleep::setNeverSleep(true);

  const AdsConfig& ads = MobileAds::instance().config();
  // Only empty ids are filled in, so an id set in the scene takes precedence over the
  // configuration.
  auto unit = [&](std::string& id, AdFormat f) {
    if (id.empty()) id = ads.format(f).unitId;
  };
  unit(RewardedIDAndroid, AdFormat::Rewarded);
  unit(InterstitialIDAndroid, AdFormat::Interstitial);
  unit(BannerIDAndroid, AdFormat::Banner);
  unit(AppOpenIDAndroid, AdFormat::AppOpen);
  const ServicesConfig services = ConnectivityGate::configured();
  if (InternetConnectionCheckUrl.empty()) InternetConnectionCheckUrl = services.probeUrl;
  if (AdExcludedAndroidAPIVersions.empty()) AdExcludedAndroidAPIVersions = services.adExcludedOsFragments;
  probeTimeout_ = services.probeTimeoutSeconds;

  // Copied after the filling above, so that the ids in use include the configured ones.
  RewardedID = RewardedIDAndroid;
  InterstitialID = InterstitialIDAndroid;
  BannerID = BannerIDAndroid;
  AppOpenID = AppOpenIDAndroid;
  // Hidden before InitializeAdSdk, which may show it again for the first unanswered question.
  setActive(ConsentCanvas, false);
  InitializeAdSdk();
  startRoutine(WaitForAppOpenAdShow());
}

// Destroying the ads here covers what the SDK still shows or loads; work already posted is dropped
// by the alive_ check once the members are gone.
void AdsManager::onDestroy() {
  if (duplicate_) return;
  if (instance == this) instance = nullptr;
  AdLifecycle::drop(interstitialAd);
  AdLifecycle::drop(rewardedAd);
  AdLifecycle::drop(bannerAd);
  AdLifecycle::drop(appOpen_Ad);
  AdLifecycle::drop(pendingAppOpen_);
  interstitialAd.reset();
  rewardedAd.reset();
  bannerAd.reset();
  appOpen_Ad.reset();
}

// With the popup off, stored answers are deleted and requests use the consent fields as they
// stand.
void AdsManager::InitializeAdSdk() {
  if (EnableConsentPopup) {
    InitializeConsent(false);
    return;
  }
  deleteConsentKeys();
  InitializeAdUnits();
}

// Makes a single attempt 20 seconds after start. If no app-open ad has loaded by then, nothing is
// shown and this routine does not try again.
Routine AdsManager::WaitForAppOpenAdShow() {
  co_await wait(20.0f);
  ShowAdIfAvailable();
}

// --- the consent dialog ---

void AdsManager::InitializeConsent(bool reset) {
  // Deleting the keys is what brings the pages back, since ShowConsentPopup passes over a question
  // whose answer is stored.
  if (reset) {
    deleteConsentKeys();
    // The banner keeps the request it was loaded with; drop it so that the next one is
    // asked for with the new answers.
    AdLifecycle::drop(bannerAd);
  }
  ShowConsentPopup(ConsentType::GDPR);
}

// Gives the index of the first visible page, or -1 if the canvas or all the pages are hidden. The
// order of pages must match kNames and the choice made in currentWait.
int AdsManager::currentStep() const {
  if (!ConsentCanvas || !ConsentCanvas->activeInHierarchy()) return -1;
  const GameObject* pages[] = {GdprPanel, CoppaPanel, CcpaPanel};
  for (int i = 0; i < 3; ++i)
    if (pages[i] && pages[i]->activeInHierarchy()) return i;
  return -1;
}

std::string AdsManager::stepName() const {
  static const char* kNames[] = {"GDPR", "COPPA", "CCPA"};
  int step = currentStep();
  return step < 0 ? "none" : kNames[step];
}

WaitCondition AdsManager::currentWait() const {
  int step = currentStep();
  if (step < 0) return WaitCondition::none();
  // The page cannot be null here: currentStep returns an index only for a page that exists and is
  // active.
  const GameObject* page = (step == 0 ? GdprPanel : step == 1 ? CoppaPanel : CcpaPanel);
  // The answers that share the least: no personal ads, treated as a child, do not sell.
  for (const char* name : {"DeclineButton", "ChildButton", "RefuseButton"})
    if (const Transform* b = page->transform().find(name)) return WaitCondition::dialogue(b->gameObject().id);
  return WaitCondition::none();
}

// Passing nullptr hides all three pages, because no existing panel equals it and setActive skips
// the missing ones.
void AdsManager::showOnly(GameObject* panel) {
  for (GameObject* p : {GdprPanel, CoppaPanel, CcpaPanel}) setActive(p, p == panel);
}

// Walks the questions in order, going through the setters for stored answers. With only GDPR
// stored as 1, SetGDPR(true) runs at once and calls back here for COPPA, whose page then stays up
// until a button answers. With all three stored, the canvas is switched on and off again within
// one call.
void AdsManager::ShowConsentPopup(ConsentType type) {
  setActive(ConsentCanvas, true);
  switch (type) {
    case ConsentType::GDPR:
      if (PreferenceStore::HasKey(prefkey::kGdprConsent)) return SetGDPR(storedYes(prefkey::kGdprConsent));
      return showOnly(GdprPanel);
    case ConsentType::COPPA:
      if (PreferenceStore::HasKey(prefkey::kCoppaConsent)) return SetCOPPA(storedYes(prefkey::kCoppaConsent));
      return showOnly(CoppaPanel);
    case ConsentType::CCPA:
      if (PreferenceStore::HasKey(prefkey::kCcpaConsent)) return SetCCPA(storedYes(prefkey::kCcpaConsent));
      return showOnly(CcpaPanel);
    case ConsentType::none:
      setActive(ConsentCanvas, false);
      showOnly(nullptr);
      // Reached only after the three answers are set, so the requests made from here carry them.
      InitializeAdUnits();
      return;
  }
}

void AdsManager::SetGDPR(bool v) {
  consentGdpr = v;
  PreferenceStore::SetInt(prefkey::kGdprConsent, v ? 1 : 0);
  ShowConsentPopup(ConsentType::COPPA);
}

void AdsManager::SetCOPPA(bool v) {
  consentCoppa = v;
  PreferenceStore::SetInt(prefkey::kCoppaConsent, v ? 1 : 0);
  // COPPA goes to the SDK as a global configuration, not with each request, so it is set before
  // the last step asks for ads.
  MobileAds::instance().setRequestConfiguration(ConsentRequest::configuration(v));
  ShowConsentPopup(ConsentType::CCPA);
}

void AdsManager::SetCCPA(bool v) {
  consentCcpa = v;
  PreferenceStore::SetInt(prefkey::kCcpaConsent, v ? 1 : 0);
  ShowConsentPopup(ConsentType::none);
}

AdRequest AdsManager::CreateAdRequest() const { return ConsentRequest::request(consentGdpr, consentCcpa); }

// --- SDK and ad units ---

void AdsManager::InitializeAdUnits() {
  // The weak copy of alive_ lets a callback that arrives after this manager is destroyed return
  // before it touches any member.
  MobileAds::instance().initialize([this, alive = std::weak_ptr<char>(alive_)](const InitializationStatus&) {
    if (alive.expired()) return;
    InitializeBannerAds();
    InitializeInterstitialAds();
    InitializeAppOpenAd();
    InitializeRewardedAds();
    // Means that the ad units have been asked for, not that any ad has loaded. RequestAdsTimer
    // waits for this flag.
    isAdSdkInitialized = true;
  });
}

bool AdsManager::isWhitelistedAPI() const { return ConnectivityGate::osAllowsAds(AdExcludedAndroidAPIVersions); }

// With the check off, the action runs before this returns. Otherwise it runs later, after the
// probe, and is silently dropped if the device is offline or its system is excluded.
void AdsManager::ExecuteWhenConnected(std::function<void()> action) {
  if (!EnableNetworkCheck) {
    action();
    return;
  }
  startRoutine(CheckInternetConnectionAndExecute(ConnectivityGate::onlyIfConnected(std::move(action))));
}

Routine AdsManager::CheckInternetConnectionAndExecute(std::function<void(bool)> callback) {
  return ConnectivityGate::check(AdExcludedAndroidAPIVersions, InternetConnectionCheckUrl, probeTimeout_,
                                 std::move(callback));
}

void AdsManager::post(std::function<void()> work) { AdLifecycle::post(alive_, std::move(work)); }

// Works from the stored sound setting, not from the volume before the ad, so a player who muted
// the game stays muted.
void AdsManager::restoreVolume() const { AudioListener::setVolume(soundIsOn() ? 1.0f : 0.0f); }

void AdsManager::InitializeBannerAds() {
  // An existing banner is only hidden and shown again, keeping its old request; this is why a
  // consent reset drops it first.
  ExecuteWhenConnected([this] { AdLifecycle::showOrLoadBanner(bannerAd, BannerID, CreateAdRequest(), alive_); });
}

// Interstitial and rewarded ads: the previous one goes first; the listener is silent while
// one is open; a close brings the next one, a failure drops it.
template <class A>
void AdsManager::recreate(std::shared_ptr<A>& slot, const std::string& unitId, void (AdsManager::*again)()) {
  // The slot must be a field of this manager, since the handlers keep its address. They are
  // attached before the caller starts the load, so an early answer is not missed.
  AdLifecycle::drop(slot);
  slot = A::create(unitId);
  std::shared_ptr<A>* ad = &slot;
  slot->onOpened += [this] { post([] { AudioListener::setVolume(0); }); };
  // Closing calls the initialiser again, which replaces the used ad with a fresh one. The two
  // failure handlers leave the slot empty and do not retry, so the next ad then waits for another
  // call such as RequestAds.
  slot->onClosed += [this, again] {
    post([this, again] {
      restoreVolume();
      (this->*again)();
    });
  };
  slot->onFailedToShow += [this, ad](const AdError&) {
    post([this, ad] {
      restoreVolume();
      AdLifecycle::drop(*ad);
    });
  };
  slot->onFailedToLoad += [this, ad](const AdError&) { post([ad] { AdLifecycle::drop(*ad); }); };
}

void AdsManager::InitializeInterstitialAds() {
  ExecuteWhenConnected([this] {
    recreate(interstitialAd, InterstitialID, &AdsManager::InitializeInterstitialAds);
    interstitialAd->load(CreateAdRequest());
  });
}

void AdsManager::InitializeRewardedAds() {
  ExecuteWhenConnected([this] {
    recreate(rewardedAd, RewardedID, &AdsManager::InitializeRewardedAds);
    // Added on each recreate, because the handlers belong to the ad object and go with it.
    rewardedAd->onUserEarnedReward += [this](const Reward&) { post([this] { OnRewardReceived(); }); };
    rewardedAd->load(CreateAdRequest());
  });
}

void AdsManager::InitializeAppOpenAd() {
  auto ad = AppOpenAd::create(AppOpenIDAndroid, ScreenOrientation::Portrait);
  // Weak, because a shared pointer kept in the ad's own handler would form a cycle and keep the ad
  // alive.
  std::weak_ptr<AppOpenAd> weak = ad;
  ad->onLoaded += [this, weak] {
    post([this, weak] {
      auto loaded = weak.lock();
      // Ignores an ad that a later call has replaced: only the one still pending may move to
      // appOpen_Ad.
      if (!loaded || loaded != pendingAppOpen_) return;
      appOpen_Ad = loaded;
      pendingAppOpen_.reset();
    });
  };
  ad->onFailedToLoad += [this](const AdError& e) {
    post([e] { spdlog::warn("Failed to load the ad. (reason: {})", e.message); });
  };
  // Kept by the events until it answers; the SDK holds only a weak reference.
  pendingAppOpen_ = ad;
  ad->load(CreateAdRequest());
}

bool AdsManager::IsAdAvailable() const { return appOpen_Ad && appOpen_Ad->isLoaded(); }

// Does nothing without a loaded ad or while one is open. The handlers go on before show, so that
// opening and closing are both noticed; closing discards the used ad and loads the next, which is
// not shown by itself.
void AdsManager::ShowAdIfAvailable() {
  if (!IsAdAvailable() || isShowingAd) return;
  appOpen_Ad->onClosed += [this] {
    post([this] {
      spdlog::info("Closed app open ad");
      appOpen_Ad.reset();
      isShowingAd = false;
      InitializeAppOpenAd();
    });
  };
  appOpen_Ad->onFailedToShow += [this](const AdError& e) {
    post([this, e] {
      spdlog::warn("Failed to present the ad (reason: {})", e.message);
      appOpen_Ad.reset();
      InitializeAppOpenAd();
    });
  };
  appOpen_Ad->onOpened += [this] {
    post([this] {
      spdlog::info("Displayed app open ad");
      isShowingAd = true;
    });
  };
  appOpen_Ad->onImpression += [this] { post([] { spdlog::info("Recorded ad impression"); }); };
  appOpen_Ad->onPaid += [this](const AdValue& v) {
    post([v] { spdlog::info("Received paid event. (currency: {}, value: {}", v.currencyCode, v.valueMicros); });
  };
  ExecuteWhenConnected([this] {
    // The ad may have been discarded while the probe was running.
    if (appOpen_Ad) appOpen_Ad->show();
  });
}

// --- operations for the game ---

void AdsManager::ShowRewardedAd(std::function<void()> callback) {
  // Replaces the earlier callback, and is kept even when no ad is ready. It runs from
  // OnRewardReceived when the SDK reports the reward, not when the ad closes.
  adCompleteAction = std::move(callback);
  if (!IsRewardedAdReady()) return;
  ExecuteWhenConnected([this] {
    if (IsRewardedAdReady()) rewardedAd->show();
  });
}

bool AdsManager::IsRewardedAdReady() const { return rewardedAd && rewardedAd->isLoaded(); }

void AdsManager::ShowInterstitialAd() {
  if (!interstitialAd || !interstitialAd->isLoaded()) return;
  ExecuteWhenConnected([this] {
    if (interstitialAd && interstitialAd->isLoaded()) interstitialAd->show();
  });
}

void AdsManager::RequestAds() { startRoutine(RequestAdsTimer()); }

Routine AdsManager::RequestAdsTimer() {
  int counter = 0;
  // Waits at most ten times half a second, 5 seconds in all. Once the SDK is ready the extra 10
  // ends the loop early: ready at the first look, counter goes from 0 to 11 after half a second.
  while (counter <= 9) {
    co_await wait(0.5f);
    counter += 1;
    if (isAdSdkInitialized) counter += 10;
  }
  if (!isAdSdkInitialized) co_return;
  // Refreshes the existing banner or loads a new one, and replaces the interstitial and rewarded
  // ads. The app-open ad is left as it is.
  InitializeBannerAds();
  InitializeInterstitialAds();
  InitializeRewardedAds();
}

void AdsManager::OnRewardReceived() {
  if (adCompleteAction) adCompleteAction();
}

}  // namespace zk

using zk::AdsManager;

// The consent handlers keep the plain names for the scene but bind to the int forms, where 0 is no
// and any other number is yes.
ZK_REGISTER_COMPONENT(AdsManager) {
  schema.field("EnableConsentPopup", &AdsManager::EnableConsentPopup)
      .field("EnableNetworkCheck", &AdsManager::EnableNetworkCheck)
      .field("AdExcludedAndroidAPIVersions", &AdsManager::AdExcludedAndroidAPIVersions)
      .field("InternetConnectionCheckUrl", &AdsManager::InternetConnectionCheckUrl)
      .field("AppOpenIDAndroid", &AdsManager::AppOpenIDAndroid)
      .field("RewardedIDAndroid", &AdsManager::RewardedIDAndroid)
      .field("InterstitialIDAndroid", &AdsManager::InterstitialIDAndroid)
      .field("BannerIDAndroid", &AdsManager::BannerIDAndroid)
      .field("consentGdpr", &AdsManager::consentGdpr)
      .field("consentCoppa", &AdsManager::consentCoppa)
      .field("consentCcpa", &AdsManager::consentCcpa)
      .field("isShowingAd", &AdsManager::isShowingAd)
      .field("isAdSdkInitialized", &AdsManager::isAdSdkInitialized)
      .ref("ConsentCanvas", &AdsManager::ConsentCanvas)
      .ref("GdprPanel", &AdsManager::GdprPanel)
      .ref("CoppaPanel", &AdsManager::CoppaPanel)
      .ref("CcpaPanel", &AdsManager::CcpaPanel)
      .handler("SetGDPR", &AdsManager::SetGDPRAnswer)
      .handler("SetCOPPA", &AdsManager::SetCOPPAAnswer)
      .handler("SetCCPA", &AdsManager::SetCCPAAnswer)
      .handler("InitializeConsent", &AdsManager::InitializeConsentAnswer)
      .handler("ChangeConsent", &AdsManager::ChangeConsent)
      .handler("ShowInterstitialAd", &AdsManager::ShowInterstitialAd)
      .handler("RequestAds", &AdsManager::RequestAds);
}
