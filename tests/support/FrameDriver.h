// Frames for scenario tests: a fixed time step, one frame's input, UI presses by id, as a
// player's device would give them. Test fixtures inherit it.
#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace zk::test {

struct FrameDriver {
  static constexpr float kDt = 1.0f / 60.0f;

  static void frame(InputFrame in = {}) {
    Input::setState(in);
    Engine::instance().frame(kDt);
    Input::clear();
  }
  static void seconds(float s) {
    for (int i = 0; i < static_cast<int>(s / kDt + 0.5f); ++i) frame();
  }
  static void press(const std::string& id) {
    InputFrame in;
    in.uiPresses.push_back(id);
    frame(in);
  }
};

}  // namespace zk::test
