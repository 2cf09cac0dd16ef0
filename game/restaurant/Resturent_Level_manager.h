// Resturent_Level_manager: the one controller of the restaurant scene, on the object
// "ResturentGameManager". It owns the money, the restaurant level index and the gift index
// (all saved), drives the current level's step function on every `interval`-th frame, and
// owns the interface every level shares: menu and loading, the order panel and its
// countdown, time-over and revive, the delivery panel with stars and rating, the reward and
// gift panels, the landlord dialogues and the bill, pause and the menu links. The shop,
// ingredient charges and gifts are operations of this class too (Resturent_Level_manager
// _Shop.cpp); so are the count-up and typewriter routines.
// Depends on: engine/core, engine/time, engine/ui, engine/platform; game/core (player,
// detection, highlight, audio).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace zk {

class GameObject;
class Transform;
class Image;
class Text;
class Slider;
class CanvasGroup;
class Grid;
class Gift_items;
class NumberCounter;
class RestaurantLevel;
class DetectObject;
class WindowCustomers;

class Resturent_Level_manager : public Component {
 public:
  // --- state ---
  int levelNumber = 0;
  int totalMoney = 5000;  // cents
  int grossProfit = 0;
  int gift_index = 0;
  int counter = 0;
  std::string taskname;
  float taskTime = 0;
  float Task_initialTime = 0;
  bool isTaskRunning = false;
  int orderSerial = 0;  // counts the order panel's openings: tells a later order from this one
  bool isTakeOrderDone = false;
  bool isCounter = false;
  bool isBoocounter = false;
  bool isDialougePanel = false;
  bool isLoadingDone = false;
  bool IsLoadingPanelOff = false;
  float loadingCounter = 0;
  int interval = 3;  // values below 1 are taken as 1
  int tempbill = 0;

  // --- found when the component starts ---
  DetectObject* detectObject = nullptr;
  RestaurantLevel* level_three = nullptr;
  RestaurantLevel* level_Four = nullptr;
  RestaurantLevel* level5 = nullptr;
  RestaurantLevel* level_Six = nullptr;
  NumberCounter* numberCounter = nullptr;
  WindowCustomers* customers = nullptr;  // on "Customers": who comes to the window, if anyone

  // --- scene references ---
  // Player.
  GameObject* player = nullptr;
  CanvasGroup* myJoystick = nullptr;
  GameObject* DirectionalTextImage = nullptr;
  GameObject* PausePnael = nullptr;
  // Menu and loading.
  GameObject* menuPanel = nullptr;
  GameObject* LoadingPanel = nullptr;
  Image* loadingpanelSliderImage = nullptr;
  Text* LoadingPanelText = nullptr;
  GameObject* checkInternetConnectionPanel = nullptr;
  // Orders.
  GameObject* TakeOderPoint = nullptr;
  GameObject* TakeOrderPanel = nullptr;
  Image* imageforDiffFood = nullptr;
  GameObject* OrderButton = nullptr;
  GameObject* takeOrderBalackPanel = nullptr;
  GameObject* OrderPanel = nullptr;
  Text* OrderText = nullptr;
  Text* TimeText = nullptr;
  Slider* timerSlider = nullptr;
  Transform* OrderPanelPosOnScrn = nullptr;
  Transform* OrderPanelOwnPos = nullptr;
  GameObject* TimeOverPanel_ = nullptr;
  // Delivery.
  GameObject* BlackPanel = nullptr;
  GameObject* TikbuttonAnim = nullptr;
  GameObject* deliveyPanel = nullptr;
  Image* FoodImage = nullptr;
  Text* TotalPrice = nullptr;
  Text* Totalcost = nullptr;
  Text* Profit = nullptr;
  Text* Tip = nullptr;
  Text* Gross = nullptr;
  std::vector<GameObject*> starsList;
  Slider* FrameRateSlider = nullptr;
  Text* FrameRate = nullptr;
  GameObject* coinAnimation = nullptr;
  GameObject* rewardPnael = nullptr;
  GameObject* GettingRewardPanel = nullptr;
  // Money.
  Text* totalScoreTxt = nullptr;
  GameObject* TotalMoneyPanel = nullptr;
  GameObject* AddMoneyPanel = nullptr;
  // Dialogue.
  GameObject* DialougePanel = nullptr;
  GameObject* Employee = nullptr;
  Text* EmployeeText = nullptr;
  GameObject* Manager = nullptr;
  Text* ManagerText = nullptr;
  GameObject* nextbutton = nullptr;
  GameObject* BillPanel = nullptr;
  Text* DailyRent = nullptr;
  Text* TotalBill = nullptr;
  GameObject* Paybutton = nullptr;
  Text* NameText = nullptr;
  Text* ConversationText = nullptr;
  // Others.
  Text* diretionText = nullptr;
  GameObject* winPanel = nullptr;
  GameObject* ClockAnimation = nullptr;
  // Shop and gifts.
  std::vector<Gift_items*> giftItemList;
  std::vector<Grid*> GridsList;
  std::vector<bool> isdone;
  std::vector<bool> defaultbool;
  GameObject* ByingPanel = nullptr;
  Text* ProductNameText = nullptr;
  Transform* MoneyPos = nullptr;
  Transform* RealPos = nullptr;
  Image* RewardImage = nullptr;

  // --- operations for levels, stations and trays ---
  void PlayerOff();
  void PlayerOn();
  void OrderPanelOn(std::string Ordername, float gametime, bool isTask);
  void TakeOrder();
  void takeOrderDone(std::string image);
  void DeliveryDone(std::string img, int framePoint, int cost, int Price, int profit, int tip);
  // The tray has gone through the window: the order's countdown stops here and its grade is
  // taken now, since the payment follows seconds later, when the next order may have started.
  void orderHandedOver();
  void StartingDialougePnael();
  void RentDiaLougePanel();
  void payBillPanel(int dailyRent, int Bill);
  void winPanelOn(bool onOff);
  void ClockAnim(bool animation);
  void timeOverPanel();
  // Switches the highlight set of a task object (collider, blinking, colour reset, bobbing).
  void objectInteraction(GameObject* myobj, bool colider, bool blinking, bool colorResset, bool updown);

  // --- click handlers ---
  void onClickPlayButton();
  void ForOrderButton();
  void takeOrderButton();
  void ButtonCounter();
  void OnClickPayButton();
  void OnclickReviveButton();
  void NoThanksButtonOnTimeOverPanel();
  void nothanksButton();
  void gettingRewardButton();
  void pauseButton();
  void continueButton();
  void homeButton();
  void Privacy();
  void TermsCondition();
  void MoreGames();
  void RatingGames();

  // --- shop, ingredients and gifts ---
  void ByingGridPorperties0(std::string img, std::string name, int Price);
  void ByingGridPorperties_1(std::string img, std::string name, int Price);
  void ByingGridPorperties_2(std::string img, std::string name, int Price);
  void ObjectBuying(int number);
  void MoneyForObject(std::string ProductName, int money);
  void addMoneyPanel();
  void FreeaddButton();
  void Gifts(int index);
  void OpenRewardButton();

  // --- routines ---
  Routine IncrementValueForPyButon(int prevValue, int currentValue, Text* uiText);
  Routine Typewriter(std::string text, Text* label);

  // Stars and rating run for a delivery with `timeLeft` of `initialTime` seconds.
  struct Grade {
    int stars;
    int rating;
    bool operator==(const Grade&) const = default;
  };
  static Grade gradeFor(float timeLeft, float initialTime);
  // The rent dialogue's lines (index = counter; true = Zoya speaks) and the bill dialogue's.
  struct Line {
    bool zoya;
    const char* text;
  };
  static const std::vector<Line>& rentLines();
  static const std::vector<Line>& billLines();

  // Where the menu links open: the system browser by default, a recorder in tests.
  static void setLinkBackend(std::function<bool(const std::string&)> backend);

  void start() override;
  void update() override;

 private:
  void frameWork();
  void applyGift(int index);
  void showMoney();
  void saveMoney();
  void fillSlot(int k, std::string img, std::string name, int Price);
  void sayLine(const Line& line);
  void openLink(const char* name);
  void orderPanelTo(Transform* anchor, float scale, float seconds, bool thenTimeOver);
  Routine LoadingPanelTiming();
  Routine DeliveryTiming(std::string img, int cost, int Price, int profit, int tip, std::optional<Grade> grade,
                         bool ownOrderPanel);
  Routine GiveStars(int count);
  Routine RunRating(int steps);
  Routine ShowPayButton();

  struct HandedOver {
    Grade grade;
    int serial;  // orderSerial when the tray went through the window
  };
  std::optional<HandedOver> handedOver_;
};

}  // namespace zk
