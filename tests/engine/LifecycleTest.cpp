/*
 * Steps the real engine frame by frame and checks which component callbacks run, and in what
 * order. Probe components append "label.callback" strings to the shared g_log, and a test compares
 * that list with the exact sequence it expects. The log is emptied between phases, so an
 * expectation covers just what happened since the last clear. Fixed steps are counted on the probe
 * instead, and clock values are read from Time directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestUtil.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

using namespace zk;

namespace {
std::vector<std::string> g_log;

class Probe : public Component {
 public:
  std::string label;
  void awake() override { g_log.push_back(label + ".awake"); }
  void onEnable() override { g_log.push_back(label + ".enable"); }
  void start() override { g_log.push_back(label + ".start"); }
  void update() override { g_log.push_back(label + ".update"); }
  // Counted instead of logged: fixed steps don't line up with frames (50 steps in 60 frames), so
  // log entries for them would upset the exact sequences compared below.
  void fixedUpdate() override { ++fixedSteps; }
  void onDisable() override { g_log.push_back(label + ".disable"); }
  void onDestroy() override { g_log.push_back(label + ".destroy"); }
  int fixedSteps = 0;
};
}  // namespace

class LifecycleTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Cleared after the base reset, so callbacks that the reset may set off on leftover objects
    // don't show up in the next test.
    g_log.clear();
  }
  Probe& probe(Scene& s, const char* id, Transform* parent = nullptr) {
    // The id doubles as object name and log label. The label is set once addComponent has
    // returned, so a callback that runs inside addComponent logs with an empty label.
    auto& p = s.createObject(id, id, parent).addComponent<Probe>();
    p.label = id;
    return p;
  }
};

TEST_F(LifecycleTest, AwakeForAllBeforeEnableThenStartBeforeFirstUpdate) {
  auto scene = std::make_unique<Scene>("s", 0);
  probe(*scene, "a");
  probe(*scene, "b");
  // The scene is filled before it becomes active, so both probes wake together here: awake runs
  // over all objects before the first onEnable.
  SceneManager::instance().setActiveScene(std::move(scene));
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.awake", "b.awake", "a.enable", "b.enable"}));
  g_log.clear();
  frames(2);
  // Both starts come before the first update, and the second frame adds updates but no second
  // start.
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.start", "b.start", "a.update", "b.update", "a.update", "b.update"}));
}

TEST_F(LifecycleTest, InactiveParentKeepsChildrenAsleepUntilActivated) {
  auto scene = std::make_unique<Scene>("s", 0);
  GameObject& panel = scene->createObject("panel", "Panel");
  panel.setActive(false);
  probe(*scene, "button", &panel.transform());
  Scene& s = SceneManager::instance().setActiveScene(std::move(scene));
  frames(1);
  EXPECT_TRUE(g_log.empty());
  s.findById("panel")->setActive(true);
  // setActive(true) wakes the child inside the call; start waits for the next frame.
  EXPECT_EQ(g_log, (std::vector<std::string>{"button.awake", "button.enable"}));
  frames(1);
  s.findById("panel")->setActive(false);
  EXPECT_EQ(g_log.back(), "button.disable");
  // The child's own switch is untouched by its parent, so it would come back when the panel does.
  EXPECT_FALSE(s.findById("button")->activeInHierarchy());
  EXPECT_TRUE(s.findById("button")->activeSelf());
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdateButStartsWhenEnabled) {
  Scene& s = freshScene();
  Probe& p = probe(s, "a");
  p.setEnabled(false);
  g_log.clear();
  frames(1);
  EXPECT_TRUE(g_log.empty());
  p.setEnabled(true);
  frames(1);
  // Start was still owed, because the component had never been enabled during a frame. Awake
  // already ran before the clear and doesn't repeat.
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.enable", "a.start", "a.update"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndTakesTheSubtree) {
  Scene& s = freshScene();
  probe(s, "root");
  probe(s, "leaf", &s.findById("root")->transform());
  frames(1);
  g_log.clear();
  GameObject* root = s.findById("root");
  s.destroy(*root);
  EXPECT_FALSE(root->isDestroyed());
  frames(1);
  // The pointer is read after the destroying frame, so the scene must keep the object's memory at
  // least until then.
  EXPECT_TRUE(root->isDestroyed());
  EXPECT_EQ(s.findById("leaf"), nullptr);
  // The doomed objects still get this frame's update. After that the whole subtree is disabled,
  // parent first, before anything in it is destroyed.
  EXPECT_EQ(g_log, (std::vector<std::string>{"root.update", "leaf.update", "root.disable", "leaf.disable",
                                             "root.destroy", "leaf.destroy"}));
  g_log.clear();
  frames(1);
  EXPECT_TRUE(g_log.empty());
}

TEST_F(LifecycleTest, FixedStepRunsEveryFiftiethOfASecondOfGameTime) {
  Scene& s = freshScene();
  Probe& p = probe(s, "a");
  frames(60);  // one second at 60 fps: 50 fixed steps
  EXPECT_EQ(p.fixedSteps, 50);
  // At scale 0 the frames add no game time, so the count stays at 50.
  Time::setTimeScale(0);
  frames(60);
  EXPECT_EQ(p.fixedSteps, 50);
}

TEST_F(LifecycleTest, FrameTimeIsClamped) {
  freshScene();
  Engine::instance().frame(5.0f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), Clock::kMaxFrameTime);
  // The clock starts from zero after the reset, so one clamped frame is also the total time.
  EXPECT_NEAR(Time::time(), Clock::kMaxFrameTime, 1e-6);
}

TEST_F(LifecycleTest, SceneLoadIsDeferredAndOnlyPersistentObjectsSurvive) {
  SceneManager& sm = SceneManager::instance();
  sm.setScenes({{0, "A", ""}, {1, "B", ""}});
  sm.setBuilder([this](const SceneEntry& e) {
    auto s = std::make_unique<Scene>(e.name, e.buildIndex);
    probe(*s, e.buildIndex == 0 ? "inA" : "inB");
    return s;
  });
  ASSERT_TRUE(sm.loadNow(0));
  GameObject* keeper = sm.activeScene()->findById("inA");
  // Marks the object to outlive its scene; "lost" is added to the same scene without the mark, as
  // the counterpart.
  sm.dontDestroyOnLoad(*keeper);
  probe(*sm.activeScene(), "lost");
  frames(1);
  g_log.clear();
  sm.loadScene(1);
  EXPECT_EQ(sm.activeScene()->name(), "A");  // still A until the frame ends
  frames(1);
  EXPECT_EQ(sm.activeScene()->name(), "B");
  EXPECT_NE(sm.find("inA"), nullptr);
  EXPECT_EQ(sm.find("lost"), nullptr);
  EXPECT_NE(std::find(g_log.begin(), g_log.end(), "lost.destroy"), g_log.end());
  EXPECT_EQ(std::find(g_log.begin(), g_log.end(), "inA.destroy"), g_log.end());
  g_log.clear();
  frames(1);
  // Surviving isn't enough: the kept object must still be updated after the switch.
  EXPECT_NE(std::find(g_log.begin(), g_log.end(), "inA.update"), g_log.end());
}

// Lookups by type are remembered per object: a miss, then the component added, then a
// base type asked for, each answer is the first matching component in the object's order.
TEST_F(LifecycleTest, ComponentLookupsByTypeFollowAddedComponents) {
  struct Tagged : Probe {};
  auto scene = std::make_unique<Scene>("s", 0);
  GameObject& o = scene->createObject("o", "o");
  // Both lookups miss on purpose before anything is added. A remembered null that addComponent
  // failed to drop would make the later lookups fail.
  EXPECT_EQ(o.getComponent<Probe>(), nullptr);
  EXPECT_EQ(o.getComponent<Tagged>(), nullptr);
  auto& tagged = o.addComponent<Tagged>();
  EXPECT_EQ(o.getComponent<Probe>(), &tagged);  // a base type finds the derived one
  EXPECT_EQ(o.getComponent<Tagged>(), &tagged);
  o.addComponent<Probe>();
  EXPECT_EQ(o.getComponent<Probe>(), &tagged);  // still the first in the object's order
  // The derived component counts as a Probe too: Tagged plus the plain one makes two.
  EXPECT_EQ(o.getComponents<Probe>().size(), 2u);
}
