// Grid: one slot of the equipment shop. A level fills it with a picture, a name and a
// price; each frame it offers the buy button, or the free-with-an-ad button while the
// money does not cover an item that is not bought yet. A slot that is being bought shows
// neither.
#pragma once

#include "engine/core/Component.h"

namespace zk {

class GameObject;
class Image;
class Text;
class Resturent_Level_manager;

class Grid : public Component {
 public:
  Image* image = nullptr;
  GameObject* button = nullptr;
  GameObject* FreeAddButton = nullptr;
  Text* objectNameText = nullptr;
  Text* priceText = nullptr;
  Text* AnimatedText = nullptr;
  int price = 0;
  int Index = 0;
  bool isByingDone = true;
  // Between the press that buys the item and the end of its price label's drop, the slot
  // takes no further press: one press is one purchase.
  bool isBuying = false;
  Resturent_Level_manager* levelManager = nullptr;

  void start() override;
  void update() override;
};

}  // namespace zk
