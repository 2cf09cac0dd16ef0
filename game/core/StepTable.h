// Step tables: how a level controller declares its steps, and how anyone outside the level
// (the autopilot, tests, debugging dumps) reads what the level waits for right now.
//
// A level keeps its step enumeration and its integer step value; each handled step is one
// row: step value, what it waits for, the effects it runs when that wait is met, and the
// step that follows (set at once, or by the effects' own tween completion or routine).
//
//   static const StepTable<Lvl_1> kSteps = {
//     // step           name             waits for             effects            next
//     {DoBrush,         "DoBrush",       object("Paste"),      &Lvl_1::DoBrush_,  DoWashingFace, Advance::Later},
//     {MakeOats,        "MakeOats",      point("KitchenPoint"), &Lvl_1::MakeOats_, PutOats},
//   };
//   runStep(*this, kSteps, levelOne, state_, [&](const WaitCondition& w) { return ...; });
//
// Engine-free on purpose: restaurant levels, the autopilot and tests share it.
#pragma once

#include <algorithm>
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
  int step;
  const char* name;
  WaitCondition wait;
  void (Level::*effects)(int next);  // receives the row's next step for its continuation
  int next;
  Advance advance = Advance::Now;
  Fire fire = Fire::Once;
};

template <class Level>
class StepTable {
 public:
  StepTable(std::initializer_list<StepRow<Level>> rows) : rows_(rows) {}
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
// and runs its effects. A Now row sets the next step here; a Later row leaves that to its
// effects (which may also set it at once, as a dialogue does on its last line).
template <class Level, class StepT, class Met>
void runStep(Level& level, const StepTable<Level>& table, StepT& step, StepState& state, Met met) {
  state.observe(static_cast<int>(step));
  const StepRow<Level>* row = table.find(static_cast<int>(step));
  if (!row) return;
  if (state.fired() && row->fire == Fire::Once) return;
  if (!met(row->wait)) return;
  state.markFired();
  (level.*(row->effects))(row->next);
  if (row->advance == Advance::Now) step = static_cast<StepT>(row->next);
}

}  // namespace zk
