// The real restaurant scene for the station tests, past its loading panel with no level
// driven: a test calls the station operations itself and watches frame by frame what they do
// to the station's objects, the instruction line and the money; a drill (RestaurantDrill)
// lets the autopilot play them from a step table.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/DrillLevel.h"
#include "engine/core/Assets.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene_io/SceneLoader.h"
#include "engine/time/Clock.h"
#include "engine/ui/Screen.h"
#include "game/core/DetectObject.h"
#include "game/core/ObjectBlinking.h"
#include "game/core/RigidbodyFirstPersonController.h"
#include "game/core/SaveKeys.h"

namespace zk::test {

// An angle as -180..180 (Euler angles read back as 0..360).
inline float signedDegrees(float a) { return std::remainder(a, 360.0f); }

class StationTest : public ::testing::Test, protected RestaurantDrill {
 protected:
  void SetUp() override {
    reset();
    // The privacy questions of a first start were answered long ago.
    for (auto key : {prefkey::kGdprConsent, prefkey::kCoppaConsent, prefkey::kCcpaConsent}) PreferenceStore::SetInt(key, 0);
    open();
  }
  void TearDown() override { teardown(); }

  template <class T>
  T* station() const {
    GameObject* tm = scene->find("TaskManager");
    return tm ? tm->getComponent<T>() : nullptr;
  }
  // Awaited: findable by the view ray and blinking.
  bool awaited(GameObject* o) const {
    auto* c = o->getComponent<Collider>();
    auto* b = o->getComponent<ObjectBlinking>();
    return c && c->enabled() && b && b->enabled();
  }
  bool findable(GameObject* o) const {
    auto* c = o->getComponent<Collider>();
    return c && c->enabled();
  }
  const std::string& said() const { return m->diretionText->text; }

  // Frames until `done` holds (checked after each frame), at most `maxSeconds`; the number
  // of frames it took, or -1.
  int framesUntil(const std::function<bool()>& done, float maxSeconds) {
    int limit = static_cast<int>(maxSeconds / kDt + 0.5f);
    for (int i = 1; i <= limit; ++i) {
      frame();
      if (done()) return i;
    }
    return -1;
  }
  static int framesOf(float s) { return static_cast<int>(std::lround(s / kDt)); }

  // Presses as a player would: the view rests on the object and the action button is down.
  static void pressOn(const std::string& name) {
    DetectObject::detectObjectName = name;
    RigidbodyFirstPersonController::isActionStart = true;
  }

  // A picture of the scene from a camera placed for it in a station's frame (docs/stations),
  // kept when ZK_SCREENSHOT_DIR is set; skipped where there is no GL.
  void picture(const std::string& file, const char* placeId, Vec3 eye, Vec3 target) {
    const char* dir = std::getenv("ZK_SCREENSHOT_DIR");
    if (!dir) return;
    Transform& place = obj(placeId)->transform();
    GameObject& camObj = scene->createObject("test.photoCamera", "PhotoCamera");
    camObj.transform().setPosition(place.transformPoint(eye));
    camObj.transform().lookAt(place.transformPoint(target));
    Camera& cam = camObj.addComponent<Camera>();
    cam.depth = 10;
    cam.fieldOfView = 50;
    cam.cullingMask = -1;
    Screen::setSize({1280, 720});
    frame();
    std::vector<uint8_t> px;
    if (renderToRgba(1280, 720, px)) writePng(std::string(dir) + "/" + file, 1280, 720, px);
    scene->destroy(camObj);
    frame();
  }
};

}  // namespace zk::test
