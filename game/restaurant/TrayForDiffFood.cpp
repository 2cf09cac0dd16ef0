#include "game/restaurant/TrayForDiffFood.h"

#include "engine/core/Registry.h"

using zk::TrayForDiffFood;

ZK_REGISTER_COMPONENT(TrayForDiffFood) {
  ZK_REFS(schema, TrayForDiffFood, DeliverPoint, SutterDoor, TrayDeliverPosition, TrayDeliverPosition2, TrayPoint,
          TrayOnHandPosition, TrayOnHandPosition2, MilkshakeTrayPos, cakePosOnHand);
  ZK_REFS(schema, TrayForDiffFood, Tray, Tray2, Tray3, BurgerTray, BurgerTray2, CheeseSadwichWithStrawberyJuiceTray,
          SandwichWithOraneTray, CoffeewithCookiesTray);
  ZK_REFS(schema, TrayForDiffFood, cupPossitionCappachino, strawbweryJuicePos, burgerPlatePos, burgerPlatePosOne,
          BurgerPlatepostwo, CocacolaPosOnTray, frenchfryPosOntray, CheeseSandwichPosOnTray, MeatSandwichPosOnTray,
          CakePosOnTray, CakePosOnTray3, CookiesPosOnTray);
  ZK_REFS(schema, TrayForDiffFood, CappachinoCupOnTray, ExpresooCupOnTray, cooffeeOnTray, StrawJuiceOntray,
          orangeJuiceOnTray, chessesandwichOnTray, meatSandWichOntray, burgeronTray, BurgerOne, BurgerTwo, CokeOnTray,
          frenchFryOntheTray, cakeOnTray, cakeOnTray3, cookiesontray);
  ZK_REFS(schema, TrayForDiffFood, Cake, Cake3, Cookies);
}
