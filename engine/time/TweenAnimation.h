// TweenAnimation: a tween authored in the scene (a door swinging, a shutter rising, a
// spinning sign). Plays on enable when autoPlay is set; play/pause/restart from code.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace zk {

class TweenAnimation : public Component {
 public:
  // "Move", "LocalMove", "Rotate", "LocalRotate", "Scale".
  std::string animationType = "LocalMove";
  Vec3 endValue{0};
  bool isRelative = false;  // endValue is added to the start value
  float duration = 1.0f;
  float delay = 0.0f;
  std::string easeType = "OutQuad";
  int loops = 1;  // -1 forever
  std::string loopType = "Restart";  // or "Yoyo"
  bool autoPlay = true;

  void play();
  void pause();
  void restart();
  bool isPlaying() const;

  void onEnable() override;
  void onDisable() override;

 private:
  void create();
  uint64_t tween_ = 0;
};

}  // namespace zk
