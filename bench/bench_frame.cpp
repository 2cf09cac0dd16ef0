// Frame cost of the engine's core: a scene of 1,500 objects with 300 updating components,
// 200 waiting routines and 100 running tweens. Run: ./bench frame (see README).
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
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

static void BM_Frame(benchmark::State& state) {
  Engine::instance().reset();
  auto scene = std::make_unique<Scene>("bench", 0);
  for (int room = 0; room < 30; ++room) {
    GameObject& parent = scene->createObject("room" + std::to_string(room), "Room");
    for (int i = 0; i < 49; ++i) {
      GameObject& o = scene->createObject("", "Thing", &parent.transform());
      o.transform().setLocalPosition({float(i % 7), 0, float(i / 7)});
      o.addComponent<MeshRenderer>();
      int n = room * 49 + i;
      if (n < 300) o.addComponent<Spin>();
      if (n >= 300 && n < 500) o.addComponent<Waiter>();
      if (n >= 500 && n < 600) o.addComponent<Bouncer>();
    }
  }
  Scene& s = SceneManager::instance().setActiveScene(std::move(scene));
  int k = 0;
  for (Waiter* w : s.findComponents<Waiter>()) w->startRoutine(w->loop(0.5f + 0.01f * float(k++ % 100)));
  for (int i = 0; i < 10; ++i) Engine::instance().frame(1.0f / 60.0f);
  for (auto _ : state) Engine::instance().frame(1.0f / 60.0f);
  state.counters["objects"] = double(s.objectCount());
  state.counters["tweens"] = double(tweens().activeCount());
  Engine::instance().reset();
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
