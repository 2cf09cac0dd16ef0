/*
 * Moves transforms and floats from a start value to a target over time. Methods such as move and
 * value create a tween through add, and advance then runs down its delay, captures the start
 * value, applies the eased progress and loops or ends it. finish runs the completion callback,
 * which is also how a routine awaiting a tween gets resumed. advance removes ended tweens only
 * after its walk over tweens_, and tweens created meanwhile wait in incoming_ until then.
 */
#include "engine/time/Tween.h"

#include "engine/time/RoutineScheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace zk {

TweenManager& TweenManager::instance() {
  static TweenManager m;
  return m;
}

// Reads the start value when motion begins, not when the tween is created, so changes made during
// the delay are respected.
void Tween::capture() {
  switch (kind_) {
    case TweenKind::Move:
    case TweenKind::Jump: from_ = transform_->position(); break;
    case TweenKind::LocalMove:
    case TweenKind::LocalJump: from_ = transform_->localPosition(); break;
    case TweenKind::Rotate: fromQ_ = transform_->rotation(); break;
    case TweenKind::LocalRotate: fromQ_ = transform_->localRotation(); break;
    case TweenKind::Scale: from_ = transform_->localScale(); break;
    case TweenKind::Float: fromF_ = getter_ ? getter_() : 0.0f; break;
  }
}

void Tween::apply(float e) {
  switch (kind_) {
    case TweenKind::Move: transform_->setPosition(glm::mix(from_, to_, e)); break;
    case TweenKind::LocalMove: transform_->setLocalPosition(glm::mix(from_, to_, e)); break;
    case TweenKind::Jump:
    case TweenKind::LocalJump: {
      Vec3 p = glm::mix(from_, to_, e);
      if (e < 1.0f) {
        // Splits the path into jumpCount_ equal hops, each a parabola peaking at jumpPower_. With
        // 2 hops, e = 0.25 gives f = 0.5 and full height, and e = 0.5 gives f = 0, back on the
        // straight line.
        float along = e * static_cast<float>(std::max(1, jumpCount_));
        float f = along - std::floor(along);
        p.y += jumpPower_ * 4.0f * f * (1.0f - f);
      }
      if (kind_ == TweenKind::Jump)
        transform_->setPosition(p);
      else
        transform_->setLocalPosition(p);
      break;
    }
    case TweenKind::Rotate: transform_->setRotation(glm::slerp(fromQ_, toQ_, e)); break;
    case TweenKind::LocalRotate: transform_->setLocalRotation(glm::slerp(fromQ_, toQ_, e)); break;
    case TweenKind::Scale: transform_->setLocalScale(glm::mix(from_, to_, e)); break;
    case TweenKind::Float:
      if (setter_) setter_(fromF_ + (toF_ - fromF_) * e);
      break;
  }
}

// The returned reference survives growth of the lists because each tween has its own allocation,
// but it ends when the tween is erased, so code that waits longer should keep the id.
Tween& TweenManager::add(TweenKind kind, Transform* t, GameObject* owner, float duration) {
  auto tw = std::make_unique<Tween>();
  tw->kind_ = kind;
  tw->id_ = nextId_++;
  tw->transform_ = t;
  tw->owner_ = owner;
  tw->duration_ = std::max(0.0f, duration);
  Tween& ref = *tw;
  (advancing_ ? incoming_ : tweens_).push_back(std::move(tw));
  return ref;
}

Tween& TweenManager::move(Transform& t, Vec3 target, float d) {
  Tween& tw = add(TweenKind::Move, &t, &t.gameObject(), d);
  tw.to_ = target;
  return tw;
}

Tween& TweenManager::localMove(Transform& t, Vec3 target, float d) {
  Tween& tw = add(TweenKind::LocalMove, &t, &t.gameObject(), d);
  tw.to_ = target;
  return tw;
}

Tween& TweenManager::jump(Transform& t, Vec3 target, float power, int count, float d) {
  Tween& tw = add(TweenKind::Jump, &t, &t.gameObject(), d);
  tw.to_ = target;
  tw.jumpPower_ = power;
  tw.jumpCount_ = count;
  tw.ease_ = Ease::Linear;  // the arcs carry the motion's shape
  return tw;
}

Tween& TweenManager::localJump(Transform& t, Vec3 target, float power, int count, float d) {
  // Changing the kind afterwards is enough, because the start position is captured later and
  // according to kind_.
  Tween& tw = jump(t, target, power, count, d);
  tw.kind_ = TweenKind::LocalJump;
  return tw;
}

// slerp takes the shorter way round, so from no rotation a target of 270 degrees about one axis
// turns 90 degrees backwards.
Tween& TweenManager::rotate(Transform& t, Vec3 euler, float d) {
  Tween& tw = add(TweenKind::Rotate, &t, &t.gameObject(), d);
  tw.toQ_ = eulerToQuat(euler);
  return tw;
}

Tween& TweenManager::localRotate(Transform& t, Vec3 euler, float d) {
  Tween& tw = add(TweenKind::LocalRotate, &t, &t.gameObject(), d);
  tw.toQ_ = eulerToQuat(euler);
  return tw;
}

Tween& TweenManager::scale(Transform& t, Vec3 s, float d) {
  Tween& tw = add(TweenKind::Scale, &t, &t.gameObject(), d);
  tw.to_ = s;
  return tw;
}

Tween& TweenManager::value(GameObject* owner, std::function<float()> get,
                           std::function<void(float)> set, float to, float d) {
  Tween& tw = add(TweenKind::Float, nullptr, owner, d);
  tw.getter_ = std::move(get);
  tw.setter_ = std::move(set);
  tw.toF_ = to;
  return tw;
}

// Returns how many tweens were ended. With complete, each jumps to the target of its current leg,
// which for a yoyo on its way back is the original start. onComplete_ is not run either way.
int TweenManager::kill(const GameObject& target, bool complete) {
  int n = 0;
  auto killIn = [&](std::vector<std::unique_ptr<Tween>>& list) {
    for (auto& tw : list) {
      if (tw->owner_ != &target || tw->isDone()) continue;
      if (complete) {
        if (!tw->started_) tw->capture();
        tw->apply(1.0f);
      }
      tw->killed_ = true;
      ++n;
    }
  };
  killIn(tweens_);
  killIn(incoming_);
  return n;
}

bool TweenManager::isTweening(const GameObject& target) const {
  for (auto& tw : tweens_)
    if (tw->owner_ == &target && !tw->isDone()) return true;
  for (auto& tw : incoming_)
    if (tw->owner_ == &target && !tw->isDone()) return true;
  return false;
}

Tween* TweenManager::find(uint64_t id) const {
  for (auto& tw : tweens_)
    if (tw->id_ == id) return tw->isDone() ? nullptr : tw.get();
  for (auto& tw : incoming_)
    if (tw->id_ == id) return tw->isDone() ? nullptr : tw.get();
  return nullptr;
}

// Looks the tween up by id, since it may already be erased. Returning false lets the coroutine
// continue at once; otherwise the wake is checked against the routine's generation, so a stopped
// routine is not resumed.
bool TweenWait::await_suspend(std::coroutine_handle<> h) const {
  Tween* t = tweens().find(id);
  if (!t) return false;
  RoutineScheduler::Wake wake = RoutineScheduler::instance().suspendExternally(h);
  t->alsoOnComplete([wake] { RoutineScheduler::instance().wakeExternally(wake); });
  return true;
}

void TweenManager::finish(Tween& tw) {
  tw.done_ = true;
  if (tw.onComplete_) {
    // Moved out first, so the callback runs from a local copy whatever it does to the tween.
    auto fn = std::move(tw.onComplete_);
    tw.onComplete_ = nullptr;
    fn();  // may start new tweens: they land in incoming_
  }
}

void TweenManager::advance(float dt) {
  advancing_ = true;
  for (size_t i = 0; i < tweens_.size(); ++i) {
    Tween& tw = *tweens_[i];
    if (tw.isDone() || tw.paused_) continue;
    if (tw.owner_ && tw.owner_->isDestroyed()) {
      tw.killed_ = true;
      continue;
    }
    float step = dt;
    if (tw.delay_ > 0) {
      // Time left over goes into the motion: a delay of 0.03 with a step of 0.1 leaves 0.07.
      float used = std::min(tw.delay_, step);
      tw.delay_ -= used;
      step -= used;
      if (tw.delay_ > 0) continue;
    }
    if (!tw.started_) {
      tw.capture();
      tw.started_ = true;
    }
    tw.elapsed_ += step;
    if (tw.duration_ <= 0 || tw.elapsed_ >= tw.duration_) {
      tw.apply(1.0f);  // exact end state
      ++tw.loopsDone_;
      // A negative loops_ repeats forever, and 0 or 1 plays once. The overshoot carries into the
      // next loop, so a 1 s tween at 1.1 s restarts from 0.1, but one call completes at most one
      // loop.
      if (tw.loops_ < 0 || tw.loopsDone_ < tw.loops_) {
        tw.elapsed_ = tw.duration_ > 0 ? std::fmod(tw.elapsed_, tw.duration_) : 0;
        if (tw.yoyo_) {
          std::swap(tw.from_, tw.to_);
          std::swap(tw.fromQ_, tw.toQ_);
          std::swap(tw.fromF_, tw.toF_);
        } else {
          tw.apply(0.0f);
        }
        continue;
      }
      finish(tw);
    } else {
      tw.apply(applyEase(tw.ease_, tw.elapsed_ / tw.duration_));
    }
  }
  advancing_ = false;
  std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) { return t->isDone(); });
  for (auto& tw : incoming_) tweens_.push_back(std::move(tw));
  incoming_.clear();
}

void TweenManager::clear() {
  tweens_.clear();
  incoming_.clear();
}

void TweenManager::dropScene(const void* scene) {
  auto inScene = [scene](const std::unique_ptr<Tween>& t) {
    return t->owner_ && static_cast<const void*>(&t->owner_->scene()) == scene;
  };
  // advance holds a reference to the current tween and an index into the list, so during its walk
  // tweens are only marked. This reads owner_->scene(), so the owners must still exist.
  if (advancing_) {
    for (auto& t : tweens_)
      if (inScene(t)) t->killed_ = true;
    for (auto& t : incoming_)
      if (inScene(t)) t->killed_ = true;
    return;
  }
  std::erase_if(tweens_, inScene);
  std::erase_if(incoming_, inScene);
}

}  // namespace zk
