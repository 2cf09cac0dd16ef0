// What one save costs the frame that makes it: a store of 30 keys (the game's progress and
// then some) rewritten with its fsyncs, on the disk the save directory is on. Set
// ZK_BENCH_DIR to measure another disk; the default is a scratch folder in the working
// directory (not /tmp, which may be in memory).
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SaveStore.h"

namespace {

std::filesystem::path scratchDir(const char* name) {
  const char* base = std::getenv("ZK_BENCH_DIR");
  std::filesystem::path dir = std::filesystem::path(base ? base : ".") /
                              ("zk_bench_" + std::string(name) + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  return dir;
}

void fill(zk::SaveStore& store) {
  for (int i = 0; i < 10; ++i) store.save("int" + std::to_string(i), i * 1000);
  for (int i = 0; i < 10; ++i) store.save("flag" + std::to_string(i), true);
  for (int i = 0; i < 5; ++i) store.save("float" + std::to_string(i), 0.1f * i);
  for (int i = 0; i < 4; ++i) store.save("text" + std::to_string(i), std::string(24, 'x'));
  store.save("totalMoney", 0);
}

void BM_SaveStoreSave30Keys(benchmark::State& state) {
  auto dir = scratchDir("save");
  {
    zk::SaveStore store;
    store.open(dir);
    fill(store);
    int money = 0;
    for (auto _ : state)
      if (!store.save("totalMoney", ++money)) state.SkipWithError("save failed");
    state.counters["keys"] = static_cast<double>(store.values().size());
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveStoreSave30Keys)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_SaveStoreOpen30Keys(benchmark::State& state) {
  auto dir = scratchDir("open");
  {
    zk::SaveStore store;
    store.open(dir);
    fill(store);
  }
  for (auto _ : state) {
    zk::SaveStore store;
    benchmark::DoNotOptimize(store.open(dir));
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveStoreOpen30Keys)->Unit(benchmark::kMicrosecond);

void BM_PreferenceSetInt(benchmark::State& state) {
  auto dir = scratchDir("prefs");
  {
    zk::PreferenceStore prefs;
    prefs.open(dir);
    for (const char* k : {"audioActive", "vibrationActive", "GDPR_consent", "COPPA_consent",
                          "CCPA_consent", "gamesound"})
      prefs.setInt(k, 1);
    int v = 0;
    for (auto _ : state) prefs.setInt("IsRated", ++v);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PreferenceSetInt)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
