/*
 * Runs one frame by driving the clock, scenes, routines and tweens in a fixed sequence, and resets
 * the same shared singletons between runs. Each scene phase covers the persistent scene first,
 * then the active one if there is one.
 */
#include "engine/core/Engine.h"

#include "engine/core/Registry.h"
#include "engine/core/SceneManager.h"
#include "engine/time/Clock.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/time/Tween.h"

namespace zk {

Engine& Engine::instance() {
  static Engine e;
  return e;
}

void Engine::frame(float realSeconds) {
  Clock& clock = Time::clock();
  clock.beginFrame(realSeconds);
  for (size_t i = 0; i < startHooks_.size(); ++i) startHooks_[i]();

  SceneManager& sm = SceneManager::instance();
  Scene& persistent = sm.persistentScene();
  auto eachScene = [&](auto&& fn) {
    fn(persistent);
    if (Scene* s = sm.activeScene()) fn(*s);
  };

  int steps = 0;
  // Whole steps are taken out and the rest waits for the next frame: 0.05 s gathered at a step of
  // 0.02 gives two steps and keeps 0.01.
  while (clock.fixedAccumulator >= clock.fixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
    clock.fixedAccumulator -= clock.fixedDeltaTime;
    ++steps;
    eachScene([&](Scene& s) {
      s.fixedUpdate();
      s.fixedStepSystems(clock.fixedDeltaTime);
    });
  }
  // At the cap the remaining time is dropped, so one very slow frame does not burden the following
  // ones with catch-up steps.
  if (steps == kMaxFixedStepsPerFrame) clock.fixedAccumulator = 0;

  eachScene([](Scene& s) { s.update(); });
  eachScene([](Scene& s) { s.afterUpdateSystems(); });
  RoutineScheduler::instance().resumeDue();
  TweenManager::instance().advance(clock.deltaTime);
  RoutineScheduler::instance().resumeEndOfFrame();
  eachScene([](Scene& s) {
    s.applyDestroys();
    s.endOfFrameSystems();
  });
  sm.applyPendingLoad();
  for (size_t i = 0; i < endHooks_.size(); ++i) endHooks_[i]();
}

// Scenes unload while the scheduler, tweens and clock still hold their state. The frame hooks stay
// registered.
void Engine::reset() {
  SceneManager::instance().unloadAll();
  RoutineScheduler::instance().clear();
  TweenManager::instance().clear();
  Time::clock().reset();
  StaticsRegistry::instance().resetAll();
}

}  // namespace zk
