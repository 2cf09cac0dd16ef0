// Pauses the game when the window loses focus, the way the pause button beside it does:
// time scale 0 and the pause panel shown (through the onPause bindings), so a player who
// alt-tabs away comes back to a paused game with its Continue button instead of a lost
// order. Nothing happens while the button is hidden or the game is paused already.
// Place it on the pause button object.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/HandlerBinding.h"

namespace zk {

class PauseOnFocusLoss : public Component {
 public:
  std::vector<HandlerBinding> onPause;

  void onEnable() override;
  void onDisable() override;
  // True when this one paused the game.
  bool pauseNow();
};

}  // namespace zk
