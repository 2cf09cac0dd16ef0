/*
 * Computes a node's pixel rect from its parent's: the anchors span part of the parent, size and
 * offsets are scaled and added, and the local scale acts about the pivot.
 */
#include "engine/ui/UIRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace zk {

Rect UIRect::place(const Rect& parent, Vec2 scale, Vec2* childScale) const {
  Vec2 span = parent.size();
  Vec2 aMin = parent.min + span * anchorMin;
  Vec2 aMax = parent.min + span * anchorMax;
  Vec3 lp = transform().localPosition();
  Vec3 ls = transform().localScale();
  Vec2 own{ls.x, ls.y};
  // Both anchors at 0.5, sizeDelta 100 and scale 2 give 200 pixels.
  Vec2 size = (aMax - aMin) + sizeDelta * scale;
  Vec2 pivotAt = aMin + (aMax - aMin) * pivot + (anchoredPosition + Vec2(lp.x, lp.y)) * scale;
  Vec2 a = pivotAt - size * own * pivot;
  Vec2 b = pivotAt + size * own * (Vec2(1) - pivot);
  if (childScale) *childScale = scale * glm::abs(own);
  // A negative local scale swaps a and b; this reorders them.
  return Rect{glm::min(a, b), glm::max(a, b)};
}

}  // namespace zk

using zk::UIRect;

ZK_REGISTER_COMPONENT(UIRect) {
  schema.field("anchorMin", &UIRect::anchorMin)
      .field("anchorMax", &UIRect::anchorMax)
      .field("pivot", &UIRect::pivot)
      .field("sizeDelta", &UIRect::sizeDelta)
      .field("anchoredPosition", &UIRect::anchoredPosition)
      .field("onWholeScreen", &UIRect::onWholeScreen);
}
