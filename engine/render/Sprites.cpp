/*
 * Turns sprite names into RGBA pictures. A lookup loads the JSON table on first use, follows
 * aliases to a final entry, then takes either a colour bitmap from FreeType or a drawing built
 * from signed distance shapes. The table holds the entries that passed a check at load time, and
 * later lookups rely on that check. Failure travels as an image of width 0, so a missing emoji can
 * fall back to a drawing. Pictures are not cached here: each rasterize call renders again.
 */
#include "engine/render/Sprites.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <spdlog/spdlog.h>

#include "engine/core/Assets.h"
#include "engine/core/Math.h"

namespace zk {

SpriteTable& SpriteTable::instance() {
  static SpriteTable t;
  return t;
}

void SpriteTable::load(const std::string& file) {
  // Set before the file is opened, so a missing or broken table is reported once and not read
  // again by every later lookup. In both cases the table keeps what it held before.
  loaded_ = true;
  std::ifstream in(file);
  if (!in) {
    spdlog::warn("sprite table {} not found: sprites will show as plain colour", file);
    return;
  }
  try {
    // The last two flags let a syntax error throw, to be caught below, and let the JSON contain
    // comments.
    loadFromJson(nlohmann::json::parse(in, nullptr, true, true));
  } catch (const nlohmann::json::exception& e) {
    spdlog::error("sprite table {}: {}", file, e.what());
  }
}

void SpriteTable::loadFromJson(const nlohmann::json& j) {
  loaded_ = true;
  // A new table replaces the old one whole; entries are never merged. Input that is not an object
  // leaves it empty.
  table_ = nlohmann::json::object();
  if (!j.is_object()) return;
  for (auto& [name, e] : j.items()) {
    // This test lets the lookups read an entry without checking its form again: one that has
    // neither "emoji" nor "alias" is known to have a "draw" string.
    bool ok = e.is_object() && ((e.contains("emoji") && e["emoji"].is_string()) ||
                                (e.contains("draw") && e["draw"].is_string()) ||
                                (e.contains("alias") && e["alias"].is_string()));
    if (!ok) {
      if (name != "comment") spdlog::warn("sprite '{}': expected {{\"emoji\": hex}}, {{\"draw\": recipe}} or {{\"alias\": name}}", name);
      continue;
    }
    table_[name] = e;
  }
}

void SpriteTable::ensureLoaded() {
  if (!loaded_) load(Assets::path("config/sprites.json").string());
}

bool SpriteTable::has(std::string_view name) const {
  // Loading is lazy even for const queries, hence the cast; it changes only the table and its
  // loaded flag.
  const_cast<SpriteTable*>(this)->ensureLoaded();
  return table_.contains(std::string(name));
}

std::vector<std::string> SpriteTable::names() const {
  const_cast<SpriteTable*>(this)->ensureLoaded();
  std::vector<std::string> out;
  for (auto& [k, v] : table_.items()) out.push_back(k);
  return out;
}

// Follows alias entries to the name that holds the picture. An unknown name comes back unchanged,
// so callers must still look it up.
std::string SpriteTable::resolve(std::string_view name) {
  ensureLoaded();
  std::string n(name);
  // The limit of 8 hops makes a cycle such as a -> b -> a end. An alias is followed even if its
  // entry also has a picture.
  for (int hops = 0; hops < 8 && table_.contains(n) && table_[n].contains("alias"); ++hops)
    n = table_[n]["alias"].get<std::string>();
  return n;
}

int SpriteTable::slice(std::string_view name) {
  std::string n = resolve(name);
  if (!table_.contains(n)) return 0;
  const auto& e = table_[n];
  // At most 63, so two opposite borders (126) still leave a middle strip in a 128-pixel picture.
  return e.contains("slice") && e["slice"].is_number_integer() ? std::clamp(e["slice"].get<int>(), 0, 63) : 0;
}

SpriteImage SpriteTable::rasterize(std::string_view name, int size) {
  std::string n = resolve(name);
  if (!table_.contains(n)) return {};
  const auto& e = table_[n];
  // White unless the entry gives exactly four components. The colour reaches drawn sprites only;
  // emoji keep their own.
  float color[4] = {1, 1, 1, 1};
  if (e.contains("color") && e["color"].is_array() && e["color"].size() == 4)
    for (int i = 0; i < 4; ++i) color[i] = e["color"][static_cast<size_t>(i)].get<float>();
  if (e.contains("emoji")) {
    // The text is read as hexadecimal without a prefix, so "1F354" gives 0x1F354.
    uint32_t cp = static_cast<uint32_t>(std::strtoul(e["emoji"].get<std::string>().c_str(), nullptr, 16));
    SpriteImage img = renderEmoji(cp, size);
    // An entry with both keys prefers the emoji and uses the drawing when the font or glyph is
    // missing.
    if (img.width == 0 && e.contains("draw")) return drawSprite(e["draw"].get<std::string>(), color, size);
    return img;
  }
  return drawSprite(e["draw"].get<std::string>(), color, size);
}

// --- emoji ---
namespace {
struct EmojiFont {
  FT_Library lib = nullptr;
  FT_Face face = nullptr;
  EmojiFont() {
    // FreeType calls return non-zero on failure. The face then stays null, which renderEmoji tests
    // before any other use.
    if (FT_Init_FreeType(&lib)) return;
    if (FT_New_Face(lib, "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf", 0, &face)) {
      spdlog::warn("Noto Color Emoji not found: emoji sprites fall back to drawings (install fonts-noto-color-emoji)");
      face = nullptr;
      return;
    }
    // A bitmap-only font: pick its one strike (109 px).
    if (face->num_fixed_sizes > 0) FT_Select_Size(face, 0);
  }
  ~EmojiFont() {
    if (face) FT_Done_Face(face);
    if (lib) FT_Done_FreeType(lib);
  }
};
}  // namespace

SpriteImage renderEmoji(uint32_t codepoint, int size) {
  // Opened on the first call and kept until the process ends, so the font is looked for once,
  // found or not.
  static EmojiFont font;
  SpriteImage out;
  if (!font.face || FT_Get_Char_Index(font.face, codepoint) == 0) return out;
  if (FT_Load_Char(font.face, codepoint, FT_LOAD_COLOR | FT_LOAD_RENDER)) return out;
  const FT_Bitmap& bm = font.face->glyph->bitmap;
  if (bm.pixel_mode != FT_PIXEL_MODE_BGRA || bm.width == 0 || bm.rows == 0) return out;
  int sw = static_cast<int>(bm.width), sh = static_cast<int>(bm.rows);
  // The longer side becomes `size` and the other follows in proportion: 136x128 at size 128 gives
  // k = 0.941 and a picture of 128x120.
  float k = static_cast<float>(size) / static_cast<float>(std::max(sw, sh));
  out.width = std::max(1, static_cast<int>(std::lround(sw * k)));
  out.height = std::max(1, static_cast<int>(std::lround(sh * k)));
  out.rgba.assign(static_cast<size_t>(out.width * out.height * 4), 0);
  // Box filter down (the strike is 136x128; sprites are drawn at 128 or smaller).
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      // The source columns that output column x covers. At size 64, k = 0.47, so x = 3 spans 6.375
      // to 8.5 and averages columns 6 and 7. The max keeps at least one column when enlarging.
      int x0 = static_cast<int>(x / k), x1 = std::max(x0 + 1, static_cast<int>((x + 1) / k));
      int y0 = static_cast<int>(y / k), y1 = std::max(y0 + 1, static_cast<int>((y + 1) / k));
      float acc[4] = {0, 0, 0, 0};
      int n = 0;
      for (int sy = y0; sy < std::min(y1, sh); ++sy)
        for (int sx = x0; sx < std::min(x1, sw); ++sx) {
          const unsigned char* p = bm.buffer + sy * bm.pitch + sx * 4;  // premultiplied BGRA
          acc[0] += p[2];
          acc[1] += p[1];
          acc[2] += p[0];
          acc[3] += p[3];
          ++n;
        }
      uint8_t* d = &out.rgba[static_cast<size_t>((y * out.width + x) * 4)];
      float a = n ? acc[3] / n : 0;
      // Divides the alpha out again, since SpriteImage holds straight alpha: an average of 64 at
      // alpha 128 becomes 127. Fully transparent pixels skip the division.
      for (int c = 0; c < 3; ++c) d[c] = a > 0 ? static_cast<uint8_t>(std::min(255.0f, acc[c] / n * 255.0f / a)) : 0;
      d[3] = static_cast<uint8_t>(a);
    }
  return out;
}

// --- drawn sprites ---
namespace {
// A shape as a signed distance (negative inside) over -1..1, rendered with a soft edge.
using Sdf = std::function<float(Vec2)>;

float sdCircle(Vec2 p, float r) { return glm::length(p) - r; }
// A box of half-size b with corners of radius r. The box is first shrunk by r and the distance
// then reduced by r, so the rounding stays inside b and does not enlarge the shape.
float sdBox(Vec2 p, Vec2 b, float r) {
  Vec2 q = glm::abs(p) - b + Vec2(r);
  return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}
float sdStar(Vec2 p, float r) {
  // Five points, one up: distance to a star polygon, by folding into one sector.
  const float an = 3.14159265f / 5, en = 3.14159265f / 2.3f;
  Vec2 acs{std::cos(an), std::sin(an)}, ecs{std::cos(en), std::sin(en)};
  p.y = -p.y;
  // Reduces the angle to one 72-degree sector centred on zero. The added full turn keeps fmod's
  // input positive; a negative angle would otherwise give a negative remainder and land outside
  // the sector.
  float bn = std::fmod(std::atan2(p.x, p.y) + 2 * 3.14159265f, 2 * an) - an;
  // The absolute sine mirrors the sector's halves onto each other, so one edge stands for all ten.
  p = glm::length(p) * Vec2(std::cos(bn), std::abs(std::sin(bn)));
  p -= r * acs;
  p += ecs * std::clamp(-glm::dot(p, ecs), 0.0f, r * acs.y / ecs.y);
  return glm::length(p) * (p.x < 0 ? -1.0f : 1.0f);
}

struct Layer {
  Sdf shape;
  Vec4 color;
};

// Layers are painted in list order, each over the ones before it, so the background must come
// first.
SpriteImage paint(const std::vector<Layer>& layers, int size) {
  SpriteImage img;
  img.width = img.height = size;
  img.rgba.assign(static_cast<size_t>(size * size * 4), 0);
  float px = 2.0f / size;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Samples at pixel centres. Row 0 is the top of the picture while y grows upwards in the
      // shapes, hence the flip.
      Vec2 p{(x + 0.5f) * px - 1, 1 - (y + 0.5f) * px};
      Vec4 c{0};
      for (auto& l : layers) {
        // Straight-alpha "over".
        float a = std::clamp(0.5f - l.shape(p) / px, 0.0f, 1.0f) * l.color.a;
        float outA = a + c.a * (1 - a);
        Vec3 rgb = outA > 0 ? (Vec3(l.color) * a + Vec3(c) * c.a * (1 - a)) / outA : Vec3(0);
        c = Vec4(rgb, outA);
      }
      uint8_t* d = &img.rgba[static_cast<size_t>((y * size + x) * 4)];
      for (int k = 0; k < 4; ++k) d[k] = static_cast<uint8_t>(std::clamp(c[k], 0.0f, 1.0f) * 255 + 0.5f);
    }
  return img;
}
}  // namespace

SpriteImage drawSprite(std::string_view recipe, const float color[4], int size) {
  Vec4 c{color[0], color[1], color[2], color[3]};
  Vec4 dark{c.r * 0.55f, c.g * 0.55f, c.b * 0.55f, c.a};
  Vec4 white{1, 1, 1, 1}, grey{0.55f, 0.57f, 0.6f, 1}, glass{0.75f, 0.9f, 1.0f, 0.85f};
  std::vector<Layer> l;
  if (recipe == "star") {
    // Adding to a distance shrinks the shape, so the dark star shows as a rim of 0.08 units around
    // the coloured one, about 5 pixels at size 128.
    l = {{[](Vec2 p) { return sdStar(p, 0.95f); }, dark}, {[](Vec2 p) { return sdStar(p, 0.95f) + 0.08f; }, c}};
  } else if (recipe == "star_outline") {
    l = {{[](Vec2 p) { return sdStar(p, 0.95f); }, dark}, {[](Vec2 p) { return sdStar(p, 0.95f) + 0.12f; }, c}};
  } else if (recipe == "circle") {
    l = {{[](Vec2 p) { return sdCircle(p, 0.95f); }, c}};
  } else if (recipe == "ring") {
    // The absolute value turns the disc into a band 0.1 to each side of its edge, from radius 0.75
    // to 0.95.
    l = {{[](Vec2 p) { return std::abs(sdCircle(p, 0.85f)) - 0.1f; }, c}};
  } else if (recipe == "rounded") {
    // At size 128 the corner ends (0.02 + 0.3) * 64 = 20.5 pixels in, so a slice border of 24
    // holds it whole.
    l = {{[](Vec2 p) { return sdBox(p, Vec2(0.98f), 0.3f); }, c}};
  } else if (recipe == "pause") {
    // The min of two distances joins the shapes, here the two bars.
    l = {{[](Vec2 p) { return std::min(sdBox(p - Vec2(-0.35f, 0), {0.18f, 0.7f}, 0.06f),
                                       sdBox(p - Vec2(0.35f, 0), {0.18f, 0.7f}, 0.06f)); }, c}};
  } else if (recipe == "oven") {
    l = {{[](Vec2 p) { return sdBox(p, {0.9f, 0.85f}, 0.12f); }, c},
         {[](Vec2 p) { return sdBox(p - Vec2(0, -0.1f), {0.68f, 0.5f}, 0.08f); }, grey},
         {[](Vec2 p) { return sdBox(p - Vec2(0, -0.1f), {0.55f, 0.38f}, 0.06f); }, Vec4(1.0f, 0.62f, 0.2f, 1)},
         {[](Vec2 p) { return std::min(sdCircle(p - Vec2(-0.45f, 0.63f), 0.09f),
                                       sdCircle(p - Vec2(0.45f, 0.63f), 0.09f)); }, dark}};
  } else if (recipe == "griller") {
    l = {{[](Vec2 p) { return sdBox(p - Vec2(0, -0.15f), {0.9f, 0.55f}, 0.12f); }, c},
         {[](Vec2 p) {
            // Repeats a bar 0.08 wide every 0.3 units; the + 10 keeps fmod's input positive left
            // of the centre. The max on the next line cuts the bars to the box.
            float bars = std::abs(std::fmod(p.x + 10.0f, 0.3f) - 0.15f) - 0.04f;
            return std::max(bars, sdBox(p - Vec2(0, 0.05f), {0.75f, 0.3f}, 0.02f));
          }, dark},
         {[](Vec2 p) { return sdBox(p - Vec2(0, 0.75f), {0.5f, 0.12f}, 0.06f); }, grey}};
  } else if (recipe == "fryer") {
    l = {{[](Vec2 p) { return sdBox(p - Vec2(0, -0.2f), {0.85f, 0.7f}, 0.12f); }, c},
         {[](Vec2 p) { return sdBox(p - Vec2(0, 0.2f), {0.6f, 0.25f}, 0.05f); }, Vec4(0.95f, 0.78f, 0.25f, 1)},
         {[](Vec2 p) { return sdBox(p - Vec2(0, 0.65f), {0.08f, 0.3f}, 0.03f); }, grey}};
  } else if (recipe == "blender") {
    l = {{[](Vec2 p) { return sdBox(p - Vec2(0, -0.72f), {0.55f, 0.25f}, 0.08f); }, c},
         {[](Vec2 p) { return sdBox(p - Vec2(0, 0.05f), {0.45f - 0.1f * (p.y + 0.4f), 0.5f}, 0.06f); }, glass},
         {[](Vec2 p) { return sdBox(p - Vec2(0, 0.62f), {0.42f, 0.08f}, 0.04f); }, dark}};
  } else if (recipe == "machine") {
    l = {{[](Vec2 p) { return sdBox(p, {0.75f, 0.9f}, 0.12f); }, c},
         {[](Vec2 p) { return sdBox(p - Vec2(0, -0.15f), {0.45f, 0.35f}, 0.05f); }, dark},
         {[](Vec2 p) { return sdBox(p - Vec2(0, -0.3f), {0.18f, 0.2f}, 0.04f); }, white},
         {[](Vec2 p) { return sdCircle(p - Vec2(0.4f, 0.6f), 0.1f); }, Vec4(0.3f, 0.9f, 0.4f, 1)}};
  } else if (recipe == "mixer") {
    l = {{[](Vec2 p) { return sdBox(p - Vec2(0, -0.7f), {0.8f, 0.2f}, 0.08f); }, c},
         {[](Vec2 p) { return sdBox(p - Vec2(-0.55f, 0), {0.2f, 0.7f}, 0.08f); }, c},
         {[](Vec2 p) { return sdBox(p - Vec2(0, 0.55f), {0.75f, 0.22f}, 0.1f); }, c},
         {[](Vec2 p) { return sdCircle(p - Vec2(0.25f, -0.3f), 0.38f); }, grey}};
  } else {
    return {};
  }
  return paint(l, size);
}

}  // namespace zk
