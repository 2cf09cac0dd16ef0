/*
 * Gives a linked renderer the gift's texture name, changes nothing when no renderer is linked, and
 * exposes the three members to scene data.
 */
#include "game/restaurant/Gift_items.h"

#include "engine/core/Registry.h"
#include "engine/render/MeshRenderer.h"

namespace zk {

void Gift_items::apply() const {
  if (giftObject) giftObject->texture = giftTexture;
}

}  // namespace zk

using zk::Gift_items;

ZK_REGISTER_COMPONENT(Gift_items) {
  schema.field("giftImages", &Gift_items::giftImages)
      .field("giftTexture", &Gift_items::giftTexture)
      .ref("giftObject", &Gift_items::giftObject);
}
