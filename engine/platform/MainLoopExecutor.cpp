/*
 * A mutex-guarded task queue: post() appends to it, and runPending() takes the whole batch out
 * before running it in order.
 */
#include "engine/platform/MainLoopExecutor.h"

#include <exception>
#include <utility>

#include <spdlog/spdlog.h>

namespace zk {

void MainLoopExecutor::post(std::function<void()> task) {
  if (!task) return;
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(task));
}

std::size_t MainLoopExecutor::runPending() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    // The lock covers only the swap. A task may therefore call post() without deadlocking, and its
    // new task lands in the emptied queue.
    batch.swap(queue_);
  }
  for (auto& task : batch) {
    // One faulty handler must not swallow the events queued behind it.
    try {
      task();
    } catch (const std::exception& e) {
      spdlog::error("main-loop task failed: {}", e.what());
    }
  }
  return batch.size();
}

std::size_t MainLoopExecutor::pendingCount() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

void MainLoopExecutor::clear() {
  std::lock_guard lock(mutex_);
  queue_.clear();
}

}  // namespace zk
