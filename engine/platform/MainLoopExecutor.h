// Runs queued work on the game's main loop. The ads SDK hands every event to it, and game
// code may post its own follow-up work; nothing posted here ever runs on another thread.
// Posting is safe from any thread.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace zk {

class MainLoopExecutor {
 public:
  void post(std::function<void()> task);
  // Runs the tasks queued before the call; tasks they post wait for the next frame, so a
  // handler that re-posts itself cannot hang a frame.
  std::size_t runPending();
  std::size_t pendingCount() const;
  void clear();

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> queue_;
};

}  // namespace zk
