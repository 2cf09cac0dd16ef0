// The simulated ads SDK: its network paths, event delivery from pump() only, handler
// pile-up, the rewarded ad's reward rule, the visible overlay, and the request record.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include "tests/support/QuickAds.h"
#include "engine/platform/AppOpenAd.h"
#include "engine/platform/BannerView.h"
#include "engine/platform/InterstitialAd.h"
#include "engine/platform/MobileAds.h"
#include "engine/platform/RewardedAd.h"

namespace zk {
namespace {

// Drives MobileAds and its four ad formats through simulated time, with no real network or screen.
// Tests create an ad, subscribe to its events, call load or show, and then call pump, which moves
// the clock and delivers whatever has come due. State that is visible at once, such as the overlay
// and the banner strip, is read straight from the sdk, while handlers have to wait for the next
// pump. Calling pump(0) therefore delivers waiting events without letting time pass. The frame
// length here is the step used when a test needs many small pumps.
constexpr float kFrame = 1.0f / 60.0f;

class MobileAdsTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each test, so each one starts with its own SDK, log
  // and overlay.
  MobileAds sdk{test::quickAds()};

  // Pumps whole frames until at least the given time has passed, so it can overshoot by up to
  // about one frame. Tests that need an exact moment call pump directly.
  void runFrames(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) sdk.pump(kFrame);
  }
  // Loads the ad with a single pump of exactly its format's latency. Handlers added to the
  // returned ad miss the loaded event, because it has already been delivered; tests use this to
  // count just the events that follow.
  template <class T>
  std::shared_ptr<T> loaded(std::shared_ptr<T> ad) {
    ad->load(AdRequest{});
    sdk.pump(sdk.config().format(ad->format()).loadLatency);
    EXPECT_TRUE(ad->isLoaded());
    return ad;
  }
  std::shared_ptr<InterstitialAd> interstitial() { return InterstitialAd::create(unit(AdFormat::Interstitial), sdk); }
  std::shared_ptr<RewardedAd> rewarded() { return RewardedAd::create(unit(AdFormat::Rewarded), sdk); }
  std::string unit(AdFormat f) const { return sdk.config().format(f).unitId; }
  std::vector<std::string> eventNames() const {
    std::vector<std::string> names;
    for (const auto& e : sdk.logEntries("event")) names.push_back(e.name);
    return names;
  }
};

TEST_F(MobileAdsTest, InitializeCompletesFromPumpAfterItsLatency) {
  int completions = 0;
  // An incomplete status adds 100 instead of 1, so the one counter catches a wrong status as well
  // as a missing or repeated call.
  sdk.initialize([&](const InitializationStatus& s) { completions += s.complete ? 1 : 100; });
  EXPECT_EQ(completions, 0);
  sdk.pump(0.05f);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(sdk.isInitialized());
  // Two steps of 0.05 reach the latency together, while the first alone must leave initialization
  // pending.
  sdk.pump(0.05f);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(sdk.isInitialized());

  sdk.initialize([&](const InitializationStatus&) { ++completions; });  // already up: still not inline
  EXPECT_EQ(completions, 1);
  // Zero time is enough here: the second completion has no latency left to wait for, only a pump.
  sdk.pump(0);
  EXPECT_EQ(completions, 2);
}

TEST_F(MobileAdsTest, LoadSucceedsOrFailsAfterTheConfiguredLatency) {
  struct Case {
    const char* name;
    const char* override;
    std::string unitId;
    bool loads;
    float latency;
    const char* messageStart;
  };
  // The three failures are due at 0.25 s and the fill at 0.5 s, so an error has to arrive sooner
  // than a success would.
  const Case cases[] = {
      {"fill", "interstitial.fillRate=1", "unit", true, 0.5f, ""},
      {"no fill", "interstitial.fillRate=0", "unit", false, 0.25f, "No fill"},
      {"offline", "offline=true", "unit", false, 0.25f, "Network error"},
      {"empty unit id", "interstitial.fillRate=1", "", false, 0.25f, "Invalid request"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each case from a clean configuration. Without it, offline=true from the third case
    // would still hold in the fourth, which expects an invalid request instead.
    sdk.reset(test::quickAds());
    ASSERT_TRUE(sdk.applyOverride(c.override));
    auto ad = InterstitialAd::create(c.unitId, sdk);
    int loadedCount = 0;
    std::vector<std::string> errors;
    ad->onLoaded += [&] { ++loadedCount; };
    ad->onFailedToLoad += [&](const AdError& e) { errors.push_back(e.message); };
    ad->load(AdRequest{});
    // Brackets the due time: for the fill case the clock reaches 0.49 s with nothing reported,
    // then 0.51 s with the result in.
    sdk.pump(c.latency - 0.01f);
    EXPECT_EQ(loadedCount + errors.size(), 0u) << "reported before its latency";
    sdk.pump(0.02f);
    EXPECT_EQ(loadedCount, c.loads ? 1 : 0);
    EXPECT_EQ(ad->isLoaded(), c.loads);
    ASSERT_EQ(errors.size(), c.loads ? 0u : 1u);
    if (!c.loads) {
      EXPECT_EQ(errors[0].rfind(c.messageStart, 0), 0u) << errors[0];
    }
    runFrames(1.0f);
    EXPECT_EQ(loadedCount + errors.size(), 1u) << "reported twice";
  }
}

TEST_F(MobileAdsTest, FillPatternScriptsTheOrderOfFills) {
  ASSERT_TRUE(sdk.applyOverride("rewarded.fillPattern=101"));
  std::string outcomes;
  auto ad = rewarded();
  ad->onLoaded += [&] { outcomes += '1'; };
  ad->onFailedToLoad += [&](const AdError&) { outcomes += '0'; };
  // One load more than the pattern has characters: 1 fills, 0 fails, 1 fills, and the fourth load
  // must fill as well. Pumping after each load settles its outcome before the next one begins.
  for (int i = 0; i < 4; ++i) {
    ad->load(AdRequest{});
    sdk.pump(0.5f);
  }
  EXPECT_EQ(outcomes, "1011");
}

TEST_F(MobileAdsTest, SeededFillRateIsRepeatable) {
  // Builds a separate SDK that hides the fixture's, so both runs start from the same seed with no
  // earlier draws. The result is a string of 40 outcomes, one character per load.
  auto outcomes = [](uint32_t seed) {
    AdsConfig c = test::quickAds();
    c.seed = seed;
    c.format(AdFormat::Banner).fillRate = 0.5;
    MobileAds sdk(c);
    std::string out;
    auto banner = BannerView::create("b", AdSize::smartBanner(), AdPosition::Bottom, sdk);
    banner->onLoaded += [&] { out += '1'; };
    banner->onFailedToLoad += [&](const AdError&) { out += '0'; };
    for (int i = 0; i < 40; ++i) {
      banner->load(AdRequest{});
      sdk.pump(1.0f);
    }
    return out;
  };
  const std::string first = outcomes(7);
  EXPECT_EQ(first, outcomes(7));
  // Both outcomes must occur in the run; otherwise a fill rate that was ignored would give two
  // equal strings and pass the comparison above.
  EXPECT_NE(first.find('0'), std::string::npos);
  EXPECT_NE(first.find('1'), std::string::npos);
}

TEST_F(MobileAdsTest, EventsReachHandlersOnlyFromPump) {
  auto ad = loaded(interstitial());
  std::vector<std::string> seen;
  ad->onOpened += [&] { seen.push_back("opened"); };
  ad->onImpression += [&] { seen.push_back("impression"); };
  ad->onPaid += [&](const AdValue& v) { seen.push_back("paid " + v.currencyCode); };
  ad->onClosed += [&] { seen.push_back("closed"); };
  ad->show();
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(sdk.overlay().showing);  // on screen at once; only the events wait
  sdk.pump(0);
  EXPECT_EQ(seen, (std::vector<std::string>{"opened", "impression", "paid USD"}));
  // Closing queues its event just as show does, so the count stays at three until the pump below.
  EXPECT_TRUE(sdk.closeShowingAd());
  EXPECT_EQ(seen.size(), 3u);
  sdk.pump(0);
  EXPECT_EQ(seen.back(), "closed");
  EXPECT_FALSE(ad->isLoaded());  // an ad is shown once
}

TEST_F(MobileAdsTest, HandlersSubscribedTwiceRunTwiceEvenWhenTheyReplaceTheAd) {
  // This variable is captured by reference in the handlers below, so reassigning it inside a
  // handler changes which ad the later lines look at.
  std::shared_ptr<AppOpenAd> appOpen = loaded(AppOpenAd::create(unit(AdFormat::AppOpen), ScreenOrientation::Landscape, sdk));
  int dismissed = 0, presented = 0, reloads = 0;
  auto subscribeAll = [&] {
    appOpen->onOpened += [&] { ++presented; };
    // As the game does: forget the ad and load a new one from inside its own event.
    appOpen->onClosed += [&] {
      ++dismissed;
      // The first handler to run drops the test's reference to the ad whose event is being
      // delivered. The second must still run after that, so delivery cannot depend on this
      // variable keeping the old ad alive.
      appOpen = AppOpenAd::create(unit(AdFormat::AppOpen), ScreenOrientation::Landscape, sdk);
      appOpen->load(AdRequest{});
      ++reloads;
    };
  };
  subscribeAll();
  subscribeAll();  // a second "show if available" before the first closed
  EXPECT_EQ(appOpen->onClosed.handlerCount(), 2u);
  appOpen->show();
  sdk.pump(0);
  EXPECT_EQ(presented, 2);
  sdk.closeShowingAd();
  sdk.pump(0);
  EXPECT_EQ(dismissed, 2);
  EXPECT_EQ(reloads, 2);
  // The variable now holds the replacement made by the second handler, to which nothing was ever
  // subscribed.
  EXPECT_EQ(appOpen->onClosed.handlerCount(), 0u);
  // One request came from loaded() and one from each of the two close handlers.
  EXPECT_EQ(sdk.logEntries("request").size(), 3u);
}

TEST_F(MobileAdsTest, RewardOnlyWhenWatchedToTheEnd) {
  struct Case {
    const char* name;
    float watch;
    bool autoClose;
    int rewards;
  };
  // The ad lasts 3 seconds: watching for 3.2 passes the end, and 2.5 stops half a second short of
  // the reward.
  for (const Case& c : {Case{"to the end, then closed", 3.2f, false, 1}, Case{"closed early", 2.5f, false, 0},
                        Case{"auto close", 3.2f, true, 1}}) {
    SCOPED_TRACE(c.name);
    sdk.reset(test::quickAds());
    ASSERT_TRUE(sdk.applyOverride(std::string("autoClose=") + (c.autoClose ? "true" : "false")));
    auto ad = loaded(rewarded());
    std::vector<Reward> rewards;
    int closed = 0;
    ad->onUserEarnedReward += [&](const Reward& r) { rewards.push_back(r); };
    ad->onClosed += [&] { ++closed; };
    ad->show();
    float before = sdk.overlay().secondsLeft;
    EXPECT_FLOAT_EQ(before, 3.0f);
    runFrames(1.0f);
    EXPECT_LT(sdk.overlay().secondsLeft, before);
    // One second has already been played, so the 3.2 case runs 2.2 more and the 2.5 case 1.5 more.
    runFrames(c.watch - 1.0f);
    // With autoClose the ad takes itself down at the end. Otherwise the overlay stays, finished or
    // not, until it is closed by hand.
    if (!c.autoClose) {
      EXPECT_TRUE(sdk.overlay().showing) << "stays up until the player closes it";
      EXPECT_TRUE(sdk.closeShowingAd());
    }
    sdk.pump(0);
    EXPECT_FALSE(sdk.overlay().showing);
    EXPECT_EQ(closed, 1);
    // Stops the test on a wrong count, so that rewards[0] below is never read from an empty list.
    ASSERT_EQ(rewards.size(), size_t(c.rewards));
    if (c.rewards) {
      EXPECT_EQ(rewards[0].type, "coins");
      EXPECT_EQ(rewards[0].amount, 10);
    }
  }
}

TEST_F(MobileAdsTest, ShowFailuresAreReportedAsEvents) {
  // Loaded once before the loop and shown only in the second case, where it occupies the screen
  // ahead of the rewarded ad.
  auto other = loaded(interstitial());
  struct Case {
    const char* name;
    bool load;
    bool anotherShowing;
    const char* override;
    const char* message;
    bool stillLoaded;
  };
  // An ad turned away because the screen is taken keeps its load and can be tried again, but a
  // show that the network fails uses the load up.
  const Case cases[] = {
      {"not loaded", false, false, "rewarded.showFailureRate=0", "The ad is not ready to be shown.", false},
      {"another ad on screen", true, true, "rewarded.showFailureRate=0", "Another full-screen ad is already showing.", true},
      {"network fails the show", true, false, "rewarded.showFailureRate=1", "The ad failed to show.", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The SDK is not reset between these cases, so each one sets the failure rate itself and does
    // not rely on the case before.
    ASSERT_TRUE(sdk.applyOverride(c.override));
    auto ad = rewarded();
    if (c.load) ad = loaded(ad);
    if (c.anotherShowing) other->show();
    std::vector<std::string> errors;
    int opened = 0;
    ad->onFailedToShow += [&](const AdError& e) { errors.push_back(e.message); };
    ad->onOpened += [&] { ++opened; };
    ad->show();
    sdk.pump(0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], c.message);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(ad->isLoaded(), c.stillLoaded);
    EXPECT_EQ(sdk.overlay().showing, c.anotherShowing);
    // Clears the screen for the next case. The result is not checked because in two of the cases
    // nothing is showing.
    sdk.closeShowingAd();
  }
}

TEST_F(MobileAdsTest, EveryRequestRecordsItsExtrasAndTheRequestConfiguration) {
  sdk.setRequestConfiguration({RequestTag::Yes, RequestTag::Yes});
  AdRequest request;
  request.addExtra("npa", "1").addExtra("rdp", "1");
  auto banner = BannerView::create(unit(AdFormat::Banner), AdSize::smartBanner(), AdPosition::Bottom, sdk);
  auto inter = interstitial();
  auto reward = rewarded();
  auto appOpen = AppOpenAd::create(unit(AdFormat::AppOpen), ScreenOrientation::Portrait, sdk);
  banner->load(request);
  inter->load(request);
  reward->load(request);
  appOpen->load(request);
  reward->load(AdRequest{});  // a plain request records no extras

  const auto requests = sdk.logEntries("request");
  ASSERT_EQ(requests.size(), 5u);
  const std::map<std::string, std::string> both{{"npa", "1"}, {"rdp", "1"}};
  // The first four entries are the loads with extras, in call order. Each entry's own format is
  // used to look up the unit id it should carry.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(requests[i].extras, both);
    EXPECT_EQ(requests[i].unitId, unit(*requests[i].format));
    EXPECT_EQ(requests[i].configuration.tagForChildDirectedTreatment, RequestTag::Yes);
    EXPECT_EQ(requests[i].configuration.tagForUnderAgeOfConsent, RequestTag::Yes);
  }
  EXPECT_TRUE(requests[4].extras.empty());
}

TEST_F(MobileAdsTest, BannerStripFollowsLoadHideShowAndDestroy) {
  auto banner = BannerView::create(unit(AdFormat::Banner), AdSize::smartBanner(), AdPosition::Bottom, sdk);
  int impressions = 0;
  banner->onImpression += [&] { ++impressions; };
  banner->load(AdRequest{});
  EXPECT_FALSE(sdk.banner().visible);
  sdk.pump(0.5f);
  // A loaded banner appears without a call to show(); that is needed only after hide().
  EXPECT_TRUE(sdk.banner().visible);
  EXPECT_EQ(sdk.banner().position, AdPosition::Bottom);
  EXPECT_TRUE(sdk.banner().size.adaptive);
  banner->hide();
  EXPECT_FALSE(sdk.banner().visible);
  banner->show();
  EXPECT_TRUE(sdk.banner().visible);
  sdk.pump(0);
  EXPECT_EQ(impressions, 1);  // hiding and showing again is not a new impression
  banner->destroy();
  EXPECT_FALSE(sdk.banner().visible);
}

TEST_F(MobileAdsTest, DestroyedOrDroppedAdsGetNoPendingEvents) {
  int events = 0;
  auto destroyed = interstitial();
  destroyed->onLoaded += [&] { ++events; };
  destroyed->load(AdRequest{});
  destroyed->destroy();
  // The one call in this test that logs a warning, which the count at the end relies on.
  destroyed->load(AdRequest{});  // ignored with a warning

  auto dropped = rewarded();
  dropped->onLoaded += [&] { ++events; };
  dropped->load(AdRequest{});
  // Releases the test's reference while the load is still pending, so its handler must not run
  // when the latency ends.
  dropped.reset();

  auto showing = loaded(interstitial());
  showing->onOpened += [&] { ++events; };
  showing->show();
  // The opened event is already queued by show() but not yet pumped, so destroying the ad has to
  // discard it.
  showing->destroy();  // the overlay goes with it
  EXPECT_FALSE(sdk.overlay().showing);
  EXPECT_FALSE(sdk.closeShowingAd());

  // One second is longer than the load latencies involved, so an event that had survived would
  // arrive within it.
  runFrames(1.0f);
  EXPECT_EQ(events, 0);
  EXPECT_EQ(sdk.logEntries("warning").size(), 1u);
}

TEST_F(MobileAdsTest, UnitIdsAppearOnlyInDebugLines) {
  std::ostringstream out;
  auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(out);
  // Writes the level name before each message, so a captured line starts with "debug|" and its
  // level can be checked as plain text.
  sink->set_pattern("%l|%v");
  auto previous = spdlog::default_logger();
  auto logger = std::make_shared<spdlog::logger>("ads-test", sink);
  logger->set_level(spdlog::level::debug);
  spdlog::set_default_logger(logger);

  sdk.initialize(nullptr);
  auto ad = loaded(rewarded());
  ad->show();
  // Runs past the end of the three-second ad, so the lines logged for the reward are captured as
  // well.
  runFrames(3.5f);
  sdk.closeShowingAd();
  ad->destroy();
  ad->show();
  sdk.pump(0.5f);
  // The sink writes into the local stream above, so the old logger must be back before that stream
  // goes out of scope.
  spdlog::set_default_logger(previous);

  std::istringstream lines(out.str());
  int debugWithUnit = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.find(unit(AdFormat::Rewarded)) == std::string::npos) continue;
    EXPECT_EQ(line.rfind("debug|", 0), 0u) << line;
    ++debugWithUnit;
  }
  // Guards against an empty pass: if nothing had been logged, the loop above would have had no
  // line to object to.
  EXPECT_GT(debugWithUnit, 5);
}

}  // namespace
}  // namespace zk
