// Physics cost in a restaurant-sized world of 1,500 static boxes (a 30 x 20 m hall with
// counters, shelves and small things on them): the view ray that DetectObject casts every
// frame, and one fixed step with the player walking into a counter.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/core/RigidbodyFirstPersonController.h"

using namespace zk;

namespace {

constexpr int kBoxes = 1500;

void addBox(Scene& s, Vec3 pos, Vec3 size, const char* name = "Thing") {
  GameObject& o = s.createObject("", name);
  o.transform().setLocalPosition(pos);
  o.addComponent<BoxCollider>().size = size;
}

// Floor, walls, then counters along rows with things on and above them.
Scene& restaurant(bool withPlayer) {
  Engine::instance().reset();
  auto owned = std::make_unique<Scene>("bench", 1);
  Scene& s = *owned;
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> u(0, 1);
  addBox(s, {0, -0.5f, 0}, {30, 1, 20}, "Floor");
  addBox(s, {0, 2, 10}, {30, 4, 0.2f}, "Wall");
  addBox(s, {0, 2, -10}, {30, 4, 0.2f}, "Wall");
  addBox(s, {15, 2, 0}, {0.2f, 4, 20}, "Wall");
  addBox(s, {-15, 2, 0}, {0.2f, 4, 20}, "Wall");
  int n = 5;
  for (int row = 0; row < 6 && n < kBoxes; ++row)
    for (int i = 0; i < 12 && n < kBoxes; ++i, ++n)
      addBox(s, {-13 + i * 2.3f, 0.45f, -8 + row * 3.2f}, {2, 0.9f, 0.7f}, "Counter");
  while (n++ < kBoxes) {
    float x = -14.5f + 29 * u(rng), z = -9.5f + 19 * u(rng);
    float size = 0.08f + 0.4f * u(rng);
    float y = 0.9f + size / 2 + (u(rng) < 0.3f ? 1.2f * u(rng) : 0.0f);
    addBox(s, {x, y, z}, {size, size * (0.5f + u(rng)), size});
  }
  if (withPlayer) {
    GameObject& p = s.createObject("player", "Player");
    p.transform().setLocalPosition({0.3f, 1.0f, -6.6f});
    auto& capsule = p.addComponent<CapsuleCollider>();
    capsule.radius = 0.4f;
    capsule.friction = 0;
    auto& rb = p.addComponent<Rigidbody>();
    rb.mass = 10;
    rb.freezeRotation = true;
    GameObject& eye = s.createObject("player.eye", "MainCamera", &p.transform());
    eye.transform().setLocalPosition({0, 0.6f, 0});
    auto& cam = eye.addComponent<Camera>();
    auto& c = p.addComponent<RigidbodyFirstPersonController>();
    c.cam = &cam;
    c.verti = 1;  // walks into the counter ahead and keeps pushing: awake, in contact
  }
  return SceneManager::instance().setActiveScene(std::move(owned));
}

void BM_ViewRay(benchmark::State& state) {
  Scene& s = restaurant(false);
  PhysicsWorld& world = s.system<PhysicsWorld>();
  world.fixedStep(0.02f);
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> u(0, 1);
  std::vector<std::pair<Vec3, Vec3>> rays;
  for (int i = 0; i < 256; ++i) {
    float yaw = 6.2832f * u(rng), pitch = -0.6f * u(rng);
    Vec3 eye(-12 + 24 * u(rng), 1.6f, -8 + 16 * u(rng));
    rays.push_back({eye, {std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch)}});
  }
  size_t i = 0, hits = 0;
  RaycastHit hit;
  for (auto _ : state) {
    auto& r = rays[i++ & 255];
    hits += world.raycast(r.first, r.second, hit, 20.0f, layers::kDefaultRaycastLayers, QueryTriggers::Ignore);
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(i);
  Engine::instance().reset();
}
BENCHMARK(BM_ViewRay);

// One fixed step as the frame runs it: the controller's fixed update (ground check, walk
// impulse) and the world's step with its syncs and trigger pass.
void BM_PhysicsStep(benchmark::State& state) {
  Scene& s = restaurant(true);
  for (int i = 0; i < 60; ++i) Engine::instance().frame(1.0f / 60.0f);  // settle against the counter
  PhysicsWorld& world = s.system<PhysicsWorld>();
  for (auto _ : state) {
    s.fixedUpdate();
    world.fixedStep(0.02f);
  }
  state.counters["colliders"] = static_cast<double>(world.colliderCount());
  Engine::instance().reset();
}
BENCHMARK(BM_PhysicsStep);

}  // namespace

BENCHMARK_MAIN();
