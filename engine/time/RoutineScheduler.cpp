/*
 * Runs coroutines in numbered slots, each stamped with a generation so that handles and waits left
 * from a slot's earlier routine are recognised. A co_await files the suspended coroutine in a heap
 * or list, and a frame phase later takes it out and continues it through resume. Stopping doesn't
 * search those queues: the alive check drops stale entries when their turn comes. Waits take their
 * slot from current_, so they must be registered inside resume.
 */
#include "engine/time/RoutineScheduler.h"

#include <spdlog/spdlog.h>

#include <exception>

#include "engine/time/Clock.h"

namespace zk {

// Logs and swallows the exception, so the coroutine still reaches its final suspend and a routine
// awaiting it goes on as if it had ended normally.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    spdlog::error("routine ended by an exception: {}", e.what());
  } catch (...) {
    spdlog::error("routine ended by an unknown exception");
  }
}

void WaitSeconds::await_suspend(std::coroutine_handle<> h) const {
  RoutineScheduler::instance().suspendFor(h, seconds, unscaled);
}
void WaitNextFrame::await_suspend(std::coroutine_handle<> h) const {
  RoutineScheduler::instance().suspendNextFrame(h);
}
void WaitEndOfFrame::await_suspend(std::coroutine_handle<> h) const {
  RoutineScheduler::instance().suspendEndOfFrame(h);
}
void WaitUntil::await_suspend(std::coroutine_handle<> h) {
  RoutineScheduler::instance().suspendUntil(h, std::move(predicate));
}

RoutineScheduler& RoutineScheduler::instance() {
  static RoutineScheduler s;
  return s;
}

RoutineHandle RoutineScheduler::start(Component* owner, Routine r) {
  if (!r.valid()) return {};
  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<uint32_t>(tasks_.size());
    tasks_.emplace_back();
  }
  Task& t = tasks_[slot];
  t.root = r.release();
  t.owner = owner;
  // Steps through 1, 3, 5 as the slot is reused, so handles to its previous routine stop matching.
  t.generation = (t.generation + 1) | 1u;  // never 0
  t.killed = false;
  ++live_;
  if (owner) byOwner_.emplace(owner, slot);
  // Built before resume, since a routine started from inside this one can grow tasks_ and leave t
  // dangling.
  RoutineHandle handle{slot, t.generation};
  resume(slot, t.root);  // runs up to its first wait, like the engine's own routines
  return handle;
}

bool RoutineScheduler::alive(uint32_t slot, uint32_t generation) const {
  return slot < tasks_.size() && tasks_[slot].root && tasks_[slot].generation == generation &&
         !tasks_[slot].killed;
}

bool RoutineScheduler::isRunning(RoutineHandle h) const { return alive(h.slot, h.generation); }

// h may be a nested child, while the end is judged by the slot's root. current_ is restored
// because one routine can start another while running.
void RoutineScheduler::resume(uint32_t slot, std::coroutine_handle<> h) {
  uint32_t outer = current_;
  current_ = slot;
  tasks_[slot].running = true;
  h.resume();
  tasks_[slot].running = false;
  current_ = outer;
  if (tasks_[slot].killed || tasks_[slot].root.done()) finish(slot);
}

// The slot is emptied before destroy, so destructors in the coroutine's frame that call the
// scheduler find this routine already gone.
void RoutineScheduler::finish(uint32_t slot) {
  Task& t = tasks_[slot];
  if (!t.root) return;
  Routine::Handle root = t.root;
  t.root = {};
  if (t.owner) {
    auto range = byOwner_.equal_range(t.owner);
    for (auto it = range.first; it != range.second; ++it) {
      if (it->second == slot) {
        byOwner_.erase(it);
        break;
      }
    }
  }
  t.owner = nullptr;
  t.killed = false;
  --live_;
  freeSlots_.push_back(slot);
  root.destroy();  // nested routines are owned by their parents' frames and go with them
}

void RoutineScheduler::stop(RoutineHandle h) {
  if (!alive(h.slot, h.generation)) return;
  Task& t = tasks_[h.slot];
  // A routine stopped from within its own call chain can't be destroyed while its frame executes;
  // resume finishes it afterwards.
  if (t.running) {
    t.killed = true;  // ended once it suspends
  } else {
    finish(h.slot);
  }
}

void RoutineScheduler::stopAll(Component* owner) {
  // Copied first, because finish erases from byOwner_ during the stops.
  std::vector<uint32_t> slots;
  auto range = byOwner_.equal_range(owner);
  for (auto it = range.first; it != range.second; ++it) slots.push_back(it->second);
  for (uint32_t s : slots) stop({s, tasks_[s].generation});
}

RoutineScheduler::Waiter RoutineScheduler::makeWaiter(std::coroutine_handle<> h, double wake) {
  return Waiter{wake, seq_++, current_, tasks_[current_].generation, h};
}

void RoutineScheduler::suspendFor(std::coroutine_handle<> h, float seconds, bool unscaled) {
  double now = unscaled ? Time::clock().unscaledTime : Time::clock().time;
  (unscaled ? unscaled_ : scaled_).push(makeWaiter(h, now + seconds));
}

void RoutineScheduler::suspendNextFrame(std::coroutine_handle<> h) {
  nextFrame_.push_back(makeWaiter(h, 0));
}

void RoutineScheduler::suspendEndOfFrame(std::coroutine_handle<> h) {
  endOfFrame_.push_back(makeWaiter(h, 0));
}

void RoutineScheduler::suspendUntil(std::coroutine_handle<> h, std::function<bool()> pred) {
  polls_.push_back(PollWaiter{current_, tasks_[current_].generation, h, std::move(pred)});
}

void RoutineScheduler::drainHeap(Heap& heap, double now, uint64_t phaseSeq) {
  std::vector<Waiter> later;  // registered during this phase: due next frame at the earliest
  while (!heap.empty() && heap.top().wakeTime <= now) {
    Waiter w = heap.top();
    heap.pop();
    if (!alive(w.slot, w.generation)) continue;
    // With phaseSeq 10, a routine resumed from seq 7 that calls wait(0) gets seq 10 or more and is
    // held back; otherwise it would be due again at once, possibly forever.
    if (w.seq >= phaseSeq) {
      later.push_back(w);
      continue;
    }
    resume(w.slot, w.handle);
  }
  for (auto& w : later) heap.push(w);
}

void RoutineScheduler::resumeDue() {
  const uint64_t phaseSeq = seq_;
  std::vector<Waiter> frame;
  frame.swap(nextFrame_);
  for (auto& w : frame)
    if (alive(w.slot, w.generation)) resume(w.slot, w.handle);

  drainHeap(scaled_, Time::clock().time, phaseSeq);
  drainHeap(unscaled_, Time::clock().unscaledTime, phaseSeq);

  // Polled last, so predicates see what the routines above did, and an until they registered is
  // tested in this same call.
  std::vector<PollWaiter> polls;
  polls.swap(polls_);
  for (auto& p : polls) {
    if (!alive(p.slot, p.generation)) continue;
    if (p.pred()) {
      resume(p.slot, p.handle);
    } else {
      polls_.push_back(std::move(p));
    }
  }
}

void RoutineScheduler::resumeEndOfFrame() {
  std::vector<Waiter> frame;
  frame.swap(endOfFrame_);
  for (auto& w : frame)
    if (alive(w.slot, w.generation)) resume(w.slot, w.handle);
}

void RoutineScheduler::clear() {
  for (uint32_t s = 1; s < tasks_.size(); ++s)
    if (tasks_[s].root) finish(s);
  // The queues hold plain handles that own nothing, so emptying them after the frames are
  // destroyed frees nothing twice.
  scaled_ = {};
  unscaled_ = {};
  nextFrame_.clear();
  endOfFrame_.clear();
  polls_.clear();
}

}  // namespace zk
