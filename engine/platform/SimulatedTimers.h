// The clock of a simulated service: actions due after a delay of the service's own time,
// which moves only when the game pumps the service. Equal due times keep their order.
#pragma once

#include <algorithm>
#include <functional>
#include <map>

namespace zk {

class SimulatedTimers {
 public:
  void schedule(float delaySeconds, std::function<void()> action) {
    timers_.emplace(now_ + std::max(0.0f, delaySeconds), std::move(action));
  }
  // Moves time on and runs what has come due, including actions they schedule for now.
  void advance(float seconds) {
    now_ += std::max(0.0f, seconds);
    while (!timers_.empty() && timers_.begin()->first <= now_) {
      auto action = std::move(timers_.begin()->second);
      timers_.erase(timers_.begin());
      action();
    }
  }
  double now() const { return now_; }
  void clear() {
    timers_.clear();
    now_ = 0;
  }

 private:
  std::multimap<double, std::function<void()>> timers_;
  double now_ = 0;
};

}  // namespace zk
