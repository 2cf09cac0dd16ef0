#include "tools/autopilot/Autopilot.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/time/Clock.h"
#include "engine/ui/Screen.h"
#include "game/core/DetectObject.h"
#include "game/core/DoorController.h"
#include "game/core/RigidbodyFirstPersonController.h"

namespace zk {

namespace {

constexpr float kCornerReached = 0.35f;  // metres: a path corner counts as passed
constexpr float kReplanSeconds = 1.0f;
constexpr float kPressEvery = 0.25f;     // seconds between presses on one target
constexpr float kDialogueEvery = 0.4f;   // seconds a dialogue line stays before "next"
constexpr float kBlockedSpeed = 0.4f;    // m/s: slower than this while pushing is blocked
constexpr float kBlockedSeconds = 0.5f;

Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }
float flatDistance(Vec3 a, Vec3 b) { return glm::length(flat(b - a)); }

float wrapDegrees(float a) {
  a = std::fmod(a + 180.0f, 360.0f);
  if (a < 0) a += 360.0f;
  return a - 180.0f;
}

float yawOf(Vec3 dir) { return glm::degrees(std::atan2(dir.x, dir.z)); }
float pitchOf(Vec3 dir) {
  float across = glm::length(flat(dir));
  return glm::degrees(std::atan2(dir.y, across));
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string upperName(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string where(Vec3 p) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%.1f, %.1f, %.1f)", p.x, p.y, p.z);
  return buf;
}

// The object's own solid collider, when it is in the physics world.
Collider* liveCollider(GameObject& o) {
  for (Collider* c : o.getComponents<Collider>())
    if (c->isActiveAndEnabled() && !c->isTrigger) return c;
  return nullptr;
}

Collider* liveTrigger(GameObject& o) {
  for (Collider* c : o.getComponents<Collider>())
    if (c->isActiveAndEnabled() && c->isTrigger) return c;
  return nullptr;
}

// Doors, the fridge and the wardrobe: task objects that open when acted on and may stand
// between the player and the way or the target.
bool isDoorLabel(const std::string& label) {
  return std::find(DetectObject::kActionLabels.begin(), DetectObject::kActionLabels.end(), label) !=
         DetectObject::kActionLabels.end();
}

std::string levelName(LevelSteps& level) {
  if (auto* c = dynamic_cast<Component*>(&level)) return c->typeName().empty() ? c->gameObject().name : c->typeName();
  return "level";
}

}  // namespace

Autopilot::Autopilot(AutopilotOptions options) : o_(std::move(options)) {}

// --- what to play ---
LevelSteps* Autopilot::findLevel(Scene& scene) {
  if (&scene != scene_ || scene.structureVersion() != sceneVersion_) {
    scene_ = &scene;
    sceneVersion_ = scene.structureVersion();
    levels_.clear();
    for (GameObject* o : scene.objects())
      for (auto& c : o->components())
        if (auto* l = dynamic_cast<LevelSteps*>(c.get())) levels_.push_back(l);
  }
  for (LevelSteps* l : levels_) {
    auto* c = dynamic_cast<Component*>(l);
    if (c && !c->isActiveAndEnabled()) continue;
    if (l->isDriven()) return l;
  }
  return nullptr;
}

LevelSteps* Autopilot::findPrompt() const {
  for (GameObject* o : SceneManager::instance().persistentScene().objects())
    for (auto& c : o->components())
      if (auto* l = dynamic_cast<LevelSteps*>(c.get()); l && c->isActiveAndEnabled() && l->isDriven()) return l;
  return nullptr;
}

bool Autopilot::findPlayer(Scene& scene, Player& p) const {
  p.controller = scene.findComponent<RigidbodyFirstPersonController>();
  if (!p.controller || !p.controller->cam) return false;
  p.body = &p.controller->gameObject();
  p.eye = &p.controller->cam->transform();
  Vec3 pos = p.body->transform().position();
  float half = p.controller->m_Capsule ? p.controller->m_Capsule->height * 0.5f : 1.0f;
  p.feet = pos - Vec3(0, half, 0);
  return true;
}

void Autopilot::stop(std::string reason, bool failure) {
  stopped_ = true;
  stopReason_ = reason;
  if (failure) {
    failure_ = reason;
    spdlog::error("autopilot: {}", reason);
  } else {
    spdlog::info("autopilot: {}", reason);
  }
}

// A level played to its end: its frames, game seconds and wall seconds from its first step.
void Autopilot::finished(LevelSteps& level) {
  LevelPlayed p{levelName(level)};
  if (auto it = begun_.find(&level); it != begun_.end()) {
    p.frames = Time::frameCount() - it->second.frame;
    p.gameSeconds = Time::timeExact() - it->second.time;
    p.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - it->second.wall).count();
    begun_.erase(it);  // a level of a later scene may take the same place
  }
  played_.push_back(p);
  spdlog::info("autopilot: {} finished at {:.1f} s: {} frames, {:.1f} game seconds, {:.2f} wall seconds", p.level,
               Time::timeExact(), p.frames, p.gameSeconds, p.wallSeconds);
}

void Autopilot::track(LevelSteps& level, const WaitCondition& w) {
  double now = Time::timeExact();
  begun_.try_emplace(&level, Begun{Time::frameCount(), now, std::chrono::steady_clock::now()});
  if (&level != level_ || level.currentStep() != step_) {
    level_ = &level;
    levelName_ = levelName(level);
    step_ = level.currentStep();
    steps_.push_back({levelName(level), step_, level.stepName(), describe(w), now, Time::frameCount()});
    spdlog::info("autopilot: {} step {} {} ({}) at {:.1f} s", steps_.back().level, step_, steps_.back().name,
                 steps_.back().wait, now);
    path_.clear();
    obstaclePressedAt_.clear();
  }
  std::string key = levelName(level) + "/" + std::to_string(step_) + "/" + describe(w);
  if (key != progressKey_) {
    progressKey_ = key;
    progressSince_ = now;
    problem_.clear();
    inPointSince_ = -1;
  }
  if (now - progressSince_ > o_.giveUpSeconds) {
    char secs[32];
    std::snprintf(secs, sizeof secs, "%.0f", static_cast<double>(o_.giveUpSeconds));
    stop("no progress for " + std::string(secs) + " s in " + levelName(level) + " at step " + std::to_string(step_) +
             " " + level.stepName() + ", waiting for " + describe(w) + (problem_.empty() ? "" : ": " + problem_),
         true);
  }
}

bool Autopilot::fill(InputFrame& f) {
  if (stopped_) return false;
  Scene* scene = SceneManager::instance().activeScene();
  double now = Time::timeExact();
  if (scene && scene != lastScene_) {
    // A level that ends by loading the next scene (the morning opens the restaurant) is gone
    // with its scene: its figures are told here (the level itself is not read any more).
    if (level_ && level_ != lastCounted_ && begun_.count(level_)) {
      const Begun& b = begun_.at(level_);
      spdlog::info("autopilot: {} ended with its scene: {} frames, {:.1f} game seconds, {:.2f} wall seconds",
                   levelName_, Time::frameCount() - b.frame, now - b.time,
                   std::chrono::duration<double>(std::chrono::steady_clock::now() - b.wall).count());
      begun_.erase(level_);
    }
    if (lastScene_) steps_.push_back({"scene", scene->buildIndex(), scene->name(), "", now, Time::frameCount()});
    lastScene_ = scene;
    path_.clear();  // the way and the door on it belonged to the last scene
    door_ = nullptr;
    spdlog::info("autopilot: in scene {} '{}'", scene->buildIndex(), scene->name());
  }
  // A prompt that stands over every scene (the privacy questions of a first start) is
  // answered before the level goes on.
  if (LevelSteps* prompt = findPrompt()) {
    WaitCondition w = prompt->currentWait();
    if (o_.answerPrompts && w.kind == WaitCondition::Kind::Dialogue && Time::frameCount() >= nextPromptPress_) {
      spdlog::info("autopilot: answering the {} prompt with {}", prompt->stepName(), w.name);
      f.uiPresses.push_back(w.name);
      nextPromptPress_ = Time::frameCount() + 10;  // give the page a moment to change
    }
    if (promptSince_ < 0) promptSince_ = now;
    // A prompt left to the player waits for the player, however long that takes.
    if (o_.answerPrompts && now - promptSince_ > o_.giveUpSeconds) {
      stop("the " + prompt->stepName() + " prompt stays on screen unanswered", true);
      return false;
    }
    return true;
  }
  promptSince_ = -1;
  LevelSteps* level = scene ? findLevel(*scene) : nullptr;

  if (level && level->isFinished() && !levelWasFinished_) {
    ++finished_;
    lastCounted_ = level;
    finished(*level);
  }
  levelWasFinished_ = level && level->isFinished();
  // A level that ended by handing over to the next one in the same scene (a restaurant
  // level raising levelNumber) is no longer driven once it is done: it counts as played.
  if (level_ && level_ != level && level_ != lastCounted_ &&
      std::find(levels_.begin(), levels_.end(), level_) != levels_.end() && level_->isFinished()) {
    lastCounted_ = level_;
    ++finished_;
    finished(*level_);
  }
  if (!level || level->isFinished()) {
    if (idleSince_ < 0) idleSince_ = now;
    if (now - idleSince_ > o_.idleSeconds) {
      stop(finished_ ? "played " + std::to_string(finished_) + " level(s); nothing more to play in " +
                           (scene ? scene->name() : std::string("no scene"))
                     : "no level to play in " + (scene ? scene->name() : std::string("no scene")),
           false);
      return false;
    }
    return true;
  }
  idleSince_ = -1;

  WaitCondition w = level->currentWait();
  if (w.kind != WaitCondition::Kind::Choice && choicePressed_) {
    choicePressed_ = false;
    ++choices_;
  }
  if (w.kind == WaitCondition::Kind::Choice && choices_ >= o_.maxChoices) {
    stop("the menu asks for another choice; played " + std::to_string(finished_) + " level(s)", false);
    return false;
  }
  track(*level, w);
  if (stopped_) return false;

  Player p;
  bool hasPlayer = findPlayer(*scene, p);
  switch (w.kind) {
    case WaitCondition::Kind::Choice: {
      std::string pick = w.name;
      for (auto& id : w.names())
        if (lower(id).find(lower(o_.choice)) != std::string::npos) pick = id;
      if (now >= nextPressAt_) {
        f.uiPresses.push_back(pick);
        nextPressAt_ = now + 0.5;
        choicePressed_ = true;
        spdlog::info("autopilot: choosing {}", pick);
      }
      break;
    }
    case WaitCondition::Kind::Dialogue: pressButton(w.name, f, kDialogueEvery); break;
    case WaitCondition::Kind::Object:
      if (hasPlayer) actObject(*scene, w, p, f);
      break;
    case WaitCondition::Kind::Point:
      if (hasPlayer) actPoint(*scene, w, p, f);
      break;
    case WaitCondition::Kind::Tap: actTap(*scene, w, f); break;
    case WaitCondition::Kind::Flag:
    case WaitCondition::Kind::None: break;
  }
  return true;
}

// --- taps on a close-up view ---
// A person taps what the screen shows: the object is projected through the camera that
// draws the view now, and the tap lands on that pixel.
void Autopilot::actTap(Scene& scene, const WaitCondition& w, InputFrame& f) {
  double now = Time::timeExact();
  if (now < nextPressAt_) return;
  Camera* cam = Camera::main();
  if (!cam) {
    note("no camera shows the view to tap");
    return;
  }
  const Vec2 screen = Screen::size();
  for (GameObject* o : scene.objects()) {
    if (!o->activeInHierarchy() || !w.accepts(o->name)) continue;
    const Vec4 clip = cam->projectionMatrix(screen.x / std::max(screen.y, 1.0f)) * cam->viewMatrix() *
                      Vec4(o->transform().position(), 1.0f);
    if (clip.w <= 0) continue;  // behind the camera
    const Vec2 ndc(clip.x / clip.w, clip.y / clip.w);
    if (std::abs(ndc.x) > 1 || std::abs(ndc.y) > 1) continue;
    f.pointerDown = true;
    f.pointerHeld = true;
    f.pointer = Vec2((ndc.x + 1) * 0.5f * screen.x, (ndc.y + 1) * 0.5f * screen.y);
    nextPressAt_ = now + 0.3;
    return;
  }
  note("no active object named " + describe(w) + " on screen");
}

void Autopilot::pressButton(const std::string& id, InputFrame& f, float every) {
  if (id.empty()) {
    note("the dialogue has no next button");
    return;
  }
  // Buttons answer while the game's clock stands still (the add-money offer stops it until
  // it is taken): then their pace is kept on the unscaled clock.
  const bool stopped = Time::timeScale() == 0;
  const double now = stopped ? Time::unscaledTime() : Time::timeExact();
  double& next = stopped ? nextButtonAt_ : nextPressAt_;
  if (now < next) return;
  f.uiPresses.push_back(id);
  next = now + every;
}

// --- objects ---
void Autopilot::actObject(Scene& scene, const WaitCondition& w, Player& p, InputFrame& f) {
  GameObject* target = nullptr;
  Collider* collider = nullptr;
  float best = 1e9f;
  for (const std::string& n : w.names())
    for (GameObject* o : scene.findAllByName(n)) {
      Collider* c = liveCollider(*o);
      if (!c) continue;
      float d = glm::distance(c->worldBox().center, p.feet);
      if (d < best) best = d, target = o, collider = c;
    }
  if (!target) {
    note("no active object named \"" + w.name + "\" with an enabled collider");
    steer(Vec3(0), 0, p, f);
    return;
  }
  Vec3 aim = collider->worldBox().center;
  float across = flatDistance(p.feet, aim);
  bool inReach = across <= o_.reach;
  if (!inReach || !lineOfSight(scene, p, aim, *target)) {
    if (!walkTo(scene, {aim.x, p.feet.y, aim.z}, 0.3f, p, f, &aim)) {
      aimedFrames_ = 0;
      return;
    }
    if (!inReach) {
      // As near as the floor allows and still out of reach.
      note("cannot get within reach of \"" + target->name + "\" at " + where(aim) + "; stuck at " + where(p.feet));
      return;
    }
  }
  steer(Vec3(0), 0, p, f);
  bool looking = lookAt(aim, p, f, 2.5f);
  double now = Time::timeExact();
  const std::string& seen = DetectObject::detectObjectName;
  const std::string& label = RigidbodyFirstPersonController::raycastHitObjectName;
  // The view ray is on it (a bobbing object may slip through a careful aim at a low frame
  // rate, so the detector's word is enough).
  if (w.accepts(seen) && !label.empty() && label != " ") {
    if (now >= nextPressAt_) {
      f.action = true;
      nextPressAt_ = now + kPressEvery;
    }
    return;
  }
  if (!looking) {
    aimedFrames_ = 0;
    return;
  }
  // The detection state lags the view by a frame: judge a steady aim only.
  if (++aimedFrames_ < 3) return;
  if (isDoorLabel(label)) {
    // A door, the fridge or the wardrobe in front of it: open it.
    pressObstacle(seen, f);
    note("\"" + seen + "\" stands in front of it");
    return;
  }
  note("the view ray hits \"" + seen + "\" instead");
  // Step round whatever hides it.
  if (sidestepUntil_ < now) {
    sidestepUntil_ = now + 0.4;
    sidestepSign_ = -sidestepSign_;
  }
  Vec3 side = glm::normalize(glm::cross(kUp, flat(aim - p.feet) + Vec3(1e-4f, 0, 0))) * sidestepSign_;
  steer(side, 2.0f, p, f);
}

bool Autopilot::lineOfSight(Scene& scene, const Player& p, Vec3 point, const GameObject& target) const {
  PhysicsWorld* world = scene.findSystem<PhysicsWorld>();
  if (!world) return true;
  Vec3 from = p.eye->position();
  Vec3 d = point - from;
  float len = glm::length(d);
  if (len < 1e-3f) return true;
  RaycastHit hit;
  if (!world->raycast(from, d / len, hit, len + 0.5f, layers::kDefaultRaycastLayers, QueryTriggers::Ignore)) return true;
  return hit.gameObject() == &target;
}

// --- points ---
void Autopilot::actPoint(Scene& scene, const WaitCondition& w, Player& p, InputFrame& f) {
  GameObject* point = nullptr;
  Collider* trigger = nullptr;
  float best = 1e9f;
  for (GameObject* o : scene.objects()) {
    if (o->tag != w.name || !o->activeInHierarchy()) continue;
    Collider* c = liveTrigger(*o);
    if (!c) continue;
    float d = flatDistance(p.feet, c->worldBox().center);
    if (d < best) best = d, point = o, trigger = c;
  }
  if (!point) {
    note("no active trigger volume tagged \"" + w.name + "\"");
    steer(Vec3(0), 0, p, f);
    return;
  }
  double now = Time::timeExact();
  OrientedBox box = trigger->worldBox();
  Vec3 centre{box.center.x, p.feet.y, box.center.z};
  if (leavePointUntil_ > now) {
    // Out and back in: the hands report a point only when they enter it.
    Vec3 away = flat(p.feet - centre);
    if (glm::length(away) < 1e-3f) away = kForward;
    steer(glm::normalize(away), 3.0f, p, f);
    lookAlong(away, p, f);
    return;
  }
  if (walkTo(scene, centre, 0.25f, p, f)) {
    if (inPointSince_ < 0) inPointSince_ = now;
    if (now - inPointSince_ > 2.0) {
      note("standing in \"" + point->name + "\" does not count");
      leavePointUntil_ = now + 0.8;
      inPointSince_ = -1;
    }
  }
}

// --- walking ---
bool Autopilot::walkTo(Scene& scene, Vec3 goal, float radius, Player& p, InputFrame& f, const Vec3* slowNear) {
  double now = Time::timeExact();
  NavMesh& nav = scene.system<NavMesh>();
  nav.ensureBuilt();  // again, after a door moved
  if (glm::distance(goal, pathGoal_) > 0.3f || path_.empty() || now - plannedAt_ > kReplanSeconds ||
      nav.version() != plannedOn_) {
    NavPath np = nav.findPath(p.feet, goal, 2.5f);
    pathGoal_ = goal;
    plannedAt_ = now;
    plannedOn_ = nav.version();
    path_ = np.corners;
    door_ = nullptr;
    if (path_.empty()) {
      note("no path on the navigation mesh from " + where(p.feet) + " to " + where(goal));
      path_ = {p.feet, goal};  // try the straight way
    } else if (!np.complete && flatDistance(path_.back(), goal) > radius) {
      if ((door_ = shutDoorBetween(scene, p.feet, goal))) {
        note("\"" + door_->name + "\" is shut across the way to " + where(goal));
        NavPath toDoor = nav.findPath(p.feet, doorSide_, 2.5f);
        if (!toDoor.corners.empty()) path_ = toDoor.corners;
      } else {
        note("the way to " + where(goal) + " ends at " + where(path_.back()));
      }
    }
  }
  if (door_ && flatDistance(p.feet, path_.back()) <= std::max(radius, 0.3f)) {
    // In front of the shut door: look at it and open it; the mesh is built again then.
    steer(Vec3(0), 0, p, f);
    Collider* c = liveCollider(*door_);
    if (c && lookAt(c->worldBox().center, p, f, 2.5f) &&
        RigidbodyFirstPersonController::raycastHitObjectName == upperName(door_->name) &&
        pressObstacle(door_->name, f))
      spdlog::info("autopilot: opening the shut door \"{}\" at {}", door_->name, where(p.feet));
    return false;
  }
  // Drop the corners behind us; the last one is where we stop.
  while (path_.size() > 1 && flatDistance(p.feet, path_.front()) < kCornerReached) path_.erase(path_.begin());
  Vec3 end = path_.back();
  float remaining = flatDistance(p.feet, path_.front());
  for (size_t i = 1; i < path_.size(); ++i) remaining += flatDistance(path_[i - 1], path_[i]);
  if (flatDistance(p.feet, end) <= std::max(radius, 0.05f)) {
    steer(Vec3(0), 0, p, f);
    return true;
  }
  Vec3 dir = flat(path_.front() - p.feet);
  if (glm::length(dir) < 1e-4f) dir = flat(end - p.feet);
  dir = glm::length(dir) > 1e-4f ? glm::normalize(dir) : kForward;
  if (sidestepUntil_ > now) {
    steer(glm::normalize(glm::cross(kUp, dir)) * sidestepSign_, 2.0f, p, f);
  } else {
    // Braking takes about a fifth of a second of the current speed on the ground. Near the
    // thing to act on, walk: a run into a table's corner would pin the body against it.
    float room = remaining;
    if (slowNear) room = std::min(room, std::max(0.0f, flatDistance(p.feet, *slowNear) - 0.9f));
    steer(dir, std::clamp(room / 0.3f, 0.8f, 8.0f), p, f);
  }
  lookAlong(dir, p, f);
  unblock(p, f);
  return false;
}

void Autopilot::steer(Vec3 direction, float desiredSpeed, Player& p, InputFrame& f) {
  f.joyX = f.joyY = 0;
  if (glm::length(direction) < 1e-4f) {
    pushingSlowSince_ = -1;
    return;
  }
  Rigidbody* rb = p.controller->m_RigidBody;
  float speed = rb ? glm::length(flat(rb->velocity())) : 0.0f;
  if (speed >= desiredSpeed) return;
  Vec3 fwd = flat(p.eye->forward()), right = flat(p.eye->right());
  if (glm::length(fwd) < 1e-4f || glm::length(right) < 1e-4f) return;
  fwd = glm::normalize(fwd);
  right = glm::normalize(right);
  float x = glm::dot(direction, right), y = glm::dot(direction, fwd);
  float m = std::max(std::abs(x), std::abs(y));
  if (m < 1e-4f) return;
  f.joyX = x / m;
  f.joyY = y / m;
  double now = Time::timeExact();
  if (speed < kBlockedSpeed) {
    if (pushingSlowSince_ < 0) pushingSlowSince_ = now;
  } else {
    pushingSlowSince_ = -1;
  }
}

void Autopilot::unblock(Player& p, InputFrame& f) {
  double now = Time::timeExact();
  if (pushingSlowSince_ < 0 || now - pushingSlowSince_ < kBlockedSeconds) return;
  pushingSlowSince_ = -1;
  const std::string& seen = DetectObject::detectObjectName;
  const std::string& label = RigidbodyFirstPersonController::raycastHitObjectName;
  if (isDoorLabel(label) && pressObstacle(seen, f)) {
    note("\"" + seen + "\" was in the way");
    return;
  }
  note("blocked at " + where(p.feet));
  sidestepUntil_ = now + 0.5;
  sidestepSign_ = -sidestepSign_;
  path_.clear();
}

GameObject* Autopilot::shutDoorBetween(Scene& scene, Vec3 from, Vec3 goal) {
  std::vector<DoorController*> doors = scene.findComponents<DoorController>();
  if (doors.empty()) return nullptr;
  NavMesh& nav = scene.system<NavMesh>();
  for (GameObject* o : scene.objects()) {
    if (!o->activeInHierarchy() || !isDoorLabel(upperName(o->name))) continue;
    if (std::none_of(doors.begin(), doors.end(), [o](DoorController* d) { return d->isShut(*o); })) continue;
    Collider* c = liveCollider(*o);
    if (!c) continue;
    // The door's two faces: a step out from each, across its thinnest side.
    OrientedBox box = c->worldBox();
    int thin = 0;
    for (int i = 1; i < 3; ++i)
      if (box.halfExtents[i] < box.halfExtents[thin]) thin = i;
    Vec3 axis(0);
    axis[thin] = 1;
    Vec3 n = flat(box.rotation * axis);
    if (glm::length(n) < 1e-3f) continue;  // lying flat: no door to walk through
    n = glm::normalize(n) * (box.halfExtents[thin] + 0.9f);
    Vec3 centre{box.center.x, from.y, box.center.z};
    for (Vec3 near : {centre + n, centre - n}) {
      Vec3 far = 2.0f * centre - near;
      if (nav.findPath(from, near, 2.5f).complete && nav.findPath(far, goal, 2.5f).complete) {
        doorSide_ = near;
        return o;
      }
    }
  }
  return nullptr;
}

bool Autopilot::pressObstacle(const std::string& name, InputFrame& f) {
  // Once every few seconds: a door that opened and still stands in the way is not pressed shut.
  double now = Time::timeExact();
  double& last = obstaclePressedAt_[name];
  if (last != 0 && now - last < 3.0) return false;
  f.action = true;
  last = now;
  return true;
}

// --- looking ---
void Autopilot::lookAlong(Vec3 direction, Player& p, InputFrame& f) {
  Vec3 eye = p.eye->position();
  lookAt(eye + glm::normalize(flat(direction) + Vec3(1e-5f, 0, 0)) * 10.0f - Vec3(0, 0.9f, 0), p, f, 2.0f);
}

bool Autopilot::lookAt(Vec3 point, Player& p, InputFrame& f, float tolerance) {
  const MouseLook& ml = p.controller->mouseLook;
  Vec3 eye = p.eye->position();
  Vec3 want = point - eye;
  Vec3 fwd = p.eye->forward();
  float dYaw = wrapDegrees(yawOf(want) - yawOf(fwd));
  float dPitch = pitchOf(want) - pitchOf(fwd);
  float maxTurn = o_.turnSpeed * std::max(Time::unscaledDeltaTime(), 1.0f / 240.0f);
  float yawStep = std::clamp(dYaw, -maxTurn, maxTurn);
  float pitchStep = std::clamp(dPitch, -maxTurn, maxTurn);
  // The controller turns by lookX * XSensitivity * 0.07 degrees and raises the view by
  // lookY * YSensitivity * 0.08 degrees.
  if (std::abs(ml.XSensitivity) > 1e-6f) f.lookX = yawStep / (ml.XSensitivity * 0.07f);
  if (std::abs(ml.YSensitivity) > 1e-6f) f.lookY = pitchStep / (ml.YSensitivity * 0.08f);
  return std::abs(dYaw) < tolerance && std::abs(dPitch) < tolerance;
}

}  // namespace zk
