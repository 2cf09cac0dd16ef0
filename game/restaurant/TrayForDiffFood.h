// TrayForDiffFood: the tray component on "FoodTrayManager". It carries finished food from
// the stations to the delivery window: items go onto their places on a tray, a loaded tray
// goes into the player's hands, and at the window the tray is handed out through the
// shutter and paid. This file holds the scene objects the stations aim at (the hand
// anchors a carried tray sits at, the delivery point they switch on, the places on trays
// they offer); the tray operations and the delivery routines build on them.
#pragma once

#include "engine/core/Component.h"

namespace zk {

class GameObject;
class Transform;

class TrayForDiffFood : public Component {
 public:
  // --- delivery ---
  GameObject* DeliverPoint = nullptr;  // the trigger at the window; the level awaits "Delivered"
  GameObject* SutterDoor = nullptr;    // the window's shutter, moved by local position
  Transform* TrayDeliverPosition = nullptr;   // hand-over anchors on the window counter
  Transform* TrayDeliverPosition2 = nullptr;
  Transform* TrayPoint = nullptr;  // where a handed-over tray slides out of sight
  // --- hand anchors ---
  Transform* TrayOnHandPosition = nullptr;
  Transform* TrayOnHandPosition2 = nullptr;
  Transform* MilkshakeTrayPos = nullptr;
  Transform* cakePosOnHand = nullptr;
  // --- trays ---
  GameObject *Tray = nullptr, *Tray2 = nullptr, *Tray3 = nullptr, *BurgerTray = nullptr, *BurgerTray2 = nullptr,
             *CheeseSadwichWithStrawberyJuiceTray = nullptr, *SandwichWithOraneTray = nullptr,
             *CoffeewithCookiesTray = nullptr;
  // --- places on trays (jump targets; most can be aimed at) ---
  GameObject *cupPossitionCappachino = nullptr, *strawbweryJuicePos = nullptr, *burgerPlatePos = nullptr,
             *burgerPlatePosOne = nullptr, *BurgerPlatepostwo = nullptr, *CocacolaPosOnTray = nullptr,
             *frenchfryPosOntray = nullptr, *CheeseSandwichPosOnTray = nullptr, *MeatSandwichPosOnTray = nullptr,
             *CakePosOnTray = nullptr, *CakePosOnTray3 = nullptr, *CookiesPosOnTray = nullptr;
  // --- items shown on a tray once the moving item has arrived ---
  GameObject *CappachinoCupOnTray = nullptr, *ExpresooCupOnTray = nullptr, *cooffeeOnTray = nullptr,
             *StrawJuiceOntray = nullptr, *orangeJuiceOnTray = nullptr, *chessesandwichOnTray = nullptr,
             *meatSandWichOntray = nullptr, *burgeronTray = nullptr, *BurgerOne = nullptr, *BurgerTwo = nullptr,
             *CokeOnTray = nullptr, *frenchFryOntheTray = nullptr, *cakeOnTray = nullptr, *cakeOnTray3 = nullptr,
             *cookiesontray = nullptr;
  // --- items carried by hand before they go on a tray ---
  GameObject *Cake = nullptr, *Cake3 = nullptr, *Cookies = nullptr;
};

}  // namespace zk
