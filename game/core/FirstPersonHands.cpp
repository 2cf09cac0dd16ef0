/*
 * Poses two hand models by what sits in the holders, afresh each update. place walks a hand's
 * holders in list order, so an earlier holder takes priority when several are full, and holds
 * decides whether one is full.
 */
#include "game/core/FirstPersonHands.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace zk {

namespace {
// How near its holder's place a carried thing must be (it flies in and out by tweens).
constexpr float kAtHolder = 0.05f;
}  // namespace

bool FirstPersonHands::holds(const Transform& holder) {
  for (Transform* c : holder.children()) {
    GameObject& g = c->gameObject();
    if (g.activeInHierarchy() && g.layer == layers::kHand && glm::distance(c->position(), holder.position()) <= kAtHolder)
      return true;
  }
  return false;
}

void FirstPersonHands::place(GameObject* hand, const std::vector<GameObject*>& holders, const std::vector<GameObject*>& grips) {
  if (!hand) return;
  // Pairs go by index and the shorter list sets the limit: with three holders and two grips, the
  // third holder is never looked at.
  size_t n = std::min(holders.size(), grips.size());
  for (size_t i = 0; i < n; ++i) {
    if (!holders[i] || !grips[i] || !holds(holders[i]->transform())) continue;
    Transform& t = hand->transform();
    const Transform& g = grips[i]->transform();
    // Under a shared parent the local pose is copied directly, with no trip through world space;
    // otherwise the world pose is matched.
    if (t.parent() == g.parent()) {
      t.setLocalPosition(g.localPosition());
      t.setLocalRotation(g.localRotation());
    } else {
      t.setPositionAndRotation(g.position(), g.rotation());
    }
    if (!hand->activeSelf()) hand->setActive(true);
    return;
  }
  if (hand->activeSelf()) hand->setActive(false);
}

void FirstPersonHands::update() {
  place(leftHand, leftHolders, leftGrips);
  place(rightHand, rightHolders, rightGrips);
}

}  // namespace zk

using zk::FirstPersonHands;

ZK_REGISTER_COMPONENT(FirstPersonHands) {
  schema.ref("leftHand", &FirstPersonHands::leftHand)
      .ref("rightHand", &FirstPersonHands::rightHand)
      .ref("leftHolders", &FirstPersonHands::leftHolders)
      .ref("leftGrips", &FirstPersonHands::leftGrips)
      .ref("rightHolders", &FirstPersonHands::rightHolders)
      .ref("rightGrips", &FirstPersonHands::rightGrips);
}
