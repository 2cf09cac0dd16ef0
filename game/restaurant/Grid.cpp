/*
 * Chooses between a shop slot's two buttons from the manager's money total and the slot's own
 * flags. start() looks the manager up once; without it update() leaves both buttons alone.
 */
#include "game/restaurant/Grid.h"

#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/restaurant/Resturent_Level_manager.h"

namespace zk {

void Grid::start() {
  if (GameObject* o = scene().find("ResturentGameManager")) levelManager = o->getComponent<Resturent_Level_manager>();
}

void Grid::update() {
  if (!levelManager) return;
  // An item already bought counts as covered: its slot shows neither button.
  const bool covered = levelManager->totalMoney >= price || isByingDone;
  // For an unbought slot priced 150, money of 149 shows the free button and 150 the buy button.
  const bool showBuy = covered && !isByingDone && !isBuying;
  const bool showFree = !covered && !isBuying;
  // Compared first, so setActive() runs on a change and not on each frame.
  if (button && button->activeSelf() != showBuy) button->setActive(showBuy);
  if (FreeAddButton && FreeAddButton->activeSelf() != showFree) FreeAddButton->setActive(showFree);
}

}  // namespace zk

using zk::Grid;

ZK_REGISTER_COMPONENT(Grid) {
  schema.ref("image", &Grid::image)
      .ref("button", &Grid::button)
      .ref("FreeAddButton", &Grid::FreeAddButton)
      .ref("objectNameText", &Grid::objectNameText)
      .ref("priceText", &Grid::priceText)
      .ref("AnimatedText", &Grid::AnimatedText)
      .field("price", &Grid::price)
      .field("Index", &Grid::Index)
      .field("isByingDone", &Grid::isByingDone);
}
