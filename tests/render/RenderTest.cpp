// Rendered checks of the fixture room, off screen (SDL_VIDEODRIVER=offscreen): pixels, not
// golden files, so driver rounding does not matter.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprites.h"
#include "engine/scene_io/SceneLoader.h"
#include "engine/time/Clock.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"

using namespace zk;
namespace fs = std::filesystem;

namespace {

constexpr int kW = 640, kH = 360;

struct Image {
  std::vector<uint8_t> px;
  Vec3 at(int x, int y) const {  // y from the top
    const uint8_t* p = &px[static_cast<size_t>((y * kW + x) * 4)];
    return Vec3(p[0], p[1], p[2]) / 255.0f;
  }
  // How many pixels of a rect satisfy a test.
  template <class F>
  int count(int x0, int y0, int x1, int y1, F f) const {
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(kH, y1); ++y)
      for (int x = std::max(0, x0); x < std::min(kW, x1); ++x) n += f(at(x, y)) ? 1 : 0;
    return n;
  }
};

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::instance().reset();
    Screen::setSize({kW, kH});
    auto s = SceneLoader::load(fs::path(ZK_FIXTURES) / "render/scene.json", "render", 0);
    scene = &SceneManager::instance().setActiveScene(std::move(s));
    scene->start();
    Engine::instance().frame(1.0f / 60.0f);
  }
  void TearDown() override {
    Engine::instance().reset();
    Screen::reset();
  }
  Image render() {
    Image img;
    std::string err;
    bool ok = renderToRgba(kW, kH, img.px, &err);
    EXPECT_TRUE(ok) << err;
    if (ok && std::getenv("ZK_KEEP_SHOTS")) 
      writePng(std::string(ZK_BINARY_DIR) + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                   ".png",
               kW, kH, img.px);
    return img;
  }
  // Where a world point lands on the image (y from the top).
  glm::ivec2 project(Vec3 world) {
    Camera* cam = Camera::main();
    Vec4 c = cam->projectionMatrix(static_cast<float>(kW) / kH) * cam->viewMatrix() * Vec4(world, 1);
    Vec2 ndc = Vec2(c) / c.w;
    return {static_cast<int>((ndc.x * 0.5f + 0.5f) * kW), static_cast<int>((0.5f - ndc.y * 0.5f) * kH)};
  }
  Scene* scene = nullptr;
};

bool reddish(Vec3 c) { return c.r > 0.35f && c.g < c.r * 0.4f && c.b < c.r * 0.4f; }
bool greenish(Vec3 c) { return c.g > 0.3f && c.r < c.g * 0.5f && c.b < c.g * 0.5f; }
bool yellow(Vec3 c) { return c.r > 0.8f && c.g > 0.8f && c.b < 0.3f; }

TEST_F(RenderTest, FixtureShowsBoxHandLayerOverWallAndText) {
  Image img = render();
  // The red box, where the camera puts it, in lit red.
  glm::ivec2 box = project({-1.5f, 0.5f, 0});
  EXPECT_GT(img.count(box.x - 4, box.y - 4, box.x + 4, box.y + 4, reddish), 60) << "box at " << box.x << "," << box.y;
  // The hand-layer ball stands behind the wall, yet shows over it.
  glm::ivec2 ball = project({1.5f, 1, 1});
  EXPECT_GT(img.count(ball.x - 4, ball.y - 4, ball.x + 4, ball.y + 4, greenish), 60);
  // The wall is there around it (grey, not sky).
  glm::ivec2 wall = project({2.3f, 0.3f, -1.1f});
  Vec3 w = img.at(wall.x, wall.y);
  EXPECT_NEAR(w.r, w.b, 0.08f);
  EXPECT_LT(w.r, 0.75f);
  // The line of text at the top left (20 canvas units in, 60 high, at half scale here).
  int textPixels = img.count(0, 0, 330, 45, yellow);
  EXPECT_GT(textPixels, 200);
  EXPECT_EQ(img.count(0, 60, kW - 140, kH, yellow), 0);  // (the action button is a yellow hand)
  // The money sprite (an emoji picture) at the top right: coloured, not a white square.
  int picture = img.count(kW - 60, 8, kW - 10, 58, [](Vec3 c) { return c.r > 0.5f && c.b < 0.4f; });
  EXPECT_GT(picture, 150);
}

TEST_F(RenderTest, WithoutTheHandCameraTheWallHidesTheBall) {
  scene->findById("player.hand")->setActive(false);
  Image img = render();
  glm::ivec2 ball = project({1.5f, 1, 1});
  EXPECT_EQ(img.count(ball.x - 4, ball.y - 4, ball.x + 4, ball.y + 4, greenish), 0);
}

TEST_F(RenderTest, CloseUpCameraTakesOverTheScreen) {
  // A camera of higher depth looking at the box from close by fills the view with red.
  GameObject& close = scene->createObject("closeup", "CloseUp");
  close.transform().setPosition({-1.5f, 0.5f, -1.2f});
  Camera& cam = close.addComponent<Camera>();
  cam.depth = 5;
  ASSERT_EQ(Camera::main(), &cam);
  Image img = render();
  EXPECT_GT(img.count(kW / 2 - 20, kH / 2 - 20, kW / 2 + 20, kH / 2 + 20, reddish), 1500);
  // The hand camera (depth 1) stays under the close-up: no green ball.
  EXPECT_EQ(img.count(0, 0, kW, kH, greenish), 0);
}

// A screen held upright sees as far to the sides as a square one: the edge rays open to the
// field of view's half angle across, and the projection puts them on the screen's edges.
TEST(RenderCamera, UprightScreensKeepTheWidthOfTheView) {
  Engine::instance().reset();
  Scene scene("camera", 0);
  Camera& cam = scene.createObject("cam", "MainCamera").addComponent<Camera>();
  auto across = [&](float aspect) {
    Vec3 d = cam.viewportPointToRay({1.0f, 0.5f}, aspect).direction;
    return glm::degrees(std::atan2(d.x, d.z));
  };
  EXPECT_NEAR(across(1.0f), 30.0f, 1e-3f);
  EXPECT_NEAR(across(1080.0f / 2400.0f), 30.0f, 1e-3f);
  EXPECT_NEAR(across(16.0f / 9.0f), glm::degrees(std::atan(std::tan(glm::radians(30.0f)) * 16 / 9)), 1e-3f);
  EXPECT_NEAR(glm::degrees(cam.verticalFov(0.1f)), 120.0f, 1e-3f);  // a sliver of a screen stops at 120
  for (float aspect : {0.45f, 1.0f, 1.78f}) {
    Vec3 edge = cam.viewportPointToRay({1.0f, 1.0f}, aspect).direction * 5.0f;
    Vec4 clip = cam.projectionMatrix(aspect) * cam.viewMatrix() * Vec4(edge, 1);
    EXPECT_NEAR(clip.x / clip.w, 1.0f, 1e-4f) << aspect;
    EXPECT_NEAR(clip.y / clip.w, 1.0f, 1e-4f) << aspect;
  }
  Engine::instance().reset();
}

TEST(RenderAssets, GlyphsSpritesAndMeshes) {
  Font* f = Font::regular();
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->hasGlyph(0xA2));  // the cent sign of the prices
  EXPECT_GT(f->rasterize(0xA2, 32).width, 0);
  // Wrapping at spaces, centred lines.
  TextLayout lay = layoutText(*f, "Take the order", 20, 90, 200, true, 1, 0);
  EXPECT_GE(lay.lineWidths.size(), 2u);
  for (float lw : lay.lineWidths) EXPECT_LE(lw, 90);
  EXPECT_EQ(layoutText(*f, "one\ntwo\n", 20, 1000, 100, false, 0, 0).lineWidths.size(), 3u);
  // Every sprite of the table gives a picture.
  for (const std::string& name : SpriteTable::instance().names()) {
    SpriteImage s = SpriteTable::instance().rasterize(name, 64);
    EXPECT_GT(s.width, 0) << name;
  }
  EXPECT_EQ(SpriteTable::instance().rasterize("no_such_sprite").width, 0);
  // Closed meshes: every index in range.
  for (int p = 0; p < static_cast<int>(Primitive::Count); ++p) {
    const MeshData& m = primitiveMesh(static_cast<Primitive>(p));
    for (auto i : m.indices) ASSERT_LT(i, m.vertices.size());
    EXPECT_EQ(m.indices.size() % 3, 0u);
  }
}

TEST_F(RenderTest, SteamRisesAndStopsWithTime) {
  ParticleEffect& steam = *scene->findById("pot.steam")->getComponent<ParticleEffect>();
  for (int i = 0; i < 60; ++i) Engine::instance().frame(1.0f / 60.0f);
  ASSERT_GT(steam.particles().size(), 10u);
  float startY = scene->findById("pot.steam")->transform().position().y;
  float top = 0;
  for (auto& p : steam.particles()) top = std::max(top, p.position.y);
  EXPECT_GT(top, startY);
  auto frozen = steam.particles().size();
  Time::setTimeScale(0);
  for (int i = 0; i < 30; ++i) Engine::instance().frame(1.0f / 60.0f);
  EXPECT_EQ(steam.particles().size(), frozen);
}

}  // namespace

namespace {

// Fills, group alpha and the pressed look, on a bare canvas over a black screen.
TEST(RenderUi, FillsGroupAlphaAndPressedLook) {
  Engine::instance().reset();
  Screen::setSize({kW, kH});
  Scene& s = SceneManager::instance().setActiveScene(std::make_unique<Scene>("ui", 0));
  GameObject& canvas = s.createObject("ui", "Canvas");
  canvas.addComponent<Canvas>().referenceResolution = {kW, kH};
  auto node = [&](const char* id, Vec2 pos, Vec2 size, Transform* parent = nullptr) -> zk::Image& {
    GameObject& o = s.createObject(id, id, parent ? parent : &canvas.transform());
    UIRect& r = o.addComponent<UIRect>();
    r.anchorMin = r.anchorMax = r.pivot = {0, 0};
    r.anchoredPosition = pos;
    r.sizeDelta = size;
    return o.addComponent<zk::Image>();
  };
  zk::Image& bar = node("bar", {0, 0}, {200, 40});
  bar.fillMethod = "horizontal";
  bar.fillAmount = 0.5f;
  zk::Image& dial = node("dial", {300, 0}, {100, 100});
  dial.fillMethod = "radial";
  dial.fillAmount = 0.25f;  // clockwise from twelve: the top right quarter
  GameObject& group = s.createObject("group", "Group", &canvas.transform());
  group.addComponent<CanvasGroup>().alpha = 0;
  node("hidden", {0, 200}, {100, 100}, &group.transform());
  zk::Image& panel = node("panel", {400, 150}, {200, 120});  // nine-sliced: round corners
  panel.sprite = "panel";
  zk::Image& pressed = node("pressed", {500, 0}, {100, 100});
  Button& b = pressed.gameObject().addComponent<Button>();
  b.click();
  SceneManager::instance().activeScene()->start();

  std::vector<uint8_t> px;
  std::string err;
  ASSERT_TRUE(renderToRgba(kW, kH, px, &err)) << err;
  auto at = [&](int x, int yUp) {  // y from the bottom, as the UI counts
    const uint8_t* p = &px[static_cast<size_t>(((kH - 1 - yUp) * kW + x) * 4)];
    return Vec3(p[0], p[1], p[2]) / 255.0f;
  };
  EXPECT_GT(at(50, 20).r, 0.9f);   // filled half
  EXPECT_LT(at(150, 20).r, 0.3f);  // empty half
  EXPECT_GT(at(375, 75).r, 0.9f);  // top right of the dial
  EXPECT_LT(at(325, 75).r, 0.3f);  // top left
  EXPECT_LT(at(375, 25).r, 0.3f);  // bottom right
  EXPECT_LT(at(50, 250).r, 0.3f);  // under a group at alpha 0
  EXPECT_GT(at(500, 210).r, 0.9f);  // the middle of the panel
  EXPECT_GT(at(500, 152).r, 0.9f);  // its bottom edge, away from the corners
  EXPECT_LT(at(401, 151).r, 0.3f);  // the very corner is cut round
  Vec3 tint = at(550, 50);         // just clicked: darker than white
  EXPECT_LT(tint.r, 0.85f);
  EXPECT_GT(tint.r, 0.5f);
  Engine::instance().reset();
  Screen::reset();
}

}  // namespace
