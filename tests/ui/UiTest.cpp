#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/scene_io/SceneLoader.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTweens.h"

using namespace zk;
namespace fs = std::filesystem;

namespace {

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::instance().reset();
    Screen::reset();
  }
  void TearDown() override {
    Engine::instance().reset();
    Screen::reset();
  }
  Scene& loadButtons() {
    auto s = SceneLoader::load(fs::path(ZK_FIXTURES) / "ui/buttons.json", "ui", 0);
    Scene& scene = SceneManager::instance().setActiveScene(std::move(s));
    scene.start();
    return scene;
  }
  Button& button(const char* id) { return *SceneManager::instance().activeScene()->findById(id)->getComponent<Button>(); }
  void frameWith(InputFrame f) {
    Input::setState(f);
    Engine::instance().frame(1.0f / 60.0f);
  }
  void tap(Vec2 p) {
    InputFrame f;
    f.pointerDown = f.pointerHeld = true;
    f.pointer = p;
    frameWith(f);
    frameWith({});
  }
  void pressIds(std::vector<std::string> ids) {
    InputFrame f;
    f.uiPresses = std::move(ids);
    frameWith(f);
  }
  int clicks(const char* id) { return button(id).clickCount(); }
};

const Vec2 kCentre{640, 360};

TEST_F(UiTest, PressGoesToTopmostInteractableButton) {
  loadButtons();
  tap(kCentre);  // through the label of the bottom button, past the two that cannot take it
  EXPECT_EQ(clicks("ui.bottom"), 1);
  EXPECT_EQ(clicks("ui.middle"), 0);
  EXPECT_EQ(clicks("ui.top"), 0);
  EXPECT_TRUE(UiSystem::instance().hitTest(kCentre).overUi());

  // Unlocking the group makes the top button the one that takes it.
  SceneManager::instance().activeScene()->findById("ui.locked")->getComponent<CanvasGroup>()->interactable = true;
  tap(kCentre);
  EXPECT_EQ(clicks("ui.top"), 1);
  EXPECT_EQ(clicks("ui.bottom"), 1);

  // Switched off, it takes nothing, and the middle one (now interactable) gets the press.
  button("ui.top").gameObject().setActive(false);
  button("ui.middle").interactable = true;
  tap(kCentre);
  EXPECT_EQ(clicks("ui.middle"), 1);

  // Outside every button nothing happens and the press is the world's.
  tap({5, 700});
  EXPECT_FALSE(UiSystem::instance().pointerTaken());
  EXPECT_EQ(clicks("ui.middle") + clicks("ui.bottom") + clicks("ui.top"), 2 + 1);
}

TEST_F(UiTest, PlainImageOnTopStopsThePress) {
  Scene& s = loadButtons();
  GameObject& shade = s.createObject("ui.shade", "Shade", &s.findById("ui")->transform());
  shade.addComponent<UIRect>().stretch();
  shade.addComponent<Image>().color = {0, 0, 0, 0.6f};
  InputFrame f;
  f.pointerDown = true;
  f.pointer = kCentre;
  frameWith(f);
  EXPECT_TRUE(UiSystem::instance().pointerTaken());
  EXPECT_EQ(clicks("ui.bottom"), 0);
  // A backdrop that lets presses through (blocksRaycasts off) does not stop it.
  shade.addComponent<CanvasGroup>().blocksRaycasts = false;
  tap(kCentre);
  EXPECT_EQ(clicks("ui.bottom"), 1);
}

TEST_F(UiTest, PressesByIdFollowTheSameRules) {
  loadButtons();
  pressIds({"ui.bottom", "ui.middle", "ui.top", "no.such.button", "ui.bottom.label"});
  EXPECT_EQ(clicks("ui.bottom"), 1);
  EXPECT_EQ(clicks("ui.middle"), 0);
  EXPECT_EQ(clicks("ui.top"), 0);
  button("ui.bottom").gameObject().setActive(false);
  pressIds({"ui.bottom"});
  EXPECT_EQ(clicks("ui.bottom"), 1);
  // Presses work while the game is paused.
  button("ui.bottom").gameObject().setActive(true);
  Time::setTimeScale(0);
  pressIds({"ui.relay"});  // its scene binding presses the bottom button
  EXPECT_EQ(clicks("ui.relay"), 1);
  EXPECT_EQ(clicks("ui.bottom"), 2);
}

TEST_F(UiTest, LayoutScalesWithTheWindowAndFollowsTransforms) {
  Scene& s = loadButtons();
  Screen::setSize({2560, 1440});
  UiSystem& ui = UiSystem::instance();
  ui.layout(Screen::size());
  const Rect& r = s.findById("ui.bottom")->getComponent<UIRect>()->screenRect();
  EXPECT_EQ(r, (Rect{{1080, 640}, {1480, 800}}));
  // Stretched children fill their parent; corner-anchored nodes stay in their corner.
  EXPECT_EQ(s.findById("ui.bottom.label")->getComponent<UIRect>()->screenRect(), r);
  EXPECT_EQ(s.findById("ui.relay")->getComponent<UIRect>()->screenRect(), (Rect{{0, 0}, {200, 100}}));
  // A wider window at match 0.5: the scale is the geometric mean of both ratios, unless
  // that would push the reference rect off the screen (here its height).
  Canvas& canvas = *s.findById("ui")->getComponent<Canvas>();
  EXPECT_FLOAT_EQ(canvas.scaleFactor({2560, 720}), 1.0f);
  // A portrait phone and a small window fit the whole reference width.
  EXPECT_FLOAT_EQ(canvas.scaleFactor({1080, 2400}), 1080.0f / 1280.0f);
  EXPECT_FLOAT_EQ(canvas.scaleFactor({800, 600}), 800.0f / 1280.0f);
  canvas.fitReference = false;
  EXPECT_FLOAT_EQ(canvas.scaleFactor({2560, 720}), std::sqrt(2.0f));
  canvas.fitReference = true;
  // A phone's notch: the canvas lays out inside the safe area.
  Screen::setSafeInsets({0, 0, 0, 100});
  ui.layout({1280, 820});
  EXPECT_EQ(s.findById("ui.relay")->getComponent<UIRect>()->screenRect(), (Rect{{0, 0}, {100, 50}}));
  EXPECT_EQ(s.findById("ui.bottom")->getComponent<UIRect>()->screenRect().center(), Vec2(640, 360));
  Screen::setSafeInsets({0, 0, 0, 0});
  ui.layout(Screen::size());

  // Transform position and scale act about the pivot, on children too.
  Transform& t = s.findById("ui.bottom")->transform();
  t.setLocalPosition({100, -50, 0});
  t.setLocalScale({0.5f, 0.5f, 1});
  ui.layout(Screen::size());
  EXPECT_EQ(r, (Rect{{1380, 580}, {1580, 660}}));  // pivot at 1280+200, 720-100
  EXPECT_EQ(s.findById("ui.bottom.label")->getComponent<UIRect>()->screenRect(), r);
}

// Frames keep the last layout while nothing it depends on changed; each kind of change
// shows in the very next frame.
TEST_F(UiTest, FramesLayOutAgainWheneverAnythingTheLayoutReadsChanged) {
  Scene& s = loadButtons();
  auto rect = [&](const char* id) { return s.findById(id)->getComponent<UIRect>()->screenRect(); };
  auto alphaOf = [&](const char* id) {
    for (auto& n : UiSystem::instance().nodes())
      if (n.object->id == id) return n.alpha;
    return -1.0f;
  };
  auto frames = [](int n) {
    for (int i = 0; i < n; ++i) Engine::instance().frame(1.0f / 60.0f);
  };
  frames(3);
  ASSERT_EQ(rect("ui.bottom"), (Rect{{540, 320}, {740, 400}}));
  UIRect& bottom = *s.findById("ui.bottom")->getComponent<UIRect>();
  bottom.anchoredPosition = {10, 0};
  frames(1);
  EXPECT_EQ(rect("ui.bottom"), (Rect{{550, 320}, {750, 400}}));
  EXPECT_EQ(rect("ui.bottom.label"), rect("ui.bottom"));
  bottom.transform().setLocalScale({0.5f, 0.5f, 1});
  frames(1);
  EXPECT_EQ(rect("ui.bottom"), (Rect{{600, 340}, {700, 380}}));
  s.findById("ui.locked")->getComponent<CanvasGroup>()->alpha = 0.25f;
  frames(1);
  EXPECT_FLOAT_EQ(alphaOf("ui.top"), 0.25f);
  s.findById("ui.volume")->getComponent<Slider>()->value = 2;
  frames(1);
  EXPECT_FLOAT_EQ(rect("ui.volume.fill").max.x, 880 + 80);
  s.findById("ui.locked")->setActive(false);
  frames(1);
  EXPECT_FLOAT_EQ(alphaOf("ui.top"), -1.0f);
  GameObject& extra = s.createObject("ui.extra", "Extra", &s.findById("ui")->transform());
  extra.addComponent<UIRect>().sizeDelta = {20, 20};
  frames(1);
  EXPECT_EQ(rect("ui.extra"), (Rect{{630, 350}, {650, 370}}));
  s.findById("ui")->getComponent<Canvas>()->referenceResolution = {640, 360};
  frames(1);
  EXPECT_EQ(rect("ui.extra"), (Rect{{620, 340}, {660, 380}}));
  Screen::setSize({640, 360});
  frames(1);
  EXPECT_EQ(rect("ui.extra"), (Rect{{310, 170}, {330, 190}}));
}

TEST_F(UiTest, SliderDragsAndFillFollowsValue) {
  Scene& s = loadButtons();
  Slider& sl = *s.findById("ui.volume")->getComponent<Slider>();
  std::vector<float> heard;
  sl.addListener([&](float v) { heard.push_back(v); });
  // The slider spans x 880..1280 at the bottom right.
  InputFrame f;
  f.pointerDown = f.pointerHeld = true;
  f.pointer = {980, 20};
  frameWith(f);
  EXPECT_FLOAT_EQ(sl.value, 2.5f);
  f.pointerDown = false;
  f.pointer = {2000, 20};  // dragged off the end: clamped
  frameWith(f);
  EXPECT_FLOAT_EQ(sl.value, 10.0f);
  frameWith({});
  EXPECT_EQ(heard, (std::vector<float>{2.5f, 10.0f}));
  sl.value = 4;  // code sets it directly; the fill follows at the next layout
  UiSystem::instance().layout(Screen::size());
  EXPECT_FLOAT_EQ(s.findById("ui.volume.fill")->getComponent<UIRect>()->anchorMax.x, 0.4f);
  EXPECT_FLOAT_EQ(s.findById("ui.volume.fill")->getComponent<UIRect>()->screenRect().max.x, 880 + 160);
}

TEST_F(UiTest, FadeTweenRunsOnGameTime) {
  Scene& s = loadButtons();
  CanvasGroup& g = *s.findById("ui.locked")->getComponent<CanvasGroup>();
  Image& img = *s.findById("ui.volume.fill")->getComponent<Image>();
  ui::fade(g, 0.0f, 0.5f);
  ui::fill(img, 0.0f, 0.5f);
  for (int i = 0; i < 40; ++i) Engine::instance().frame(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(g.alpha, 0.0f);
  EXPECT_FLOAT_EQ(img.fillAmount, 0.0f);
  UiSystem::instance().layout(Screen::size());
  for (auto& n : UiSystem::instance().nodes()) {
    if (n.object->id == "ui.top") {
      EXPECT_FLOAT_EQ(n.alpha, 0.0f);
    }
  }
}

TEST_F(UiTest, DialogButtonsFreeThePointerEdgeButtonsDoNot) {
  Scene& s = loadButtons();
  UiSystem& ui = UiSystem::instance();
  ui.layout(Screen::size());
  EXPECT_TRUE(ui.wantsFreePointer());  // the bottom button sits in the middle
  s.findById("ui.bottom")->setActive(false);
  s.findById("ui.middle")->setActive(false);
  ui.layout(Screen::size());
  // Left: the relay in a corner and the top button under a locked group.
  EXPECT_FALSE(ui.wantsFreePointer());
}

TEST_F(UiTest, BadUiFieldsAndBindingsAreReported) {
  fs::path dir = fs::temp_directory_path() / "zk_ui_test";
  fs::create_directories(dir);
  std::ofstream(dir / "bad.json") << R"({"objects": [{"id": "c", "components": [
      {"type": "Canvas"},
      {"type": "Image", "fillMethod": "diagonal"},
      {"type": "Text", "alignment": "middle"},
      {"type": "Button", "onClick": [{"target": "c", "component": "Button", "handler": "Explode"}]}]}]})";
  try {
    SceneLoader::load(dir / "bad.json", "bad", 0);
    FAIL() << "the scene should not load";
  } catch (const SceneLoadError& e) {
    ASSERT_EQ(e.problems().size(), 3u);
    EXPECT_NE(e.problems()[0].message.find("diagonal"), std::string::npos);
    EXPECT_NE(e.problems()[1].message.find("middle"), std::string::npos);
    EXPECT_NE(e.problems()[2].message.find("Explode"), std::string::npos);
  }
  fs::remove_all(dir);
}

}  // namespace
