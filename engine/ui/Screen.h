// The size of the drawable in pixels, as the window last reported it (high-DPI pixels, not
// window points). Headless runs keep the default so UI layout and taps work the same way.
#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/ui/UIRect.h"

namespace zk {

struct Screen {
  static Vec2 size() { return size_; }
  static int width() { return static_cast<int>(size_.x); }
  static int height() { return static_cast<int>(size_.y); }
  static void setSize(Vec2 s) { size_ = glm::max(s, Vec2(1.0f)); }
  // Pixels at each edge that a phone keeps for its notch, status bar or rounded corners
  // (left, bottom, right, top); the UI lays out inside them.
  static void setSafeInsets(Vec4 ltrb) { insets_ = glm::max(ltrb, Vec4(0.0f)); }
  static Vec4 safeInsets() { return insets_; }
  // The safe part of a screen of the given size.
  static Rect safeArea(Vec2 screen) {
    Vec2 lo{insets_.x, insets_.y}, hi = screen - Vec2(insets_.z, insets_.w);
    return hi.x > lo.x && hi.y > lo.y ? Rect{lo, hi} : Rect{{0, 0}, screen};
  }
  // Pixels at each edge of the safe area (left, bottom, right, top) that an ad strip covers
  // on a screen of the given size, as the ad screen tells (none without one). The game's
  // canvases lay out clear of them; the ad screen's own canvas does not.
  using AdInsets = std::function<Vec4(Vec2 screen)>;
  static void setAdInsets(AdInsets fn) { adInsets_ = std::move(fn); }
  static Vec4 adInsets(Vec2 screen) { return adInsets_ ? glm::max(adInsets_(screen), Vec4(0.0f)) : Vec4(0.0f); }
  // The safe area less what an ad strip covers (the safe area when that would leave nothing).
  static Rect clearArea(Vec2 screen) {
    const Rect safe = safeArea(screen);
    const Vec4 ad = adInsets(screen);
    Vec2 lo = safe.min + Vec2(ad.x, ad.y), hi = safe.max - Vec2(ad.z, ad.w);
    return hi.x > lo.x && hi.y > lo.y ? Rect{lo, hi} : safe;
  }
  static void reset() {
    size_ = Vec2(1280, 720);
    insets_ = Vec4(0);
    adInsets_ = nullptr;
  }

 private:
  static inline Vec2 size_{1280, 720};
  static inline Vec4 insets_{0, 0, 0, 0};
  static inline AdInsets adInsets_;
};

}  // namespace zk
