// WindowCustomers: the customers who come to the serving window, on "Customers". When the
// controller announces an order (the take-order point goes on), the next customer in turn
// comes in by the side door and walks to the window, where they stand breathing while the
// order is cooked; when the tray goes through the shutter they wait a moment for it and
// walk out by the door again with their order in a bag. Each customer is a Person of their own look, switched off
// while away; they take turns order by order, so the looks change from one order to the
// next. Nothing here touches a level's steps or timings: the controller only tells it of the
// announcement and the hand-over.
// Depends on: engine/core, engine/time (tweens, routines).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace zk {

class GameObject;
class Transform;

class WindowCustomers : public Component {
 public:
  // The people who come, in turn (switched off in the scene).
  std::vector<GameObject*> customers;
  // The walk from the door to the window: the first point is just inside the door, the last
  // the place at the window, whose rotation is how a waiting customer stands.
  std::vector<Transform*> path;
  // What each customer leaves with, in their hand (optional, one per customer): hidden until
  // the tray has reached them.
  std::vector<GameObject*> bags;
  // The door's leaf, turned about its hinge while someone passes (optional).
  Transform* door = nullptr;
  float doorOpenAngle = -80;  // degrees about the hinge
  float walkSpeed = 1.3f;     // metres a second
  float pickUpSeconds = 1.5f; // from the hand-over until the customer turns to go

  enum class State { Away, Coming, Waiting, Leaving };

  // The controller's two calls. An announcement while someone is already coming or waiting
  // changes nothing; a hand-over with nobody there does nothing.
  void orderAnnounced();
  void orderHandedOver();

  // The customer of the current order (coming or waiting), or nullptr.
  GameObject* current() const;
  State state(int index) const;
  int served() const { return served_; }

  void awake() override;

 private:
  Routine visit(int index);
  Routine leave(int index);
  Routine walk(int index, bool in);
  Routine passDoor();
  void showBag(int index, bool on);

  std::vector<State> states_;
  std::vector<bool> handedOver_;  // handed over while still coming
  int current_ = -1;
  int served_ = 0;  // customers who have come so far: whose turn is next
  int inDoorway_ = 0;
};

}  // namespace zk
