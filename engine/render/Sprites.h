// Sprites by name, from the sprite table assets/config/sprites.json: each name is an emoji
// of Noto Color Emoji (rendered by FreeType from its colour bitmaps) or a recipe drawn in
// code ("star", "circle", "oven", ...):
//   "burger": {"emoji": "1F354"},   "star": {"draw": "star", "color": [1, 0.8, 0.2, 1]}
//   "panel": {"draw": "rounded", "slice": 24}   (drawn nine-sliced)
// An "alias" entry names another sprite (the game's many names for one picture).
// Depends on: FreeType, nlohmann-json.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace zk {

struct SpriteImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // straight alpha
};

class SpriteTable {
 public:
  static SpriteTable& instance();
  // Reads the table (once; again after reload). Problems are logged per entry.
  void load(const std::string& file);
  void loadFromJson(const nlohmann::json& j);
  bool has(std::string_view name) const;
  std::vector<std::string> names() const;
  // The picture of a sprite, or an empty image for unknown names and missing fonts.
  SpriteImage rasterize(std::string_view name, int size = 128);
  // Nine-slice border in pixels of the 128-pixel picture ("slice": 24), 0 for none: panels
  // stretch their middle and keep their corners round.
  int slice(std::string_view name);

 private:
  void ensureLoaded();
  std::string resolve(std::string_view name);
  nlohmann::json table_ = nlohmann::json::object();
  bool loaded_ = false;
};

// One emoji codepoint of Noto Color Emoji as RGBA, scaled to fit `size`; empty when the
// font or glyph is missing.
SpriteImage renderEmoji(uint32_t codepoint, int size);
// A recipe drawn in code; empty for unknown recipes.
SpriteImage drawSprite(std::string_view recipe, const float color[4], int size);

}  // namespace zk
