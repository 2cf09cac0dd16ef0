// ObjectBlinking: the awaited task object's colour runs back and forth between startColor
// and endColor on the game clock, so every blinking object in the scene blinks in step and
// the blink stands still while the game is paused.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace zk {

class MeshRenderer;

class ObjectBlinking : public Component {
 public:
  Color startColor{0, 1, 0, 1};  // opaque green
  Color endColor{1, 1, 1, 1};    // opaque white
  float speed = 1;
  MeshRenderer* obj = nullptr;   // the object's renderer, found when the component wakes

  void awake() override;
  void update() override;

  // 0 -> 1 -> 0 over 2 units of t: 0 at even t, 1 at odd t.
  static double pingPong(double t);
};

}  // namespace zk
