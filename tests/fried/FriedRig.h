// The real restaurant for the fried-items station and level 0, with helpers to stand the
// player somewhere and to take a picture of the view.
#pragma once

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/RestaurantScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/core/RigidbodyFirstPersonController.h"
#include "game/stations/ForfriedItem.h"

namespace zk::test {

class FriedSceneTest : public RestaurantSceneFixture {
 protected:
  ForfriedItem* fried = nullptr;

  void load() {
    RestaurantSceneFixture::load();
    fried = scene->find("TaskManager")->getComponent<ForfriedItem>();
    ASSERT_NE(fried, nullptr);
  }
  GameObject* obj(const char* id) const {
    GameObject* o = scene->findById(id);
    EXPECT_NE(o, nullptr) << id;
    return o;
  }
  const std::string& instruction() const { return m->diretionText->text; }

  // Stands the player at a floor point looking at `target` (world).
  void standAt(Vec3 feet, Vec3 target) {
    GameObject* p = scene->findById("player");
    auto* c = p->getComponent<RigidbodyFirstPersonController>();
    p->transform().setPosition(feet + Vec3(0, 1, 0));
    Vec3 d = target - (feet + Vec3(0, 1.65f, 0));
    float yaw = glm::degrees(std::atan2(d.x, d.z));
    float pitch = -glm::degrees(std::atan2(d.y, glm::length(Vec2(d.x, d.z))));
    p->transform().setEulerAngles(Vec3(0, yaw, 0));
    c->cam->transform().setLocalEulerAngles(Vec3(pitch, 0, 0));
    c->mouseLook.Init(p->transform(), c->cam->transform());
    if (auto* rb = p->getComponent<Rigidbody>()) rb->setVelocity(Vec3(0));
  }
  // Turns the player's view onto `target` (world) for one picture, then gives the view back
  // as it was, so a run in progress goes on undisturbed.
  bool pictureLookingAt(const std::string& file, Vec3 target) {
    GameObject* p = scene->findById("player");
    auto* c = p->getComponent<RigidbodyFirstPersonController>();
    const Vec3 body = p->transform().position(), bodyAngles = p->transform().eulerAngles();
    const Vec3 camAngles = c->cam->transform().localEulerAngles();
    Vec3 d = target - c->cam->transform().position();
    p->transform().setEulerAngles(Vec3(0, glm::degrees(std::atan2(d.x, d.z)), 0));
    c->cam->transform().setLocalEulerAngles(Vec3(-glm::degrees(std::atan2(d.y, glm::length(Vec2(d.x, d.z)))), 0, 0));
    c->mouseLook.Init(p->transform(), c->cam->transform());
    const bool ok = picture(file);
    p->transform().setPosition(body);
    p->transform().setEulerAngles(bodyAngles);
    c->cam->transform().setLocalEulerAngles(camAngles);
    c->mouseLook.Init(p->transform(), c->cam->transform());
    return ok;
  }
  // Renders the view at 1280x720 into ZK_SCREENSHOT_DIR/<file> (when set); false without GL.
  bool picture(const std::string& file) {
    Screen::setSize(Vec2(1280, 720));
    frame();
    std::vector<uint8_t> px;
    if (!renderToRgba(1280, 720, px)) return false;
    if (const char* dir = std::getenv("ZK_SCREENSHOT_DIR")) writePng(std::string(dir) + "/" + file, 1280, 720, px);
    return true;
  }
};

}  // namespace zk::test
