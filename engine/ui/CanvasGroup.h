// CanvasGroup: fades and locks a whole UI subtree. Alpha multiplies into every image and
// text below; with interactable off no control below takes a press; with blocksRaycasts
// off the subtree is invisible to presses altogether (they reach what lies beneath).
#pragma once

#include "engine/core/Component.h"

namespace zk {

class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace zk
