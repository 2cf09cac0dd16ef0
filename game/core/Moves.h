// Moves: the small things every level and station does to scene objects, written once.
// Switching parts of an object (active, collider, blinking, bobbing, animator), drawing it
// on the hand layer or back on the floor layer, parenting it to an anchor, and the three
// moves that carry things about: taking into hand, pouring and putting back, setting down.
// Each move starts its tweens now and returns a TweenWait for the one that finishes it, so
// a routine can co_await it and a plain caller can ignore it. A null object or anchor (a
// scene still being built) does nothing, and a wait on it goes on at once.
// Depends on: engine/core, engine/time.
#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/time/Tween.h"

namespace zk {

class Component;
class GameObject;
class Transform;

namespace moves {

void show(GameObject* o, bool on);
void setCollider(GameObject* o, bool on);
void setBlinking(GameObject* o, bool on);
void setBobbing(GameObject* o, bool on);
void setAnimator(GameObject* o, bool on);
// Blinking off, colour reset on: the object shows its own colour again.
void stopBlinking(GameObject* o);
// The object and everything below it (inactive parts too) on one layer.
void setLayerTree(GameObject* o, int layer);
// Makes `o` a child of `holder` where it stands now.
void attach(GameObject* o, Transform* holder);
// Puts `o` exactly on `holder` (position and rotation) and makes it its child.
void snapTo(GameObject* o, Transform* holder);

// How a thing flies into a hand anchor. The scale goes to the anchor's scale plus
// `scaleAdd`; the rotation, unless `rotateSeconds` is negative, to the anchor's rotation;
// the flight is a straight move, or a jump of `jumpPower` when that is above zero.
struct Carry {
  Vec3 scaleAdd{0};
  float scaleSeconds = 0.3f;
  float rotateSeconds = 0.3f;
  float moveSeconds = 0.3f;
  float jumpPower = 0;
  bool wholeTree = true;  // the hand layer for the object and everything below it
  enum class Land { Stay, Attach, Snap, SnapPosition } land = Land::Attach;
};
// The object goes to the hand layer at once; on landing it is parented as `land` says, and
// the returned wait ends after that.
TweenWait takeIntoHand(GameObject* x, Transform* anchor, const Carry& how);

// A bottle, jug or bag poured over something: it flies to `to` (move and rotate); the
// rotation's completion is the returned wait (the pour begins). Putting it back is
// putBack() after the stay.
TweenWait pourAt(GameObject* x, Transform* to, float moveSeconds, float rotateSeconds);
// Back to its place: move and rotate; the wait ends with the rotation.
TweenWait putBack(GameObject* x, Transform* back, float moveSeconds, float rotateSeconds);
// Set down on a place: a move (and a rotate unless `rotateSeconds` is negative); the wait
// ends with the move.
TweenWait setDown(GameObject* x, Transform* place, float moveSeconds, float rotateSeconds = -1);

}  // namespace moves
}  // namespace zk
