/*
 * Moves the object between two heights, one step per frame, with goToUp choosing the end; start()
 * must set both ends before its first step.
 */
#include "game/core/Up_Down.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/time/Clock.h"

namespace zk {

void Up_Down::start() {
  stratPoint = transform().position();
  endPoint = stratPoint + Vec3(0, kRise, 0);
  stepToward(endPoint, true);
  time = kRate;
  offsetDistance = kRise;
}

void Up_Down::update() {
  if (!goToUp)
    stepToward(endPoint, true);
  else
    stepToward(stratPoint, false);
}

void Up_Down::stepToward(Vec3 target, bool upperEnd) {
  Vec3 pos = transform().position();
  // Steps shrink with the remaining distance, so the turn comes early: rising from 0 to 0.2, it
  // flips past 0.15.
  if (glm::distance(pos, target) < kTurnBack) {
    goToUp = upperEnd;
    return;
  }
  // The clamp stops a frame longer than about 0.195 s (1 / 5.13) from overshooting.
  transform().setPosition(glm::mix(pos, target, std::clamp(Time::deltaTime() * time, 0.0f, 1.0f)));
}

}  // namespace zk

using zk::Up_Down;

ZK_REGISTER_COMPONENT(Up_Down) {
  schema.field("stratPoint", &Up_Down::stratPoint)
      .field("endPoint", &Up_Down::endPoint)
      .field("time", &Up_Down::time)
      .field("offsetDistance", &Up_Down::offsetDistance)
      .field("goToUp", &Up_Down::goToUp);
}
