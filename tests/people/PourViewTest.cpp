// Pours seen by the player: while the autopilot plays, each pour (the morning's oats and milk
// into the bowl, the evening's water, spice and salt into the pan, the soup into the bowl)
// happens in the middle part of the view, what pours and what it pours into both on screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "tests/home/HomeRig.h"
#include "tools/autopilot/Autopilot.h"

using namespace zk;

namespace {

struct Pour {
  const char* what;  // the thing that pours
  const char* at;    // where it pours from
  const char* into;  // what it pours into
};

class PourViewTest : public test::HomeTest {
 protected:
  struct Seen {
    int frames = 0, inView = 0;
  };
  std::map<std::string, Seen> seen;
  bool shot = false;

  static bool inView(const Camera& cam, Vec3 p) {
    Vec4 c = cam.projectionMatrix(16.0f / 9.0f) * cam.viewMatrix() * Vec4(p, 1);
    if (c.w <= 0) return false;
    Vec2 ndc = Vec2(c.x, c.y) / c.w;
    return std::abs(ndc.x) < 0.85f && std::abs(ndc.y) < 0.85f;
  }

  void play(const std::string& choice, const std::vector<Pour>& pours) {
    load(HomeMenu::kNoLevel);
    AutopilotOptions o;
    o.choice = choice;
    Autopilot ap(o);
    for (long frame = 0; frame < 40000; ++frame) {
      InputFrame in;
      if (!ap.fill(in)) break;
      // On into restaurant level 1: its own tests play it.
      if (!ap.stepsTaken().empty() && ap.stepsTaken().back().level == "Level_Four") break;
      Input::setState(in);
      Engine::instance().frame(kDt);
      if (!atHome()) continue;
      Camera* cam = Camera::main();
      if (!cam) continue;
      for (const Pour& p : pours) {
        GameObject* what = scene->findById(p.what);
        if (!what->activeInHierarchy()) continue;
        if (glm::distance(what->transform().position(), obj(p.at)->transform().position()) > 0.02f) continue;
        Seen& s = seen[p.what];
        ++s.frames;
        s.inView += inView(*cam, what->transform().position()) && inView(*cam, obj(p.into)->transform().position());
        const char* dir = std::getenv("ZK_SCREENSHOT_DIR");
        // The picture: the water going in, once no prompt covers the view.
        GameObject* prompt = scene->findById("ads.screen.review");
        if (dir && !shot && s.frames >= 90 && std::string(p.what) == "kitchen.jug" && !(prompt && prompt->activeInHierarchy())) {
          shot = true;
          std::vector<uint8_t> px;
          Screen::setSize({1280, 720});
          if (renderToRgba(1280, 720, px)) writePng(std::string(dir) + "/home_pour.png", 1280, 720, px);
        }
      }
    }
    Input::clear();
    EXPECT_FALSE(ap.failed()) << ap.failure();
  }
};

TEST_F(PourViewTest, EveryPourHappensInTheView) {
  const std::vector<Pour> morning = {{"kitchen.oats", "kitchen.oatsPour", "kitchen.bowl"}, {"kitchen.milk", "kitchen.milkPour", "kitchen.bowl"}};
  const std::vector<Pour> evening = {{"kitchen.jug", "kitchen.waterPour", "kitchen.pan"},
                                     {"kitchen.spice", "kitchen.spicePour", "kitchen.pan"},
                                     {"kitchen.salt", "kitchen.spicePour", "kitchen.pan"},
                                     {"kitchen.pan", "kitchen.panPour", "kitchen.soupBowl"}};
  play("morning", morning);
  play("evening", evening);
  for (const auto& list : {morning, evening})
    for (const Pour& p : list) {
      const Seen& s = seen[p.what];
      EXPECT_GT(s.frames, 30) << p.what << " never poured";
      EXPECT_EQ(s.inView, s.frames) << p.what << " pours out of view";
    }
}

}  // namespace
