// The real restaurant scene with the bakery on "TaskManager", past the menu and the loading
// panel, with no real level driven, so that a test plays the level's part itself (calling
// the operations) or lets a drill play it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/ObjectBlinking.h"
#include "game/core/RigidbodyFirstPersonController.h"
#include "game/core/SaveKeys.h"
#include "game/stations/forcake_bread_cokkies.h"
#include "tests/support/DrillLevel.h"

namespace zk::test {

class BakeryTest : public ::testing::Test, protected RestaurantDrill {
 protected:
  forcake_bread_cokkies* b = nullptr;

  void SetUp() override {
    reset();
    // The privacy questions of a first start were answered long ago.
    for (auto key : {prefkey::kGdprConsent, prefkey::kCoppaConsent, prefkey::kCcpaConsent}) PreferenceStore::SetInt(key, 0);
  }
  void TearDown() override { teardown(); }

  // Opens the restaurant (again, for a restart: the save store is kept).
  void load() {
    open();
    b = scene->findIncludingInactive("TaskManager")->getComponent<forcake_bread_cokkies>();
    ASSERT_NE(b, nullptr);
  }

  bool active(GameObject* o) const { return o && o->activeInHierarchy(); }
  const std::string& said() const { return m->diretionText->text; }
  static bool blinking(GameObject* o) {
    auto* bl = o ? o->getComponent<ObjectBlinking>() : nullptr;
    return bl && bl->enabled();
  }
  // Frames until `done` holds (at most `limit`), counting from now.
  template <class Done>
  int framesUntil(Done done, int limit = 3600) {
    for (int n = 0; n <= limit; ++n) {
      if (done()) return n;
      frame();
    }
    return -1;
  }
  // Every object of the scene that blinks now.
  std::vector<std::string> blinkingObjects() const {
    std::vector<std::string> out;
    for (auto* bl : scene->findComponents<ObjectBlinking>(true))
      if (bl->enabled() && bl->gameObject().activeInHierarchy()) out.push_back(bl->gameObject().id);
    return out;
  }
  // A press on the awaited object, as the level's step sees it.
  static void pressAction() { RigidbodyFirstPersonController::isActionStart = true; }
};

}  // namespace zk::test
