// The connectivity probe against real servers on 127.0.0.1, driven by a frame loop that
// polls once per frame as the game does.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <thread>

#include <curl/curl.h>

#include "engine/platform/HttpProbe.h"
#include "tests/platform_services/LocalHttpServer.h"
#include "tests/support/LocalTlsServer.h"

namespace zk {
namespace {

using test::LocalHttpServer;
using SteadyClock = std::chrono::steady_clock;

struct FrameLoopRun {
  std::optional<bool> answer;
  int callbacks = 0;
  int frames = 0;                 // frames run before the answer arrived
  double seconds = 0;
  double longestPollSeconds = 0;
};

class HttpProbeTest : public ::testing::Test {
 protected:
  // A proxy set in the environment would take the loopback requests elsewhere.
  void SetUp() override { setenv("NO_PROXY", "127.0.0.1,localhost", 1); }

  // Starts a probe and runs frames of about 4 ms until it answers or `limit` passes.
  static FrameLoopRun runFrames(HttpProbe& probe, const std::string& url, float timeout, double limit = 5.0) {
    FrameLoopRun run;
    probe.start(url, timeout, [&run](bool connected) {
      run.answer = connected;
      ++run.callbacks;
    });
    const auto begin = SteadyClock::now();
    while (!run.answer && std::chrono::duration<double>(SteadyClock::now() - begin).count() < limit) {
      const auto pollStart = SteadyClock::now();
      probe.poll();
      run.longestPollSeconds = std::max(
          run.longestPollSeconds, std::chrono::duration<double>(SteadyClock::now() - pollStart).count());
      ++run.frames;
      std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
    run.seconds = std::chrono::duration<double>(SteadyClock::now() - begin).count();
    for (int i = 0; i < 3; ++i) probe.poll();  // a second callback would show up here
    return run;
  }
};

TEST_F(HttpProbeTest, ConnectedOnlyWhenTheServerAnswersHeadWith200) {
  struct Case {
    int status;
    bool connected;
  };
  // 302 stands for a captive portal: a redirect must not count as being online.
  for (const Case& c : {Case{200, true}, Case{404, false}, Case{500, false}, Case{302, false}}) {
    SCOPED_TRACE(c.status);
    LocalHttpServer server(c.status);
    HttpProbe probe;
    const FrameLoopRun run = runFrames(probe, server.url(), 1.0f);
    ASSERT_TRUE(run.answer.has_value());
    EXPECT_EQ(*run.answer, c.connected);
    EXPECT_EQ(run.callbacks, 1);
    EXPECT_EQ(probe.lastResult().status, c.status);
    EXPECT_FALSE(probe.isRunning());
    ASSERT_EQ(server.requestLines().size(), 1u);
    EXPECT_EQ(server.requestLines()[0].substr(0, 5), "HEAD ");
  }
}

TEST_F(HttpProbeTest, ClosedPortIsNotConnected) {
  HttpProbe probe;
  const FrameLoopRun run =
      runFrames(probe, "http://127.0.0.1:" + std::to_string(LocalHttpServer::closedPort()) + "/", 1.0f);
  ASSERT_TRUE(run.answer.has_value());
  EXPECT_FALSE(*run.answer);
  EXPECT_EQ(probe.lastResult().curlCode, CURLE_COULDNT_CONNECT);
}

TEST_F(HttpProbeTest, SilentServerTimesOutAtOneSecondWhileFramesGoOn) {
  LocalHttpServer server(200, LocalHttpServer::Mode::Hang);
  HttpProbe probe;
  const FrameLoopRun run = runFrames(probe, server.url(), 1.0f);
  ASSERT_TRUE(run.answer.has_value());
  EXPECT_FALSE(*run.answer);
  EXPECT_EQ(run.callbacks, 1);
  EXPECT_EQ(probe.lastResult().curlCode, CURLE_OPERATION_TIMEDOUT);
  EXPECT_GE(run.seconds, 0.9);
  EXPECT_LT(run.seconds, 2.5);
  // Frames of ~4 ms kept coming the whole second: no poll waited on the network.
  EXPECT_GT(run.frames, 50);
  EXPECT_LT(run.longestPollSeconds, 0.2);
}

// The shipped probe address is https: the handshake and the certificate checks run off the
// frame. A server that holds the handshake open costs no frame anything; a sound server with
// the test's own certificate answers; the same server is refused when its certificate is
// not trusted (the peer is always verified).
TEST_F(HttpProbeTest, HttpsProbesRunOffTheFrameAndVerifyThePeer) {
  {
    test::LocalTlsServer holding(test::LocalTlsServer::Mode::HoldHandshake);
    HttpProbe probe;
    probe.setTrustedCertificates(holding.certificateFile());
    const FrameLoopRun run = runFrames(probe, holding.url(), 1.0f);
    ASSERT_TRUE(run.answer.has_value());
    EXPECT_FALSE(*run.answer);
    EXPECT_EQ(probe.lastResult().curlCode, CURLE_OPERATION_TIMEDOUT);
    EXPECT_EQ(holding.connections(), 1);
    EXPECT_GT(run.frames, 50);  // frames of ~4 ms ran through the held handshake
    EXPECT_LT(run.longestPollSeconds, 0.05);
  }
  test::LocalTlsServer server;
  HttpProbe trusting;
  trusting.setTrustedCertificates(server.certificateFile());
  const FrameLoopRun ok = runFrames(trusting, server.url(), 2.0f);
  ASSERT_TRUE(ok.answer.has_value());
  EXPECT_TRUE(*ok.answer) << trusting.lastResult().error;
  EXPECT_EQ(trusting.lastResult().status, 200);
  EXPECT_EQ(server.requests(), 1);

  HttpProbe system;  // the system's authorities know no such certificate
  const FrameLoopRun refused = runFrames(system, server.url(), 2.0f);
  ASSERT_TRUE(refused.answer.has_value());
  EXPECT_FALSE(*refused.answer);
  EXPECT_EQ(system.lastResult().curlCode, CURLE_PEER_FAILED_VERIFICATION);
  EXPECT_EQ(server.requests(), 1);
}

TEST_F(HttpProbeTest, AnswersOnlyFromPollNeverFromStart) {
  for (const std::string url : {"ftp://127.0.0.1/", "", "file:///etc/passwd"}) {
    SCOPED_TRACE(url);
    HttpProbe probe;
    std::optional<bool> answer;
    probe.start(url, 1.0f, [&](bool connected) { answer = connected; });
    EXPECT_FALSE(answer.has_value());
    probe.poll();
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(*answer);
  }
}

TEST_F(HttpProbeTest, SecondStartIsRefusedAndTheFirstGoesOn) {
  LocalHttpServer server(200);
  HttpProbe probe;
  std::optional<bool> second;
  const FrameLoopRun run = [&] {
    FrameLoopRun r;
    probe.start(server.url(), 1.0f, [&](bool c) { r.answer = c; ++r.callbacks; });
    probe.start(server.url(), 1.0f, [&](bool c) { second = c; });
    EXPECT_FALSE(second.has_value());
    for (int i = 0; i < 2000 && !r.answer; ++i) {
      probe.poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return r;
  }();
  ASSERT_TRUE(second.has_value());
  EXPECT_FALSE(*second);
  ASSERT_TRUE(run.answer.has_value());
  EXPECT_TRUE(*run.answer);
}

TEST_F(HttpProbeTest, CallbackMayDestroyTheProbeAndCancelSilencesIt) {
  LocalHttpServer server(200);
  auto owned = std::make_unique<HttpProbe>();
  HttpProbe* raw = owned.get();
  bool answered = false;
  owned->start(server.url(), 1.0f, [&](bool) {
    answered = true;
    owned.reset();  // the game's routine drops its probe as soon as it has the answer
  });
  for (int i = 0; i < 2000 && !answered; ++i) {
    raw->poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(answered);
  EXPECT_EQ(owned, nullptr);

  HttpProbe cancelled;
  bool called = false;
  cancelled.start(server.url(), 1.0f, [&](bool) { called = true; });
  cancelled.cancel();
  for (int i = 0; i < 50; ++i) cancelled.poll();
  EXPECT_FALSE(called);
  EXPECT_FALSE(cancelled.isRunning());
}

}  // namespace
}  // namespace zk
