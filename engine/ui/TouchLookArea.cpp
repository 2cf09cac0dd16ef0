#include "engine/ui/TouchLookArea.h"

#include "engine/core/Registry.h"
#include "engine/platform/PreferenceStore.h"

namespace zk {

void TouchLookArea::pointerDown(Vec2 p, const Rect&, float) { last_ = p; }

void TouchLookArea::pointerDrag(Vec2 p, const Rect&, float) {
  // The player's look sensitivity setting scales touch like the mouse (x100 in the store).
  float setting = static_cast<float>(PreferenceStore::GetInt("touchSensitivity", 100)) / 100.0f;
  pending_ += (p - last_) * sensitivity * setting;
  last_ = p;
}

Vec2 TouchLookArea::takeLook() {
  Vec2 d = pending_;
  pending_ = Vec2(0);
  return d;
}

}  // namespace zk

using zk::TouchLookArea;

ZK_REGISTER_COMPONENT(TouchLookArea) { schema.field("sensitivity", &TouchLookArea::sensitivity); }
