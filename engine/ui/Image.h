// Image: a coloured quad with an optional sprite (a name from the sprite table,
// assets/config/sprites.json). Bars and radial timers use the fill: fillAmount 0..1 of the
// rect is drawn, horizontally (from the left, or the right with fillOrigin 1), vertically
// (from the bottom, or the top with fillOrigin 1) or radially (clockwise from the top).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace zk {

class Image : public Component {
 public:
  Color color{1, 1, 1, 1};
  std::string sprite;                // empty: a plain colour quad
  float fillAmount = 1.0f;           // 0..1
  std::string fillMethod = "none";   // "none", "horizontal", "vertical", "radial"
  int fillOrigin = 0;
  bool preserveAspect = false;       // fit the sprite inside the rect without stretching
  bool raycastTarget = true;         // takes (and blocks) presses

  // The engine's names for game code.
  void setSprite(std::string name) { sprite = std::move(name); }
};

}  // namespace zk
