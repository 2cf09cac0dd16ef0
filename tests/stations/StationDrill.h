// What the burger, sandwich and juice tests share: the real restaurant opened past its menu,
// the three stations found on "TaskManager", drill rows that note the money at each press
// (so that each step's charges, made at once or by its routines, can be read afterwards),
// and a way to stand the player somewhere and look at a point through the normal controls.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/core/RigidbodyFirstPersonController.h"
#include "game/restaurant/TrayForDiffFood.h"
#include "game/stations/Burger.h"
#include "game/stations/Juice.h"
#include "game/stations/Sandwich.h"
#include "tests/support/DrillLevel.h"

namespace zk::test {

class StationDrill : public ::testing::Test, protected RestaurantDrill {
 protected:
  using W = WaitCondition;
  using Row = DrillLevel::Row;

  Burger* burger = nullptr;
  Sandwich* sandwich = nullptr;
  Juice* juice = nullptr;
  // The money when each step's press was answered, in order; see chargesByStep().
  std::vector<std::pair<std::string, int>> moneyAtPress;

  void SetUp() override {
    reset();
    open();
    GameObject* tm = scene->find("TaskManager");
    ASSERT_NE(tm, nullptr);
    burger = tm->getComponent<Burger>();
    sandwich = tm->getComponent<Sandwich>();
    juice = tm->getComponent<Juice>();
    ASSERT_TRUE(burger && sandwich && juice);
  }
  void TearDown() override { teardown(); }

  // A step as a level writes it: on `wait`, run `op`; then `next`.
  Row step(int value, const char* name, W wait, std::function<void()> op, int next) {
    return Row{value, name, std::move(wait),
               [this, name, op = std::move(op)](DrillLevel&, int) {
                 moneyAtPress.emplace_back(name, m->totalMoney);
                 if (op) op();
               },
               next};
  }

  // A step that waits `seconds` of game time (the station at work), then, when
  // ZK_SCREENSHOT_DIR is set, keeps a 1280x720 picture of the player's view as `file` there.
  Row picture(int value, const char* file, float seconds, int next) {
    auto since = std::make_shared<double>(-1);
    Row r{value, "picture", W::flag("the station at work"),
          [file](DrillLevel&, int) {
            const char* dir = std::getenv("ZK_SCREENSHOT_DIR");
            if (!dir) return;
            Screen::setSize({1280, 720});
            std::vector<uint8_t> px;
            if (renderToRgba(1280, 720, px)) writePng(std::string(dir) + "/" + file, 1280, 720, px);
          },
          next};
    r.when = [since, seconds](const DrillLevel&) {
      if (*since < 0) *since = Time::timeExact();
      return Time::timeExact() - *since >= seconds;
    };
    return r;
  }

  // What each step charged (steps that charged nothing left out), once the drill is over.
  std::vector<std::pair<std::string, int>> chargesByStep() const {
    std::vector<std::pair<std::string, int>> out;
    for (size_t i = 0; i < moneyAtPress.size(); ++i) {
      int after = i + 1 < moneyAtPress.size() ? moneyAtPress[i + 1].second : m->totalMoney;
      if (int spent = moneyAtPress[i].second - after) out.emplace_back(moneyAtPress[i].first, spent);
    }
    return out;
  }

  // The instruction lines from `first` on (the drill may start on an older line).
  std::vector<std::string> textsFrom(const std::string& first) const {
    auto it = std::find(texts.begin(), texts.end(), first);
    return {it, texts.end()};
  }

  // Stands the player at `feet` looking at `target`, as the look controls would leave it.
  void standAndLook(Vec3 feet, Vec3 target) {
    GameObject* player = obj("player");
    auto* fps = player->getComponent<RigidbodyFirstPersonController>();
    Transform& eye = fps->cam->transform();
    player->transform().setPosition(feet + Vec3(0, 0.9f, 0));
    if (auto* body = player->getComponent<Rigidbody>()) body->setVelocity(Vec3(0));
    Vec3 d = target - (player->transform().position() + eye.localPosition());
    float yaw = glm::degrees(std::atan2(d.x, d.z));
    float pitch = -glm::degrees(std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)));
    fps->mouseLook.m_CharacterTargetRot = eulerToQuat({0, yaw, 0});
    fps->mouseLook.m_CameraPitch = pitch;
    fps->mouseLook.m_CameraTargetRot = fps->mouseLook.m_CameraYaw * eulerToQuat({pitch, 0, 0});
    player->transform().setLocalRotation(fps->mouseLook.m_CharacterTargetRot);
    eye.setLocalRotation(fps->mouseLook.m_CameraTargetRot);
    frame();
    frame();
  }
  // The action button pressed, and the frame after it, by which whoever takes it has.
  void pressAction() {
    InputFrame in;
    in.action = true;
    frame(in);
    frame();
  }
  TrayForDiffFood* tray() const { return scene->find("FoodTrayManager")->getComponent<TrayForDiffFood>(); }
  static bool colliderOn(GameObject* o) {
    auto* c = o ? o->getComponent<Collider>() : nullptr;
    return c && c->isActiveAndEnabled();
  }
  static bool childOf(GameObject* o, Transform* parent) { return o && o->transform().parent() == parent; }
};

}  // namespace zk::test
