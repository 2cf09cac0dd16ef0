// One input state per frame. The window (keyboard, mouse, gamepad, touch), a script, a
// replay or the autopilot fills it before the frame; game code only reads it. Reading it
// the engine's way: Input::getAxis("Horizontal"), Input::getAxis("Mouse X"), ...
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace zk {

// A finger on a touch screen this frame (pixels, origin bottom-left). The UI routes each
// finger to the control it began on: joystick, look area, a button.
struct TouchPoint {
  int id = 0;
  Vec2 position{0, 0};
  int phase = 0;  // 0 began, 1 moved or held, 2 lifted

  bool operator==(const TouchPoint&) const = default;
};

struct InputFrame {
  float joyX = 0, joyY = 0;    // on-screen joystick / WASD / left stick, each -1..1
  float lookX = 0, lookY = 0;  // "Mouse X" / "Mouse Y": finger or mouse movement this frame
  bool jump = false;           // "Jump" held
  bool action = false;         // the action button pressed this frame
  bool pause = false;          // the pause key/button pressed this frame
  bool pointerDown = false;    // primary press (mouse button 0 / first finger) began this frame
  bool pointerHeld = false;
  Vec2 pointer{0, 0};          // screen position in pixels, origin bottom-left
  std::vector<std::string> uiPresses;  // ids of UI buttons pressed this frame
  std::vector<std::string> keysDown;   // named keys pressed this frame ("Escape", "F12", ...)
  std::vector<TouchPoint> touches;     // fingers down, moving or lifted this frame

  bool operator==(const InputFrame&) const = default;
};

nlohmann::json toJson(const InputFrame& f);
InputFrame inputFrameFromJson(const nlohmann::json& j);

class Input {
 public:
  // The state the current frame reads; writers set it before Engine::frame.
  static InputFrame& state();
  static void setState(const InputFrame& f) { state() = f; }
  static void clear() { state() = InputFrame{}; }

  // Snapping of the joystick axes (the on-screen stick's "snap" option).
  static void setSnapAxes(bool snap) { snap_ = snap; }
  static bool snapAxes() { return snap_; }

  // "Horizontal", "Vertical", "Mouse X", "Mouse Y"; 0 for unknown names.
  static float getAxis(std::string_view name);
  static bool getButton(std::string_view name);  // "Jump"
  static bool getMouseButtonDown(int button);    // 0: the primary press this frame
  static Vec2 mousePosition() { return state().pointer; }
  static bool keyDown(std::string_view key);

 private:
  static inline bool snap_ = false;
};

}  // namespace zk
