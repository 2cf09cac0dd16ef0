/*
 * Walks and turns an object from the input axes. The yaw and pitch are kept here as running
 * angles, taken from the scene on the first update and written back to the transforms on each one.
 */
#include "engine/render/FreeWalk.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/input/Input.h"
#include "engine/time/Clock.h"

namespace zk {

void FreeWalk::update() {
  Transform& t = transform();
  if (!started_) {
    yaw_ = t.localEulerAngles().y;
    // The camera keeps the pitch the scene gave it (its angles come back as 0..360).
    if (t.childCount() > 0) {
      float p = t.child(0)->localEulerAngles().x;
      // Brings the angle into a signed range before clamping: 350 becomes -10, where clamping it
      // directly would give the upper limit.
      pitch_ = std::clamp(p > 180 ? p - 360 : p, -pitchLimit, pitchLimit);
    }
    started_ = true;
  }
  yaw_ += Input::getAxis("Mouse X") * turnDegrees;
  pitch_ = std::clamp(pitch_ - Input::getAxis("Mouse Y") * turnDegrees, -pitchLimit, pitchLimit);
  t.setLocalEulerAngles({0, yaw_, 0});
  // Pitch goes to the child alone, so looking up or down does not tilt the walking direction.
  if (t.childCount() > 0) t.child(0)->setLocalEulerAngles({pitch_, 0, 0});
  Vec3 move = t.forward() * Input::getAxis("Vertical") + t.right() * Input::getAxis("Horizontal");
  // Stops diagonal input from being faster than straight, while partial input keeps its lower
  // speed.
  if (glm::length(move) > 1) move = glm::normalize(move);
  t.translate(move * speed * Time::deltaTime());
}

}  // namespace zk

using zk::FreeWalk;

ZK_REGISTER_COMPONENT(FreeWalk) {
  schema.field("speed", &FreeWalk::speed)
      .field("turnDegrees", &FreeWalk::turnDegrees)
      .field("pitchLimit", &FreeWalk::pitchLimit);
}
