/*
 * Plays one tween described by scene fields and remembers it by id, not by pointer, since the
 * tween manager owns tweens and drops them when they end. Each control method looks the id up
 * afresh; play and restart go through create() when a new tween is needed. Enabling and disabling
 * the component drive the same play and pause.
 */
#include "engine/time/TweenAnimation.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/time/Tween.h"

namespace zk {

void TweenAnimation::create() {
  TweenManager& tm = tweens();
  Transform& t = transform();
  Tween* tw = nullptr;
  // A relative target is measured from where the transform stands at this moment, not from its
  // scene placement: at x = 1 with an endValue of 2 it goes to 3.
  if (animationType == "Move") {
    tw = &tm.move(t, isRelative ? t.position() + endValue : endValue, duration);
  } else if (animationType == "LocalMove") {
    tw = &tm.localMove(t, isRelative ? t.localPosition() + endValue : endValue, duration);
  } else if (animationType == "Rotate") {
    tw = &tm.rotate(t, isRelative ? t.eulerAngles() + endValue : endValue, duration);
  } else if (animationType == "LocalRotate") {
    tw = &tm.localRotate(t, isRelative ? t.localEulerAngles() + endValue : endValue, duration);
  } else if (animationType == "Scale") {
    tw = &tm.scale(t, isRelative ? t.localScale() + endValue : endValue, duration);
  } else {
    // tween_ keeps its old value here, so with no live tween a later play() comes back and warns
    // again.
    spdlog::warn("{}: unknown tween animation type '{}'", gameObject().id, animationType);
    return;
  }
  Ease e = kDefaultEase;
  easeFromName(easeType, e);
  // Any loopType other than the exact text "Yoyo" loops without playing back.
  tw->ease(e).delay(delay).loops(loops, loopType == "Yoyo");
  tween_ = tw->id();
}

// Resumes a live tween where it stopped; once that has ended, or before the first one, it starts a
// new one from the current transform.
void TweenAnimation::play() {
  if (Tween* tw = tweens().find(tween_)) {
    tw->play();
  } else {
    create();
  }
}

void TweenAnimation::pause() {
  if (Tween* tw = tweens().find(tween_)) tw->pause();
}

void TweenAnimation::restart() {
  if (Tween* tw = tweens().find(tween_)) tw->kill();
  create();
}

bool TweenAnimation::isPlaying() const {
  Tween* tw = tweens().find(tween_);
  return tw && tw->isPlaying();
}

void TweenAnimation::onEnable() {
  if (autoPlay) play();
}

// The tween is paused rather than killed, so with autoPlay the next enable carries on from the
// same point.
void TweenAnimation::onDisable() { pause(); }

}  // namespace zk

using zk::TweenAnimation;

ZK_REGISTER_COMPONENT(TweenAnimation) {
  schema.field("animationType", &TweenAnimation::animationType)
      .field("endValue", &TweenAnimation::endValue)
      .field("isRelative", &TweenAnimation::isRelative)
      .field("duration", &TweenAnimation::duration)
      .field("delay", &TweenAnimation::delay)
      .field("easeType", &TweenAnimation::easeType)
      .field("loops", &TweenAnimation::loops)
      .field("loopType", &TweenAnimation::loopType)
      .field("autoPlay", &TweenAnimation::autoPlay)
      .handler("Play", &TweenAnimation::play)
      .handler("Pause", &TweenAnimation::pause)
      .handler("Restart", &TweenAnimation::restart);
}
