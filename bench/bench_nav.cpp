// The navigation mesh built from the shipped home (0) and restaurant (1) scenes: what one
// door coming to rest costs, since the mesh is built again then, in the frame that next
// asks for a path. Counter: the mesh's polygons.
// Run: bench/run.sh nav
#include <benchmark/benchmark.h>

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/NavMesh.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SaveStore.h"
#include "engine/scene_io/SceneLoader.h"
#include "game/core/SaveKeys.h"

using namespace zk;

static void BM_NavMeshBuild(benchmark::State& state) {
  SceneManager& sm = SceneManager::instance();
  NetworkReachability::setOverride(true);
  Engine::instance().reset();
  SaveStore::instance().openInMemory();
  PreferenceStore::instance().openInMemory();
  for (auto key : {prefkey::kGdprConsent, prefkey::kCoppaConsent, prefkey::kCcpaConsent}) PreferenceStore::SetInt(key, 0);
  sm.setScenes(SceneLoader::readManifest(Assets::path("scenes/scenes.json")));
  sm.setBuilder(SceneLoader::builder(Assets::path("scenes")));
  if (!sm.loadNow(static_cast<int>(state.range(0)))) {
    state.SkipWithError("the scene does not load");
    return;
  }
  Engine::instance().frame(1.0f / 60.0f);
  NavMesh& nav = sm.activeScene()->system<NavMesh>();
  bool built = true;
  for (auto _ : state) built = nav.build() && built;
  state.counters["polygons"] = nav.polygonCount();
  if (!built) state.SkipWithError("no walkable area came out");
  Engine::instance().reset();
  NetworkReachability::setOverride(std::nullopt);
}
BENCHMARK(BM_NavMeshBuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
