// The game clock: one reading per frame. Game code reads time through Time:: so pause
// (time scale 0) stops everything timed. Frame time is clamped so a hitch never turns
// into a jump of more than a third of a second.
#pragma once

#include <cstdint>

namespace zk {

class Clock {
 public:
  static constexpr float kMaxFrameTime = 0.333f;
  static constexpr float kFixedStep = 0.02f;

  // Advances the clock by one frame of real (unscaled) duration.
  void beginFrame(float realSeconds);
  void reset();

  uint64_t frameCount = 0;
  float deltaTime = 0.0f;          // scaled, clamped
  float unscaledDeltaTime = 0.0f;  // clamped
  double time = 0.0;               // game time since start, scaled
  double unscaledTime = 0.0;
  float timeScale = 1.0f;
  float fixedDeltaTime = kFixedStep;
  double fixedAccumulator = 0.0;
};

// Read access for game code, in the engine's naming.
struct Time {
  static Clock& clock() { return clock_; }
  static float deltaTime() { return clock().deltaTime; }
  static float unscaledDeltaTime() { return clock().unscaledDeltaTime; }
  static float time() { return static_cast<float>(clock().time); }
  static double timeExact() { return clock().time; }
  static float unscaledTime() { return static_cast<float>(clock().unscaledTime); }
  static float timeScale() { return clock().timeScale; }
  static void setTimeScale(float s) { clock().timeScale = s < 0 ? 0 : s; }
  static uint64_t frameCount() { return clock().frameCount; }
  static float fixedDeltaTime() { return clock().fixedDeltaTime; }

 private:
  static inline Clock clock_;
};

}  // namespace zk
