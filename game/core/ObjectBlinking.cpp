/*
 * Tints one renderer on each update with a colour mixed from two ends, the mix coming from the
 * game clock through a triangle wave.
 */
#include "game/core/ObjectBlinking.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Clock.h"
#include "game/core/Highlight.h"

namespace zk {

// At t = 2.5 the remainder is 0.5, its distance from 1 is 0.5, so the result is 0.5.
double ObjectBlinking::pingPong(double t) { return 1.0 - std::abs(std::fmod(std::abs(t), 2.0) - 1.0); }

void ObjectBlinking::awake() {
  // A renderer already set through the scene is kept.
  if (!obj) obj = Highlight::rendererOf(gameObject());
}

void ObjectBlinking::update() {
  if (!obj) return;
  // Time since the game started, not since the blink began: all blinkers share one phase.
  const float p = static_cast<float>(pingPong(Time::timeExact() * speed));
  obj->setMaterialColor(startColor + (endColor - startColor) * p);
}

}  // namespace zk

using zk::ObjectBlinking;

ZK_REGISTER_COMPONENT(ObjectBlinking) {
  schema.field("startColor", &ObjectBlinking::startColor)
      .field("endColor", &ObjectBlinking::endColor)
      .field("speed", &ObjectBlinking::speed)
      .ref("obj", &ObjectBlinking::obj);
}
