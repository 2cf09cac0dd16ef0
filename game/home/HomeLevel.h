// HomeLevel: what the two home story levels (Lvl_1, Level_Five) add to the shared level
// machinery: the home controller (instruction line, player on and off), the level index
// that drives them, the cutscene convention and the toast tint.
// Depends on: engine/core, engine/time; game/core (step levels, moves, highlight).
#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "game/core/Highlight.h"
#include "game/core/Moves.h"
#include "game/core/StepLevel.h"

namespace zk {

class GameObject;
class LevelManager;

class HomeLevel : public StepLevel {
 public:
  LevelManager* levelManager = nullptr;  // on "GameManager", found when the level starts

  void start() override;

  // LevelSteps.
  bool isDriven() const override;

  // The tint of toasted bread (red 1, green 0.87, blue 0.68).
  static constexpr Color kToastBrown{1.0f, 0.87f, 0.68f, 1.0f};

 protected:
  // The levelNumber of LevelManager that plays this level.
  virtual int levelIndex() const = 0;

  void say(const std::string& text) const;  // the instruction line
  void playerOff() const;
  void playerOn() const;
  static void highlight(GameObject* o, Highlight::State s) { Highlight::set(o, s); }
  // Tints an object; a colour reset on it holds the tint from now on.
  static void tint(GameObject* o, Color c);

  // A cutscene of step `from`: the player off and `anim` on (and the fade's animator, when
  // there is one); after `seconds` all back, then `then` and the step `next`.
  void cutscene(GameObject* anim, float seconds, int from, int next, std::function<void()> then,
                GameObject* fade = nullptr);
};

}  // namespace zk
