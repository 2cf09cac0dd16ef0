// MeshRenderer: which primitive an object shows and with which material. The object's
// transform scales the unit primitive (sizes in PrimitiveMesh.h). Data only: the renderer
// reads it each frame, and headless runs (tests, autopilot) keep the same state. Textures
// are named procedural textures (ProceduralTexture.h); the scene loader rejects unknown
// mesh and texture names.
#pragma once

#include <string>
#include <vector>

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
  void setTexture(std::string name) { texture = std::move(name); }

  // Renderers on active objects, for the renderer to walk without searching scenes.
  static const std::vector<MeshRenderer*>& live() { return live_; }
  void onEnable() override;
  void onDisable() override;

 private:
  static inline std::vector<MeshRenderer*> live_;
  size_t liveIndex_ = SIZE_MAX;
};

}  // namespace zk
