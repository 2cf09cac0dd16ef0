// UIRect: where a UI node sits inside its parent's rect, the engine's rect-transform.
// Units are canvas units (the canvas's reference resolution scaled to the window).
//   - anchorMin/anchorMax: fractions of the parent's rect the node's corners follow;
//     equal anchors give a fixed-size node, apart anchors stretch with the parent.
//   - sizeDelta: size added to the anchored span (the whole size for equal anchors).
//   - pivot: the point of the node that sits at the anchored position and that it scales
//     about.
//   - anchoredPosition: pivot offset from the anchor point.
// The object's transform adds on top: its local position (x, y) is a further offset in
// canvas units and its local scale (x, y) scales the node and its children about the
// pivot, so transform tweens move and scale UI nodes like any other object.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace zk {

struct Rect {
  Vec2 min{0, 0}, max{0, 0};
  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  bool contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y; }
  bool operator==(const Rect&) const = default;
};

class UIRect : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};
  Vec2 anchoredPosition{0, 0};
  // Placed in the whole screen instead of its parent, whatever the safe area and an ad strip
  // take: the crosshair stays where the view ray points.
  bool onWholeScreen = false;

  // Places this node in a parent rect (screen pixels) with `scale` pixels per canvas unit;
  // returns the node's rect in screen pixels and the scale its children inherit.
  Rect place(const Rect& parent, Vec2 scale, Vec2* childScale = nullptr) const;

  // The rect in screen pixels from the last UI layout (origin bottom-left).
  const Rect& screenRect() const { return screenRect_; }

  // Stretches to fill the parent (anchors 0..1, no size delta).
  void stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
  }

 private:
  friend class UiSystem;
  Rect screenRect_;
};

}  // namespace zk
