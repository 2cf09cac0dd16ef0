// MeshRenderer: which primitive an object shows and with which material. The object's
// transform scales the unit primitive. Data only: the renderer reads it each frame, and
// headless runs (tests, autopilot) keep the same state.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace zk {

class MeshRenderer : public Component {
 public:
  // "box", "cylinder", "sphere", "capsule", "plane", "cone", "quad".
  std::string mesh = "box";
  Color color{1, 1, 1, 1};  // the object's own material instance colour
  std::string texture;      // main texture name; empty for plain colour
  bool unlit = false;       // glowing things: lamps, screens, oven light

  // The material colour, as game code sets it.
  Color materialColor() const { return color; }
  void setMaterialColor(Color c) { color = c; }
};

}  // namespace zk
