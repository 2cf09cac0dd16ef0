/*
 * Turns press positions into a stick vector: the press fixes a centre in screen pixels, drags
 * measure from it, and the release zeroes the value and both visuals. The visuals move by local
 * position, which is in canvas units, hence the divisions by scale.
 */
#include "engine/ui/TouchJoystick.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace zk {

static void setOffset(UIRect* r, Vec2 canvasUnits) {
  if (r) r->transform().setLocalPosition(Vec3(canvasUnits, r->transform().localPosition().z));
}

void TouchJoystick::pointerDown(Vec2 p, const Rect& r, float scale) {
  held_ = true;
  if (background) {
    // The offset from an earlier press is taken back out of the rect, so the resting centre does
    // not creep.
    Vec2 rest = background->screenRect().center() - Vec2(background->transform().localPosition()) * scale;
    centre_ = floating ? p : rest;
    setOffset(background, (centre_ - rest) / scale);
  } else {
    centre_ = floating ? p : r.center();
  }
  pointerDrag(p, r, scale);
}

void TouchJoystick::pointerDrag(Vec2 p, const Rect& r, float scale) {
  float radius = background ? background->screenRect().size().x * 0.5f : std::min(r.size().x, r.size().y) * 0.25f;
  if (radius <= 0) return;
  Vec2 d = (p - centre_) / radius;
  float len = glm::length(d);
  if (len > 1) d /= len;
  value_ = len < deadZone ? Vec2(0) : d;
  // Each axis snaps by itself: (0.6, 0.3) becomes (1, 0). The handle still follows the unsnapped
  // d.
  if (snap) value_ = {std::abs(value_.x) < 0.5f ? 0.0f : std::copysign(1.0f, value_.x),
                      std::abs(value_.y) < 0.5f ? 0.0f : std::copysign(1.0f, value_.y)};
  setOffset(handle, d * radius / scale);
}

void TouchJoystick::pointerUp() {
  held_ = false;
  value_ = Vec2(0);
  setOffset(background, Vec2(0));
  setOffset(handle, Vec2(0));
}

}  // namespace zk

using zk::TouchJoystick;

ZK_REGISTER_COMPONENT(TouchJoystick) {
  schema.field("floating", &TouchJoystick::floating)
      .field("deadZone", &TouchJoystick::deadZone)
      .field("snap", &TouchJoystick::snap)
      .ref("background", &TouchJoystick::background)
      .ref("handle", &TouchJoystick::handle);
}
