// ReviewDialogView: the store's small rating dialog, when the review service decides to
// show it: five star buttons and "Not now". Mirrors the service's dialog state each frame;
// whichever button is pressed, the store tells the game nothing about the choice.
// Depends on: engine/platform (ReviewService).
#pragma once

#include "engine/core/Component.h"

namespace zk {

class GameObject;

class ReviewDialogView : public Component {
 public:
  GameObject* dialogPanel = nullptr;

  void Rate(int stars);  // 1..5, or 0 for "Not now"
  void update() override;
};

}  // namespace zk
