// What an https connectivity probe costs the frames that run while it is under way: a frame
// loop polls the probe (as the game does each frame) while probes against a local HTTPS
// server (its own self-signed certificate) start one after another. Reports the longest
// poll seen over all the frames of a probe, and how long a probe takes from start to answer.
// The goal is a longest frame cost under 2 ms.
#include <algorithm>
#include <chrono>
#include <thread>

#include <benchmark/benchmark.h>

#include "engine/platform/HttpProbe.h"
#include "tests/support/LocalTlsServer.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_HttpsProbeLongestFrame(benchmark::State& state) {
  zk::test::LocalTlsServer server;
  zk::HttpProbe probe;
  probe.setTrustedCertificates(server.certificateFile());
  double longestPollMs = 0, totalPollMs = 0;
  long polls = 0, failed = 0;
  for (auto _ : state) {
    bool answered = false, connected = false;
    const auto startAt = Clock::now();
    probe.start(server.url(), 2.0f, [&](bool ok) {
      answered = true;
      connected = ok;
    });
    double startMs = std::chrono::duration<double, std::milli>(Clock::now() - startAt).count();
    longestPollMs = std::max(longestPollMs, startMs);  // the starting frame pays for start()
    while (!answered) {
      const auto t0 = Clock::now();
      probe.poll();
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
      longestPollMs = std::max(longestPollMs, ms);
      totalPollMs += ms;
      ++polls;
      std::this_thread::sleep_for(std::chrono::microseconds(500));  // the rest of the frame
    }
    failed += !connected;
  }
  state.counters["longest_frame_ms"] = longestPollMs;
  state.counters["mean_poll_us"] = polls ? 1000.0 * totalPollMs / static_cast<double>(polls) : 0;
  state.counters["failed"] = static_cast<double>(failed);
}
BENCHMARK(BM_HttpsProbeLongestFrame)->Unit(benchmark::kMillisecond)->Iterations(40)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
