#include "game/restaurant/WindowCustomers.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/time/Ease.h"
#include "engine/time/Tween.h"

namespace zk {

namespace {

constexpr float kTurnSeconds = 0.35f;
constexpr float kDoorSeconds = 0.4f;
constexpr float kDoorHeldOpen = 1.6f;  // long enough for one person to pass

// The heading (degrees about y) of a walk from `a` to `b`: a person faces +Z at 0.
float headingTo(Vec3 a, Vec3 b) { return glm::degrees(std::atan2(b.x - a.x, b.z - a.z)); }

}  // namespace

void WindowCustomers::awake() {
  states_.assign(customers.size(), State::Away);
  handedOver_.assign(customers.size(), false);
  for (GameObject* c : customers)
    if (c) c->setActive(false);
  for (GameObject* b : bags)
    if (b) b->setActive(false);
}

void WindowCustomers::showBag(int index, bool on) {
  if (index < static_cast<int>(bags.size()) && bags[index]) bags[index]->setActive(on);
}

GameObject* WindowCustomers::current() const { return current_ >= 0 ? customers[current_] : nullptr; }

WindowCustomers::State WindowCustomers::state(int index) const {
  return index >= 0 && index < static_cast<int>(states_.size()) ? states_[index] : State::Away;
}

void WindowCustomers::orderAnnounced() {
  if (current_ >= 0 || customers.empty() || path.empty()) return;
  // The next in turn; one still on the way out lets the one after come instead.
  const int n = static_cast<int>(customers.size());
  for (int k = 0; k < n; ++k) {
    int i = (served_ + k) % n;
    if (!customers[i] || states_[i] != State::Away) continue;
    served_ += k + 1;
    current_ = i;
    states_[i] = State::Coming;
    handedOver_[i] = false;
    startRoutine(visit(i));
    return;
  }
}

void WindowCustomers::orderHandedOver() {
  if (current_ < 0) return;
  int i = current_;
  current_ = -1;
  if (states_[i] == State::Coming) {
    handedOver_[i] = true;  // turns back as soon as they reach the window
    return;
  }
  states_[i] = State::Leaving;
  startRoutine(leave(i));
}

Routine WindowCustomers::visit(int index) {
  GameObject* c = customers[index];
  Transform& t = c->transform();
  Vec3 start = path.front()->position();
  Vec3 next = path.size() > 1 ? path[1]->position() : path.back()->position();
  t.setPosition(start);
  t.setEulerAngles({0, headingTo(start, next), 0});
  startRoutine(passDoor());
  co_await wait(kDoorSeconds * 0.75f);
  c->setActive(true);
  co_await walk(index, true);
  co_await TweenWait(tweens().rotate(t, path.back()->eulerAngles(), kTurnSeconds));
  states_[index] = State::Waiting;
  if (handedOver_[index]) {
    states_[index] = State::Leaving;
    co_await leave(index);
  }
}

Routine WindowCustomers::leave(int index) {
  co_await wait(pickUpSeconds);
  showBag(index, true);
  co_await walk(index, false);
  customers[index]->setActive(false);
  showBag(index, false);
  states_[index] = State::Away;
}

// Along the path, turning toward each next point first. On the way out the door opens as
// the customer starts on the last stretch.
Routine WindowCustomers::walk(int index, bool in) {
  Transform& t = customers[index]->transform();
  const int n = static_cast<int>(path.size());
  for (int k = 1; k < n; ++k) {
    Transform* to = path[in ? k : n - 1 - k];
    Vec3 from = t.position(), target = to->position();
    float distance = glm::length(target - from);
    if (distance < 1e-3f) continue;
    co_await TweenWait(tweens().rotate(t, {0, headingTo(from, target), 0}, kTurnSeconds));
    if (!in && k == n - 1) startRoutine(passDoor());
    co_await TweenWait(tweens().move(t, target, distance / std::max(walkSpeed, 0.1f)).ease(Ease::Linear));
  }
}

Routine WindowCustomers::passDoor() {
  if (!door) co_return;
  if (inDoorway_++ == 0) tweens().localRotate(*door, {0, doorOpenAngle, 0}, kDoorSeconds);
  co_await wait(kDoorSeconds + kDoorHeldOpen);
  if (--inDoorway_ == 0) tweens().localRotate(*door, {0, 0, 0}, kDoorSeconds);
}

}  // namespace zk

using zk::WindowCustomers;

ZK_REGISTER_COMPONENT(WindowCustomers) {
  ZK_REFS(schema, WindowCustomers, customers, path);
  ZK_OPTIONAL_REFS(schema, WindowCustomers, bags, door);
  ZK_FIELDS(schema, WindowCustomers, doorOpenAngle, walkSpeed, pickUpSeconds);
}
