// Drills: a station played the way a restaurant level plays it, from a step table the test
// builds, in the real restaurant scene, by the autopilot through input only, headless at a
// fixed frame time.
//
//   test::RestaurantDrill d;                       // a fixture base (or a member)
//   d.open();                                       // the real scene, past the menu and loading
//   using W = WaitCondition;
//   auto& level = d.drill({
//     {1, "flour", W::object("Flour"), [&](auto&, int) { bakery->Putting_Flour(); }, 2},
//     checkpoint<test::DrillLevel>(2, "saved", [](auto&, int) {}, 3),
//   }, /*first=*/1, /*done=*/3);
//   d.play(level, 60 * 60);                         // until the level reaches its done step
//   d.texts, d.charged, d.frameOf(step), level.saved()
//
// The drill level plays levelNumber kDrillLevel, which drives none of the real levels, so a
// drill is never disturbed by the level that would otherwise run.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/input/Input.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SaveStore.h"
#include "engine/scene_io/SceneLoader.h"
#include "engine/time/Clock.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/core/SaveKeys.h"
#include "game/restaurant/AdCalls.h"
#include "game/restaurant/RestaurantLevel.h"
#include "game/restaurant/Resturent_Level_manager.h"
#include "game/restaurant/TrayForDiffFood.h"
#include "tests/support/FrameDriver.h"
#include "tools/autopilot/Autopilot.h"

namespace zk::test {

class DrillLevel : public RestaurantLevel {
 public:
  static constexpr int kDrillLevel = 7;
  using Row = StepRow<DrillLevel>;

  int drillStep = 0;
  int first = 0;
  int done = -1;  // the step at which the drill is over
  std::string key = "Drill_Works";
  std::vector<Row> rows;

  int levelIndex() const override { return kDrillLevel; }
  std::string_view saveKey() const override { return key; }
  int firstStep() const override { return first; }
  int stepValue() const override { return drillStep; }
  void setStepValue(int s) override { drillStep = s; }
  void step() override { play(table(), drillStep); }
  bool isFinished() const override { return drillStep == done; }
  WaitCondition currentWait() const override {
    if (isFinished()) return WaitCondition::none();
    return orderWait(tableWait(table(), drillStep));
  }
  std::string stepName() const override { return tableName(table(), drillStep); }
  int saved() const { return SaveStore::Load<int>(key, -1); }
  // Plays another table from its first step (the next order of a drill of several).
  void replay(std::vector<Row> next, int firstStep, int doneStep) {
    rows = std::move(next);
    first = drillStep = firstStep;
    done = doneStep;
    table_.reset();
  }

 private:
  const StepTable<DrillLevel>& table() const {
    if (!table_ || tableRows_ != rows.size()) {
      table_ = std::make_unique<StepTable<DrillLevel>>(rows);
      tableRows_ = rows.size();
    }
    return *table_;
  }
  mutable std::unique_ptr<StepTable<DrillLevel>> table_;
  mutable size_t tableRows_ = 0;
};

struct NoAds : AdCalls {
  void ShowRewardedAd() override {}
  void ShowInterstitialAd() override {}
};

// The real restaurant, opened as a player opens it, with a drill level beside the real ones.
class RestaurantDrill : protected FrameDriver {
 public:
  Scene* scene = nullptr;
  Resturent_Level_manager* m = nullptr;
  std::vector<std::string> texts;  // each new instruction line, in order (blank lines left out)
  std::map<int, uint64_t> stepFrames;  // frame at which each step became current
  NoAds ads;

  // A fresh process: empty stores, the network up, the privacy questions answered.
  void reset() {
    Engine::instance().reset();
    Screen::reset();
    SaveStore::instance().openInMemory();
    PreferenceStore::instance().openInMemory();
    // The privacy questions of a first start were answered long ago: drills are the kitchen's.
    for (auto key : {prefkey::kGdprConsent, prefkey::kCoppaConsent, prefkey::kCcpaConsent}) PreferenceStore::SetInt(key, 0);
    NetworkReachability::setOverride(true);
    AdCalls::install(&ads);
  }
  void teardown() {
    Engine::instance().reset();
    Screen::reset();
    NetworkReachability::setOverride(std::nullopt);
    SaveStore::instance().openInMemory();
    PreferenceStore::instance().openInMemory();
  }

  // Loads the restaurant (keeping the save store: a restart), presses Play and waits for
  // the loading panel to go.
  void open() {
    SaveStore::Save(savekey::kLevelNumber, DrillLevel::kDrillLevel);
    auto built = SceneLoader::load(Assets::path("scenes/restaurant/restaurant.json"), "Restaurant", 1);
    scene = &SceneManager::instance().setActiveScene(std::move(built));
    frame();
    m = scene->find("ResturentGameManager")->getComponent<Resturent_Level_manager>();
    ASSERT_NE(m, nullptr);
    press("ui.menu.play");
    for (int i = 0; i < 600 && !m->IsLoadingPanelOff; ++i) frame();
    ASSERT_TRUE(m->IsLoadingPanelOff);
    seconds(0.5f);
  }

  // Adds the drill level; it starts on the next frame (loading its saved step, if any).
  DrillLevel& drill(std::vector<DrillLevel::Row> rows, int first, int done) {
    auto& level = m->gameObject().addComponent<DrillLevel>();
    level.rows = std::move(rows);
    level.first = first;
    level.done = done;
    return level;
  }

  // Plays until the drill is done or the autopilot stops; false if it did not finish.
  // `each` runs after every frame (to note when something happens).
  bool play(DrillLevel& level, int maxFrames, AutopilotOptions options = {}, const std::function<void()>& each = {}) {
    options.giveUpSeconds = 40;
    Autopilot ap(options);
    int lastStep = -1;
    for (int i = 0; i < maxFrames; ++i) {
      InputFrame in;
      if (!ap.fill(in)) break;
      Input::setState(in);
      Engine::instance().frame(kDt);
      if (!level.isDestroyed() && level.isDriven()) level.step();
      if (level.drillStep != lastStep) {
        lastStep = level.drillStep;
        stepFrames.emplace(lastStep, Time::frameCount());
      }
      const std::string& t = m->diretionText->text;
      if (!t.empty() && t != " " && (texts.empty() || texts.back() != t)) texts.push_back(t);
      if (each) each();
      if (level.isFinished()) break;
    }
    Input::clear();
    EXPECT_FALSE(ap.failed()) << ap.failure();
    return level.isFinished();
  }

  // The objects of a station (ids starting with `prefix`) as a next order finds them: what
  // shows, where each one hangs, its pose and scale there. An animated object's pose is its
  // clip's and is left out.
  struct ObjectState {
    std::string id;
    bool shows;
    int layer;
    std::string parent;
    Vec3 position{0}, euler{0}, scale{0};
  };
  std::vector<ObjectState> stateOf(const std::string& prefix) const {
    std::vector<ObjectState> out;
    for (GameObject* o : scene->objects()) {
      if (o->id.rfind(prefix, 0) != 0) continue;
      Transform& t = o->transform();
      ObjectState s{o->id, o->activeInHierarchy(), o->layer, t.parent() ? t.parent()->gameObject().id : ""};
      if (!o->getComponent<Animator>()) {
        s.position = t.localPosition();
        s.euler = t.localEulerAngles();
        s.scale = t.localScale();
      }
      out.push_back(s);
    }
    return out;
  }
  // The same without the objects whose ids start with one of `prefixes` (what an order uses up).
  static std::vector<ObjectState> except(std::vector<ObjectState> states, const std::vector<std::string>& prefixes) {
    std::erase_if(states, [&](const ObjectState& s) {
      return std::any_of(prefixes.begin(), prefixes.end(), [&](const std::string& p) { return s.id.rfind(p, 0) == 0; });
    });
    return states;
  }
  static void expectSameState(const std::vector<ObjectState>& a, const std::vector<ObjectState>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
      const ObjectState &x = a[i], &y = b[i];
      EXPECT_EQ(x.shows, y.shows) << x.id;
      EXPECT_EQ(x.layer, y.layer) << x.id;
      EXPECT_EQ(x.parent, y.parent) << x.id;
      EXPECT_LT(glm::distance(x.position, y.position), 1e-4f) << x.id;
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(std::remainder(x.euler[k] - y.euler[k], 360.0f), 0, 0.05) << x.id << " axis " << k;
      EXPECT_LT(glm::distance(x.scale, y.scale), 1e-3f) << x.id;
    }
  }

  GameObject* obj(const std::string& id) const { return scene->findById(id); }
  TrayForDiffFood* tray() const { return scene->find("FoodTrayManager")->getComponent<TrayForDiffFood>(); }
};

}  // namespace zk::test
