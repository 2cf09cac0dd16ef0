// Keeping the display awake while the game runs: phones dim and lock during long
// hands-off moments (an ad, a cooking animation) otherwise. The wish is kept and applied
// again whenever the window's video system is up.
#pragma once

namespace zk {

class ScreenSleep {
 public:
  static void setNeverSleep(bool neverSleep);
  static bool neverSleep();
};

}  // namespace zk
