// Up_Down: the awaited task object bobs. Each frame it covers the same share of the way
// left to the end it heads for (fast, then slowing), and turns back 0.05 short of each
// end. The two ends are taken once, where the object stood the first time the component
// started: re-enabled later, it glides back to those ends wherever it was moved since.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace zk {

class Up_Down : public Component {
 public:
  static constexpr float kRise = 0.2f;        // height of the upper end above the start
  static constexpr float kTurnBack = 0.05f;   // distance from an end at which it turns
  static constexpr float kRate = 5.13f;       // share of the remaining way per second

  Vec3 stratPoint{0};  // lower end
  Vec3 endPoint{0};    // upper end
  float time = kRate;  // only the very first step uses the scene's value
  float offsetDistance = kRise;
  bool goToUp = false;  // true while heading back down

  void start() override;
  void update() override;

 private:
  void stepToward(Vec3 target, bool upperEnd);
};

}  // namespace zk
