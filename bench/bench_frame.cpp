// Frame cost of the engine's core: a scene of 1,500 objects with 300 updating components,
// 200 waiting routines and 100 running tweens. Run: bench/run.sh frame (see README).
//   BM_Frame           the rooms at the origin, no colliders (the figure kept from before)
//   BM_FrameColliders  the full load: a box collider on every object, the rooms spread
//                      apart; the argument multiplies everything (1x, 4x, 16x) and
//                      per_object is the frame's cost divided by its objects
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Clock.h"
#include "engine/time/Tween.h"

using namespace zk;

namespace {
class Spin : public Component {
 public:
  void update() override { transform().rotate({0, 90 * Time::deltaTime(), 0}); }
};

class Waiter : public Component {
 public:
  Routine loop(float period) {
    for (;;) co_await wait(period);
  }
};

class Bouncer : public Component {
 public:
  void start() override { bounce(); }
  void bounce() {
    Vec3 p = transform().localPosition();
    tweens().localMove(transform(), {p.x, p.y > 0.5f ? 0.0f : 1.0f, p.z}, 0.5f).onComplete([this] { bounce(); });
  }
};
}  // namespace

// Rooms of 49 objects; one in ten of them the 300 updating, 200 waiting and 100 tweened.
// Spread rooms stand 12 m apart on a grid, as a level's rooms do.
static Scene& buildScene(int scale, bool colliders) {
  Engine::instance().reset();
  auto scene = std::make_unique<Scene>("bench", 0);
  int rooms = 30 * scale;
  for (int room = 0; room < rooms; ++room) {
    GameObject& parent = scene->createObject("room" + std::to_string(room), "Room");
    if (colliders) parent.transform().setLocalPosition({float(room % 10) * 12, 0, float(room / 10) * 12});
    for (int i = 0; i < 49; ++i) {
      GameObject& o = scene->createObject("", "Thing", &parent.transform());
      o.transform().setLocalPosition({float(i % 7), 0, float(i / 7)});
      o.addComponent<MeshRenderer>();
      if (colliders) o.addComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
      int n = (room * 49 + i) % 1470;
      if (n < 300) o.addComponent<Spin>();
      if (n >= 300 && n < 500) o.addComponent<Waiter>();
      if (n >= 500 && n < 600) o.addComponent<Bouncer>();
    }
  }
  Scene& s = SceneManager::instance().setActiveScene(std::move(scene));
  int k = 0;
  for (Waiter* w : s.findComponents<Waiter>()) w->startRoutine(w->loop(0.5f + 0.01f * float(k++ % 100)));
  for (int i = 0; i < 10; ++i) Engine::instance().frame(1.0f / 60.0f);
  return s;
}

static void report(benchmark::State& state, Scene& s, const char* goal) {
  state.counters["objects"] = double(s.objectCount());
  state.counters["tweens"] = double(tweens().activeCount());
  state.counters["per_object"] =
      benchmark::Counter(double(s.objectCount()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetLabel(goal);
}

// Out of line, so that callgrind can count one frame: --toggle-collect=oneFrame
[[gnu::noinline]] void oneFrame() { Engine::instance().frame(1.0f / 60.0f); }

static void BM_Frame(benchmark::State& state) {
  Scene& s = buildScene(1, false);
  for (auto _ : state) oneFrame();
  report(state, s, "no colliders, kept for comparison");
  Engine::instance().reset();
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

static void BM_FrameColliders(benchmark::State& state) {
  Scene& s = buildScene(int(state.range(0)), true);
  for (auto _ : state) oneFrame();
  report(state, s, state.range(0) == 1 ? "goal <= 20 us per frame" : "goal: per_object as at 1x");
  Engine::instance().reset();
}
BENCHMARK(BM_FrameColliders)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
