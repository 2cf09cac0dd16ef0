// Text: a label drawn with the game's font (DejaVu Sans, which has the "¢" the prices use).
// fontSize is in canvas units; lines wrap at the rect's width when wrap is on and break at
// "\n" always.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace zk {

class Text : public Component {
 public:
  std::string text;
  float fontSize = 24.0f;
  std::string alignment = "left";          // "left", "center", "right"
  std::string verticalAlignment = "middle";  // "top", "middle", "bottom"
  Color color{0.1f, 0.1f, 0.1f, 1};
  bool wrap = true;
  bool bold = false;
  float lineSpacing = 1.0f;
  bool raycastTarget = false;
};

}  // namespace zk
