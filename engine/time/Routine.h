// Timed routines as C++20 coroutines. A routine belongs to the component that started it
// and dies with it; nothing else ends it except an explicit stop through its handle.
//
//   Routine Fade(float seconds) { co_await wait(seconds); ... }
//   startRoutine(Fade(2.5f));
//
// Parameters are copied into the coroutine frame: take them by value. A routine may
// co_await another Routine, which then runs to its end before the caller goes on.
//
// With g++ 12, a lambda written inside a co_await expression can be destroyed twice, which
// double-frees whatever it captures by value (a shared_ptr, a string). Name such an
// awaitable first:   auto done = until([state] { return state->ready; });  co_await done;
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace zk {

class Routine {
 public:
  struct promise_type {
    std::coroutine_handle<> continuation;  // the routine that awaits this one, if any
    Routine get_return_object() {
      return Routine{std::coroutine_handle<promise_type>::from_promise(*this)};
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        if (auto c = h.promise().continuation) return c;
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() { reset(); }

  Handle release() { return std::exchange(handle_, {}); }
  bool valid() const { return static_cast<bool>(handle_); }

  // Awaiting a routine runs it as a child of the awaiting one.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
    handle_.promise().continuation = parent;
    return handle_;
  }
  void await_resume() const noexcept {}

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Identifies a started routine; stays safe to use after the routine ended.
struct RoutineHandle {
  uint32_t slot = 0;
  uint32_t generation = 0;
  explicit operator bool() const { return generation != 0; }
};

// --- awaitables ---
struct WaitSeconds {
  float seconds;
  bool unscaled = false;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};
struct WaitNextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};
struct WaitEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};
struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const { return predicate(); }
  void await_suspend(std::coroutine_handle<> h);
  void await_resume() const noexcept {}
};

// Game time: stands still while the time scale is 0.
inline WaitSeconds wait(float seconds) { return {seconds, false}; }
// Real time: runs on while the game is paused (used around full-screen ads).
inline WaitSeconds waitUnscaled(float seconds) { return {seconds, true}; }
inline WaitNextFrame nextFrame() { return {}; }
inline WaitEndOfFrame endOfFrame() { return {}; }
inline WaitUntil until(std::function<bool()> predicate) { return {std::move(predicate)}; }

}  // namespace zk
