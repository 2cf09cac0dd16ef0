// The frame, in the order every system relies on:
//   input (set by the caller) -> fixed steps (fixedUpdate, scene systems' physics) ->
//   update -> routines whose wait is over -> tweens and their callbacks ->
//   end-of-frame routines -> deferred destroys -> pending scene load.
// Rendering is the caller's, after frame(). Headless runs call frame() with a fixed time.
#pragma once

#include <functional>
#include <vector>

namespace zk {

class Engine {
 public:
  static Engine& instance();

  void frame(float realSeconds);
  // Hooks run at the start of every frame after the clock advanced (audio pump, ads SDK
  // pump, probes) and at its very end.
  void onFrameStart(std::function<void()> fn) { startHooks_.push_back(std::move(fn)); }
  void onFrameEnd(std::function<void()> fn) { endHooks_.push_back(std::move(fn)); }

  // Back to a blank process state: scenes unloaded, routines, tweens, clock, input and
  // registered statics reset. Tests call this between cases.
  void reset();

  static constexpr int kMaxFixedStepsPerFrame = 20;

 private:
  std::vector<std::function<void()>> startHooks_, endHooks_;
};

}  // namespace zk
