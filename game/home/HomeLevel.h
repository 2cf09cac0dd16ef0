// HomeLevel: what the two home story levels (Lvl_1, Level_Five) share: finding the home
// controller and the hands' point detector, reading the shared detection state for a
// step's wait, the step bookkeeping behind the step tables, and the small moves every step
// is made of (show, say, highlight, timed continuations, tweens onto anchors).
// Depends on: engine/core, engine/time; game/core (detection, highlight, step tables).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/time/Routine.h"
#include "game/core/Highlight.h"
#include "game/core/StepTable.h"

namespace zk {

class GameObject;
class Transform;
class LevelManager;
class PlayerPointDetection;

class HomeLevel : public Component, public LevelSteps {
 public:
  // Found when the level starts.
  LevelManager* levelManager = nullptr;      // on "GameManager"
  PlayerPointDetection* pointDetection = nullptr;  // on "Hands"

  void start() override;

  // LevelSteps.
  bool isDriven() const override;

  // The tint of toasted bread (red 1, green 0.87, blue 0.68).
  static constexpr Color kToastBrown{1.0f, 0.87f, 0.68f, 1.0f};

 protected:
  // The levelNumber of LevelManager that plays this level.
  virtual int levelIndex() const = 0;

  // Whether a step's wait is met now: object: the viewed object's name is one the step
  // takes and the action button was pressed; point: the hands last entered that point.
  bool met(const WaitCondition& w) const;
  bool atPoint(std::string_view tag) const;
  static void clearAction();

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

  // The level's step value, as an int.
  virtual int stepValue() const = 0;
  virtual void setStepValue(int step) = 0;
  // A continuation of step `from`: runs `fn` only while the level still stands on that
  // step, so that a late completion of a step that fired twice cannot undo what the
  // player did since.
  std::function<void()> onStep(int from, std::function<void()> fn);
  // Sets `next` if the level still stands on `from`.
  void advance(int from, int next);

  // Runs `fn` after `seconds` of game time (a routine owned by this level).
  void after(float seconds, std::function<void()> fn);

  // Scene helpers; null references are skipped (a scene under construction).
  static void show(GameObject* o, bool on);
  void say(const std::string& text) const;  // the instruction line
  void playerOff() const;
  void playerOn() const;
  static void highlight(GameObject* o, Highlight::State s) { Highlight::set(o, s); }
  static void setCollider(GameObject* o, bool on);
  static void setBlinking(GameObject* o, bool on);
  static void setBobbing(GameObject* o, bool on);
  // Blinking off, colour reset on: the object shows its own colour again.
  static void stopBlinking(GameObject* o);
  static void setAnimator(GameObject* o, bool on);
  // Tints an object; a colour reset on it holds the tint from now on.
  static void tint(GameObject* o, Color c);
  // Puts an object and everything below it on the hand layer (8, "hand").
  static void toHandLayer(GameObject* o);
  // Makes `o` a child of `holder` where it stands now.
  static void attach(GameObject* o, Transform* holder);
  // Snaps `o` onto `holder` (position and rotation) and makes it its child.
  static void snapTo(GameObject* o, Transform* holder);

  StepState state_;

 private:
  static Routine delayed(float seconds, std::function<void()> fn);
};

}  // namespace zk
