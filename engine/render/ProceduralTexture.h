// Textures made in code by name, so scenes get wood, tiles or fabric without shipping art.
// Pixels are RGBA8; the material colour multiplies them. Each texture also says how many
// metres one repeat covers, for world-scaled mapping on boxes, floors and walls.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zk {

struct TextureImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  float repeatMetres = 1.0f;
};

// The names a scene may use ("wood", "tiles", "checker", "fabric", ..., "gift_flowers").
const std::vector<std::string>& proceduralTextureNames();
bool isProceduralTexture(std::string_view name);
// An empty image for unknown names.
TextureImage makeProceduralTexture(std::string_view name);

}  // namespace zk
