// A blank process state and an empty started scene per test; frames at a fixed time.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace zk::test {

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::instance().reset();
    scene = &SceneManager::instance().setActiveScene(std::make_unique<Scene>("core", 0));
  }
  void TearDown() override { Engine::instance().reset(); }
  void frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) Engine::instance().frame(dt);
  }
  Scene* scene = nullptr;
};

}  // namespace zk::test
