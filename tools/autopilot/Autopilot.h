// Autopilot: a player made of code. Each frame it asks the level being played what it waits
// for (LevelSteps::currentWait) and answers through the input state only, as a person
// with a joystick and a thumb would: for an object it walks there over the navigation mesh,
// turns the view onto it with the look axes and presses the action button; for a point it
// walks into the trigger volume; for a dialogue or a menu it presses the button by id. It
// never writes game state. A door, fridge or wardrobe in the way is a task object too: it
// presses on it as a person would, to open it. A shut door that closes the only way to the
// goal is opened from in front of it before walking on, never walked into.
//
// It ends (fill() returns false) when it has no level to play for a while, when a menu asks
// for a further choice than it was told to make, or when it gives up: a step that makes no
// progress for giveUpSeconds of game time ends the run with a message naming the level,
// the step, the target and what stood in the way.
// Depends on: engine/core, engine/physics, engine/nav, engine/input (InputSource), engine/render;
// game/core (the player controller, the detection state, step tables).
#pragma once

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "engine/input/InputSource.h"
#include "engine/core/Math.h"
#include "game/core/StepTable.h"

namespace zk {

class Scene;
class GameObject;
class Collider;
class Transform;
class RigidbodyFirstPersonController;

struct AutopilotOptions {
  std::string choice = "morning";  // the menu button to take: part of its id, any case
  int maxChoices = 1;              // a further menu after this many choices ends the run
  float giveUpSeconds = 60.0f;     // game seconds on one wait without progress
  float idleSeconds = 5.0f;        // game seconds with nothing to play before the run ends
  float turnSpeed = 540.0f;        // degrees per second of view turning
  float reach = 2.4f;              // how near (across) an object must be to act on it
  // Answer prompts that stand over the game (the privacy questions): yes in headless runs,
  // where nobody else can; in a window the person watching answers them.
  bool answerPrompts = true;
};

class Autopilot : public InputSource {
 public:
  // A step as it began; a scene load shows as level "scene" with the build index as step.
  struct StepTaken {
    std::string level;  // the level's component type
    int step = 0;
    std::string name;
    std::string wait;  // describe(currentWait) when the step began
    double time = 0;   // game seconds
    uint64_t frame = 0;
  };

  // A level played to its end: how long it took from its first step on.
  struct LevelPlayed {
    std::string level;
    uint64_t frames = 0;
    double gameSeconds = 0, wallSeconds = 0;
  };

  explicit Autopilot(AutopilotOptions options = {});

  bool fill(InputFrame& frame) override;
  std::string name() const override { return "autopilot"; }
  // A run the autopilot gave up on fails (the program exits non-zero).
  std::string error() const override { return failure_; }

  const std::vector<StepTaken>& stepsTaken() const { return steps_; }
  bool stopped() const { return stopped_; }
  bool failed() const { return !failure_.empty(); }
  const std::string& failure() const { return failure_; }
  const std::string& stopReason() const { return stopReason_; }
  int levelsFinished() const { return finished_; }
  const std::vector<LevelPlayed>& levelsPlayed() const { return played_; }

 private:
  struct Player {
    RigidbodyFirstPersonController* controller = nullptr;
    GameObject* body = nullptr;
    Transform* eye = nullptr;
    Vec3 feet{0};
  };

  LevelSteps* findLevel(Scene& scene);
  LevelSteps* findPrompt() const;
  bool findPlayer(Scene& scene, Player& p) const;
  void track(LevelSteps& level, const WaitCondition& w);
  void stop(std::string reason, bool failure);
  void finished(LevelSteps& level);

  void actObject(Scene& scene, const WaitCondition& w, Player& p, InputFrame& f);
  void actPoint(Scene& scene, const WaitCondition& w, Player& p, InputFrame& f);
  void pressButton(const std::string& id, InputFrame& f, float every);
  void actTap(Scene& scene, const WaitCondition& w, InputFrame& f);

  // Walks toward `goal` over the navigation mesh; true once within `radius` of it. With
  // `slowNear`, slows to a walk on coming near that point.
  bool walkTo(Scene& scene, Vec3 goal, float radius, Player& p, InputFrame& f, const Vec3* slowNear = nullptr);
  void steer(Vec3 direction, float desiredSpeed, Player& p, InputFrame& f);
  // Turns the view toward a world point (or a direction, level) with the look axes; true
  // once it looks there.
  bool lookAt(Vec3 point, Player& p, InputFrame& f, float tolerance = 1.0f);
  void lookAlong(Vec3 direction, Player& p, InputFrame& f);
  bool lineOfSight(Scene& scene, const Player& p, Vec3 point, const GameObject& target) const;
  void unblock(Player& p, InputFrame& f);
  // A shut door that, opened, would join the way from `from` to `goal`; the side of it to
  // press it from goes into doorSide_.
  GameObject* shutDoorBetween(Scene& scene, Vec3 from, Vec3 goal);
  // Presses the action button on a door-like object in the way; false if pressed lately.
  bool pressObstacle(const std::string& name, InputFrame& f);
  void note(std::string problem) { problem_ = std::move(problem); }

  AutopilotOptions o_;
  bool stopped_ = false;
  std::string failure_, stopReason_;
  std::vector<StepTaken> steps_;
  struct Begun {
    uint64_t frame;
    double time;
    std::chrono::steady_clock::time_point wall;
  };
  std::map<const LevelSteps*, Begun> begun_;  // when each level's first step was seen
  std::vector<LevelPlayed> played_;
  int finished_ = 0;
  int choices_ = 0;
  bool choicePressed_ = false;

  // The level being played and its progress.
  Scene* scene_ = nullptr;
  const Scene* lastScene_ = nullptr;
  uint64_t sceneVersion_ = 0;
  std::vector<LevelSteps*> levels_;
  LevelSteps* level_ = nullptr;
  std::string levelName_;  // of level_, which may be gone with its scene
  int step_ = -1;
  std::string progressKey_;
  double progressSince_ = 0;
  double idleSince_ = -1;
  uint64_t nextPromptPress_ = 0;  // frame of the next press on a prompt
  double promptSince_ = -1;
  bool levelWasFinished_ = false;
  const LevelSteps* lastCounted_ = nullptr;  // the level counted as played last
  std::string problem_;

  // Walking.
  std::vector<Vec3> path_;
  Vec3 pathGoal_{1e9f};
  double plannedAt_ = -1;
  unsigned plannedOn_ = 0;      // the navigation mesh's version the path was planned on
  GameObject* door_ = nullptr;  // a shut door to open before the goal can be reached
  Vec3 doorSide_{0};
  double pushingSlowSince_ = -1;
  double sidestepUntil_ = -1;
  float sidestepSign_ = 1;
  // Acting.
  double nextPressAt_ = 0;
  double nextButtonAt_ = 0;  // while the game's clock stands still: on the unscaled clock
  std::map<std::string, double> obstaclePressedAt_;
  int aimedFrames_ = 0;
  double inPointSince_ = -1;
  double leavePointUntil_ = -1;
};

}  // namespace zk
