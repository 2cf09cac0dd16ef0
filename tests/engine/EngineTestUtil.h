// Shared set-up for engine tests: a blank process state per test and a fresh scene.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/time/Clock.h"

namespace zk::test {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::instance().reset(); }
  void TearDown() override { Engine::instance().reset(); }

  Scene& freshScene(const char* name = "test") {
    return SceneManager::instance().setActiveScene(std::make_unique<Scene>(name, 0));
  }
  void frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) Engine::instance().frame(dt);
  }
};

}  // namespace zk::test
