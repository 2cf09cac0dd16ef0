// Step tables: how a level controller declares its steps, and how anyone outside the level
// (the autopilot, tests, debugging dumps) reads what the level waits for right now.
//
// A level keeps its step enumeration and its integer step value; each handled step is one
// row: step value, what it waits for, the effects it runs when that wait is met, and the
// step that follows (set at once, or by the effects' own tween completion or routine).
// The effects are a member function or a short callable; a row may add a condition of its
// own (`when`: a flag of the scene controller or of a station), and a checkpoint row is
// saved under the level's key as soon as it becomes the current step, so that it runs
// again first after a restart.
//
//   static const StepTable<Lvl_1> kSteps = {
//     // step           name             waits for             effects            next
//     {DoBrush,         "DoBrush",       object("Paste"),      &Lvl_1::DoBrush_,  DoWashingFace, Advance::Later},
//     {MakeOats,        "MakeOats",      point("KitchenPoint"), [](Lvl_1& l, int) { l.say("..."); }, PutOats},
//     checkpoint<L>(SaveBurgerBread, "SaveBurgerBread", [](L& l, int) { ... }, GrillPattyTaskActive),
//     flagStep<L>(Gotothekitchen, "Gotothekitchen", "IsLoadingPanelOff",
//                 [](const L& l) { return l.levelManager->IsLoadingPanelOff; }, &L::intro, DilaLougePanelOn),
//   };
//   StepLevel::play(kSteps, levelOne)  (game/core/StepLevel.h) runs one frame of it.
//
// Engine-free on purpose: restaurant levels, the autopilot and tests share it.
#pragma once

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace zk {

struct WaitCondition {
  enum class Kind {
    None,      // nothing the player can do: the level is over, or not being played
    Object,    // act on an object: look at it and press the action button
    Point,     // walk into the trigger volume tagged `name`
    Flag,      // a flag the game raises by itself (a cutscene or tween running)
    Dialogue,  // press the UI button `name` (a dialogue's next button, an order button)
    Choice,    // press one of the menu buttons `name`, `alternatives` (UI ids)
    Tap,       // tap the object `name` (or an alternative) on the close-up camera showing it
  };
  Kind kind = Kind::None;
  std::string name;
  std::vector<std::string> alternatives;  // further names that meet the wait as well

  bool accepts(std::string_view n) const {
    return n == name || std::find(alternatives.begin(), alternatives.end(), n) != alternatives.end();
  }
  std::vector<std::string> names() const {
    std::vector<std::string> all{name};
    all.insert(all.end(), alternatives.begin(), alternatives.end());
    return all;
  }
  bool operator==(const WaitCondition&) const = default;

  static WaitCondition none() { return {}; }
  static WaitCondition object(std::string n, std::vector<std::string> alt = {}) {
    return {Kind::Object, std::move(n), std::move(alt)};
  }
  static WaitCondition point(std::string tag) { return {Kind::Point, std::move(tag), {}}; }
  static WaitCondition flag(std::string n) { return {Kind::Flag, std::move(n), {}}; }
  static WaitCondition dialogue(std::string buttonId) { return {Kind::Dialogue, std::move(buttonId), {}}; }
  static WaitCondition tap(std::string objectName, std::vector<std::string> alt = {}) {
    return {Kind::Tap, std::move(objectName), std::move(alt)};
  }
  static WaitCondition choice(std::vector<std::string> buttonIds) {
    WaitCondition w{Kind::Choice, {}, {}};
    if (!buttonIds.empty()) {
      w.name = buttonIds.front();
      w.alternatives.assign(buttonIds.begin() + 1, buttonIds.end());
    }
    return w;
  }
};

inline const char* kindName(WaitCondition::Kind k) {
  switch (k) {
    case WaitCondition::Kind::None: return "nothing";
    case WaitCondition::Kind::Object: return "object";
    case WaitCondition::Kind::Point: return "point";
    case WaitCondition::Kind::Flag: return "flag";
    case WaitCondition::Kind::Dialogue: return "dialogue";
    case WaitCondition::Kind::Choice: return "choice";
    case WaitCondition::Kind::Tap: return "tap";
  }
  return "?";
}

// `object "Bread" or "Bread."`, for logs and failure messages.
inline std::string describe(const WaitCondition& w) {
  std::string s = kindName(w.kind);
  if (w.kind == WaitCondition::Kind::None) return s;
  s += " \"" + w.name + "\"";
  for (auto& a : w.alternatives) s += " or \"" + a + "\"";
  return s;
}

// What every level controller shows of itself. A scene may hold several levels (the home
// scene holds both home levels); isDriven() says which one its controller plays now.
class LevelSteps {
 public:
  virtual ~LevelSteps() = default;
  virtual WaitCondition currentWait() const = 0;
  virtual int currentStep() const = 0;
  virtual std::string stepName() const = 0;
  virtual bool isDriven() const { return true; }
  // The level has run its last step (it may still be showing its ending).
  virtual bool isFinished() const { return false; }
};

// Whether a step may fire again while the continuation of its first firing (tweens, a
// cutscene) still runs. Once: never, the usual case. Again: on every frame its wait is
// still met, restarting the same tweens (steps that clear the action press only when their
// tween completes). EveryFrame: runs its effects on every frame while the wait is met and
// decides by itself when to move on (dialogues).
enum class Fire { Once, Again, EveryFrame };
// When the next step is set: at once, or by the effects' continuation.
enum class Advance { Now, Later };

template <class Level>
struct StepRow {
  using Effects = std::function<void(Level&, int next)>;  // receives the row's next step
  using Condition = std::function<bool(const Level&)>;
  int step;
  const char* name;
  WaitCondition wait;
  Effects effects;
  int next;
  Advance advance = Advance::Now;
  Fire fire = Fire::Once;
  Condition when = {};      // a further condition, checked after the wait
  bool checkpoint = false;  // saved as soon as it is the current step
};

// A step with no wait that is saved under the level's key when it becomes current and runs
// on the next call, also as the first step after a restart.
template <class Level>
StepRow<Level> checkpoint(int step, const char* name, typename StepRow<Level>::Effects effects, int next,
                          Advance advance = Advance::Now) {
  StepRow<Level> r{step, name, WaitCondition::none(), std::move(effects), next, advance};
  r.checkpoint = true;
  return r;
}

// A step that waits for a flag the game raises (a field of the scene controller or of a
// station), named for the autopilot and for failure messages.
template <class Level>
StepRow<Level> flagStep(int step, const char* name, std::string flag, typename StepRow<Level>::Condition when,
                        typename StepRow<Level>::Effects effects, int next, Advance advance = Advance::Now,
                        Fire fire = Fire::Once) {
  StepRow<Level> r{step, name, WaitCondition::flag(std::move(flag)), std::move(effects), next, advance, fire};
  r.when = std::move(when);
  return r;
}

template <class Level>
class StepTable {
 public:
  StepTable(std::initializer_list<StepRow<Level>> rows) : rows_(rows) {}
  explicit StepTable(std::vector<StepRow<Level>> rows) : rows_(std::move(rows)) {}
  const StepRow<Level>* find(int step) const {
    for (auto& r : rows_)
      if (r.step == step) return &r;
    return nullptr;
  }
  const std::vector<StepRow<Level>>& rows() const { return rows_; }

 private:
  std::vector<StepRow<Level>> rows_;
};

// Firing bookkeeping of the current step: reset whenever the step value changes.
class StepState {
 public:
  void observe(int step) {
    if (step != step_) {
      step_ = step;
      fired_ = false;
    }
  }
  bool fired() const { return fired_; }
  // Whether `step` is the step being watched and it has fired.
  bool fired(int step) const { return fired_ && step_ == step; }
  void markFired() { fired_ = true; }
  void reset() { *this = StepState{}; }

 private:
  int step_ = -1;
  bool fired_ = false;
};

// One frame of a step machine: finds the row of `step`, asks `met` whether its wait is met
// (and the row's own condition holds) and runs its effects. A Now row sets the next step
// here; a Later row leaves that to its effects (which may also set it at once, as a
// dialogue does on its last line). Step values without a row do nothing.
template <class Level, class StepT, class Met>
void runStep(Level& level, const StepTable<Level>& table, StepT& step, StepState& state, Met met) {
  state.observe(static_cast<int>(step));
  const StepRow<Level>* row = table.find(static_cast<int>(step));
  if (!row) return;
  if (state.fired() && row->fire == Fire::Once) return;
  if (!met(row->wait)) return;
  if (row->when && !row->when(level)) return;
  state.markFired();
  if (row->effects) row->effects(level, row->next);
  if (row->advance == Advance::Now) step = static_cast<StepT>(row->next);
}

}  // namespace zk
