// The player on its test ground (tests/fixtures/player), driven through the input state
// only, frame by frame at 60 frames a second: walking, looking, the view ray and its labels,
// the action button and flag, trigger points and tap rays.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene_io/SceneLoader.h"
#include "engine/time/Clock.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/core/DetectObject.h"
#include "game/core/PlayerPointDetection.h"
#include "game/core/RigidbodyFirstPersonController.h"

using namespace zk;
namespace fs = std::filesystem;

namespace {

using Player = RigidbodyFirstPersonController;

// Input that turns the view by whole degrees: yaw = "Mouse X" x 2 x 0.07, pitch = "Mouse Y"
// x 2 x 0.08 (up for positive).
InputFrame turn(float degrees) {
  InputFrame f;
  f.lookX = degrees / (2 * 0.07f);
  return f;
}
InputFrame pitchUp(float degrees) {
  InputFrame f;
  f.lookY = degrees / (2 * 0.08f);
  return f;
}
InputFrame stick(float x, float y) {
  InputFrame f;
  f.joyX = x;
  f.joyY = y;
  return f;
}

float flatSpeed(Vec3 v) { return std::hypot(v.x, v.z); }

class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::instance().reset();
    Screen::reset();
    load();
  }
  void TearDown() override { Engine::instance().reset(); }

  Scene& load() {
    auto s = SceneLoader::load(fs::path(ZK_FIXTURES) / "player/scene.json", "player", 0);
    return SceneManager::instance().setActiveScene(std::move(s));
  }
  Scene& scene() { return *SceneManager::instance().activeScene(); }
  GameObject& object(const char* id) { return *scene().findById(id); }
  Player& player() { return *object("player").getComponent<Player>(); }
  Rigidbody& body() { return *object("player").getComponent<Rigidbody>(); }
  Transform& eye() { return object("player.eye").transform(); }
  bool buttonShown() { return object("ui.action").activeSelf(); }

  void frame(const InputFrame& f = {}) {
    Input::state() = f;
    Engine::instance().frame(1.0f / 60.0f);
  }
  void frames(int n, const InputFrame& f = {}) {
    for (int i = 0; i < n; ++i) frame(f);
  }
  // Lets the player settle on the floor.
  void settle() { frames(20); }
};

TEST(MovementSettingsTest, ForwardAndBackwardWinOverSideways) {
  struct Case {
    Vec2 input;
    float speed;
  };
  const Case cases[] = {
      {{1, 0}, 4},       {{-1, 0}, 4},      {{0, 1}, 8},        {{0, -1}, 4},
      {{0.7f, 0.7f}, 8}, {{0.7f, -0.7f}, 4}, {{-0.7f, 0.7f}, 8},
  };
  for (const Case& c : cases) {
    MovementSettings m;
    m.CurrentTargetSpeed = 123;
    m.UpdateDesiredTargetSpeed(c.input);
    EXPECT_EQ(m.CurrentTargetSpeed, c.speed) << c.input.x << ", " << c.input.y;
  }
  MovementSettings m;
  m.CurrentTargetSpeed = 4;
  m.UpdateDesiredTargetSpeed({0, 1e-6f});  // below the zero threshold: keeps the last speed
  EXPECT_EQ(m.CurrentTargetSpeed, 4);
}

TEST(AnimationCurveTest, SlopeCurveGivesFullForceOnLevelGroundAndNoneAtNinety) {
  MovementSettings m;
  EXPECT_FLOAT_EQ(m.SlopeCurveModifier.Evaluate(-30), 1);
  EXPECT_FLOAT_EQ(m.SlopeCurveModifier.Evaluate(0), 1);
  EXPECT_FLOAT_EQ(m.SlopeCurveModifier.Evaluate(45), 0.5f);
  EXPECT_FLOAT_EQ(m.SlopeCurveModifier.Evaluate(90), 0);
  EXPECT_FLOAT_EQ(m.SlopeCurveModifier.Evaluate(120), 0);
}

TEST_F(PlayerTest, WalkingPicksTheSpeedsAndComesToRestAsleep) {
  settle();
  ASSERT_TRUE(player().Grounded());
  float top = 0;
  for (int i = 0; i < 90; ++i) {
    frame(stick(0, 1));
    top = std::max(top, flatSpeed(body().velocity()));
  }
  EXPECT_EQ(player().movementSettings.CurrentTargetSpeed, 8);
  EXPECT_GT(flatSpeed(body().velocity()), 7.5f);
  EXPECT_LT(top, 8.05f);  // impulses stop at the target speed; nothing overshoots
  EXPECT_GT(object("player").transform().position().z, 8.0f);
  EXPECT_NEAR(object("player").transform().position().x, 0, 0.01f);

  frames(60);  // stick released: drag 5 on the ground, then sleep below 1 m/s
  EXPECT_TRUE(body().isSleeping());
  EXPECT_EQ(body().velocity(), Vec3(0));
  float restZ = object("player").transform().position().z;
  frames(30);
  EXPECT_EQ(object("player").transform().position().z, restZ);

  top = 0;
  for (int i = 0; i < 120; ++i) {
    frame(stick(0.3f, -1));  // back and a little sideways: backward speed
    top = std::max(top, flatSpeed(body().velocity()));
  }
  EXPECT_EQ(player().movementSettings.CurrentTargetSpeed, 4);
  EXPECT_GT(flatSpeed(body().velocity()), 3.7f);
  EXPECT_LT(top, 4.05f);
  frames(60);
  EXPECT_TRUE(body().isSleeping());
}

TEST_F(PlayerTest, SwipesTurnTheViewAndStopAtNinetyDegrees) {
  settle();
  frame(turn(30));
  EXPECT_NEAR(object("player").transform().eulerAngles().y, 30, 1e-3f);
  frame(pitchUp(60));
  EXPECT_NEAR(eye().localEulerAngles().x, 300, 1e-3f);  // 60 up
  frames(3, pitchUp(60));
  EXPECT_NEAR(eye().forward().y, 1, 1e-5f);  // straight up, no further
  frames(5, pitchUp(-60));
  EXPECT_NEAR(eye().forward().y, -1, 1e-5f);  // straight down, no further
  frame(pitchUp(90));
  EXPECT_NEAR(eye().forward().y, 0, 1e-5f);

  // Paused: swipes do nothing.
  Quat body = object("player").transform().rotation();
  Quat look = eye().localRotation();
  Time::setTimeScale(0);
  frames(5, turn(45));
  frames(5, pitchUp(45));
  EXPECT_EQ(object("player").transform().rotation(), body);
  EXPECT_EQ(eye().localRotation(), look);
  Time::setTimeScale(1);
  frame(turn(45));
  EXPECT_NEAR(object("player").transform().eulerAngles().y, 75, 1e-3f);
}

// An eye camera authored facing backwards (or any way round in its body) stops at straight
// up and straight down like any other, and keeps facing the way it was authored.
TEST_F(PlayerTest, PitchIsClampedForAnEyeAuthoredFacingBackwards) {
  for (float yaw : {180.0f, 90.0f, -135.0f}) {
    Engine::instance().reset();
    load();
    eye().setLocalRotation(angleAxis(yaw, Vec3(0, 1, 0)));
    const Vec3 authored = eye().forward();
    settle();
    frames(6, pitchUp(60));
    EXPECT_NEAR(eye().forward().y, 1, 1e-4f) << yaw;
    frames(12, pitchUp(-60));
    EXPECT_NEAR(eye().forward().y, -1, 1e-4f) << yaw;
    frame(pitchUp(90));
    EXPECT_NEAR(eye().forward().y, 0, 1e-4f) << yaw;
    EXPECT_NEAR(glm::dot(eye().forward(), authored), 1, 1e-3f) << yaw << ": still facing the authored way";
  }
}

TEST_F(PlayerTest, JumpRisesOnceAndEndsOnLanding) {
  settle();
  float startY = object("player").transform().position().y;
  InputFrame jump;
  jump.jump = true;
  float peak = startY;
  for (int i = 0; i < 40; ++i) {  // held down: one jump, not one per frame
    frame(jump);
    peak = std::max(peak, object("player").transform().position().y);
  }
  EXPECT_NEAR(peak - startY, 0.45f, 0.06f);  // 30 N s on 10 kg: 3 m/s up
  frames(60);
  EXPECT_TRUE(player().Grounded());
  EXPECT_FALSE(player().Jumping());
  EXPECT_NEAR(object("player").transform().position().y, startY, 0.02f);
}

TEST_F(PlayerTest, WalkingOffTheStepKeepsThePlayerOnTheGround) {
  settle();
  float startY = object("player").transform().position().y;
  int airborne = 0, longestAirborne = 0;
  float peak = -1e9f;
  for (int i = 0; i < 180; ++i) {  // strafe left over the edge at x = -6
    frame(stick(-1, 0));
    airborne = player().Grounded() ? 0 : airborne + 1;
    longestAirborne = std::max(longestAirborne, airborne);
    Vec3 p = object("player").transform().position();
    if (p.x < -6) peak = std::max(peak, p.y);
  }
  Vec3 at = object("player").transform().position();
  EXPECT_LT(at.x, -8.0f);
  EXPECT_NEAR(at.y, startY - 0.25f, 0.05f);  // on the lower floor
  EXPECT_TRUE(player().Grounded());
  EXPECT_LE(peak, startY + 1e-3f);  // past the edge it only ever goes down
  EXPECT_LE(longestAirborne, 12);   // a drop of a fifth of a second, not a flight
}

TEST_F(PlayerTest, ViewRayNamesWhatItSeesAndGatesTheActionButton) {
  Text& label = *object("ui.label").getComponent<Text>();
  label.text = "old";
  settle();  // facing the kettle
  EXPECT_EQ(DetectObject::detectObjectName, "Kettle");
  EXPECT_EQ(Player::raycastHitObjectName, "KETTLE");
  EXPECT_TRUE(buttonShown());
  frame([] { InputFrame f; f.action = true; return f; }());
  EXPECT_TRUE(Player::isActionStart);

  // The sky keeps the last name, label and press.
  frame(pitchUp(90));
  frames(5);
  EXPECT_EQ(DetectObject::detectObjectName, "Kettle");
  EXPECT_EQ(Player::raycastHitObjectName, "KETTLE");
  EXPECT_TRUE(Player::isActionStart);
  EXPECT_TRUE(buttonShown());
  frame(pitchUp(-90));

  // A plain wall: named, but the press and the label are gone.
  frame(turn(90));
  EXPECT_EQ(DetectObject::detectObjectName, "Wall");
  EXPECT_EQ(Player::raycastHitObjectName, " ");
  EXPECT_EQ(label.text, " ");
  EXPECT_FALSE(Player::isActionStart);
  EXPECT_FALSE(buttonShown());

  struct Case {
    float turn;
    const char* name;
    const char* label;
    bool button;
  };
  const Case cases[] = {
      {-135, "Fridge", "FRIDGE", true},     // not an interactable name, but its label is
      {-135, "Blender", "BLENDER", false},  // a task object whose name is not in the list
      {-45, "Tray.", "TRAY.", true},        // the second tray, tagged as a repeated task object
  };
  for (const Case& c : cases) {
    frame(turn(c.turn));
    EXPECT_EQ(DetectObject::detectObjectName, c.name);
    EXPECT_EQ(Player::raycastHitObjectName, c.label);
    EXPECT_EQ(buttonShown(), c.button) << c.name;
  }
  // The action key stands for the button: with the button hidden it does nothing.
  frame(turn(45));  // back to the blender
  ASSERT_FALSE(buttonShown());
  frame([] { InputFrame f; f.action = true; return f; }());
  EXPECT_FALSE(Player::isActionStart);
}

TEST_F(PlayerTest, TaskObjectBeyondTheViewRangeIsNotDetected) {
  settle();
  frame(turn(45));  // the milk, 25 m away
  frames(3);
  EXPECT_EQ(DetectObject::detectObjectName, "Kettle");  // kept from the first frame
  frames(60, stick(0, 1));  // walk toward it
  frames(30);
  EXPECT_EQ(DetectObject::detectObjectName, "Milk");
  EXPECT_EQ(Player::raycastHitObjectName, "MILK");
}

// Takes the action press the way doors and level steps do: act once, clear the flag.
class PressConsumer : public Component {
 public:
  int actions = 0;
  void update() override {
    if (!Player::isActionStart) return;
    ++actions;
    Player::isActionStart = false;
  }
};

TEST_F(PlayerTest, TwoPressesBeforeAnyConsumerCountAsOne) {
  auto& consumer = object("detection").addComponent<PressConsumer>();
  consumer.setEnabled(false);
  settle();
  ASSERT_TRUE(buttonShown());
  InputFrame tapButton;
  tapButton.uiPresses = {"ui.action"};
  frame(tapButton);
  EXPECT_TRUE(Player::isActionStart);
  InputFrame key;
  key.action = true;
  frame(key);
  consumer.setEnabled(true);
  frames(5);
  EXPECT_EQ(consumer.actions, 1);
  EXPECT_FALSE(Player::isActionStart);
}

TEST_F(PlayerTest, EnteringATriggerPointSetsItsTagAndLeavingKeepsIt) {
  auto& hands = *object("player.hands").getComponent<PlayerPointDetection>();
  settle();
  EXPECT_EQ(hands.pointName, "");
  std::vector<std::string> seen{""};
  for (int i = 0; i < 150; ++i) {
    frame(stick(0, -1));  // walk back through both points
    if (hands.pointName != seen.back()) seen.push_back(hands.pointName);
  }
  frames(60);
  EXPECT_EQ(seen, (std::vector<std::string>{"", "Kitchen", "Dining"}));
  EXPECT_LT(object("player").transform().position().z, -9.6f);  // well out of the last one
  EXPECT_EQ(hands.pointName, "Dining");
}

TEST_F(PlayerTest, TapRaysNameTaggedObjectsThroughLiveCloseUpCameras) {
  settle();
  auto tap = [&](Vec2 p) {
    InputFrame f;
    f.pointerDown = f.pointerHeld = true;
    f.pointer = p;
    frame(f);
    frame();
  };
  tap({640, 360});  // the plate; the switched-off camera's cup does not count
  EXPECT_EQ(DetectObject::plateName, "plate.");
  EXPECT_EQ(DetectObject::Name, "plate.");
  EXPECT_EQ(DetectObject::FruitsName, "");
  tap({1056, 360});  // the apple: only the fruit view takes "sand"
  EXPECT_EQ(DetectObject::FruitsName, "apple");
  EXPECT_EQ(DetectObject::plateName, "plate.");
  tap({224, 360});  // an untagged crumb changes nothing
  EXPECT_EQ(DetectObject::plateName, "plate.");
  EXPECT_EQ(DetectObject::Name, "plate.");
  EXPECT_EQ(DetectObject::FruitsName, "apple");
  // Holding the press is no new tap.
  InputFrame held;
  held.pointerHeld = true;
  held.pointer = {224, 360};
  DetectObject::plateName = "x";
  frames(3, held);
  EXPECT_EQ(DetectObject::plateName, "x");
}

TEST_F(PlayerTest, SharedStatesSurviveASceneLoadAndResetForTests) {
  settle();
  frame([] { InputFrame f; f.action = true; return f; }());
  load();
  EXPECT_EQ(DetectObject::detectObjectName, "Kettle");
  EXPECT_EQ(Player::raycastHitObjectName, "KETTLE");
  EXPECT_TRUE(Player::isActionStart);
  Json dump = StaticsRegistry::instance().dumpAll();
  EXPECT_EQ(dump["DetectObject"]["detectObjectName"], "Kettle");
  EXPECT_EQ(dump["RigidbodyFirstPersonController"]["isActionStart"], true);
  StaticsRegistry::instance().resetAll();
  EXPECT_EQ(DetectObject::detectObjectName, "");
  EXPECT_EQ(Player::raycastHitObjectName, "");
  EXPECT_FALSE(Player::isActionStart);
}

}  // namespace
