/*
 * Adds each frame's duration to the running clocks; a 0.5 s frame at timeScale 2 adds 0.333
 * unscaled, 0.666 scaled.
 */
#include "engine/time/Clock.h"

#include <algorithm>

namespace zk {

void Clock::beginFrame(float realSeconds) {
  ++frameCount;
  unscaledDeltaTime = std::clamp(realSeconds, 0.0f, kMaxFrameTime);
  deltaTime = unscaledDeltaTime * timeScale;
  unscaledTime += unscaledDeltaTime;
  time += deltaTime;
  fixedAccumulator += deltaTime;
}

void Clock::reset() { *this = Clock{}; }

}  // namespace zk
