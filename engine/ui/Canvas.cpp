#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Registry.h"
#include "engine/ui/CanvasGroup.h"

namespace zk {

float Canvas::scaleFactor(Vec2 screen) const {
  Vec2 ref = glm::max(referenceResolution, Vec2(1));
  float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Interpolating in log space keeps the scale symmetric: twice as wide and half as tall
  // at a match of 0.5 gives a scale of 1.
  float lw = std::log2(screen.x / ref.x), lh = std::log2(screen.y / ref.y);
  float s = std::exp2(lw + (lh - lw) * m);
  if (fitReference) s = std::min({s, screen.x / ref.x, screen.y / ref.y});
  return s;
}

}  // namespace zk

using zk::Canvas;
using zk::CanvasGroup;

ZK_REGISTER_COMPONENT(Canvas) {
  schema.field("referenceResolution", &Canvas::referenceResolution)
      .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .field("sortOrder", &Canvas::sortOrder)
      .field("fitReference", &Canvas::fitReference)
      .field("clearOfAds", &Canvas::clearOfAds);
}

ZK_REGISTER_COMPONENT(CanvasGroup) {
  schema.field("alpha", &CanvasGroup::alpha)
      .field("interactable", &CanvasGroup::interactable)
      .field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}
