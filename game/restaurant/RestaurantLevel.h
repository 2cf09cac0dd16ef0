// RestaurantLevel: what the four restaurant levels share. Each level (Level_three for
// levelNumber 0, Level_Four for 1, Level5 for 2, Level_six for 3) sits on
// "ResturentGameManager" beside the scene controller, derives from this, says which
// levelNumber it plays and runs its step table from step(), which the controller calls on
// each of its updates while that level is current. The controller finds the levels by this
// type when it starts; a level that is not in the scene yet is simply not driven.
//
// The common shape: the step value is saved under the level's own key at its checkpoints
// (checkpoint rows of its table) and loaded when the level starts, or the first step is
// set and saved at once; so a restart resumes at the last checkpoint, never in the middle of
// a task. Order announcements (the take-order steps) are one operation, announceOrder().
// Depends on: engine/core; game/core (step levels); game/restaurant (the controller, trays).
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/GameObject.h"
#include "game/core/StepLevel.h"

namespace zk {

class GameObject;
class Resturent_Level_manager;
class TrayForDiffFood;

class RestaurantLevel : public StepLevel {
 public:
  static constexpr int kLevelCount = 4;

  // Found when the level starts, by the scene objects' names.
  Resturent_Level_manager* levelManager = nullptr;  // on "ResturentGameManager"
  TrayForDiffFood* tray = nullptr;                  // on "FoodTrayManager"

  // The value of levelNumber that drives this level (0..3).
  virtual int levelIndex() const = 0;
  // The level's step function (level_threeee, level_Four, levelFive, levelSix).
  virtual void step() = 0;
  // The save key of the level's step, and the step a first visit starts at.
  virtual std::string_view saveKey() const = 0;
  virtual int firstStep() const = 0;

  void start() override;

  // LevelSteps.
  bool isDriven() const override;

  // Stores `step` as the current step and saves it under the level's key.
  void saveStep(int step);

  // The parameter every level event carries: "Level=" + levelNumber + ";".
  static std::string levelParameter(int levelNumber) { return "Level=" + std::to_string(levelNumber) + ";"; }

  // One shop slot of an order: a sprite, a display name, a price in cents.
  struct ShopSlot {
    std::string sprite, name;
    int price = 0;
  };
  // An order as its take-order step announces it.
  struct Order {
    std::string text;          // the order panel's dish name
    float seconds = 300;       // the countdown
    std::string sprite;        // the dish picture of the take-order panel
    bool* announced = nullptr; // the level's flag: the take-order panel has been opened
    std::string startEvent;    // analytics event and parameter, or empty
    std::string startParameter;
    bool eventOnAccept = false;  // the start event goes with the acceptance, not the arrival
    std::function<void()> machines;  // kitchen machines on or off, before anything else
    std::vector<ShopSlot> slots;     // shop slots 0, 1, 2 offered on acceptance
    std::string instruction;         // empty: the instruction line is left as it is
    std::function<void()> setup;     // the station set-up calls
  };
  // The take-order step: runs on every call while the player stands at "TakeOrder". The
  // order panel's countdown restarts at its full time until the order button is pressed;
  // then the shop opens with the order's machines, `next` is stored and the acceptance is
  // used up.
  void announceOrder(const Order& order, int next);

  // The delivery an evening visit follows: started once (`started`, the level's flag); the
  // visit's step `next` is stored once the player has closed the reward panel that comes
  // after this delivery's payment. A reward panel of an earlier order closed meanwhile (the
  // flag it leaves set) neither keeps this delivery from starting nor opens the visit
  // before this dish is paid. Coffee-family dishes go out by DeliveryDone_One.
  void deliverBeforeVisit(bool& started, const char* food, bool coffeeFamily, int next);
  // The landlord's evening visit: one line whenever the next button has been pressed, the
  // rent and the bill among them; `next` stored once the dialogue has closed.
  void dayEndVisit(int next, int rent, int bill);

 protected:
  void saveCheckpoint(int step) override;

  // Finds the level's stations on "TaskManager": each a field of the level and the name of
  // its type, `{&burger, "Burger"}`. A station the scene lacks stays null, so the steps that
  // order from it do nothing; the log says so.
  template <class... S>
  void findStations(std::pair<S**, const char*>... stations) {
    GameObject* tasks = kitchen();
    if (!tasks) return;
    ((*stations.first = tasks->template getComponent<S>()), ...);
    (noteStation(*stations.first != nullptr, stations.second), ...);
  }

  // The wait of a take-order step, from outside: the order button while its panel shows.
  WaitCondition orderWait(const WaitCondition& tableWait) const;
  // The wait of the current row, from outside: a row whose own condition does not hold yet
  // waits for it; a take-order step at its point waits for the order button.
  template <class Level>
  WaitCondition stepWait(const StepTable<Level>& table, int step) const {
    const StepRow<Level>* row = table.find(step);
    if (row && row->when && !row->when(static_cast<const Level&>(*this)) && !state_.fired(step))
      return WaitCondition::flag(std::string(row->name) + " ready");
    return orderWait(tableWait(table, step));
  }
  // The press a panel over the kitchen asks for before anything else can be done there:
  // the first slot of an open shop not yet bought (its buy button, or its free button when
  // the money is short), the add-money offer, a panel of the level's own with a button
  // (a tutorial). None when no such panel is up.
  WaitCondition panelWait(GameObject* ownPanel = nullptr) const;
  // The panels over the kitchen of a day of orders, in the order a player meets them: the
  // shop and the add-money offer, the time-over panel (its first button revives with a
  // rewarded ad), the reward after a payment and its gift. None when none is up.
  WaitCondition dayPanelWait() const;
  // The press the landlord's evening visit waits for: the pay button while the bill shows,
  // else the dialogue's next button once the visit has begun.
  WaitCondition visitWait() const;
  // Sends a level event ("Level_Started", "Level_Completed") with the level parameter.
  void sendLevelEvent(const std::string& name) const;

  void say(const std::string& text) const;
  static void show(GameObject* o, bool on);
  void sendEvent(const std::string& name, const std::string& parameter) const;

 private:
  GameObject* kitchen() const;  // "TaskManager", or null (logged)
  void noteStation(bool found, const char* type) const;

  bool paidBeforeVisit_ = false;  // the payment panel of the delivery before a visit has shown
};

}  // namespace zk
