// Details shared by the two source files of Resturent_Level_manager (the controller and
// its shop): null-safe scene helpers, moves of UI nodes and the player's action flag.
// Not for other components.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/time/Routine.h"
#include "engine/time/Tween.h"
#include "engine/time/TweenAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace zk::restaurant_detail {

// Scene references may be left empty in a scene under construction; the controller then
// skips that part of the interface instead of crashing the game.
inline void show(GameObject* o, bool on) {
  if (o && o->activeSelf() != on) o->setActive(on);
}
inline void setText(Text* t, std::string s) {
  if (t) t->text = std::move(s);
}
inline void setSprite(Image* i, std::string s) {
  if (i) i->sprite = std::move(s);
}
inline TweenAnimation* tweenAnimationOn(GameObject* o) { return o ? o->getComponent<TweenAnimation>() : nullptr; }
inline std::string cents(int v) { return std::to_string(v) + "\xC2\xA2"; }  // "500¢"

// Where `mover` has to go, in its parent's space, so that its pivot lands on `anchor`'s.
// UI nodes are placed by anchors that transforms know nothing of, so for them the screen
// rects of the last layout decide; that keeps flights right on any window shape. Other
// objects (and UI that has not been laid out yet) use world positions.
Vec3 landingSpot(Transform& mover, Transform& anchor);

// Moves a UI node (or any object) onto an anchor over `seconds`.
Tween& moveOnto(Transform& mover, Transform& anchor, float seconds);

// Waits until game time `due`. Steps that are already due run in the same frame, so a
// run of very short waits keeps its total length at any frame rate.
inline WaitSeconds waitUntilTime(double due) {
  return wait(static_cast<float>(due - Time::timeExact()));
}
inline bool isDue(double due) { return due <= Time::timeExact(); }

// The player's pending action press (RigidbodyFirstPersonController::isActionStart).
void clearActionFlag();

}  // namespace zk::restaurant_detail
