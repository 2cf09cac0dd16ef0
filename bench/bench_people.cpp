// Render frame time with the people in view, at 1280x720 on whatever GL the machine has
// (Mesa's software renderer here, SDL_VIDEODRIVER=offscreen): the character scene (every
// person in every pose, 92 people of about 35 parts each, on their tiers, seats and beds),
// against a bare baseline in the same run: the same geometry merged into one buffer, one
// draw, no UI, no state changes. Compare the medians; the goal is 1.25x the baseline.
#include <benchmark/benchmark.h>

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Renderer.h"
#include "engine/scene_io/SceneLoader.h"
#include "engine/ui/Screen.h"
#include "bench/OffscreenFrames.h"

using namespace zk;

namespace {

constexpr int kW = 1280, kH = 720;

bench::OffscreenFrames& setup() {
  static bench::OffscreenFrames s(kW, kH, [] {
    Engine::instance().reset();
    Screen::setSize({kW, kH});
    SceneManager::instance().setActiveScene(SceneLoader::load(Assets::path("scenes/people/people.json"), "people", -1));
    Engine::instance().frame(0.5f);  // every clip under way
  });
  return s;
}

template <class Draw>
void timeFrames(benchmark::State& state, Draw draw) {
  setup().time(state, draw);
}

void BM_PeopleBaseline(benchmark::State& state) {
  timeFrames(state, [](Renderer& r) { r.renderBaseline(kW, kH); });
}

void BM_PeopleFrame(benchmark::State& state) {
  timeFrames(state, [](Renderer& r) { r.render(kW, kH); });
  if (Renderer* r = setup().renderer) {
    state.counters["draws"] = r->stats().drawCalls;
    state.counters["instances"] = r->stats().instances;
  }
}

}  // namespace

BENCHMARK(BM_PeopleBaseline)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PeopleFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
