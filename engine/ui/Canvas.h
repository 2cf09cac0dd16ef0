// Canvas: the root of a UI tree, drawn over the 3D view. Its rect is the whole screen; its
// units are those of the reference resolution scaled to the window, by width, by height or
// between them (matchWidthOrHeight 0 = by width, 1 = by height), so a layout made for
// 1280x720 keeps its proportions on a phone and on a 4K monitor. With fitReference (the
// default) the scale never lets the reference rect overflow the screen: on a portrait
// phone or a small window the whole 1280x720 layout still fits, and the extra room goes
// to the edge-anchored parts. The rect is the screen's safe area (Screen::safeArea: no
// notch, no rounded corner), less the strip a banner ad covers (Screen::clearArea) unless
// the canvas is the ad screen's own (clearOfAds false). Canvases draw in sortOrder, the
// higher on top.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace zk {

class Canvas : public Component {
 public:
  Vec2 referenceResolution{1280, 720};
  float matchWidthOrHeight = 0.5f;
  int sortOrder = 0;
  bool fitReference = true;
  bool clearOfAds = true;  // lays out clear of a banner ad's strip

  // Screen pixels per canvas unit for a screen of this size.
  float scaleFactor(Vec2 screen) const;
};

}  // namespace zk
