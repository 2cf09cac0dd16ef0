// Runs timed routines. Waiting routines sit in heaps ordered by wake time, so a frame only
// touches the routines that are due. One scheduler serves the process: routines of
// objects that survive a scene load go on running.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <queue>
#include <unordered_map>
#include <vector>

#include "engine/time/Routine.h"

namespace zk {

class Component;

class RoutineScheduler {
 public:
  static RoutineScheduler& instance();

  RoutineHandle start(Component* owner, Routine r);
  void stop(RoutineHandle h);
  void stopAll(Component* owner);
  bool isRunning(RoutineHandle h) const;

  // Frame phases.
  void resumeDue();        // waits that are over, next-frame and until routines
  void resumeEndOfFrame();

  size_t activeCount() const { return live_; }
  void clear();  // destroys every routine (tests, shutdown)

  // Used by the awaitables.
  void suspendFor(std::coroutine_handle<> h, float seconds, bool unscaled);
  void suspendNextFrame(std::coroutine_handle<> h);
  void suspendEndOfFrame(std::coroutine_handle<> h);
  void suspendUntil(std::coroutine_handle<> h, std::function<bool()> pred);
  // A wait that something else ends (a tween's completion): the routine resumes when
  // wakeExternally is called, if it is still alive then.
  struct Wake {
    uint32_t slot = 0, generation = 0;
    std::coroutine_handle<> handle;
  };
  Wake suspendExternally(std::coroutine_handle<> h) const { return {current_, tasks_[current_].generation, h}; }
  void wakeExternally(const Wake& w) {
    if (alive(w.slot, w.generation)) resume(w.slot, w.handle);
  }

 private:
  struct Task {
    Routine::Handle root;
    Component* owner = nullptr;
    uint32_t generation = 0;
    bool running = false;
    bool killed = false;
  };
  struct Waiter {
    double wakeTime;
    uint64_t seq;
    uint32_t slot;
    uint32_t generation;
    std::coroutine_handle<> handle;
    bool operator>(const Waiter& o) const {
      return wakeTime != o.wakeTime ? wakeTime > o.wakeTime : seq > o.seq;
    }
  };
  struct PollWaiter {
    uint32_t slot, generation;
    std::coroutine_handle<> handle;
    std::function<bool()> pred;
  };
  using Heap = std::priority_queue<Waiter, std::vector<Waiter>, std::greater<Waiter>>;

  bool alive(uint32_t slot, uint32_t generation) const;
  void resume(uint32_t slot, std::coroutine_handle<> h);
  void finish(uint32_t slot);
  void drainHeap(Heap& heap, double now, uint64_t phaseSeq);
  Waiter makeWaiter(std::coroutine_handle<> h, double wake);

  std::vector<Task> tasks_{1};  // slot 0 is never used
  std::vector<uint32_t> freeSlots_;
  std::unordered_multimap<Component*, uint32_t> byOwner_;
  Heap scaled_, unscaled_;
  std::vector<Waiter> nextFrame_, endOfFrame_;
  std::vector<PollWaiter> polls_;
  uint64_t seq_ = 0;
  uint32_t current_ = 0;  // slot of the routine being resumed
  size_t live_ = 0;
};

}  // namespace zk
