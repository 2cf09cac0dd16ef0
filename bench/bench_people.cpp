// Render frame time with the people in view, at 1280x720 on whatever GL the machine has
// (Mesa's software renderer here, SDL_VIDEODRIVER=offscreen): the character scene (every
// person in every pose, 92 people of about 35 parts each, on their tiers, seats and beds),
// against a bare baseline in the same run: the same geometry merged into one buffer, one
// draw, no UI, no state changes. Compare the medians; the goal is 1.25x the baseline.
#include <benchmark/benchmark.h>

#include <thread>

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Gl.h"
#include "engine/render/GlContext.h"
#include "engine/render/Renderer.h"
#include "engine/scene_io/SceneLoader.h"
#include "engine/ui/Screen.h"

using namespace zk;

namespace {

constexpr int kW = 1280, kH = 720;

struct Setup {
  GlContext* ctx = nullptr;
  Renderer* renderer = nullptr;
  std::unique_ptr<OffscreenTarget> target;
  Setup() {
    std::string err;
    ctx = GlContext::headless(&err);
    if (!ctx) return;
    renderer = ctx->renderer(&err);
    Engine::instance().reset();
    Screen::setSize({kW, kH});
    SceneManager::instance().setActiveScene(SceneLoader::load(Assets::path("scenes/people/people.json"), "people", -1));
    Engine::instance().frame(0.5f);  // every clip under way
    target = std::make_unique<OffscreenTarget>(kW, kH);
    target->bind();
    renderer->prepareBaseline();
  }
};

Setup& setup() {
  static Setup s;
  return s;
}

template <class Draw>
void timeFrames(benchmark::State& state, Draw draw) {
  Setup& s = setup();
  if (!s.renderer) {
    state.SkipWithError("no GL context");
    return;
  }
  s.target->bind();
  for (auto _ : state) {
    draw(*s.renderer);
    glFinish();
  }
  state.counters["cores"] = static_cast<double>(std::thread::hardware_concurrency());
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
