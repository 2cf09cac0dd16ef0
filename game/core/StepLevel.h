// StepLevel: what every level controller shares, home and restaurant alike. A level keeps
// its step enumeration and step value; play() runs one frame of its step table: the row of
// the current step, its wait (an object acted on, a trigger point reached, a tap on a
// close-up view, a flag), its effects and its next step. Checkpoint rows are handed to
// saveCheckpoint() as soon as they become the current step. The level's wait is readable
// from outside (LevelSteps), so the autopilot and tests read any level the same way.
//
// Continuations of a step (tween completions, timed routines) go through onStep(), so that a
// late completion of a step the player has left cannot undo what was done since.
// Depends on: engine/core, engine/time; game/core (detection, player, step tables).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/time/Routine.h"
#include "game/core/StepTable.h"

namespace zk {

class PlayerPointDetection;

class StepLevel : public Component, public LevelSteps {
 public:
  PlayerPointDetection* pointDetection = nullptr;  // on "Hands", found when the level starts

  void start() override;

  // LevelSteps: the step value; the name and wait come from the level's table.
  int currentStep() const override { return stepValue(); }

  // Whether a step's wait is met now: object: the viewed object's name is one the step
  // takes and the action button was pressed; point: the hands last entered that point;
  // tap: the last tap on a close-up view named the object; flags and dialogues: their row's
  // own condition decides.
  bool met(const WaitCondition& w) const;
  bool atPoint(std::string_view tag) const;
  static void clearAction();

  // The level's step value, as an int.
  virtual int stepValue() const = 0;
  virtual void setStepValue(int step) = 0;

 protected:
  // Runs one frame of the table on the level's own step field.
  template <class Level, class StepT>
  void play(const StepTable<Level>& table, StepT& step) {
    noteCheckpoint(table, static_cast<int>(step));
    runStep(static_cast<Level&>(*this), table, step, state_, [this](const WaitCondition& w) { return met(w); });
    noteCheckpoint(table, static_cast<int>(step));
  }
  // Called once for each checkpoint row that becomes the current step.
  virtual void saveCheckpoint(int /*step*/) {}

  // The wait a table row shows from outside: once the row has fired and its continuation
  // runs, the level waits for that continuation, not for the player.
  template <class Level>
  WaitCondition tableWait(const StepTable<Level>& table, int step) const {
    const StepRow<Level>* row = table.find(step);
    if (!row) return WaitCondition::none();
    if (state_.fired(step) && row->advance == Advance::Later && row->fire != Fire::EveryFrame)
      return WaitCondition::flag(std::string(row->name) + " running");
    return row->wait;
  }
  template <class Level>
  static std::string tableName(const StepTable<Level>& table, int step) {
    const StepRow<Level>* row = table.find(step);
    return row ? row->name : "step " + std::to_string(step);
  }

  // A continuation of step `from`: runs `fn` only while the level still stands on that step.
  std::function<void()> onStep(int from, std::function<void()> fn);
  // Sets `next` if the level still stands on `from`.
  void advance(int from, int next);
  // Runs `fn` after `seconds` of game time (a routine owned by this level).
  void after(float seconds, std::function<void()> fn);

  StepState state_;

 private:
  template <class Level>
  void noteCheckpoint(const StepTable<Level>& table, int step) {
    if (step == lastCheckpoint_) return;
    const StepRow<Level>* row = table.find(step);
    if (!row || !row->checkpoint) return;
    lastCheckpoint_ = step;
    saveCheckpoint(step);
  }
  static Routine delayed(float seconds, std::function<void()> fn);
  int lastCheckpoint_ = -1;
};

}  // namespace zk
