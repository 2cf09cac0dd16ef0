// Touch play through the UI: fingers on the joystick, the look area and the action button
// become the frame's walking, look and action input; focus loss pauses.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/WindowEvents.h"
#include "engine/scene_io/SceneLoader.h"
#include "engine/time/Clock.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/PauseOnFocusLoss.h"
#include "game/restaurant/PanelSwitch.h"

using namespace zk;

namespace {

class TouchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::instance().reset();
    Screen::reset();  // 1280x720: canvas units are pixels
    SceneManager::instance().setActiveScene(
        SceneLoader::load(std::filesystem::path(ZK_FIXTURES) / "render/scene.json", "room", 0));
  }
  void TearDown() override { Engine::instance().reset(); }
  InputFrame frame(std::vector<TouchPoint> touches) {
    InputFrame f;
    f.touches = std::move(touches);
    Input::setState(f);
    Engine::instance().frame(1.0f / 60.0f);
    return Input::state();
  }
};

TEST_F(TouchTest, FingersDriveTheStickTheViewAndTheAction) {
  // Left thumb lands in the stick zone: the floating stick centres there.
  InputFrame f = frame({{1, {300, 200}, 0}});
  EXPECT_EQ(f.joyX, 0);
  EXPECT_FALSE(f.pointerDown);  // the stick is not a tap on the world
  // Pushed up by the full radius (100) and beyond: full forward.
  f = frame({{1, {300, 350}, 1}});
  EXPECT_FLOAT_EQ(f.joyY, 1.0f);
  EXPECT_NEAR(f.joyX, 0.0f, 1e-5f);
  // Right thumb drags on the look area while the stick is held.
  f = frame({{2, {900, 400}, 0}});
  EXPECT_TRUE(f.pointerDown);  // a touch on the look area is also the world's tap
  EXPECT_FLOAT_EQ(f.joyY, 1.0f);
  f = frame({{2, {950, 380}, 1}});
  // One look unit per pixel of finger movement.
  EXPECT_FLOAT_EQ(f.lookX, 50.0f);
  EXPECT_FLOAT_EQ(f.lookY, -20.0f);
  // Lifting the left thumb releases the stick; the action button acts.
  f = frame({{1, {300, 350}, 2}, {3, {1150, 130}, 0}});
  EXPECT_EQ(f.joyY, 0);
  EXPECT_TRUE(f.action);
  // Locked through its canvas group (the player switched off), the stick takes nothing.
  SceneManager::instance().activeScene()->findById("ui.joystick")->getComponent<CanvasGroup>()->interactable = false;
  frame({{4, {300, 200}, 0}});
  f = frame({{4, {300, 350}, 1}});
  EXPECT_EQ(f.joyY, 0);
}

TEST_F(TouchTest, FocusLossPausesAndResumes) {
  WindowEvents::reset();
  Time::setTimeScale(1);
  WindowEvents::focusLost();
  EXPECT_EQ(Time::timeScale(), 0);
  WindowEvents::focusGained();
  EXPECT_EQ(Time::timeScale(), 1);
  // A registered pause handler takes over (the game's own pause panel).
  int paused = 0;
  WindowEvents::onFocusLost().push_back([&] { ++paused; });
  WindowEvents::focusLost();
  EXPECT_EQ(paused, 1);
  EXPECT_EQ(Time::timeScale(), 1);
  WindowEvents::focusGained();
  WindowEvents::onFocusLost().clear();
}

}  // namespace

TEST(PauseOnFocusLossTest, LosingFocusPausesLikeThePauseButtonAndStaysPaused) {
  zk::Engine::instance().reset();
  zk::WindowEvents::reset();
  auto scene = std::make_unique<zk::Scene>("pause", 0);
  zk::GameObject& panel = scene->createObject("panel", "PausePanel");
  panel.addComponent<zk::PanelSwitch>();
  panel.setActive(false);
  zk::GameObject& button = scene->createObject("button", "PauseButton");
  button.addComponent<zk::Button>();
  zk::HandlerBinding show{"panel", "PanelSwitch", "Show", {}};
  button.addComponent<zk::PauseOnFocusLoss>().onPause = {show};
  zk::Scene& s = zk::SceneManager::instance().setActiveScene(std::move(scene));
  zk::Engine::instance().frame(1 / 60.f);

  zk::WindowEvents::focusLost();
  EXPECT_EQ(zk::Time::timeScale(), 0.0f);
  EXPECT_TRUE(s.findById("panel")->activeSelf());
  zk::WindowEvents::focusGained();
  EXPECT_EQ(zk::Time::timeScale(), 0.0f);  // paused as by the button: waits for Continue

  zk::Time::setTimeScale(1);
  s.findById("button")->setActive(false);  // no pause button on screen (menus, cutscenes)
  zk::WindowEvents::focusLost();
  EXPECT_EQ(zk::Time::timeScale(), 0.0f);
  zk::WindowEvents::focusGained();
  EXPECT_EQ(zk::Time::timeScale(), 1.0f);
  zk::Engine::instance().reset();
  zk::WindowEvents::reset();
}
