/*
 * Moves a restaurant level along its steps and works out, without changing the scene, which press
 * the player owes next. start() has to run first: it finds the controller and restores the step,
 * and without a controller the order, delivery and visit methods return at once. Those methods are
 * called again and again by the level's step; they talk to the button handlers through controller
 * flags such as isTakeOrderDone, isDialougePanel and isCounter.
 */
#include "game/restaurant/RestaurantLevel.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/SaveStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/restaurant/Grid.h"
#include "game/restaurant/Resturent_Level_manager.h"
#include "game/restaurant/TrayForDiffFood.h"

namespace zk {

namespace {

// The first button below a panel, as a player presses it.
std::string buttonIn(GameObject* panel) {
  if (!panel) return {};
  Button* b = panel->getComponentInChildren<Button>();
  return b ? b->gameObject().id : std::string();
}

// Looks at the whole parent chain, so an active panel under a hidden parent counts as down.
bool up(const GameObject* o) { return o && o->activeInHierarchy(); }

}  // namespace

void RestaurantLevel::start() {
  StepLevel::start();
  if (GameObject* o = scene().findIncludingInactive("ResturentGameManager"))
    levelManager = o->getComponent<Resturent_Level_manager>();
  if (GameObject* o = scene().findIncludingInactive("FoodTrayManager")) tray = o->getComponent<TrayForDiffFood>();
  if (!levelManager) spdlog::error("{}: no Resturent_Level_manager on \"ResturentGameManager\"", gameObject().name);
  const std::string key(saveKey());
  // A level with no saved step writes its first step at once, so the next start finds the key and
  // loads it.
  if (SaveStore::Exists(key)) {
    setStepValue(SaveStore::Load<int>(key, firstStep()));
  } else {
    setStepValue(firstStep());
    SaveStore::Save(key, firstStep());
  }
  state_.reset();
}

bool RestaurantLevel::isDriven() const { return levelManager && levelManager->levelNumber == levelIndex(); }

void RestaurantLevel::saveStep(int step) {
  setStepValue(step);
  SaveStore::Save(std::string(saveKey()), step);
}

// Writes the save alone; the current step stays as it is, unlike in saveStep.
void RestaurantLevel::saveCheckpoint(int step) { SaveStore::Save(std::string(saveKey()), step); }

GameObject* RestaurantLevel::kitchen() const {
  GameObject* tasks = scene().findIncludingInactive("TaskManager");
  if (!tasks) spdlog::error("{}: no \"TaskManager\"", gameObject().name);
  return tasks;
}

void RestaurantLevel::noteStation(bool found, const char* type) const {
  if (!found) spdlog::debug("{}: no {} on \"TaskManager\"; its steps do nothing", gameObject().name, type);
}

void RestaurantLevel::say(const std::string& text) const {
  if (levelManager && levelManager->diretionText) levelManager->diretionText->text = text;
}

void RestaurantLevel::show(GameObject* o, bool on) {
  if (o) o->setActive(on);
}

void RestaurantLevel::sendEvent(const std::string& name, const std::string& parameter) const {
  Analytics::instance().sendEvent(name, parameter);
}

void RestaurantLevel::announceOrder(const Order& order, int next) {
  if (!levelManager) return;
  Resturent_Level_manager& m = *levelManager;
  // Runs on each call, like the instruction and setup() at the end, so all three must bear being
  // repeated while the player waits.
  if (order.machines) order.machines();
  m.OrderPanelOn(order.text, order.seconds, true);
  // The flag makes the panel open and the arrival event go out once per order; a null flag skips
  // both.
  if (order.announced && !*order.announced) {
    if (!order.startEvent.empty() && !order.eventOnAccept) sendEvent(order.startEvent, order.startParameter);
    m.takeOrderDone(order.sprite);
    *order.announced = true;
  }
  // ForOrderButton raises this flag. It is cleared at the end of the block, or the next order
  // would count as accepted at once.
  if (m.isTakeOrderDone) {
    if (!order.startEvent.empty() && order.eventOnAccept) sendEvent(order.startEvent, order.startParameter);
    show(m.ByingPanel, true);
    for (size_t i = 0; i < order.slots.size() && i < 3; ++i) {
      const ShopSlot& slot = order.slots[i];
      if (i == 0) m.ByingGridPorperties0(slot.sprite, slot.name, slot.price);
      if (i == 1) m.ByingGridPorperties_1(slot.sprite, slot.name, slot.price);
      if (i == 2) m.ByingGridPorperties_2(slot.sprite, slot.name, slot.price);
    }
    setStepValue(next);
    m.isTakeOrderDone = false;
  }
  if (!order.instruction.empty()) say(order.instruction);
  if (order.setup) order.setup();
}

WaitCondition RestaurantLevel::orderWait(const WaitCondition& tableWait) const {
  // The table's wait is replaced only when the player already stands at the point and the button
  // is showing.
  if (tableWait.kind == WaitCondition::Kind::Point && tableWait.name == "TakeOrder" && atPoint("TakeOrder") &&
      levelManager && levelManager->OrderButton && levelManager->OrderButton->activeInHierarchy())
    return WaitCondition::dialogue(levelManager->OrderButton->id);
  return tableWait;
}

WaitCondition RestaurantLevel::panelWait(GameObject* ownPanel) const {
  if (!levelManager) return WaitCondition::none();
  const Resturent_Level_manager& m = *levelManager;
  if (up(m.AddMoneyPanel)) return WaitCondition::dialogue(buttonIn(m.AddMoneyPanel));
  if (up(m.ByingPanel)) {
    // Slots that are hidden, bought or being bought are passed over. When no button is left but
    // the panel is still up, the wait is for the shop to close and not for a press.
    for (const Grid* g : m.GridsList) {
      if (!g || !up(&g->gameObject()) || g->isByingDone || g->isBuying) continue;
      if (up(g->button)) return WaitCondition::dialogue(g->button->id);
      if (up(g->FreeAddButton)) return WaitCondition::dialogue(g->FreeAddButton->id);
    }
    return WaitCondition::flag("shop closing");
  }
  if (up(ownPanel)) return WaitCondition::dialogue(buttonIn(ownPanel));
  return WaitCondition::none();
}

WaitCondition RestaurantLevel::dayPanelWait() const {
  if (!levelManager) return WaitCondition::none();
  const Resturent_Level_manager& m = *levelManager;
  // The null entry asks about the add-money offer and the shop alone. The first wait found wins,
  // so the order of this list is the order of precedence.
  for (GameObject* panel : {static_cast<GameObject*>(nullptr), m.TimeOverPanel_, m.rewardPnael, m.GettingRewardPanel}) {
    WaitCondition w = panelWait(panel);
    if (w.kind != WaitCondition::Kind::None) return w;
  }
  return WaitCondition::none();
}

WaitCondition RestaurantLevel::visitWait() const {
  if (!levelManager) return WaitCondition::flag("the dialogue's next line");
  const Resturent_Level_manager& m = *levelManager;
  if (up(m.BillPanel)) return up(m.Paybutton) ? WaitCondition::dialogue(m.Paybutton->id) : WaitCondition::flag("the pay button");
  if (m.isCounter && up(m.nextbutton)) return WaitCondition::dialogue(m.nextbutton->id);
  return WaitCondition::flag("the dialogue's next line");
}

void RestaurantLevel::deliverBeforeVisit(bool& started, const char* food, bool coffeeFamily, int next) {
  if (!levelManager) return;
  Resturent_Level_manager& m = *levelManager;
  if (!started) {
    if (tray) coffeeFamily ? tray->DeliveryDone_One(food) : tray->DeliveryDone_(food);
    started = true;
    m.isDialougePanel = false;
    paidBeforeVisit_ = false;
  }
  // A reward panel closed before deliveyPanel has been seen leaves isDialougePanel set but stores
  // no step; the step is stored once both have happened.
  if (up(m.deliveyPanel)) paidBeforeVisit_ = true;
  if (paidBeforeVisit_ && m.isDialougePanel) {
    setStepValue(next);
    m.isDialougePanel = false;
  }
}

void RestaurantLevel::dayEndVisit(int next, int rent, int bill) {
  if (!levelManager) return;
  Resturent_Level_manager& m = *levelManager;
  // isCounter means the current line has been said. ButtonCounter clears it on a press and the
  // next call says the next line; without it each update would start the typing again.
  if (!m.isCounter) {
    m.RentDiaLougePanel();
    m.payBillPanel(rent, bill);
    m.isCounter = true;
  }
  // RentDiaLougePanel raises isBoocounter when it closes the dialogue, so this can hold within the
  // same call. Both flags are cleared for the next visit.
  if (m.isBoocounter) {
    m.isBoocounter = false;
    m.isCounter = false;
    setStepValue(next);
  }
}

void RestaurantLevel::sendLevelEvent(const std::string& name) const {
  sendEvent(name, levelParameter(levelManager ? levelManager->levelNumber : levelIndex()));
}

}  // namespace zk
