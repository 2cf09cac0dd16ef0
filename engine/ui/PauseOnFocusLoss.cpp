#include "engine/ui/PauseOnFocusLoss.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/input/WindowEvents.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"

namespace zk {

namespace {
std::vector<PauseOnFocusLoss*>& live() {
  static std::vector<PauseOnFocusLoss*> v;
  return v;
}
}  // namespace

void PauseOnFocusLoss::onEnable() {
  static const bool hooked = [] {
    static float savedScale = -1;
    WindowEvents::onFocusLost().push_back([] {
      bool paused = false;
      for (PauseOnFocusLoss* p : std::vector<PauseOnFocusLoss*>(live())) paused |= p->pauseNow();
      // With no pause button on screen, stop the clocks while away and start them again on
      // return; a game paused by its button stays paused until Continue.
      if (!paused && Time::timeScale() > 0) {
        savedScale = Time::timeScale();
        Time::setTimeScale(0);
      }
    });
    WindowEvents::onFocusGained().push_back([] {
      if (savedScale >= 0 && Time::timeScale() == 0) Time::setTimeScale(savedScale);
      savedScale = -1;
    });
    return true;
  }();
  (void)hooked;
  live().push_back(this);
}

void PauseOnFocusLoss::onDisable() { std::erase(live(), this); }

bool PauseOnFocusLoss::pauseNow() {
  if (Time::timeScale() == 0 || !gameObject().activeInHierarchy()) return false;
  if (auto* b = gameObject().getComponent<Button>(); b && !b->interactable) return false;
  Time::setTimeScale(0);
  for (auto& binding : onPause) binding.invoke(scene());
  return true;
}

}  // namespace zk

using zk::PauseOnFocusLoss;

ZK_REGISTER_COMPONENT(PauseOnFocusLoss) { schema.field("onPause", &PauseOnFocusLoss::onPause); }
