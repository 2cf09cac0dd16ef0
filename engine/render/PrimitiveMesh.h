// The primitive shapes every MeshRenderer draws, generated once. Sizes follow the usual
// editor primitives so colliders and meshes agree: box 1x1x1, sphere diameter 1, cylinder
// and capsule diameter 1 and height 2, cone diameter 1 and height 1, plane 10x10 in XZ
// facing +Y, quad 1x1 in XY facing -Z (towards a camera looking along +Z). All centred.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace zk {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint16_t> indices;  // triangles, counter-clockwise seen from outside
  float radius = 0;               // bounding sphere radius about the origin
};

enum class Primitive : uint8_t { Box, Cylinder, Sphere, Capsule, Plane, Cone, Quad, Count };

// Box for unknown names (the scene loader cannot check mesh names against the renderer).
Primitive primitiveFromName(std::string_view name);
bool isPrimitiveName(std::string_view name);
const MeshData& primitiveMesh(Primitive p);

}  // namespace zk
