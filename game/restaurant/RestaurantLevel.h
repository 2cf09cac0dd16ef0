// RestaurantLevel: what the restaurant controller needs of a level controller. Each of the
// four levels (Level_three for levelNumber 0, Level_Four for 1, Level5 for 2, Level_six
// for 3) sits on "ResturentGameManager" beside the controller, derives from this, says
// which levelNumber it plays and runs its step function from step(). The controller finds
// them by this type when it starts; a level that is not in the scene yet simply is not
// driven, so the restaurant stays usable while levels are still being built.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace zk {

class RestaurantLevel : public Component {
 public:
  static constexpr int kLevelCount = 4;

  // The value of levelNumber that drives this level (0..3).
  virtual int levelIndex() const = 0;
  // The level's step function (level_threeee, level_Four, levelFive, levelSix).
  virtual void step() = 0;

  // The parameter every level event carries: "Level=" + levelNumber + ";".
  static std::string levelParameter(int levelNumber) { return "Level=" + std::to_string(levelNumber) + ";"; }
};

}  // namespace zk
