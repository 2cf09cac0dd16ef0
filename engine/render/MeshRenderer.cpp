/*
 * Keeps the list of enabled renderers and registers the component's fields with checks on mesh and
 * texture names. Each renderer stores its own position in the list, with SIZE_MAX meaning that it
 * is not listed.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Registry.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/ProceduralTexture.h"

namespace zk {

void MeshRenderer::onEnable() {
  // A repeated enable must not list the renderer twice.
  if (liveIndex_ != SIZE_MAX) return;
  liveIndex_ = live_.size();
  live_.push_back(this);
}

void MeshRenderer::onDisable() {
  if (liveIndex_ == SIZE_MAX) return;
  // Swap-remove keeps this O(1) with thousands of renderers switching.
  MeshRenderer* last = live_.back();
  live_[liveIndex_] = last;
  // The moved renderer must learn its new slot: removing A from [A, B, C] gives [C, B] with C at
  // 0. The list's order therefore changes. If this renderer is itself the last, the final
  // assignment still clears its index.
  last->liveIndex_ = liveIndex_;
  live_.pop_back();
  liveIndex_ = SIZE_MAX;
}

}  // namespace zk

using zk::MeshRenderer;

static std::optional<std::string> checkMesh(const std::string& m) {
  if (zk::isPrimitiveName(m)) return std::nullopt;
  return "mesh '" + m + "' is not one of box, cylinder, sphere, capsule, plane, cone, quad";
}

static std::optional<std::string> checkTexture(const std::string& t) {
  // An empty name is valid and means plain colour.
  if (t.empty() || zk::isProceduralTexture(t)) return std::nullopt;
  std::string names;
  for (auto& n : zk::proceduralTextureNames()) names += (names.empty() ? "" : ", ") + n;
  return "texture '" + t + "' is not one of " + names;
}

ZK_REGISTER_COMPONENT(MeshRenderer) {
  schema.field("mesh", &MeshRenderer::mesh, &checkMesh)
      .field("color", &MeshRenderer::color)
      .field("texture", &MeshRenderer::texture, &checkTexture)
      .field("unlit", &MeshRenderer::unlit);
}
