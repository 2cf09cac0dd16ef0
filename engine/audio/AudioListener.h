// The listener: where the game hears from (a component on the camera, as scenes place it)
// and the one global volume that scales every source, which the ad managers turn to 0
// around full-screen ads. The volume is process-wide and survives scene loads.
#pragma once

#include "engine/core/Component.h"

namespace zk {

class AudioListener : public Component {
 public:
  static float volume();
  // Clamped to 0..1; applied to the backend at once.
  static void setVolume(float v);
};

}  // namespace zk
