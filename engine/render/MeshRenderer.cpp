#include "engine/render/MeshRenderer.h"

#include "engine/core/Registry.h"

using zk::MeshRenderer;

ZK_REGISTER_COMPONENT(MeshRenderer) {
  schema.field("mesh", &MeshRenderer::mesh)
      .field("color", &MeshRenderer::color)
      .field("texture", &MeshRenderer::texture)
      .field("unlit", &MeshRenderer::unlit);
}
