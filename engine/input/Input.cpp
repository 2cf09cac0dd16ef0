/*
 * Holds the process-wide input frame, answers named queries from it and turns frames into JSON and
 * back. Queries read the frame as it stands at the call, so it has to be filled before game code
 * runs. The two JSON functions are a pair: one leaves out values at rest, the other puts the
 * defaults back for missing keys.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Registry.h"

namespace zk {

namespace {
// The input state is a process-wide static like the detection state: shown in dumps and
// cleared with the others when a test or a new run starts.
const bool kInputStatics = [] {
  StaticsRegistry::instance().add("Input", [] { return toJson(Input::state()); }, [] { Input::clear(); });
  return true;
}();
}  // namespace

// Built on the first call, so it is ready even for code that runs during static initialisation.
InputFrame& Input::state() {
  static InputFrame f;
  return f;
}

// 0.49 gives 0, 0.5 gives 1 and -0.7 gives -1.
static float snap(float v) {
  if (std::abs(v) < 0.5f) return 0.0f;  // a snapped stick reads -1, 0 or 1
  return v > 0 ? 1.0f : -1.0f;
}

float Input::getAxis(std::string_view name) {
  const InputFrame& f = state();
  if (name == "Horizontal") return snap_ ? snap(f.joyX) : std::clamp(f.joyX, -1.0f, 1.0f);
  if (name == "Vertical") return snap_ ? snap(f.joyY) : std::clamp(f.joyY, -1.0f, 1.0f);
  // The look axes are movement per frame, not a stick position, so they are neither clamped nor
  // snapped.
  if (name == "Mouse X") return f.lookX;
  if (name == "Mouse Y") return f.lookY;
  return 0.0f;
}

bool Input::getButton(std::string_view name) { return name == "Jump" && state().jump; }

bool Input::getMouseButtonDown(int button) { return button == 0 && state().pointerDown; }

bool Input::keyDown(std::string_view key) {
  auto& k = state().keysDown;
  return std::find(k.begin(), k.end(), key) != k.end();
}

nlohmann::json toJson(const InputFrame& f) {
  nlohmann::json j = nlohmann::json::object();
  // Only what differs from rest, so recordings stay small and readable.
  if (f.joyX != 0) j["joyX"] = f.joyX;
  if (f.joyY != 0) j["joyY"] = f.joyY;
  if (f.lookX != 0) j["lookX"] = f.lookX;
  if (f.lookY != 0) j["lookY"] = f.lookY;
  if (f.jump) j["jump"] = true;
  if (f.action) j["action"] = true;
  if (f.pause) j["pause"] = true;
  if (f.pointerDown) j["pointerDown"] = true;
  if (f.pointerHeld) j["pointerHeld"] = true;
  if (f.pointerDown || f.pointerHeld) j["pointer"] = {f.pointer.x, f.pointer.y};
  if (!f.uiPresses.empty()) j["ui"] = f.uiPresses;
  if (!f.keysDown.empty()) j["keys"] = f.keysDown;
  // Each finger is a flat array, so finger 3 just put down at 10, 20 becomes [3, 10.0, 20.0, 0].
  // Without touches the key is never created.
  for (auto& t : f.touches) j["touches"].push_back({t.id, t.position.x, t.position.y, t.phase});
  return j;
}

InputFrame inputFrameFromJson(const nlohmann::json& j) {
  InputFrame f;
  // A key that is present with the wrong type makes the JSON library throw rather than fall back
  // to the default.
  f.joyX = j.value("joyX", 0.0f);
  f.joyY = j.value("joyY", 0.0f);
  f.lookX = j.value("lookX", 0.0f);
  f.lookY = j.value("lookY", 0.0f);
  f.jump = j.value("jump", false);
  f.action = j.value("action", false);
  f.pause = j.value("pause", false);
  f.pointerDown = j.value("pointerDown", false);
  f.pointerHeld = j.value("pointerHeld", false);
  if (j.contains("pointer") && j["pointer"].is_array() && j["pointer"].size() == 2)
    f.pointer = {j["pointer"][0].get<float>(), j["pointer"][1].get<float>()};
  if (j.contains("ui")) f.uiPresses = j["ui"].get<std::vector<std::string>>();
  if (j.contains("keys")) f.keysDown = j["keys"].get<std::vector<std::string>>();
  if (j.contains("touches") && j["touches"].is_array())
    for (auto& t : j["touches"])
      if (t.is_array() && t.size() == 4)
        f.touches.push_back({t[0].get<int>(), {t[1].get<float>(), t[2].get<float>()}, t[3].get<int>()});
  return f;
}

}  // namespace zk
