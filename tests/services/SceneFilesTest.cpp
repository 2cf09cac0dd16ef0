// The shipped ad, consent and review objects as the scene files build them: the consent
// pages answered by pressing their buttons, the banner strip and the full-screen ad drawn
// from what the SDK shows, the close button, the reward text, and the rating dialog.
#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "game/core/SaveKeys.h"
#include "engine/scene_io/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UiSystem.h"
#include "game/services/AdsManager.h"
#include "game/services/GameAdManager.h"
#include "tests/services/ServicesRig.h"

namespace zk {
namespace {

class SceneFilesTest : public test::ServicesTest {
 protected:
  void loadScene(const char* file, int buildIndex) {
    const auto path = Assets::path(std::string("scenes/shared/") + file);
    for (const SceneProblem& p : SceneLoader::check(path)) ADD_FAILURE() << p.str();
    scene = &SceneManager::instance().setActiveScene(SceneLoader::load(path, file, buildIndex));
  }
  void loadRestaurantAds() { loadScene("restaurant_ads.json", 1); }
  static GameObject* object(const char* id) {
    for (Scene* s : {SceneManager::instance().activeScene(), &SceneManager::instance().persistentScene()})
      if (GameObject* o = s->findById(id)) return o;
    return nullptr;
  }
  static bool shown(const char* id) {
    GameObject* o = object(id);
    return o && o->activeInHierarchy();
  }
  static std::string text(const char* id) { return object(id)->getComponent<Text>()->text; }
  static bool press(const char* id) { return UiSystem::instance().pressById(id); }
};

TEST_F(SceneFilesTest, ConsentPagesAnsweredByTheirButtonsThenTheAdScreenFollowsTheSdk) {
  loadScene("ads.json", 0);  // what the home scene brings
  frames(2);
  ASSERT_TRUE(shown("ads.consent.gdpr"));
  EXPECT_FALSE(shown("ads.consent.coppa"));
  ASSERT_TRUE(press("ads.consent.gdpr.no"));
  ASSERT_TRUE(press("ads.consent.coppa.yes"));
  ASSERT_TRUE(press("ads.consent.ccpa.no"));
  EXPECT_FALSE(shown("ads.consent"));
  EXPECT_EQ(PreferenceStore::GetInt(prefkey::kGdprConsent, -1), 0);
  EXPECT_EQ(PreferenceStore::GetInt(prefkey::kCoppaConsent, -1), 1);
  EXPECT_EQ(PreferenceStore::GetInt(prefkey::kCcpaConsent, -1), 0);

  // On to the restaurant: the dialog's manager and the ad screen come along, the
  // restaurant's copy of the screen gives way.
  loadRestaurantAds();
  frames(2);
  EXPECT_NE(AdsManager::instance, nullptr);
  EXPECT_EQ(SceneManager::instance().persistentScene().findById("ads.screen") != nullptr, true);
  EXPECT_EQ(scene->findById("ads.screen"), nullptr);

  // The restaurant's manager starts the SDK after its 5 s and goes through the probe
  // address of the configuration, where nothing answers: every gated load is skipped...
  seconds(6.0f);
  EXPECT_FALSE(shown("ads.screen.banner"));
  // ...then let the gate through and watch the screen follow the SDK.
  GameAdManager* ads = GameAdManager::_instance;
  ASSERT_NE(ads, nullptr);
  ads->EnableNetworkCheck = false;
  AdsManager::instance->EnableNetworkCheck = false;
  ads->InitializeBannerAds();
  ads->InitializeInterstitialAds();
  seconds(1.0f);
  EXPECT_TRUE(shown("ads.screen.banner"));
  for (const AdLogEntry& e : sdk().logEntries("request", "load")) {
    EXPECT_EQ(e.extras.at("npa"), "1");
    EXPECT_EQ(e.extras.at("rdp"), "1");
  }

  ads->ShowInterstitialAd();
  frames(2);
  ASSERT_TRUE(shown("ads.screen.fullscreen"));
  EXPECT_EQ(text("ads.screen.fullscreen.title"), "Advertisement");
  EXPECT_EQ(text("ads.screen.fullscreen.countdown"), "Ad ends in 3");
  EXPECT_EQ(Time::timeScale(), 0.0f);
  ASSERT_TRUE(press("ads.screen.fullscreen.close"));
  frames(3);
  EXPECT_FALSE(shown("ads.screen.fullscreen"));
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

// A first start played with the mouse and the keyboard: a button clicks on release over it,
// a card's buttons ignore presses for a moment after the card appears (its answer may sit
// just where the last one was), and the arrows and Enter answer too.
TEST_F(SceneFilesTest, OneClickAnswersOneConsentQuestion) {
  loadScene("ads.json", 0);
  frames(25);  // the first card has been up for a moment
  auto centre = [](const char* id) {
    UiSystem::instance().layout(Screen::size());
    return object(id)->getComponent<UIRect>()->screenRect().center();
  };
  auto input = [](InputFrame f) {
    Input::setState(f);
    Engine::instance().frame(kDt);
    Input::clear();
  };
  auto mouse = [&](Vec2 p, bool down, bool held) {
    InputFrame f;
    f.pointer = p;
    f.pointerDown = down;
    f.pointerHeld = held;
    input(f);
  };
  auto click = [&](Vec2 p) {
    mouse(p, true, true);
    mouse(p, false, false);
  };
  auto keys = [&](std::vector<std::string> k) {
    InputFrame f;
    f.keysDown = std::move(k);
    input(f);
  };
  ASSERT_TRUE(shown("ads.consent.gdpr"));
  const Vec2 no = centre("ads.consent.gdpr.no");
  mouse(no, true, true);
  EXPECT_TRUE(shown("ads.consent.gdpr")) << "a press alone answers nothing";
  mouse(no + Vec2(0, 400), false, true);  // dragged off the button
  mouse(no + Vec2(0, 400), false, false);
  EXPECT_TRUE(shown("ads.consent.gdpr")) << "released off the button: no answer";

  click(no);
  ASSERT_TRUE(shown("ads.consent.coppa"));
  EXPECT_EQ(PreferenceStore::GetInt(prefkey::kGdprConsent, -1), 0);
  // The COPPA card's "Under 13" sits where "No, thanks" was: a quick second click is
  // not an answer to it.
  ASSERT_EQ(centre("ads.consent.coppa.no"), no);
  click(no);
  EXPECT_TRUE(shown("ads.consent.coppa"));
  EXPECT_FALSE(PreferenceStore::HasKey(prefkey::kCoppaConsent));
  frames(25);
  click(centre("ads.consent.coppa.yes"));
  ASSERT_TRUE(shown("ads.consent.ccpa"));
  EXPECT_EQ(PreferenceStore::GetInt(prefkey::kCoppaConsent, -1), 1);

  // By keyboard: the first arrow focuses, the arrows move along the row, Enter answers.
  frames(25);
  keys({"Right"});
  const GameObject* first = UiSystem::instance().focused();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->id, "ads.consent.ccpa.no") << "reading order: the left button first";
  keys({"Right"});
  EXPECT_EQ(UiSystem::instance().focused()->id, "ads.consent.ccpa.yes");
  keys({"Right"});
  EXPECT_EQ(UiSystem::instance().focused()->id, "ads.consent.ccpa.no") << "wraps round";
  keys({"Return"});
  frames(1);
  EXPECT_FALSE(shown("ads.consent"));
  EXPECT_EQ(PreferenceStore::GetInt(prefkey::kCcpaConsent, -1), 0);
  EXPECT_EQ(UiSystem::instance().focused(), nullptr);
}

TEST_F(SceneFilesTest, ARewardedAdWatchedToTheEndSaysSo) {
  PreferenceStore::SetInt(prefkey::kGdprConsent, 1);
  PreferenceStore::SetInt(prefkey::kCoppaConsent, 1);
  PreferenceStore::SetInt(prefkey::kCcpaConsent, 1);
  loadRestaurantAds();
  frames(1);
  GameAdManager::_instance->EnableNetworkCheck = false;
  seconds(6.0f);
  GameAdManager::_instance->ShowRewardedAd();
  frames(2);
  EXPECT_EQ(text("ads.screen.fullscreen.countdown"), "Reward in 3");
  seconds(3.1f);
  EXPECT_EQ(text("ads.screen.fullscreen.countdown"), "Reward earned");
  ASSERT_TRUE(press("ads.screen.fullscreen.close"));
  frames(2);
  EXPECT_FALSE(shown("ads.screen.fullscreen"));
}

TEST_F(SceneFilesTest, TheRatingDialogShowsWhenTheStoreShowsItAndItsButtonsCloseIt) {
  ReviewConfig review;
  review.requestLatency = review.launchLatency = 0.1f;
  review.dialogQuota = 1;
  ReviewService::instance().reset(review);
  loadRestaurantAds();
  frames(1);
  ReviewService& store = ReviewService::instance();
  auto request = store.requestReviewFlow();
  seconds(0.3f);
  auto launch = store.launchReviewFlow(request->result());
  seconds(0.3f);
  ASSERT_TRUE(shown("ads.screen.review"));
  ASSERT_TRUE(press("ads.screen.review.star5"));
  frames(2);
  EXPECT_FALSE(shown("ads.screen.review"));
  EXPECT_TRUE(launch->isDone());
  EXPECT_EQ(store.lastRating(), 5);
}

}  // namespace
}  // namespace zk
