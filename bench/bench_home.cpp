// The morning played by the autopilot, headless at the fixed frame time (1/60 s), from the
// start menu to the frame that leaves the house and loads the restaurant. Each iteration
// loads the home afresh. Counters: frames, game seconds and wall seconds of one morning.
// Run: bench/run.sh home
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/platform/PreferenceStore.h"
#include "game/core/SaveKeys.h"
#include "engine/platform/SaveStore.h"
#include "engine/scene_io/SceneLoader.h"
#include "engine/time/Clock.h"
#include "tools/autopilot/Autopilot.h"

using namespace zk;

static void BM_MorningByAutopilot(benchmark::State& state) {
  constexpr float kDt = 1.0f / 60.0f;
  SceneManager& sm = SceneManager::instance();
  NetworkReachability::setOverride(true);
  double frames = 0, gameSeconds = 0, wallSeconds = 0;
  bool played = true;
  for (auto _ : state) {
    state.PauseTiming();
    Engine::instance().reset();
    SaveStore::instance().openInMemory();
    PreferenceStore::instance().openInMemory();  // privacy answered: the morning alone is timed
    for (auto key : {prefkey::kGdprConsent, prefkey::kCoppaConsent, prefkey::kCcpaConsent}) PreferenceStore::SetInt(key, 0);
    sm.setScenes(SceneLoader::readManifest(Assets::path("scenes/scenes.json")));
    sm.setBuilder(SceneLoader::builder(Assets::path("scenes")));
    sm.loadNow(0);
    Scene* home = sm.activeScene();
    Autopilot ap;
    state.ResumeTiming();
    auto t0 = std::chrono::steady_clock::now();
    int n = 0;
    for (InputFrame in; sm.activeScene() == home && ap.fill(in); in = {}, ++n) {
      Input::setState(in);
      Engine::instance().frame(kDt);
    }
    wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    frames = n;
    gameSeconds = Time::timeExact();
    played = played && !ap.failed() && sm.activeScene() != home;
  }
  state.counters["frames"] = frames;
  state.counters["game_s"] = gameSeconds;
  state.counters["wall_s"] = wallSeconds;
  if (!played) state.SkipWithError("the autopilot did not finish the morning");
  Engine::instance().reset();
  NetworkReachability::setOverride(std::nullopt);
}
BENCHMARK(BM_MorningByAutopilot)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
