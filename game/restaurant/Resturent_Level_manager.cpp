/*
 * Runs the restaurant scene: the order countdown, the delivery payout, the dialogues, the money
 * and the menu. start() loads the save and files the levels by index; after that frameWork ticks
 * the clocks and then calls the current level's step. Buttons and steps meet through flags: a
 * handler sets isTakeOrderDone or clears isCounter, and a later step reads it. An order goes from
 * OrderPanelOn and takeOrderDone through ForOrderButton to DeliveryDone, whose coroutine pays out.
 * The two dialogues share one counter, so one must have closed before the other starts.
 */
#include "game/restaurant/Resturent_Level_manager.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/core/Config.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/NetworkReachability.h"
#include "game/core/SaveKeys.h"
#include "engine/platform/SaveStore.h"
#include "engine/platform/UrlOpener.h"
#include "engine/time/TweenAnimation.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "game/core/AudioManager.h"
#include "game/core/Highlight.h"
#include "game/core/DetectObject.h"
#include "game/core/RigidbodyFirstPersonController.h"
#include "game/restaurant/AdCalls.h"
#include "game/restaurant/Gift_items.h"
#include "game/restaurant/Grid.h"
#include "game/restaurant/NumberCounter.h"
#include "game/restaurant/RestaurantLevel.h"
#include "game/restaurant/Resturent_Level_manager_local.h"
#include "game/restaurant/Timer.h"
#include "game/restaurant/WindowCustomers.h"

namespace zk {

using namespace restaurant_detail;

// --- helpers shared with the shop ---
namespace restaurant_detail {

// A linear search through UiSystem's nodes, giving null for an object that has none. The pointer
// aims into a list owned by UiSystem, so use it at once and do not store it.
static const UiNode* uiNodeOf(const GameObject& o) {
  for (const UiNode& n : UiSystem::instance().nodes())
    if (n.object == &o) return &n;
  return nullptr;
}

static Vec2 pivotOnScreen(const UiNode& n) {
  const UIRect* r = n.object->getComponent<UIRect>();
  // A rect from 100 to 300 with a pivot of 0.5 gives 200; an object without a UIRect is taken by
  // its middle.
  return n.rect.min + n.rect.size() * (r ? r->pivot : Vec2(0.5f));
}

Vec3 landingSpot(Transform& mover, Transform& anchor) {
  Transform* parent = mover.parent();
  const UiNode* m = uiNodeOf(mover.gameObject());
  const UiNode* a = uiNodeOf(anchor.gameObject());
  const UiNode* p = parent ? uiNodeOf(parent->gameObject()) : nullptr;
  // A screen distance divided by the parent's scale is a distance in the parent's own units: 300
  // apart at scale 2 is a local shift of 150. Mover, anchor and parent all need a node for this,
  // and the scale must be above zero for the division. Failing that, the anchor's world position
  // is converted through the parent.
  if (m && a && p && p->scale > 0) {
    Vec2 d = (pivotOnScreen(*a) - pivotOnScreen(*m)) / p->scale;
    return mover.localPosition() + Vec3(d.x, d.y, 0);
  }
  return parent ? parent->inverseTransformPoint(anchor.position()) : anchor.position();
}

Tween& moveOnto(Transform& mover, Transform& anchor, float seconds) {
  // The target is worked out once, when the tween is made, so an anchor that moves later is not
  // followed.
  return tweens().localMove(mover, landingSpot(mover, anchor), seconds);
}

void clearActionFlag() { RigidbodyFirstPersonController::isActionStart = false; }

}  // namespace restaurant_detail

namespace {

// Tests open links through a recorder instead of the system browser.
UrlOpener::Backend gLinkBackend;

// Runs during static initialisation; gLinkBackend stands above it so that it is constructed first.
// One lambda tells whether a backend is set, the other clears it.
const bool kRegistered = [] {
  StaticsRegistry::instance().add("Resturent_Level_manager.links", [] { return Json(static_cast<bool>(gLinkBackend)); },
                                  [] { gLinkBackend = {}; });
  return true;
}();

// Characters of a line as whole UTF-8 sequences, so a typed line never shows half a glyph.
std::vector<std::string> characters(const std::string& s) {
  std::vector<std::string> out;
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    // The top bits of the first byte give the length: 0xC3 shifted right by 5 is 6, so two bytes.
    // A byte that starts no sequence counts as one, so the loop always moves on.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off by the end of the string is taken as short as it is, which keeps i within
    // the string.
    n = std::min(n, s.size() - i);
    out.push_back(s.substr(i, n));
    i += n;
  }
  return out;
}

}  // namespace

// Sets the backend for the whole process, since it is a file-level variable and not a member; an
// empty function clears it.
void Resturent_Level_manager::setLinkBackend(std::function<bool(const std::string&)> backend) {
  gLinkBackend = std::move(backend);
}

// --- start ---
void Resturent_Level_manager::start() {
  Analytics::instance().initialize();

  if (GameObject* o = scene().find("DetectionManager")) detectObject = o->getComponent<DetectObject>();
  if (GameObject* o = scene().find("Numbercounter")) numberCounter = o->getComponent<NumberCounter>();
  if (GameObject* o = scene().find("Customers")) customers = o->getComponent<WindowCustomers>();
  GameObject* host = scene().find("ResturentGameManager");
  // Levels are looked for on the named host, or on this object if the scene has no such name. Each
  // goes into the slot of its levelIndex(); an index outside 0 to 3 is ignored, and of two levels
  // with the same index the first one stays.
  for (RestaurantLevel* level : (host ? *host : gameObject()).getComponents<RestaurantLevel>()) {
    RestaurantLevel** slot[] = {&level_three, &level_Four, &level5, &level_Six};
    int i = level->levelIndex();
    if (i >= 0 && i < RestaurantLevel::kLevelCount && !*slot[i]) *slot[i] = level;
  }

  // The member's preset value is both the fallback for loading and what a first run saves. The
  // level number below follows the same pattern.
  if (SaveStore::Exists(savekey::kTotalMoney))
    totalMoney = SaveStore::Load<int>(savekey::kTotalMoney, totalMoney);
  else
    SaveStore::Save(savekey::kTotalMoney, totalMoney);
  setText(totalScoreTxt, std::to_string(totalMoney));
  if (numberCounter) numberCounter->setValue(totalMoney);

  if (SaveStore::Exists(savekey::kLevelNumber))
    levelNumber = SaveStore::Load<int>(savekey::kLevelNumber, levelNumber);
  else
    SaveStore::Save(savekey::kLevelNumber, levelNumber);

  // Without the key there are no earlier gifts to apply again. This return ends start(), so
  // anything added below it would be skipped on a first run.
  if (!SaveStore::Exists(savekey::kGiftIndex)) {
    SaveStore::Save(savekey::kGiftIndex, gift_index);
    return;
  }
  gift_index = SaveStore::Load<int>(savekey::kGiftIndex, gift_index);
  // A save from a build with more gifts than this one keeps its place in the sequence.
  const int gifts = static_cast<int>(giftItemList.size());
  // The double modulo brings negative values into range as well: with 5 gifts, 7 becomes 2 and -1
  // becomes 4.
  if (gifts > 0 && (gift_index < 0 || gift_index >= gifts)) gift_index = ((gift_index % gifts) + gifts) % gifts;
  // gift_index is the one DeliveryTiming passes on next, so the gifts before it are applied again
  // and it is left out.
  for (int i = 0; i < gift_index; ++i) applyGift(i);
}

// --- each frame ---
void Resturent_Level_manager::update() {
  // At least 1, or the modulo below would divide by zero. An interval of 3 works on frames 0, 3, 6
  // and so on.
  const uint64_t every = static_cast<uint64_t>(std::max(1, interval));
  if (Time::frameCount() % every != 0) return;
  frameWork();
}

void Resturent_Level_manager::frameWork() {
  show(checkInternetConnectionPanel, !NetworkReachability::isReachable());

  if (isLoadingDone) {
    // The counter gains 1.5 per second of added time: 4.2 shows as 42%, 10 is a full bar, and at
    // 99 the flag drops and the counter and the bar go back to zero for the next loading.
    loadingCounter += Time::deltaTime() * 1.5f;
    // The bar keeps filling behind the closed panel; what it shows stops at a full bar.
    if (loadingpanelSliderImage) loadingpanelSliderImage->fillAmount = std::min(1.0f, loadingCounter / 10.0f);
    setText(LoadingPanelText, std::to_string(std::lround(std::min(100.0f, loadingCounter * 10.0f))) + "%");
    if (loadingCounter >= 99) {
      isLoadingDone = false;
      loadingCounter = 0;
      if (loadingpanelSliderImage) loadingpanelSliderImage->fillAmount = 0;
    }
  }

  if (isTaskRunning) {
    // Taken before the subtraction, so a fresh order shows its full time first.
    const std::string text = Timer::clockText(taskTime);
    if (taskTime <= 0) {
      // Cleared before the panel is brought up, so running out is handled once and not again on
      // the next pass.
      isTaskRunning = false;
      timeOverPanel();
    } else {
      taskTime -= Time::deltaTime();
      if (timerSlider) timerSlider->value = taskTime;
      setText(TimeText, text);
    }
  }

  // Steps run after the countdown, so an order announced in this pass keeps its full time until
  // the next one. A levelNumber outside the slots, or one whose slot is empty, drives nothing.
  RestaurantLevel* levels[] = {level_three, level_Four, level5, level_Six};
  if (levelNumber >= 0 && levelNumber < RestaurantLevel::kLevelCount && levels[levelNumber])
    levels[levelNumber]->step();
}

// --- player ---
void Resturent_Level_manager::PlayerOff() {
  show(player, false);
  // The flag is static and outlives the hidden player object, so it is cleared here; PlayerOn
  // leaves it alone.
  clearActionFlag();
  if (myJoystick) {
    // Both settings are needed: alpha hides the stick, interactable stops it from taking input.
    myJoystick->alpha = 0;
    myJoystick->interactable = false;
  }
  show(DirectionalTextImage, false);
  show(PausePnael, false);
}

void Resturent_Level_manager::PlayerOn() {
  show(player, true);
  if (myJoystick) {
    myJoystick->alpha = 1;
    myJoystick->interactable = true;
  }
  show(DirectionalTextImage, true);
  show(PausePnael, true);
}

// --- orders ---
void Resturent_Level_manager::OrderPanelOn(std::string Ordername, float gametime, bool isTask) {
  // Grows with each call, and announceOrder calls again while the player waits, so it is a stamp
  // and not a count of orders. DeliveryDone compares it for equality to see whether the panel has
  // been reopened since the hand-over.
  ++orderSerial;
  // Copied before Ordername is moved from below. The time-over buttons reopen the same dish by
  // this name.
  taskname = Ordername;
  setText(OrderText, std::move(Ordername));
  // Both times start equal, because gradeFor judges the time left as a share of Task_initialTime.
  taskTime = Task_initialTime = gametime;
  isTaskRunning = isTask;
  if (timerSlider) {
    timerSlider->maxValue = gametime;
    timerSlider->value = gametime;
  }
}

void Resturent_Level_manager::TakeOrder() {
  show(TakeOderPoint, true);
  setText(diretionText, "Go and take order");
  if (customers) customers->orderAnnounced();
}

// Opens the take-order panel and its button. The acceptance itself is the flag isTakeOrderDone,
// which ForOrderButton sets after the press.
void Resturent_Level_manager::takeOrderDone(std::string image) {
  show(TakeOderPoint, false);
  show(TakeOrderPanel, true);
  setSprite(imageforDiffFood, std::move(image));
  show(OrderButton, true);
  show(OrderPanel, true);
  show(takeOrderBalackPanel, true);
  show(DirectionalTextImage, false);
}

// Moves the order panel onto one of its two spots and scales it; `then` runs when the
// scale tween ends.
void Resturent_Level_manager::orderPanelTo(Transform* anchor, float scale, float seconds, bool thenTimeOver) {
  if (!OrderPanel) return;
  Transform& t = OrderPanel->transform();
  // A null anchor leaves the panel where it is, and it is scaled all the same. Move and scale get
  // the same length, so they end together.
  if (anchor) moveOnto(t, *anchor, seconds);
  Tween& s = tweens().scale(t, Vec3(scale), seconds);
  if (thenTimeOver) s.onComplete([this] { show(TimeOverPanel_, true); });
}

void Resturent_Level_manager::ForOrderButton() {
  AudioManager::instance().buttonclick();
  // Hidden before the animation starts, so the same order is not accepted a second time while the
  // panel is still shrinking.
  show(OrderButton, false);
  show(takeOrderBalackPanel, false);
  show(DirectionalTextImage, true);
  // With no panel there is no tween whose end could raise the flag, so it is raised at once;
  // announceOrder would otherwise go on waiting.
  if (!OrderPanel) {
    isTakeOrderDone = true;
    return;
  }
  if (OrderPanelPosOnScrn) moveOnto(OrderPanel->transform(), *OrderPanelPosOnScrn, 1.0f);
  tweens().scale(OrderPanel->transform(), Vec3(0.5f), 1.0f).onComplete([this] {
    if (TweenAnimation* a = tweenAnimationOn(OrderText ? &OrderText->gameObject() : nullptr)) {
      a->setEnabled(true);
      a->play();
    }
    // Raised when the one-second tween ends, so the shop opens after the order panel has reached
    // its spot.
    isTakeOrderDone = true;
  });
}

void Resturent_Level_manager::takeOrderButton() {
  show(player, true);
  if (myJoystick) {
    myJoystick->alpha = 1;
    myJoystick->interactable = true;
  }
  show(DirectionalTextImage, false);
}

void Resturent_Level_manager::timeOverPanel() { orderPanelTo(OrderPanelOwnPos, 1.0f, 0.2f, true); }

void Resturent_Level_manager::OnclickReviveButton() {
  AdCalls::current().ShowRewardedAd();
  orderPanelTo(OrderPanelPosOnScrn, 0.5f, 1.0f, false);
  show(TimeOverPanel_, false);
  // Reopens the order by its stored name with a new clock. Task_initialTime changes too, so the
  // delivery is graded against these 300 seconds: 150 left is enough for 4 stars.
  OrderPanelOn(taskname, 300, true);
}

void Resturent_Level_manager::NoThanksButtonOnTimeOverPanel() {
  AdCalls::current().ShowInterstitialAd();
  orderPanelTo(OrderPanelPosOnScrn, 0.5f, 1.0f, false);
  show(TimeOverPanel_, false);
  // The grade scales with the shorter clock: 30 of these 60 seconds left still earns 4 stars.
  OrderPanelOn(taskname, 60, true);
}

// --- delivery ---
void Resturent_Level_manager::orderHandedOver() {
  if (customers) customers->orderHandedOver();
  if (!isTaskRunning) return;  // no countdown of this order is running: graded at the payment
  // The grade is fixed now, while taskTime still belongs to this order: 140 of 300 seconds left
  // misses the half (150) but passes the third (100), so 2 stars and rating 30. Stopping the clock
  // next keeps it from running out before the payment.
  handedOver_ = HandedOver{gradeFor(taskTime, Task_initialTime), orderSerial};
  isTaskRunning = false;
}

void Resturent_Level_manager::DeliveryDone(std::string img, int /*framePoint*/, int cost, int Price, int profit,
                                           int tip) {
  // A tray handed over earlier carries its grade; when the next order has opened the panel
  // since, the panel and its countdown are that order's and stay as they are.
  std::optional<Grade> grade;
  bool ownOrderPanel = true;
  if (handedOver_) {
    grade = handedOver_->grade;
    // Equal serials mean that OrderPanelOn has not been called since the hand-over.
    ownOrderPanel = handedOver_->serial == orderSerial;
    // Used up here, or the next delivery would inherit this grade.
    handedOver_.reset();
  }
  show(DirectionalTextImage, false);
  show(BlackPanel, true);
  if (ownOrderPanel) {
    orderPanelTo(OrderPanelOwnPos, 1.0f, 0.2f, false);
    // Stops taskTime where it is. When no grade was handed in, DeliveryTiming works it out from
    // that value 2.5 seconds later.
    isTaskRunning = false;
    if (TweenAnimation* a = tweenAnimationOn(OrderText ? &OrderText->gameObject() : nullptr)) {
      a->setEnabled(false);
      a->pause();
    }
  }
  show(TikbuttonAnim, true);
  AudioManager::instance().TingSfx();
  AudioManager::instance().deliveryDone();
  startRoutine(DeliveryTiming(std::move(img), cost, Price, profit, tip, grade, ownOrderPanel));
}

// Grades a delivery by the time that was left. The last three rows are ours: below a
// quarter of the time, a fifth still earns a star (rating 15), a sixth earns rating 10 and
// anything later rating 5 with no star, so every delivered order moves the bar and the
// longest run (45 steps of 0.05 s) ends well within the 4.5 s the panel is shown.
Resturent_Level_manager::Grade Resturent_Level_manager::gradeFor(float timeLeft, float initialTime) {
  const float T = timeLeft, I = initialTime;
  if (T >= I / 2) return {4, 45};
  if (T >= I / 3) return {2, 30};
  if (T >= I / 4) return {1, 20};
  if (T >= I / 5) return {1, 15};
  if (T >= I / 6) return {0, 10};
  return {0, 5};
}

Routine Resturent_Level_manager::DeliveryTiming(std::string img, int cost, int Price, int profit, int tip,
                                                std::optional<Grade> handedGrade, bool ownOrderPanel) {
  // Three waits set the sequence: at 2.5 s the payment panel opens, at 5 s the money is booked, at
  // 7 s the reward panel takes over. The star, rating and number routines run beside this one and
  // are not waited for, so they have to fit into the 4.5 s the payment panel is up. The picture
  // name comes by value, because it is used after this wait, when the caller has long returned.
  co_await wait(2.5f);
  show(TikbuttonAnim, false);
  show(BlackPanel, false);
  if (ownOrderPanel) show(OrderPanel, false);
  show(DirectionalTextImage, true);
  show(deliveyPanel, true);
  AudioManager::instance().MoneyIncrement();
  const Grade grade = handedGrade ? *handedGrade : gradeFor(taskTime, Task_initialTime);
  startRoutine(GiveStars(grade.stars));
  startRoutine(RunRating(grade.rating));
  setSprite(FoodImage, img);
  startRoutine(IncrementValueForPyButon(0, Price, TotalPrice));
  startRoutine(IncrementValueForPyButon(0, cost, Totalcost));
  startRoutine(IncrementValueForPyButon(0, profit, Profit));
  startRoutine(IncrementValueForPyButon(0, tip, Tip));
  grossProfit = profit + tip;
  // This delivery's own amount: a second delivery started meanwhile books its own.
  const int gross = grossProfit;
  startRoutine(IncrementValueForPyButon(0, gross, Gross));

  co_await wait(2.5f);
  show(coinAnimation, true);
  AudioManager::instance().Money_cut();
  // Added and saved without a wait in between, so the payout is already stored if the game closes
  // before the reward panel comes up.
  totalMoney += gross;
  saveMoney();
  if (numberCounter) numberCounter->setValue(totalMoney);
  showMoney();

  co_await wait(2.0f);
  show(deliveyPanel, false);
  show(rewardPnael, true);
  Gifts(gift_index);
  show(coinAnimation, false);
  // RunRating adds to the slider and GiveStars just turns stars on, so both have to be back at
  // nothing before the next delivery.
  if (FrameRateSlider) FrameRateSlider->value = 0;
  setText(FrameRate, "0");
  for (GameObject* s : starsList) show(s, false);
}

Routine Resturent_Level_manager::GiveStars(int count) {
  // A grade with more stars than the scene has stops at the last one. Four stars half a second
  // apart take 2 seconds.
  for (int i = 0; i < count && i < static_cast<int>(starsList.size()); ++i) {
    AudioManager::instance().starGiving();
    show(starsList[static_cast<size_t>(i)], true);
    co_await wait(0.5f);
  }
}

Routine Resturent_Level_manager::RunRating(int steps) {
  double due = Time::timeExact();
  for (int i = 0; i < steps; ++i) {
    // Due times are added up from the start instead of waiting 0.05 s after each step, so late
    // frames do not pile up: a frame of 0.1 s takes two steps at once.
    due += 0.05;
    if (!isDue(due)) co_await waitUntilTime(due);
    if (!FrameRateSlider) continue;
    FrameRateSlider->value += 1;
    setText(FrameRate, std::to_string(static_cast<int>(FrameRateSlider->value)));
  }
}

void Resturent_Level_manager::nothanksButton() {
  AdCalls::current().ShowInterstitialAd();
  // Tells deliverBeforeVisit that the reward has been closed; gettingRewardButton raises the same
  // flag.
  isDialougePanel = true;
  show(deliveyPanel, false);
  show(rewardPnael, false);
}

void Resturent_Level_manager::gettingRewardButton() { isDialougePanel = true; }

// --- dialogues ---
const std::vector<Resturent_Level_manager::Line>& Resturent_Level_manager::rentLines() {
  // Indexed by counter. The flag in front picks the side: true for the Employee box, false for the
  // Manager one. Adding a line moves the closing point along by itself, since
  // StartingDialougePnael compares the counter with the size.
  static const std::vector<Line> lines = {
      {true, "Hey! I read the signage outside. Have you rented your restaurant or its still available?"},
      {false, " Its available."},
      {true, "Great! My name is Zoya and I'm interested in renting it. "},
      {false, " Do you have any prior experience of running a restaurant?"},
      {true,
       "I'm a professional Chef, I have worked in many restaurants. I can share my experience letter and "
       "certificates. "},
      {false, "  Alright!"},
      {true, "How much is the rent amount?"},
      {false, "I'll charge 1000 cents a day and bills will be separate based on the usage."},
      {true, "Sound acceptable. I want to start as early as possible. "},
      {false, "You can start right now.Go and take a look at your kitchen."},
  };
  return lines;
}

// Index = counter. Entry 4 is the bill itself and entry 5 is never reached (the bill
// moves the counter on to 5, and the next button to 6); both carry no line.
const std::vector<Resturent_Level_manager::Line>& Resturent_Level_manager::billLines() {
  static const std::vector<Line> lines = {
      {false, "How was your day? Did you deliver any orders?"},
      {true, "Yes, I delivered 3 orders today."},
      {false, "Can you pay today's utility bills?"},
      {true, "Yes, I did manage to get enough profit to pay my bill."},
      {false, nullptr},
      {false, nullptr},
      {false, "Thanks! I'll get back tomorrow."},
      {true, "Sure!"},
  };
  return lines;
}

void Resturent_Level_manager::sayLine(const Line& line) {
  // One side is shown and the other hidden, and the text is typed into the label of the visible
  // side. The line must have text, because a std::string cannot be built from a null pointer.
  show(Employee, line.zoya);
  show(Manager, !line.zoya);
  startRoutine(Typewriter(line.text, line.zoya ? EmployeeText : ManagerText));
}

void Resturent_Level_manager::StartingDialougePnael() {
  show(DialougePanel, true);
  const auto& lines = rentLines();
  // With ten lines, counters 0 to 9 speak and 10 closes the dialogue, sets the counter back and
  // raises isBoocounter to report the end.
  if (counter >= 0 && counter < static_cast<int>(lines.size())) {
    sayLine(lines[static_cast<size_t>(counter)]);
  } else if (counter == static_cast<int>(lines.size())) {
    show(DialougePanel, false);
    counter = 0;
    isBoocounter = true;
  }
}

void Resturent_Level_manager::RentDiaLougePanel() {
  show(DialougePanel, true);
  // The counter goes from 0 to 3, then to the bill at 4, which sets it to 5; the next press makes
  // that 6, then come 7 and the close at 8. These numbers are fixed, so a change in billLines()
  // needs one here too.
  switch (counter) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 6:
    case 7:
      sayLine(billLines()[static_cast<size_t>(counter)]);
      break;
    case 4:
      show(BillPanel, true);
      show(Paybutton, false);  // the pay button of an earlier bill waits its 1.5 s again
      startRoutine(ShowPayButton());
      show(Employee, false);
      counter = 5;
      // No line is typed for the bill, so the next button has to be brought back here and not by
      // Typewriter.
      show(nextbutton, true);
      break;
    case 8:
      show(DialougePanel, false);
      counter = 0;
      isBoocounter = true;
      break;
    default:
      break;
  }
}

Routine Resturent_Level_manager::ShowPayButton() {
  co_await wait(1.5f);
  show(Paybutton, true);
}

void Resturent_Level_manager::ButtonCounter() {
  // Moves on without speaking: with isCounter cleared, the next dayEndVisit call says the new
  // line. The button stays hidden until that line brings it back, which keeps presses from
  // skipping ahead.
  counter += 1;
  show(nextbutton, false);
  isCounter = false;
}

void Resturent_Level_manager::payBillPanel(int dailyRent, int Bill) {
  // Kept for OnClickPayButton, which subtracts this amount alone; dailyRent goes to its label.
  // dayEndVisit calls this with each line, so the amount is set well before the bill shows.
  tempbill = Bill;
  startRoutine(IncrementValueForPyButon(0, dailyRent, DailyRent));
  startRoutine(IncrementValueForPyButon(0, Bill, TotalBill));
}

void Resturent_Level_manager::OnClickPayButton() {
  show(BillPanel, false);
  totalMoney -= tempbill;  // the bill is owed whatever the balance: money may go below zero
  saveMoney();
  showMoney();
  if (numberCounter) numberCounter->setValue(totalMoney);
}

void Resturent_Level_manager::objectInteraction(GameObject* myobj, bool colider, bool blinking, bool colorResset,
                                                bool updown) {
  Highlight::objectInteraction(myobj, colider, blinking, colorResset, updown);
}

void Resturent_Level_manager::winPanelOn(bool onOff) { show(winPanel, onOff); }
void Resturent_Level_manager::ClockAnim(bool animation) { show(ClockAnimation, animation); }

// --- menu, loading and pause ---
void Resturent_Level_manager::onClickPlayButton() {
  show(menuPanel, false);
  // frameWork fills the bar while this flag is set, but the panel is closed by LoadingPanelTiming,
  // 4 seconds after the press, whatever the bar shows.
  isLoadingDone = true;
  show(LoadingPanel, true);
  startRoutine(LoadingPanelTiming());
}

Routine Resturent_Level_manager::LoadingPanelTiming() {
  co_await wait(3.5f);
  // Raised half a second before the panel goes, while it still covers the scene.
  IsLoadingPanelOff = true;
  co_await wait(0.5f);
  show(LoadingPanel, false);
}

void Resturent_Level_manager::pauseButton() {
  AdCalls::current().ShowInterstitialAd();
  Time::setTimeScale(0);
}

void Resturent_Level_manager::continueButton() { Time::setTimeScale(1); }

void Resturent_Level_manager::homeButton() {
  SceneManager::instance().loadScene(0);
  // The time scale is not part of the scene, so a pause left on would carry over into the one
  // being loaded.
  Time::setTimeScale(1);
}

void Resturent_Level_manager::openLink(const char* name) {
  // The addresses are configuration (links.json); the opener refuses anything that is not
  // one of them or not https.
  std::map<std::string, std::string> links;
  const Json& j = Config::instance().at("links");
  // Anything but an object leaves the map empty, and values that are not strings are skipped, so
  // the opener is given string addresses alone.
  if (j.is_object())
    for (auto& [k, v] : j.items())
      if (v.is_string()) links.emplace(k, v.get<std::string>());
  UrlOpener(std::move(links), gLinkBackend).openLink(name);
}

void Resturent_Level_manager::Privacy() { openLink("privacyPolicy"); }
void Resturent_Level_manager::TermsCondition() { openLink("termsOfUse"); }
void Resturent_Level_manager::MoreGames() { openLink("makerStorePage"); }
void Resturent_Level_manager::RatingGames() { openLink("gameStorePage"); }

// --- routines of the panels ---
Routine Resturent_Level_manager::IncrementValueForPyButon(int prevValue, int currentValue, Text* uiText) {
  const int d = currentValue - prevValue;
  if (d == 0) co_return;  // the label keeps what it showed
  // From 100 up the count goes in tens: 255 takes 25 steps to 250 and the last line sets 255.
  // Smaller and negative changes go in ones: 40 takes 40 steps of 1/40 s, one second in all.
  const int steps = d >= 100 ? d / 10 : std::abs(d);
  const int by = d >= 100 ? 10 : d > 0 ? 1 : -1;
  const double stepSeconds = 1.0 / std::abs(d);
  int shown = prevValue;
  double due = Time::timeExact();
  for (int i = 0; i < steps; ++i) {
    due += stepSeconds;
    // Waits only when the next step still lies ahead, so several steps can fall into one frame; at
    // 1/255 s each they have to.
    if (!isDue(due)) co_await waitUntilTime(due);
    shown += by;
    setText(uiText, std::to_string(shown) + " c");
  }
  if (d >= 100 && d % 10 != 0) setText(uiText, std::to_string(currentValue) + " c");
}

Routine Resturent_Level_manager::Typewriter(std::string text, Text* label) {
  setText(label, "");
  AudioManager::instance().Typing();
  const std::vector<std::string> chars = characters(text);
  double due = Time::timeExact();
  for (size_t i = 0; i < chars.size(); ++i) {
    if (label) label->text += chars[i];
    // The next button appears and the typing sound stops with the last character. Empty text never
    // gets here, so a line needs at least one character for the dialogue to go on.
    if (i + 1 == chars.size()) {
      show(nextbutton, true);
      AudioManager::instance().stopSlot(AudioManager::kTyping);
    }
    due += 0.05;
    if (!isDue(due)) co_await waitUntilTime(due);
  }
}

// --- money and gifts ---
void Resturent_Level_manager::saveMoney() { SaveStore::Save(savekey::kTotalMoney, totalMoney); }
// Payout and bill both call saveMoney, this and numberCounter->setValue after changing totalMoney;
// leaving one out would let the save and the two labels disagree.
void Resturent_Level_manager::showMoney() { setText(totalScoreTxt, std::to_string(totalMoney)); }

}  // namespace zk

using zk::Resturent_Level_manager;

ZK_REGISTER_COMPONENT(Resturent_Level_manager) {
  using M = Resturent_Level_manager;
  // Members are registered under these strings, so a member renamed in the code should keep its
  // string, or data written under the old name no longer finds it.
  schema.field("levelNumber", &M::levelNumber)
      .field("totalMoney", &M::totalMoney)
      .field("grossProfit", &M::grossProfit)
      .field("gift_index", &M::gift_index)
      .field("counter", &M::counter)
      .field("taskname", &M::taskname)
      .field("taskTime", &M::taskTime)
      .field("Task_initialTime", &M::Task_initialTime)
      .field("isTaskRunning", &M::isTaskRunning)
      .field("isTakeOrderDone", &M::isTakeOrderDone)
      .field("isCounter", &M::isCounter)
      .field("isBoocounter", &M::isBoocounter)
      .field("isDialougePanel", &M::isDialougePanel)
      .field("isLoadingDone", &M::isLoadingDone)
      .field("IsLoadingPanelOff", &M::IsLoadingPanelOff)
      .field("loadingCounter", &M::loadingCounter)
      .field("interval", &M::interval)
      .field("tempbill", &M::tempbill)
      .field("isdone", &M::isdone)
      .field("defaultbool", &M::defaultbool);
  // References to scene objects and components. Many uses above go through show or setText or test
  // for null first; keep to that when adding one, since a scene may leave a reference empty.
  schema.ref("player", &M::player)
      .ref("myJoystick", &M::myJoystick)
      .ref("DirectionalTextImage", &M::DirectionalTextImage)
      .ref("PausePnael", &M::PausePnael)
      .ref("menuPanel", &M::menuPanel)
      .ref("LoadingPanel", &M::LoadingPanel)
      .ref("loadingpanelSliderImage", &M::loadingpanelSliderImage)
      .ref("LoadingPanelText", &M::LoadingPanelText)
      .ref("checkInternetConnectionPanel", &M::checkInternetConnectionPanel)
      .ref("TakeOderPoint", &M::TakeOderPoint)
      .ref("TakeOrderPanel", &M::TakeOrderPanel)
      .ref("imageforDiffFood", &M::imageforDiffFood)
      .ref("OrderButton", &M::OrderButton)
      .ref("takeOrderBalackPanel", &M::takeOrderBalackPanel)
      .ref("OrderPanel", &M::OrderPanel)
      .ref("OrderText", &M::OrderText)
      .ref("TimeText", &M::TimeText)
      .ref("timerSlider", &M::timerSlider)
      .ref("OrderPanelPosOnScrn", &M::OrderPanelPosOnScrn)
      .ref("OrderPanelOwnPos", &M::OrderPanelOwnPos)
      .ref("TimeOverPanel_", &M::TimeOverPanel_)
      .ref("BlackPanel", &M::BlackPanel)
      .ref("TikbuttonAnim", &M::TikbuttonAnim)
      .ref("deliveyPanel", &M::deliveyPanel)
      .ref("FoodImage", &M::FoodImage)
      .ref("TotalPrice", &M::TotalPrice)
      .ref("Totalcost", &M::Totalcost)
      .ref("Profit", &M::Profit)
      .ref("Tip", &M::Tip)
      .ref("Gross", &M::Gross)
      .ref("starsList", &M::starsList)
      .ref("FrameRateSlider", &M::FrameRateSlider)
      .ref("FrameRate", &M::FrameRate)
      .ref("coinAnimation", &M::coinAnimation)
      .ref("rewardPnael", &M::rewardPnael)
      .ref("GettingRewardPanel", &M::GettingRewardPanel)
      .ref("totalScoreTxt", &M::totalScoreTxt)
      .ref("TotalMoneyPanel", &M::TotalMoneyPanel)
      .ref("AddMoneyPanel", &M::AddMoneyPanel)
      .ref("DialougePanel", &M::DialougePanel)
      .ref("Employee", &M::Employee)
      .ref("EmployeeText", &M::EmployeeText)
      .ref("Manager", &M::Manager)
      .ref("ManagerText", &M::ManagerText)
      .ref("nextbutton", &M::nextbutton)
      .ref("BillPanel", &M::BillPanel)
      .ref("DailyRent", &M::DailyRent)
      .ref("TotalBill", &M::TotalBill)
      .ref("Paybutton", &M::Paybutton)
      .ref("NameText", &M::NameText)
      .ref("ConversationText", &M::ConversationText)
      .ref("diretionText", &M::diretionText)
      .ref("winPanel", &M::winPanel)
      .ref("ClockAnimation", &M::ClockAnimation)
      .ref("giftItemList", &M::giftItemList)
      .ref("GridsList", &M::GridsList)
      .ref("ByingPanel", &M::ByingPanel)
      .ref("ProductNameText", &M::ProductNameText)
      .ref("MoneyPos", &M::MoneyPos)
      .ref("RealPos", &M::RealPos)
      .ref("RewardImage", &M::RewardImage);
  // Methods that a button can be bound to by name. The ones defined above take no arguments, so
  // what they need, such as taskname or tempbill, has to be in a member before the press.
  schema.handler("onClickPlayButton", &M::onClickPlayButton)
      .handler("ForOrderButton", &M::ForOrderButton)
      .handler("takeOrderButton", &M::takeOrderButton)
      .handler("ButtonCounter", &M::ButtonCounter)
      .handler("OnClickPayButton", &M::OnClickPayButton)
      .handler("OnclickReviveButton", &M::OnclickReviveButton)
      .handler("NoThanksButtonOnTimeOverPanel", &M::NoThanksButtonOnTimeOverPanel)
      .handler("nothanksButton", &M::nothanksButton)
      .handler("gettingRewardButton", &M::gettingRewardButton)
      .handler("pauseButton", &M::pauseButton)
      .handler("continueButton", &M::continueButton)
      .handler("homeButton", &M::homeButton)
      .handler("Privacy", &M::Privacy)
      .handler("TermsCondition", &M::TermsCondition)
      .handler("MoreGames", &M::MoreGames)
      .handler("RatingGames", &M::RatingGames)
      .handler("ObjectBuying", &M::ObjectBuying)
      .handler("addMoneyPanel", &M::addMoneyPanel)
      .handler("FreeaddButton", &M::FreeaddButton)
      .handler("OpenRewardButton", &M::OpenRewardButton);
}
