// Timer: a stand-alone countdown to `gametime` seconds of game time since the start,
// shown as "mm:ss" and on a slider. The label freezes at the last reading that was not
// negative.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace zk {

class Slider;
class Text;

class Timer : public Component {
 public:
  Slider* timerSlider = nullptr;
  bool stopTimer = false;
  Text* timeText = nullptr;
  float gametime = 0;

  // "{0:00}:{1:00}" of minutes and seconds, both floored; the seconds keep the sign of a
  // negative time, as a remainder does.
  static std::string clockText(float seconds);

  void start() override;
  void update() override;
};

}  // namespace zk
