// Tweens: animated moves, jumps, rotations and scales of transforms, and tweens of any
// float (UI alpha, fill amounts), driven by game time. A tween ends exactly on its target
// and runs its completion callback once; a tween whose object is destroyed is dropped.
//
//   tweens().move(cup.transform(), anchor.position(), 0.5f).onComplete([this] { ... });
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/time/Ease.h"

namespace zk {

class Transform;
class GameObject;

enum class TweenKind { Move, LocalMove, Jump, LocalJump, Rotate, LocalRotate, Scale, Float };

class Tween {
 public:
  Tween& ease(Ease e) {
    ease_ = e;
    return *this;
  }
  Tween& delay(float seconds) {
    delay_ = seconds;
    return *this;
  }
  Tween& onComplete(std::function<void()> fn) {
    onComplete_ = std::move(fn);
    return *this;
  }
  // Runs `fn` after the completion callback that is set now (a routine awaiting the tween).
  Tween& alsoOnComplete(std::function<void()> fn) {
    if (!onComplete_) return onComplete(std::move(fn));
    onComplete_ = [first = std::move(onComplete_), then = std::move(fn)] {
      first();
      then();
    };
    return *this;
  }
  // Loops: -1 forever; yoyo plays back and forth.
  Tween& loops(int count, bool yoyo = false) {
    loops_ = count;
    yoyo_ = yoyo;
    return *this;
  }
  void pause() { paused_ = true; }
  void play() { paused_ = false; }
  void kill() { killed_ = true; }
  bool isPlaying() const { return !paused_ && !killed_ && !done_; }
  bool isDone() const { return done_ || killed_; }
  GameObject* target() const { return owner_; }
  TweenKind kind() const { return kind_; }
  uint64_t id() const { return id_; }

 private:
  friend class TweenManager;
  void apply(float eased);
  void capture();

  TweenKind kind_ = TweenKind::Move;
  uint64_t id_ = 0;
  GameObject* owner_ = nullptr;  // the object whose destruction drops the tween
  Transform* transform_ = nullptr;
  Vec3 from_{0}, to_{0};
  Quat fromQ_{1, 0, 0, 0}, toQ_{1, 0, 0, 0};
  float jumpPower_ = 0;
  int jumpCount_ = 1;
  float fromF_ = 0, toF_ = 0;
  std::function<void(float)> setter_;
  std::function<float()> getter_;
  float duration_ = 0;
  float elapsed_ = 0;
  float delay_ = 0;
  Ease ease_ = kDefaultEase;
  int loops_ = 1;
  int loopsDone_ = 0;
  bool yoyo_ = false;
  bool started_ = false;
  bool paused_ = false;
  bool killed_ = false;
  bool done_ = false;
  std::function<void()> onComplete_;
};

class TweenManager {
 public:
  static TweenManager& instance();

  Tween& move(Transform& t, Vec3 worldTarget, float duration);
  Tween& localMove(Transform& t, Vec3 localTarget, float duration);
  // Arcs of height `power` (world up), `count` of them, landing exactly on the target.
  Tween& jump(Transform& t, Vec3 worldTarget, float power, int count, float duration);
  Tween& localJump(Transform& t, Vec3 localTarget, float power, int count, float duration);
  // Euler targets in degrees, turning the short way round.
  Tween& rotate(Transform& t, Vec3 worldEuler, float duration);
  Tween& localRotate(Transform& t, Vec3 localEuler, float duration);
  Tween& scale(Transform& t, Vec3 localScale, float duration);
  // Any float: UI alpha, fill amounts. `owner` drops the tween when destroyed.
  Tween& value(GameObject* owner, std::function<float()> get, std::function<void(float)> set,
               float to, float duration);

  // Kills every tween of an object; with complete, they jump to their ends first.
  int kill(const GameObject& target, bool complete = false);
  bool isTweening(const GameObject& target) const;
  // The live tween with this id, or nullptr once it ended.
  Tween* find(uint64_t id) const;

  void advance(float dt);  // one frame of game time
  void clear();
  // Drops the tweens of objects of a scene being unloaded.
  void dropScene(const void* scene);
  size_t activeCount() const { return tweens_.size(); }

 private:
  Tween& add(TweenKind kind, Transform* t, GameObject* owner, float duration);
  void finish(Tween& tw);
  std::vector<std::unique_ptr<Tween>> tweens_;
  std::vector<std::unique_ptr<Tween>> incoming_;  // created during advance()
  bool advancing_ = false;
  uint64_t nextId_ = 1;
};

inline TweenManager& tweens() { return TweenManager::instance(); }

// A tween a routine can wait for: `co_await TweenWait(tweens().rotate(...))` goes on in the
// tween's completion, in the same frame and order as a completion callback would. A wait on
// no tween (id 0) or on one that has already ended goes on at once; a tween that is dropped
// with its object never completes, and the routine then ends with its owner.
struct TweenWait {
  uint64_t id = 0;
  TweenWait() = default;
  explicit TweenWait(Tween& t) : id(t.id()) {}
  // For a caller that is not a routine: `fn` runs in the tween's completion, or now if there
  // is no tween to wait for.
  void then(std::function<void()> fn) const {
    if (!fn) return;
    if (Tween* t = id ? tweens().find(id) : nullptr)
      t->alsoOnComplete(std::move(fn));
    else
      fn();
  }
  bool await_ready() const noexcept { return id == 0 || tweens().find(id) == nullptr; }
  bool await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

}  // namespace zk
