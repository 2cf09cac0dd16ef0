// What Zoya carries, seen through her eyes while the autopilot plays the morning and the
// evening: every carried thing sits in a hand and leaves the view clear (its screen bounds
// at most 15% of the screen), and her hands show while she carries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "game/core/FirstPersonHands.h"
#include "tests/home/HomeRig.h"
#include "tools/autopilot/Autopilot.h"

using namespace zk;

namespace {

constexpr float kAspect = 16.0f / 9.0f;

// The share of the screen that the bounds of everything drawn under `item` cover.
float screenShare(GameObject& item, const Camera& cam) {
  Mat4 vp = cam.projectionMatrix(kAspect) * cam.viewMatrix();
  Vec2 lo(1e9f), hi(-1e9f);
  std::vector<GameObject*> stack{&item};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (!o->activeInHierarchy()) continue;
    for (Transform* c : o->transform().children()) stack.push_back(&c->gameObject());
    auto* mr = o->getComponent<MeshRenderer>();
    if (!mr) continue;
    Vec3 half(0.5f);
    if (mr->mesh == "cylinder" || mr->mesh == "capsule") half.y = 1;
    if (mr->mesh == "plane") half = {5, 0, 5};
    for (int i = 0; i < 8; ++i) {
      Vec3 corner{i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z};
      Vec4 c = vp * (o->transform().localToWorld() * Vec4(corner, 1));
      if (c.w <= 1e-4f) return 1;  // reaches behind the eye: fills the view
      Vec2 ndc = glm::clamp(Vec2(c.x, c.y) / c.w, Vec2(-1), Vec2(1));
      lo = glm::min(lo, ndc);
      hi = glm::max(hi, ndc);
    }
  }
  if (hi.x < lo.x) return 0;
  return (hi.x - lo.x) * (hi.y - lo.y) / 4;
}

class CarryTest : public test::HomeTest {
 protected:
  std::map<std::string, float> largest;  // by carried thing's name
  int framesCarrying = 0, framesWithHands = 0, carryStarts = 0;
  bool wasCarrying = false;
  std::string shot;  // the first carried thing to take a picture of, once the hands hold it
  int shotFrames = 0;

  void play(const std::string& choice) {
    load(HomeMenu::kNoLevel);
    AutopilotOptions o;
    o.choice = choice;
    Autopilot ap(o);
    auto* rig = obj("player.eye")->getComponent<FirstPersonHands>();
    ASSERT_NE(rig, nullptr);
    std::vector<GameObject*> holders = rig->leftHolders;
    holders.insert(holders.end(), rig->rightHolders.begin(), rig->rightHolders.end());
    Camera* hands = obj("player.handcam")->getComponent<Camera>();
    for (long frame = 0; frame < 40000; ++frame) {
      InputFrame in;
      if (!ap.fill(in)) break;
      // On into restaurant level 1: its own tests play it.
      if (!ap.stepsTaken().empty() && ap.stepsTaken().back().level == "Level_Four") break;
      Input::setState(in);
      Engine::instance().frame(kDt);
      if (!atHome()) continue;
      bool carrying = false;
      for (GameObject* h : holders)
        for (Transform* item : h->transform().children()) {
          Transform* holder = &h->transform();
          GameObject& g = item->gameObject();
          if (!g.activeInHierarchy() || g.layer != layers::kHand) continue;
          if (glm::distance(item->position(), holder->position()) > 0.05f) continue;  // still on its way
          carrying = true;
          float share = screenShare(g, *hands);
          largest[g.name] = std::max(largest[g.name], share);
          if (!shot.empty() && g.name == shot && ++shotFrames == 20) {
            takePicture();
            shot.clear();
          }
        }
      carryStarts += carrying && !wasCarrying;
      wasCarrying = carrying;
      if (carrying) {
        ++framesCarrying;
        framesWithHands += obj("player.rightHand")->activeInHierarchy() || obj("player.leftHand")->activeInHierarchy();
      }
    }
    Input::clear();
    EXPECT_FALSE(ap.failed()) << ap.failure();
  }
  static void takePicture() {
    const char* dir = std::getenv("ZK_SCREENSHOT_DIR");
    if (!dir) return;
    std::vector<uint8_t> px;
    Screen::setSize({1280, 720});
    if (renderToRgba(1280, 720, px)) writePng(std::string(dir) + "/home_carry.png", 1280, 720, px);
  }
};

TEST_F(CarryTest, CarriedThingsLeaveTheViewClearAndSitInTheHands) {
  shot = "Shirt";
  play("morning");
  play("evening");
  for (auto& [name, share] : largest) std::printf("  carried %-10s %.3f of the screen\n", name.c_str(), share);
  // (The autopilot sits on the sofa before the newspaper has reached the hand.)
  for (const char* name : {"Plate", "Jam", "Bowl", "Pant", "Shirt", "CV", "SoupBowl", "Medecine"})
    EXPECT_TRUE(largest.count(name)) << name << " was never carried";
  for (auto& [name, share] : largest) EXPECT_LE(share, 0.15f) << name;
  EXPECT_GT(framesCarrying, 0);
  // The hands come up in the frame after a thing arrives in front of her.
  EXPECT_GE(framesWithHands + carryStarts, framesCarrying);
}

}  // namespace
