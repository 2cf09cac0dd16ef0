// A restaurant level's day in the real restaurant scene, for scenario tests: the level found
// on "ResturentGameManager", the game opened from the menu past the loading panel, frames
// stepped with the first frame of each step value and each new instruction line kept, and
// the autopilot driven until a condition holds.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/ReviewService.h"
#include "engine/platform/SaveStore.h"
#include "engine/render/Renderer.h"
#include "engine/time/Clock.h"
#include "game/core/SaveKeys.h"
#include "game/restaurant/Grid.h"
#include "tests/support/RestaurantScene.h"
#include "tools/autopilot/Autopilot.h"

namespace zk::test {

template <class Level>
class RestaurantDayFixture : public RestaurantSceneFixture {
 protected:
  Level* level = nullptr;
  std::map<int, uint64_t> stepFrame;      // the frame each step value was first seen
  std::vector<std::string> instructions;  // each new instruction line
  int startMoney = 0;

  // Loads the restaurant and plays from the menu past the loading panel.
  void open() {
    ReviewService::instance().reset(ReviewConfig{});
    load();
    level = scene->find("ResturentGameManager")->template getComponent<Level>();
    ASSERT_NE(level, nullptr);
    startMoney = m->totalMoney;
    press("ui.menu.play");
    for (int i = 0; i < 600 && !m->IsLoadingPanelOff; ++i) step();
    ASSERT_TRUE(m->IsLoadingPanelOff);
  }
  // Renders the view at 1280x720 into ZK_SCREENSHOT_DIR/<file> (when set).
  void picture(const std::string& file) {
    const char* dir = std::getenv("ZK_SCREENSHOT_DIR");
    if (!dir) return;
    Screen::setSize(Vec2(1280, 720));
    frame();
    std::vector<uint8_t> px;
    if (renderToRgba(1280, 720, px)) writePng(std::string(dir) + "/" + file, 1280, 720, px);
  }
  // The save of a kitchen the earlier days have stocked: the buns, the sandwich bread, the
  // fries machine, the fries and the patties made, the fruit sorted.
  static void saveStockedKitchen() {
    for (auto key : {savekey::kFinalBurgerBun, savekey::kFinalSandBreadOnPlate, savekey::kFrenchFryMachine,
                     savekey::kFrenchFryOnTray, savekey::kFinalGrilledPatty, savekey::kFinalApples,
                     savekey::kFinalOrange, savekey::kFinalStrawberry})
      SaveStore::Save(key, true);
  }
  const std::string& instruction() const { return m->diretionText->text; }
  void step(InputFrame in = {}) {
    frame(in);
    stepFrame.emplace(level->currentStep(), Time::frameCount());
    const std::string& t = instruction();
    if (t != " " && !t.empty() && (instructions.empty() || instructions.back() != t)) instructions.push_back(t);
  }
  void run(float s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) step();
  }
  // The autopilot plays until `until` holds (true) or it stops or fails (false).
  bool playUntil(const std::function<bool()>& until, int maxFrames, Autopilot& ap) {
    for (int i = 0; i < maxFrames; ++i) {
      if (until()) return true;
      InputFrame in;
      if (!ap.fill(in)) return until();
      step(in);
    }
    return until();
  }
  std::vector<std::string> slotNames() const {
    std::vector<std::string> out;
    for (Grid* g : m->GridsList)
      if (g->gameObject().activeInHierarchy()) out.push_back(g->objectNameText->text + " " + std::to_string(g->price));
    return out;
  }
};

}  // namespace zk::test
