// The consent dialog and its persistent ad manager: the three pages in order, stored
// answers chaining through, refusals on every request, asking again from the settings,
// the manager surviving scene loads, the listener volume around its ads, the reward
// callback, the request timer and the app-open log lines.
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/Registry.h"
#include "game/core/SaveKeys.h"
#include "engine/platform/ScreenSleep.h"
#include "game/services/AdsManager.h"
#include "game/services/ConsentSettingsButton.h"
#include "game/services/GameAdManager.h"
#include "tests/services/ServicesRig.h"

namespace zk {
namespace {

// The fixture builds one AdsManager with its canvas and three consent panels, and the tests move
// it on by running frames or seconds, pressing answers or storing them beforehand. Results are
// read from the panels' active state, the preferences and the simulated SDK's log and request
// configuration. The order matters: answers meant to be found at start-up are stored before
// make(), and the SDK initializes only after all three questions are settled. Cases that loop
// inside one test call TearDown and SetUp themselves to begin each round afresh.
class ConsentTest : public test::ServicesTest {
 protected:
  AdsManager* m = nullptr;
  GameObject *canvas = nullptr, *gdpr = nullptr, *coppa = nullptr, *ccpa = nullptr;

  // The panels hang below the canvas and the canvas below the manager's object, so hiding the
  // canvas hides each page and a move of the root takes the dialog along. The fields are filled in
  // before the test runs its first frame. The network check is off, which keeps real connections
  // out of these tests.
  AdsManager& make(bool popup = true) {
    GameObject& root = obj("ads.manager");
    canvas = &obj("ads.consent", &root);
    gdpr = &obj("ads.consent.gdpr", canvas);
    coppa = &obj("ads.consent.coppa", canvas);
    ccpa = &obj("ads.consent.ccpa", canvas);
    m = &root.addComponent<AdsManager>();
    m->ConsentCanvas = canvas;
    m->GdprPanel = gdpr;
    m->CoppaPanel = coppa;
    m->CcpaPanel = ccpa;
    m->EnableNetworkCheck = false;
    m->EnableConsentPopup = popup;
    return *m;
  }
  // The page the player sees: "gdpr", "coppa", "ccpa", or "" for none.
  std::string page() const {
    // Names of several visible panels are joined with "+", so two pages up at once read
    // "gdpr+coppa" and fail a comparison with either single name.
    std::string shown;
    for (auto [name, p] : {std::pair{"gdpr", gdpr}, {"coppa", coppa}, {"ccpa", ccpa}})
      if (p->activeInHierarchy()) shown += shown.empty() ? name : std::string("+") + name;
    return shown;
  }
  // The arguments go in page order: GDPR, COPPA, CCPA. store(1, 0, 1) is a player who refused only
  // the second question.
  static void store(int g, int c, int p) {
    PreferenceStore::SetInt(prefkey::kGdprConsent, g);
    PreferenceStore::SetInt(prefkey::kCoppaConsent, c);
    PreferenceStore::SetInt(prefkey::kCcpaConsent, p);
  }
  // Presses a consent button the way the scene's binding does.
  void answer(const char* handler, int value) {
    // Looking the handler up by name also exercises its registration, which a direct call to
    // SetGDPR would bypass.
    ComponentRegistry::instance().find("AdsManager")->findHandler(handler)->call(*m, value);
  }
  static std::map<std::string, std::string> extrasOf(const AdLogEntry& e) { return e.extras; }
};

TEST_F(ConsentTest, FirstStartAsksGdprThenCoppaThenCcpaAndThenStartsTheSdk) {
  make();
  frames(2);
  EXPECT_EQ(page(), "gdpr");
  EXPECT_TRUE(canvas->activeSelf());
  EXPECT_EQ(count("call", "initialize"), 0) << "no SDK before the answers";
  EXPECT_TRUE(ScreenSleep::neverSleep());

  answer("SetGDPR", 1);
  EXPECT_EQ(page(), "coppa");
  answer("SetCOPPA", 0);
  EXPECT_EQ(page(), "ccpa");
  // The COPPA answer is inverted on its way to the SDK: 0 gives Yes for both tags. They are
  // already set while the CCPA page is still open, so they are in place before the SDK
  // initializes.
  EXPECT_EQ(sdk().requestConfiguration().tagForChildDirectedTreatment, RequestTag::Yes);
  EXPECT_EQ(sdk().requestConfiguration().tagForUnderAgeOfConsent, RequestTag::Yes);
  answer("SetCCPA", 1);
  EXPECT_EQ(page(), "");
  EXPECT_FALSE(canvas->activeSelf());
  seconds(0.3f);
  EXPECT_EQ(count("call", "initialize"), 1);
  EXPECT_TRUE(m->isAdSdkInitialized);
  // The default of -1 tells a missing key from a stored refusal, which is 0.
  EXPECT_EQ(PreferenceStore::GetInt(prefkey::kGdprConsent, -1), 1);
  EXPECT_EQ(PreferenceStore::GetInt(prefkey::kCoppaConsent, -1), 0);
  EXPECT_EQ(PreferenceStore::GetInt(prefkey::kCcpaConsent, -1), 1);
}

TEST_F(ConsentTest, WithAllThreeAnswersStoredNoPageShowsAndTheSdkStarts) {
  for (int coppaAnswer : {0, 1}) {
    SCOPED_TRACE(coppaAnswer);
    // The test framework runs SetUp once per test, not once per loop round, so each answer gets
    // its own reset by hand.
    TearDown();
    SetUp();
    store(1, coppaAnswer, 0);
    make();
    bool anyPage = false;
    // Checking after each of the 30 frames catches a page that flashes up for a single frame and
    // would be gone at the end.
    for (int i = 0; i < 30; ++i) {
      frames(1);
      anyPage |= !page().empty() || canvas->activeSelf();
    }
    EXPECT_FALSE(anyPage);
    const RequestTag tag = coppaAnswer ? RequestTag::No : RequestTag::Yes;
    EXPECT_EQ(sdk().requestConfiguration().tagForChildDirectedTreatment, tag);
    EXPECT_EQ(sdk().requestConfiguration().tagForUnderAgeOfConsent, tag);
    EXPECT_TRUE(m->isAdSdkInitialized);
    EXPECT_TRUE(m->consentGdpr);
    EXPECT_FALSE(m->consentCcpa);
  }
}

TEST_F(ConsentTest, RefusalsGoOnEveryRequestOfBothManagers) {
  using Extras = std::map<std::string, std::string>;
  struct Case {
    int gdpr, ccpa;
    Extras extras;
  };
  // A GDPR refusal adds "npa" and a CCPA refusal adds "rdp", independently of each other. COPPA is
  // stored as 1 throughout, so it plays no part in the differences.
  const Case cases[] = {
      {0, 0, {{"npa", "1"}, {"rdp", "1"}}},
      {0, 1, {{"npa", "1"}}},
      {1, 0, {{"rdp", "1"}}},
      {1, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "gdpr " << c.gdpr << " ccpa " << c.ccpa);
    TearDown();
    SetUp();
    store(c.gdpr, 1, c.ccpa);
    make().AppOpenIDAndroid = "test-unit/appOpen";
    obj("GameAdManager").addComponent<GameAdManager>().EnableNetworkCheck = false;
    seconds(6.0f);  // both managers' start-ups and first loads
    m->RequestAds();
    seconds(1.0f);
    const auto requests = sdk().logEntries("request", "load");
    // Four formats times two managers makes 8. RequestAds adds an interstitial and a rewarded load
    // but no banner load, since the banner already exists, which makes 10.
    EXPECT_EQ(requests.size(), 10u) << "four formats from each manager, two more from the request timer";
    for (const AdLogEntry& e : requests) EXPECT_EQ(e.extras, c.extras) << adFormatName(*e.format);
  }
}

TEST_F(ConsentTest, WithThePopupOffStoredAnswersAreForgottenAndEveryAnswerIsYes) {
  // Refusals are stored on purpose: if they were still honoured, the requests below would carry
  // extras.
  store(0, 0, 0);
  make(false);
  frames(3);
  for (std::string_view key : {prefkey::kGdprConsent, prefkey::kCoppaConsent, prefkey::kCcpaConsent})
    EXPECT_FALSE(PreferenceStore::HasKey(key)) << key;
  EXPECT_TRUE(m->consentGdpr && m->consentCoppa && m->consentCcpa);
  EXPECT_EQ(page(), "");
  seconds(1.0f);
  EXPECT_TRUE(m->isAdSdkInitialized);
  for (const AdLogEntry& e : sdk().logEntries("request", "load")) EXPECT_TRUE(e.extras.empty());
}

TEST_F(ConsentTest, TheSettingsButtonAsksAgainAndTheNewAnswersReachTheNextBanner) {
  store(1, 1, 1);
  make();
  auto& button = obj("settings.privacy").addComponent<ConsentSettingsButton>();
  seconds(1.0f);
  ASSERT_TRUE(sdk().banner().visible);

  button.ChangeConsent();
  EXPECT_EQ(page(), "gdpr");
  EXPECT_FALSE(PreferenceStore::HasKey(prefkey::kGdprConsent));
  EXPECT_FALSE(sdk().banner().visible) << "the banner asked for with the old answers is gone";
  // From here on the log holds only requests made under the new answers.
  sdk().clearLog();
  m->SetGDPR(false);
  m->SetCOPPA(true);
  m->SetCCPA(false);
  seconds(1.0f);
  const auto banners = sdk().logEntries("request", "load");
  ASSERT_FALSE(banners.empty());
  EXPECT_TRUE(sdk().banner().visible);
  // GDPR and CCPA were both refused, so two extras are due on each request; with the old answers
  // there would be none.
  for (const AdLogEntry& e : banners) EXPECT_EQ(e.extras.size(), 2u) << adFormatName(*e.format);
}

TEST_F(ConsentTest, TheManagerSurvivesSceneLoadsAndTheNextScenesCopyRemovesItself) {
  store(1, 1, 1);
  make();
  frames(1);
  EXPECT_EQ(AdsManager::instance, m);
  EXPECT_EQ(&m->gameObject().scene(), &SceneManager::instance().persistentScene());
  EXPECT_EQ(&canvas->scene(), &SceneManager::instance().persistentScene()) << "the dialog goes along";

  // Replacing the active scene does not destroy m, because its object now belongs to the
  // persistent scene. That is why the pointer may still be used below.
  scene = &SceneManager::instance().setActiveScene(std::make_unique<Scene>("next", 0));
  auto& copy = obj("ads.manager.copy").addComponent<AdsManager>();
  frames(2);
  EXPECT_TRUE(copy.gameObject().isDestroyed());
  EXPECT_FALSE(m->isDestroyed());
  EXPECT_EQ(AdsManager::instance, m);
  // A count of 2 would mean that the copy had begun its own start-up before removing itself.
  EXPECT_EQ(count("call", "initialize"), 1);
}

TEST_F(ConsentTest, ListenerVolumeIsDownWhileItsAdsShowAndTheRewardRunsOnlyWhenEarned) {
  store(1, 1, 1);
  make();
  seconds(1.0f);
  ASSERT_TRUE(m->IsRewardedAdReady());
  int rewards = 0;
  m->ShowRewardedAd([&rewards] { ++rewards; });
  frames(3);
  EXPECT_EQ(AudioListener::volume(), 0.0f);
  // The simulated ad grants its reward after about 3 s, so 3.2 s is just enough to earn it.
  seconds(3.2f);
  ASSERT_TRUE(sdk().closeShowingAd());
  frames(3);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(AudioListener::volume(), 1.0f);

  // With the sound setting off, the volume after the ad must follow the setting and stay at 0, not
  // jump back to 1 as it did after the first ad.
  PreferenceStore::SetInt(prefkey::kGameSound, 0);
  seconds(1.0f);
  ASSERT_TRUE(m->IsRewardedAdReady()) << "re-created after the close";
  m->ShowRewardedAd([&rewards] { ++rewards; });
  frames(3);
  ASSERT_TRUE(sdk().closeShowingAd());  // closed early: no reward
  frames(3);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(AudioListener::volume(), 0.0f) << "the sound is off";
}

TEST_F(ConsentTest, TheRequestTimerLoadsOnlyOnceTheSdkIsUp) {
  make();  // no answers: the SDK waits for the dialog
  frames(1);
  m->RequestAds();
  // Six seconds outlast the five-second wait, so a request still pending would have shown up in
  // the log.
  seconds(6.0f);
  EXPECT_TRUE(sdk().logEntries("request").empty()) << "gave up after five seconds";

  store(1, 1, 1);
  m->InitializeConsent(false);
  seconds(1.0f);  // the SDK is up and the first ads have loaded
  sdk().clearLog();
  m->RequestAds();
  // The two waits, 0.45 s and then 0.1 s, bracket a delay of half a second: nothing yet at 0.45 s,
  // loads out by 0.55 s.
  seconds(0.45f);
  EXPECT_TRUE(sdk().logEntries("request").empty());
  seconds(0.1f);
  EXPECT_EQ(count("request", "load", AdFormat::Banner), 0) << "the banner exists: hidden and shown";
  EXPECT_EQ(count("request", "load", AdFormat::Interstitial), 1);
  EXPECT_EQ(count("request", "load", AdFormat::Rewarded), 1);
}

TEST_F(ConsentTest, AppOpenAdWritesItsLogLines) {
  test::LogCapture log;
  store(1, 1, 1);
  make();
  frames(2);
  seconds(1.0f);
  // The app-open unit comes from the ads configuration as the other three do.
  EXPECT_EQ(m->AppOpenIDAndroid, "test-unit/appOpen");
  EXPECT_EQ(log.count("warning", "the ad unit id is empty"), 0u);
  ASSERT_TRUE(m->IsAdAvailable());
  // Together with the two frames and the second above, this comes to a little over 20.5 s.
  seconds(19.5f);  // just past 20 s after start
  EXPECT_TRUE(m->isShowingAd);
  EXPECT_TRUE(log.has("info", "Displayed app open ad"));
  EXPECT_TRUE(log.has("info", "Recorded ad impression"));
  EXPECT_TRUE(log.has("info", "Received paid event. (currency: USD, value: 1000"));
  ASSERT_TRUE(sdk().closeShowingAd());
  frames(3);
  EXPECT_TRUE(log.has("info", "Closed app open ad"));
  EXPECT_FALSE(m->isShowingAd);
  for (const std::string& line : log.lines("info")) EXPECT_EQ(line.find("test-unit/"), std::string::npos) << line;
}

}  // namespace
}  // namespace zk
