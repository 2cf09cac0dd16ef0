// The size of the drawable in pixels, as the window last reported it (high-DPI pixels, not
// window points). Headless runs keep the default so UI layout and taps work the same way.
#pragma once

#include "engine/core/Math.h"

namespace zk {

struct Screen {
  static Vec2 size() { return size_; }
  static int width() { return static_cast<int>(size_.x); }
  static int height() { return static_cast<int>(size_.y); }
  static void setSize(Vec2 s) { size_ = glm::max(s, Vec2(1.0f)); }
  static void reset() { size_ = Vec2(1280, 720); }

 private:
  static inline Vec2 size_{1280, 720};
};

}  // namespace zk
