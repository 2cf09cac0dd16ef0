// FirstPersonHands: Zoya's own two hands at the bottom of her view (on the hand layer, so
// they draw over counters like what they hold), shown while she carries something. A holder
// (a place in front of her where a carried thing is kept) holds something when one of its
// children on the hand layer sits at its place; each hand then takes the pose of its grip
// beside the first of its holders that holds something, and hides when none does. A holder
// may appear in both hands' lists (a plate, a bowl), or in one (the pant left, the shirt
// right).
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace zk {

class GameObject;
class Transform;

class FirstPersonHands : public Component {
 public:
  GameObject* leftHand = nullptr;
  GameObject* rightHand = nullptr;
  std::vector<GameObject*> leftHolders, leftGrips;    // the same length: a grip per holder
  std::vector<GameObject*> rightHolders, rightGrips;

  void update() override;
  // Whether a holder holds something now.
  static bool holds(const Transform& holder);

 private:
  static void place(GameObject* hand, const std::vector<GameObject*>& holders, const std::vector<GameObject*>& grips);
};

}  // namespace zk
