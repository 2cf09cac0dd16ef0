// TrayForDiffFood: the tray component on "FoodTrayManager". It carries finished food from
// the stations to the delivery window in three shapes of operation: put on tray (an item
// jumps from the hand or the counter onto its place on a tray), take tray (a loaded tray
// flies into Zoya's hands) and deliver (the tray is handed out through the window's shutter,
// the scene controller books the payment, and the station that made the dish is reset).
// It holds no order state: which dish is on its way is the level's business.
//
// The stations it reads and resets are found on "TaskManager" when it starts; a kitchen
// without one of them still delivers its dishes, with nothing to reset.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/stations/Station.h"

namespace zk {

class GameObject;
class Transform;
class Coffee;
class Juice;
class Sandwich;
class Burger;
class WafflePancake;
class forcake_bread_cokkies;
class Tea;
class Soup;
class Milkshake;
class cleaning_organising;
class Egg;

class TrayForDiffFood : public Station {
 public:
  // --- found when the component starts, on "TaskManager" ---
  Coffee* coffee = nullptr;
  Juice* juice = nullptr;
  Sandwich* sandwitch = nullptr;
  Burger* burger = nullptr;
  WafflePancake* wafflePancake = nullptr;
  forcake_bread_cokkies* cake_Bread_Cokkies = nullptr;
  Tea* tea = nullptr;
  Soup* soup = nullptr;
  Milkshake* milkshake = nullptr;
  cleaning_organising* organising = nullptr;
  Egg* egg = nullptr;

  // --- the dish pictures of the payment panel (sprite names) ---
  std::string coffeWithcake = "coffeWithcake", bURGERWithola = "bURGERWithola", waffle = "waffle",
              sandWithStrawvbery = "sandWithStrawvbery", Pancake = "Pancake", soups = "soups",
              Milkshake_ = "Milkshake_", cakes = "cakes", cookiesImg = "cookiesImg", TwoBrgr = "TwoBrgr",
              CoffeeCookie = "CoffeeCookie", sandWithOrangee = "sandWithOrangee", SpriteTea = "SpriteTea",
              SpriteEgg = "SpriteEgg";

  // --- delivery ---
  GameObject* DeliverPoint = nullptr;  // the trigger at the window; the level awaits "Delivered"
  GameObject* SutterDoor = nullptr;    // the window's shutter, moved by local position
  Transform* TrayDeliverPosition = nullptr;   // hand-over anchors on the window counter
  Transform* TrayDeliverPosition2 = nullptr;
  Transform* TrayPoint = nullptr;  // where a handed-over tray slides out of sight
  // --- hand anchors ---
  // A tray keeps one size from the counter to the customer. In hand it goes to its anchor's
  // scale + d: d = 1 at TrayOnHandPosition (scale 2), 0.001 at TrayOnHandPosition2 (1.001),
  // 0 at MilkshakeTrayPos (1). The serving counter's trays rest at that same scale, and the
  // window's hand-over anchor of each family (scale + 0.001 there) has it too:
  // TrayDeliverPosition 1.999, TrayDeliverPosition2 1. A station tray whose own rest scale
  // differs (the tea, soup, omelette, cake, cookie and milkshake trays) is still scaled as its
  // operations say, but what it carries keeps the size it has at rest (see update()).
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

  void start() override;
  // While a dish tray is scaled away from its rest scale, its parts keep their rest size and
  // place, so the tray does not grow, shrink or stretch on its way to the customer.
  void update() override;

  // --- put on tray, take item to hand, take tray (the dishes of the first day) ---
  void CappachinocoffeeCup(std::string name);
  void cake();
  void cakeForTary();
  void TrayForCoffeeWithCake();
  void placesBurgerOnTray();
  void frenchFryOnTray();
  void putCocacolaGlassOngray();
  void TakeBurgerTrayWithColaTrayyyyyy();
  void PlaceCheeseSadwichOnTray();
  void StrawberyJuiceGlass(std::string name);
  void TakeSandwichWithStrawberyJuiceTray();
  // --- the trays of the second day ---
  void CappachinocoffeeCup3(std::string name);
  void cake3();
  void cakeForTary3();
  void TrayForCoffeeWithCake3();
  void placesBurgerOne();
  void placesBurgerTwo();
  void TakeBurgerTrayTwo();
  void PlaceMeatSadwichOnTray();
  void OrangeJuiceGlass();
  void TakeSandwichWithOrangeJuiceTray();
  void CappachinocoffeeCup2(std::string name);
  void cookies();
  void CookiesForTary();
  void TrayForCoffeeWithCookie();

  // --- delivery ---
  void DeliveryDone_One(std::string food);    // coffee and milkshake family
  void DeliveryDone_(std::string foodName);   // everything else

  // The shutter's local positions (open above the window, closed in it).
  static constexpr Vec3 kShutterOpen{-5.3f, 4.18f, 17.24f};
  static constexpr Vec3 kShutterClosed{-5.3f, 3.12f, 17.24f};
  static constexpr float kNoReset = -1;

  // One dish of a delivery table.
  struct Delivery {
    const char* name;
    GameObject* dishTray;
    float rotateSeconds, jumpSeconds, wait;  // R, J and W of the hand-over
    std::string img;
    int framePoint, cost, Price, profit, tip;
    float resetWait;  // seconds after the payment; kNoReset: the station keeps its state
    std::function<void()> reset;
  };
  // The two tables, as the delivery routines read them when they start.
  std::vector<Delivery> coffeeFamily() const;
  std::vector<Delivery> burgerFamily() const;

 private:
  // A cup or glass jumping onto its place on a tray.
  struct OntoTray {
    GameObject* item;
    GameObject* place;
    float power, seconds;
    GameObject* copy;  // the tray's own copy, shown once the item has landed
    std::optional<std::string> text;
    GameObject* next;  // awaited next
  };
  struct Part {
    Transform* t;
    Vec3 position, scale;            // at rest
    Vec3 wrotePosition{0}, wroteScale{0};  // as last set here
    bool ownPosition = true, ownScale = true;  // not set by anyone else since
  };
  struct KeptTray {
    GameObject* tray;
    Vec3 restScale;  // world
    std::vector<Part> parts;
    bool kept = false;  // its parts are held at their rest size now
  };
  std::vector<KeptTray> kept_;
  void keepSizeOf(GameObject* dishTray);
  Routine takeTray(GameObject* dishTray, Transform* hand, float d, const char* text, bool colliderOff);
  Routine itemToHand(GameObject* item, const char* text, GameObject* showRenderer, GameObject* awaitNext);
  Routine jumpOnto(OntoTray o);
  // endBurgerTask: the plate's landing also ends the burger station's task.
  void plateOntoTray(GameObject* plate, GameObject* place, bool placeViaInteraction, GameObject* copy, const char* text,
                     GameObject* next = nullptr, bool endBurgerTask = false);
  // A plain flag, not a pointer to member: this compiler copies such a parameter of a
  // coroutine wrongly into its frame, and it is read from the caller's dead stack.
  Routine plateOnto(GameObject* plate, GameObject* place, GameObject* copy, const char* text, GameObject* next,
                    bool endBurgerTask);
  Routine cakeOntoTray(GameObject* item, GameObject* place, GameObject* copy, GameObject* nextTray);
  Routine fryPackOnto(GameObject* pack);
  Routine colaGlassOnto(GameObject* glass);
  Routine cappachinoDeliveryTiming(std::string food);
  Routine BurgerDeliveryTiming(std::string foodName);
  Routine handOver(Delivery d, Transform* anchor);
  void markTakenKeepBob(GameObject* x) const;
};

}  // namespace zk
