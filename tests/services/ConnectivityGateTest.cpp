// The connectivity gate of both ad managers against real HTTP servers on 127.0.0.1: the
// action runs only for a 200 answer, a server that never answers times out after about
// the configured second while frames go on, and an excluded system sends nothing at all.
#include <gtest/gtest.h>

#include <chrono>

#include "game/services/AdsManager.h"
#include "game/services/GameAdManager.h"
#include "tests/platform_services/LocalHttpServer.h"
#include "tests/services/ServicesRig.h"

namespace zk {
namespace {

using test::LocalHttpServer;

class ConnectivityGateTest : public test::ServicesTest {
 protected:
  // Both managers gate the same way; each case runs against both.
  using Gate = std::function<void(std::function<void()>)>;
  std::vector<std::pair<const char*, Gate>> gates() {
    auto* game = &obj("GameAdManager").addComponent<GameAdManager>();
    auto* consent = &obj("AdsManager").addComponent<AdsManager>();
    frames(1);  // both started: configuration read; the consent page waits for its answers
    return {{"GameAdManager", [game](std::function<void()> a) { game->ExecuteWhenConnected(std::move(a)); }},
            {"AdsManager", [consent](std::function<void()> a) { consent->ExecuteWhenConnected(std::move(a)); }}};
  }
};

TEST_F(ConnectivityGateTest, RunsTheActionOnlyWhenTheProbeIsAnsweredWith200) {
  struct Case {
    const char* name;
    int status;  // 0: a port nobody listens on
    bool runs;
  };
  for (const Case& c : {Case{"200", 200, true}, Case{"404", 404, false}, Case{"500", 500, false},
                        Case{"closed port", 0, false}}) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<LocalHttpServer> server;
    if (c.status) server = std::make_unique<LocalHttpServer>(c.status);
    setServices(server ? server->url()
                       : "http://127.0.0.1:" + std::to_string(LocalHttpServer::closedPort()) + "/");
    for (auto& [manager, gate] : gates()) {
      SCOPED_TRACE(manager);
      int runs = 0;
      gate([&runs] { ++runs; });
      EXPECT_EQ(runs, 0) << "the action waits for the probe";
      EXPECT_TRUE(framesUntil([] { return probesIdle(); }));
      frames(3);
      EXPECT_EQ(runs, c.runs ? 1 : 0);
    }
    if (server) {
      ASSERT_EQ(server->requestLines().size(), 2u);
      EXPECT_EQ(server->requestLines()[0].rfind("HEAD / ", 0), 0u);
    }
    TearDown();
    SetUp();
  }
}

TEST_F(ConnectivityGateTest, AServerThatNeverAnswersTimesOutAfterASecondWhileFramesGoOn) {
  LocalHttpServer server(200, LocalHttpServer::Mode::Hang);
  setServices(server.url());
  auto gate = gates()[0].second;
  bool ran = false;
  const uint64_t frameBefore = Time::frameCount();
  const double gameTimeBefore = Time::timeExact();
  const auto begin = std::chrono::steady_clock::now();
  gate([&ran] { ran = true; });
  ASSERT_TRUE(framesUntil([] { return probesIdle(); }, 10.0));
  const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  frames(3);
  EXPECT_FALSE(ran);
  EXPECT_GT(waited, 0.9);
  EXPECT_LT(waited, 5.0);
  // Each frame sleeps about 2 ms: a probe that held the frame would leave only a few.
  EXPECT_GT(Time::frameCount() - frameBefore, 100u);
  EXPECT_GT(Time::timeExact() - gameTimeBefore, 1.5) << "game time ran on during the probe";
}

TEST_F(ConnectivityGateTest, AnExcludedSystemSkipsEveryGatedActionWithoutARequest) {
  LocalHttpServer server(200);
  setServices(server.url(), {"API-16", "API-19"});
  SystemInfo::setOperatingSystemOverride("Android 4.4.2 API-19 armv7l");
  auto* game = &obj("GameAdManager").addComponent<GameAdManager>();
  game->TimerValue = 1000;
  int runs = 0;
  frames(1);
  EXPECT_FALSE(game->isWhitelistedAPI());
  game->ExecuteWhenConnected([&runs] { ++runs; });
  bool reported = true;
  game->startRoutine(game->CheckInternetConnectionAndExecute([&reported](bool ok) { reported = ok; }));
  EXPECT_FALSE(reported) << "reported at once, without a probe";

  seconds(12.0f);  // past the start-up, the SDK start and the app-open wait
  game->ShowInterstitialAd();
  game->ShowRewardedAd();
  frames(10);
  EXPECT_EQ(runs, 0);
  EXPECT_FALSE(game->isAdSdkInitialized);
  EXPECT_EQ(count("call", "initialize"), 0);
  EXPECT_TRUE(sdk().logEntries("request").empty());
  EXPECT_TRUE(server.requestLines().empty());

  // The same system with the fragment gone from the list gets its ads.
  SystemInfo::setOperatingSystemOverride("Android 10 API-29 arm64");
  EXPECT_TRUE(game->isWhitelistedAPI());
}

TEST_F(ConnectivityGateTest, WithTheCheckSwitchedOffTheActionRunsAtOnce) {
  LocalHttpServer server(500);
  setServices(server.url());
  auto* game = &obj("GameAdManager").addComponent<GameAdManager>();
  game->EnableNetworkCheck = false;
  frames(1);
  int runs = 0;
  game->ExecuteWhenConnected([&runs] { ++runs; });
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(server.requestLines().empty());
}

}  // namespace
}  // namespace zk
