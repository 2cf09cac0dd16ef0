// Render frame time at 1280x720 on whatever GL the machine has (Mesa's software renderer
// here, SDL_VIDEODRIVER=offscreen): a room of 1,500 primitives of mixed kinds and
// materials with carried items on the hand layer and a full HUD, against a bare baseline
// in the same run: the same geometry merged into one buffer, one draw, no UI, no state
// changes. Compare the medians.
#include <benchmark/benchmark.h>

#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Gl.h"
#include "engine/render/GlContext.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "bench/OffscreenFrames.h"

using namespace zk;

namespace {

constexpr int kW = 1280, kH = 720;

// Built by appending: GCC 12 warns falsely (-Wrestrict) on "literal" + std::string.
std::string idOf(const char* prefix, int i) {
  std::string id = prefix;
  id += std::to_string(i);
  return id;
}

void addUi(Scene& s) {
  GameObject& canvas = s.createObject("ui", "Canvas");
  canvas.addComponent<Canvas>();
  // The one anchor also serves as pivot, so pos is the offset of a node's own corner from the same
  // corner of the canvas. Right-hand nodes therefore take a negative x and top ones a negative y
  // to move inwards.
  auto node = [&](const std::string& id, Vec2 anchor, Vec2 pos, Vec2 size) -> GameObject& {
    GameObject& o = s.createObject(id, id, &canvas.transform());
    UIRect& r = o.addComponent<UIRect>();
    r.anchorMin = r.anchorMax = r.pivot = anchor;
    r.anchoredPosition = pos;
    r.sizeDelta = size;
    return o;
  };
  // A HUD as the restaurant shows it: order panel, money, stars, joystick, buttons, texts.
  const char* sprites[] = {"burger", "coffee", "money", "star", "star_empty", "gift", "cake", "oven"};
  // Two rows of twelve; a step of 50 leaves a gap of 6 between icons of 44. Icon 13 lands at x 70,
  // y -70 and shows sprite 5, the gift.
  for (int i = 0; i < 24; ++i) {
    GameObject& o = node(idOf("icon", i), {0, 1}, {20.0f + 50 * (i % 12), -20.0f - 50 * (i / 12)}, {44, 44});
    o.addComponent<Image>().sprite = sprites[i % 8];
  }
  // The last label starts at -20 - 34 * 15 = -530 and is 30 high, so the column still fits in the
  // 720 lines.
  for (int i = 0; i < 16; ++i) {
    GameObject& o = node(idOf("label", i), {1, 1}, {-20, -20.0f - 34 * i}, {360, 30});
    o.addComponent<Image>().color = {0, 0, 0, 0.35f};
    Text& t = o.addComponent<Text>();
    t.text = idOf("Order ", i) + ": Burger with Cola  250¢";
    t.fontSize = 20;
    t.color = {1, 1, 1, 1};
  }
  GameObject& bar = node("timer", {0.5f, 1}, {0, -30}, {400, 24});
  Image& fill = bar.addComponent<Image>();
  fill.fillMethod = "horizontal";
  fill.fillAmount = 0.6f;
  GameObject& joy = node("joystick", {0, 0}, {140, 140}, {200, 200});
  joy.addComponent<Image>().sprite = "ring";
  GameObject& act = node("action", {1, 0}, {-120, 120}, {140, 140});
  act.addComponent<Image>().sprite = "hand";
  act.addComponent<Button>();
  GameObject& radial = node("cooldown", {1, 0}, {-280, 120}, {100, 100});
  Image& r = radial.addComponent<Image>();
  r.sprite = "circle";
  r.fillMethod = "radial";
  r.fillAmount = 0.7f;
}

// Runs inside the OffscreenFrames constructor, after the GL context exists and before
// prepareBaseline, so the scene must be active by the time this returns.
void buildScene() {
  Engine::instance().reset();
  Screen::setSize({kW, kH});
  auto scene = std::make_unique<Scene>("bench", 0);
  Scene& s = *scene;
  const char* meshes[] = {"box", "cylinder", "sphere", "capsule", "cone", "box", "plane", "quad"};
  const char* textures[] = {"", "wood", "", "tiles", "", "metal", "", "fabric"};
  const Color colours[] = {{0.9f, 0.2f, 0.2f, 1}, {0.2f, 0.7f, 0.3f, 1}, {0.3f, 0.4f, 0.9f, 1}, {0.9f, 0.8f, 0.3f, 1},
                           {0.8f, 0.8f, 0.8f, 1}, {0.6f, 0.4f, 0.2f, 1}};
  // A grid 50 wide and 30 deep on three heights: x runs from -20 to 19.2 and z from 2 to 25.2.
  for (int i = 0; i < 1500; ++i) {
    GameObject& o = s.createObject(idOf("p", i), "Prop");
    int gx = i % 50, gz = i / 50;
    o.transform().setLocalPosition({(gx - 25) * 0.8f, 0.3f + 0.4f * (i % 3), 2 + gz * 0.8f});
    // 37 shares no factor with 360, so 360 objects in a row each get a different heading.
    o.transform().setLocalEulerAngles({0, static_cast<float>(i * 37 % 360), 0});
    const char* m = meshes[i % 8];
    float k = (std::string(m) == "plane") ? 0.05f : 0.4f;
    o.transform().setLocalScale(Vec3(k));
    MeshRenderer& mr = o.addComponent<MeshRenderer>();
    mr.mesh = m;
    // Dividing by 8 here, where the mesh takes the remainder, keeps a mesh from being tied to one
    // texture: object 8 is a wooden box, object 9 a wooden cylinder, and all 64 index pairs come
    // up in 64 objects.
    mr.texture = textures[(i / 8) % 8];
    mr.color = colours[i % 6];
    // Sixteen of the 1,500, from 0 to 1455, spread through the grid.
    if (i % 97 == 0) mr.unlit = true;
  }
  GameObject& sun = s.createObject("sun", "Sun");
  sun.transform().setLocalEulerAngles({50, -30, 0});
  sun.addComponent<Light>();
  GameObject& cam = s.createObject("cam", "MainCamera");
  cam.transform().setLocalPosition({0, 6, -12});
  cam.transform().setLocalEulerAngles({20, 0, 0});
  // The two masks are complements, so a held item is left to the hand camera and is not drawn
  // twice.
  cam.addComponent<Camera>().cullingMask = ~(1 << layers::kHand);
  GameObject& hand = s.createObject("hand", "HandCamera", &cam.transform());
  Camera& hc = hand.addComponent<Camera>();
  hc.cullingMask = 1 << layers::kHand;
  // Keeps the colours already drawn and drops their depth, so that props near the eye can't cover
  // the held items.
  hc.clearDepthOnly = true;
  hc.depth = 1;
  for (int i = 0; i < 6; ++i) {  // a tray with a cup and a plate of food in the hands
    GameObject& o = s.createObject(idOf("held", i), "Held", &cam.transform());
    o.layer = layers::kHand;
    // Camera space, as the parent is the camera: item 4 sits at x 0.4, z 0.9.
    o.transform().setLocalPosition({0.3f + 0.1f * (i % 3), -0.35f, 0.8f + 0.1f * (i / 3)});
    o.transform().setLocalScale(Vec3(0.12f));
    o.addComponent<MeshRenderer>().mesh = i % 2 ? "cylinder" : "sphere";
  }
  addUi(s);
  // Last, since the pointer is given away here; s stays valid until then.
  SceneManager::instance().setActiveScene(std::move(scene));
}

bench::OffscreenFrames& setup() {
  // Built at the first call and shared by both benchmarks and their repetitions, so they draw the
  // same scene and the set-up stays out of the timed loop.
  static bench::OffscreenFrames s(kW, kH, buildScene);
  return s;
}

template <class Draw>
void timeFrames(benchmark::State& state, Draw draw) {
  setup().time(state, draw);
}

void BM_GameFrame(benchmark::State& state) {
  timeFrames(state, [](Renderer& r) { r.render(kW, kH); });
  // Null when there is no GL context; time() has then already marked the run as skipped. The
  // figures are read once, after the loop.
  if (Renderer* r = setup().renderer) {
    state.counters["draws"] = r->stats().drawCalls;
    state.counters["instances"] = r->stats().instances;
    state.counters["uiVertices"] = r->stats().uiVertices;
  }
}

void BM_Baseline(benchmark::State& state) {
  // Draws what prepareBaseline made ready when setup() was first called.
  timeFrames(state, [](Renderer& r) { r.renderBaseline(kW, kH); });
}

}  // namespace

// Real time, because a software renderer may work on threads of its own while glFinish waits,
// which this thread's CPU time would miss. Five repetitions give the median to compare.
BENCHMARK(BM_Baseline)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
