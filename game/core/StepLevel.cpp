/*
 * Tests whether a level step's wait is met, and guards the work a step leaves running. The answers
 * come from shared state: the static action flag, the names held by DetectObject and the point
 * held by "Hands". Testing changes none of it, so a press stays raised until something such as
 * clearAction() lowers it.
 */
#include "game/core/StepLevel.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/core/DetectObject.h"
#include "game/core/PlayerPointDetection.h"
#include "game/core/RigidbodyFirstPersonController.h"

namespace zk {

namespace {

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

void StepLevel::start() {
  if (GameObject* o = scene().findIncludingInactive("Hands")) pointDetection = o->getComponent<PlayerPointDetection>();
}

bool StepLevel::met(const WaitCondition& w) const {
  switch (w.kind) {
    case WaitCondition::Kind::Object:
      return RigidbodyFirstPersonController::isActionStart && w.accepts(DetectObject::detectObjectName);
    case WaitCondition::Kind::Point: return atPoint(w.name);
    case WaitCondition::Kind::Tap:
      for (const std::string& n : w.names()) {
        // Only the row's names are lowered here, so a stored tap name matches only if it is
        // already lower case.
        std::string l = lower(n);
        if (l == DetectObject::plateName || l == DetectObject::FruitsName || l == DetectObject::Name) return true;
      }
      return false;
    // True here just passes the decision on: runStep() then checks the row's `when`, and a row
    // without one fires at once.
    case WaitCondition::Kind::None:
    case WaitCondition::Kind::Flag:
    case WaitCondition::Kind::Dialogue:
    case WaitCondition::Kind::Choice: return true;
  }
  return false;
}

bool StepLevel::atPoint(std::string_view tag) const { return pointDetection && pointDetection->pointName == tag; }

void StepLevel::clearAction() { RigidbodyFirstPersonController::isActionStart = false; }

std::function<void()> StepLevel::onStep(int from, std::function<void()> fn) {
  return [this, from, fn = std::move(fn)] {
    if (!isDestroyed() && stepValue() == from) fn();
  };
}

void StepLevel::advance(int from, int next) {
  if (stepValue() == from) setStepValue(next);
}

// `fn` is taken by value so that the coroutine keeps it across the wait. No step check happens
// here; wrap `fn` in onStep() for that.
Routine StepLevel::delayed(float seconds, std::function<void()> fn) {
  co_await wait(seconds);
  fn();
}

void StepLevel::after(float seconds, std::function<void()> fn) { startRoutine(delayed(seconds, std::move(fn))); }

}  // namespace zk
