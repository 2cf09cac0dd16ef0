/*
 * Paints small square textures from formulas, one recipe per name. A recipe gives a shade function
 * over u and v in 0..1 and the metres one repeat covers; makeProceduralTexture samples it at each
 * pixel centre and packs the result to RGBA8. The recipes share value noise, colour mixing and a
 * few shape tests. The name list is derived from the recipe table, so a new entry there is enough
 * to make its name known.
 */
#include "engine/render/ProceduralTexture.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Math.h"

namespace zk {

namespace {
constexpr int kSize = 128;

// Mixes a lattice point and a seed into a repeatable value in 0..1. The arithmetic is unsigned
// because it is meant to wrap, which signed overflow may not do.
float hash(int x, int y, int seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffffff) / 16777215.0f;
}

// Value noise that tiles over `period` cells.
float noise(float x, float y, int period, int seed) {
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  float fx = x - x0, fy = y - y0;
  // Taking the remainder twice keeps negative cells in range: with period 4, cell -1 becomes 3.
  // Cell 4 becomes 0, which makes the right edge meet the left.
  auto at = [&](int i, int j) { return hash(((i % period) + period) % period, ((j % period) + period) % period, seed); };
  // Smoothstep weights have zero slope at the cell borders, so the lattice does not show as
  // creases.
  float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
  float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
  return a + (b - a) * sy;
}

// Sums four octaves with weights 0.5, 0.25, 0.125 and 0.0625, so the result stays within
// 0..0.9375. The period doubles along with the frequency, which keeps every octave tiling over u
// and v in 0..1.
float fbm(float u, float v, int period, int seed) {
  float sum = 0, amp = 0.5f;
  for (int o = 0; o < 4; ++o) {
    sum += amp * noise(u * period, v * period, period, seed + o);
    period *= 2;
    amp *= 0.5f;
  }
  return sum;
}

using Shade = std::function<Vec3(float u, float v)>;

// t is clamped, so recipes may pass sums that leave 0..1.
Vec3 mix(Vec3 a, Vec3 b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
Vec3 rgb(int hex) { return Vec3((hex >> 16) & 255, (hex >> 8) & 255, hex & 255) / 255.0f; }

// Tests the implicit heart curve (x^2 + y^2 - 1)^3 - x^2 y^3 <= 0. Negating y turns the point of
// the heart towards larger y.
bool inHeart(float x, float y) {  // x, y in -1..1
  x *= 1.2f;
  y = -y * 1.2f + 0.3f;
  float a = x * x + y * y - 1;
  return a * a * a - x * x * y * y * y <= 0;
}

bool inStar(float x, float y, float r) {
  float a = std::atan2(y, x), d = std::sqrt(x * x + y * y);
  // The cosine makes two and a half turns round the circle, so every other point has k = -1;
  // taking abs makes all five alike. The outline then runs between 0.55 r and r.
  float k = std::cos(2.5f * a - 1.5708f * 2.5f);  // five points, one pointing up
  return d < r * (0.55f + 0.45f * std::pow(std::abs(k), 2.0f));
}

// repeat is copied to TextureImage::repeatMetres. shade may return values outside 0..1, since the
// caller clamps them.
struct Recipe {
  const char* name;
  float repeat;
  Shade shade;
};

const std::vector<Recipe>& recipes() {
  static const std::vector<Recipe> list = {
      {"wood", 1.0f,
       [](float u, float v) {
         // Twelve grain bands across u, bent by noise. Both the band count and the noise are whole
         // over the texture, so the edges match.
         float grain = std::sin((u * 6 + fbm(u, v, 4, 1) * 3) * 6.2832f * 2) * 0.5f + 0.5f;
         // Each of the four planks is 32 pixels high, so the 0.03 limit darkens exactly one row of
         // pixels (centre at 0.016; the next is at 0.047).
         float plank = std::fmod(v * 4, 1.0f) < 0.03f ? 0.6f : 1.0f;
         return mix(rgb(0x9a6a3c), rgb(0xc8945a), grain * 0.7f + fbm(u, v, 8, 2) * 0.3f) * plank;
       }},
      {"tiles", 0.5f,
       [](float u, float v) {
         // Two tiles each way over half a metre make tiles of 25 cm. The grout is 3 of a tile's 64
         // pixels.
         float gu = std::fmod(u * 2, 1.0f), gv = std::fmod(v * 2, 1.0f);
         bool grout = gu < 0.04f || gv < 0.04f;
         return grout ? rgb(0xb8b4aa) : mix(rgb(0xf2f0ea), rgb(0xe4e0d6), fbm(u, v, 4, 3));
       }},
      {"checker", 1.0f,
       [](float u, float v) {
         // Four cells each way: an even number, so the colours still alternate across the repeat.
         bool c = (static_cast<int>(u * 4) + static_cast<int>(v * 4)) % 2 == 0;
         return c ? rgb(0xf0f0f0) : rgb(0x303030);
       }},
      {"fabric", 0.3f,
       [](float u, float v) {
         float w = (std::sin(u * 6.2832f * 32) * std::sin(v * 6.2832f * 32)) * 0.5f + 0.5f;
         return mix(rgb(0xe8e2d8), rgb(0xc9c0b2), w * 0.6f + fbm(u, v, 8, 4) * 0.4f);
       }},
      {"metal", 1.0f,
       [](float u, float v) {
         // Both noises vary 32 times faster along u than along v, which draws them out into
         // streaks.
         float streak = noise(u * 64, v * 2, 64, 5) * 0.5f + noise(u * 128, v * 4, 128, 6) * 0.5f;
         return mix(rgb(0xb4b8bc), rgb(0xe2e6ea), streak);
       }},
      {"marble", 1.0f,
       [](float u, float v) {
         float vein = std::abs(std::sin((u + v + fbm(u, v, 4, 7) * 1.5f) * 6.2832f * 2));
         // The small power lifts most values close to 1 and leaves thin dark veins where the sine
         // crosses zero: a vein of 0.0625 already gives 0.5.
         return mix(rgb(0x9a9a9e), rgb(0xf4f4f2), std::pow(vein, 0.25f));
       }},
      {"brick", 1.0f,
       [](float u, float v) {
         float row = std::floor(v * 8);
         // Odd rows shift by half a brick. A brick is 32 by 16 pixels, so the limits 0.05 and 0.1
         // both give joints two pixels wide.
         float bu = std::fmod(u * 4 + (static_cast<int>(row) % 2) * 0.5f, 1.0f), bv = std::fmod(v * 8, 1.0f);
         if (bu < 0.05f || bv < 0.1f) return rgb(0xd8d0c4);
         return mix(rgb(0xa0482e), rgb(0xc06a48), hash(static_cast<int>(u * 4), static_cast<int>(row), 8) * 0.6f +
                                                         fbm(u, v, 8, 9) * 0.4f);
       }},
      {"grass", 1.0f, [](float u, float v) { return mix(rgb(0x4e8a3a), rgb(0x7cb45a), fbm(u, v, 8, 10)); }},
      {"wallpaper", 1.0f,
       [](float u, float) {
         float s = std::fmod(u * 8, 1.0f) < 0.5f ? 1.0f : 0.94f;
         return rgb(0xf3e6cf) * s;
       }},
      {"stripes", 1.0f,
       [](float u, float) { return std::fmod(u * 6, 1.0f) < 0.5f ? rgb(0xf4f4f4) : rgb(0xd24a4a); }},
      // A printed page: lines of text of varied length under a heading, on white; drawn
      // about the texture's corner, which world-scaled mapping puts at a sheet's middle.
      {"paper", 0.3f,
       [](float u, float v) {
         // The halves are swapped so that the sheet's middle falls on the corner: x runs from -0.5
         // to 0.5, and row is 8 at v = 0, rises to 16, and restarts from 0 at v = 0.5.
         float x = u < 0.5f ? u : u - 1, row = (v < 0.5f ? v : v - 1) * 16 + 8;
         int line = static_cast<int>(row);
         float across = row - static_cast<float>(line);
         float end = line == 1 ? -0.02f : 0.1f + 0.22f * static_cast<float>((line * 7) % 5) / 4;
         bool ink = line >= 1 && line <= 14 && line != 2 && across > 0.35f && across < 0.65f && x > -0.3f && x < end;
         return ink ? (line == 1 ? rgb(0x34466a) : rgb(0x8c8c8c)) : rgb(0xfbfbf8);
       }},
      // Folded clothes: a fine weave with the fold across the middle of a garment (and a
      // seam between its layers along the sides), drawn about the texture's corner.
      {"folded", 1.0f,
       [](float u, float v) {
         float w = (std::sin(u * 6.2832f * 110) * std::sin(v * 6.2832f * 110)) * 0.5f + 0.5f;
         Vec3 cloth = mix(rgb(0xf0ebe2), rgb(0xd2cabc), w * 0.5f + fbm(u, v, 16, 9) * 0.5f);
         // The fold lies on the wrap edge in v: one dark pixel row on either side of it, then one
         // lighter row.
         float d = std::min(v, 1 - v);  // from the middle
         return d < 0.006f ? cloth * 0.55f : (d < 0.014f ? cloth * 1.08f : cloth);
       }},
      {"dots", 0.5f,
       [](float u, float v) {
         // A squared radius of 0.06 is about a quarter of a cell, so a dot fills roughly half of
         // its cell's width.
         float du = std::fmod(u * 4, 1.0f) - 0.5f, dv = std::fmod(v * 4, 1.0f) - 0.5f;
         return du * du + dv * dv < 0.06f ? rgb(0xe8a33c) : rgb(0xfdf6e8);
       }},
      // Smears of dirt on whatever it tints (white between them, so the colour shows).
      {"grime", 0.12f,
       [](float u, float v) {
         float n = fbm(u, v, 4, 21);
         // Noise up to 0.5 stays white; above that the brown deepens until n = 0.7, where mix
         // reaches its second colour.
         return n > 0.5f ? mix(rgb(0x9a7450), rgb(0x4a3420), (n - 0.5f) * 5) : rgb(0xffffff);
       }},
      // Decorations the reward panel gives away, one per gift.
      {"gift_flowers", 1.0f,
       [](float u, float v) {
         float x = std::fmod(u * 3, 1.0f) - 0.5f, y = std::fmod(v * 3, 1.0f) - 0.5f;
         float a = std::atan2(y, x), d = std::sqrt(x * x + y * y);
         if (d < 0.08f) return rgb(0xf2c230);
         // The cosine has five peaks round the circle, giving five petals whose edge swings
         // between 0.12 and 0.32 of a cell.
         if (d < 0.22f + 0.1f * std::cos(a * 5)) return rgb(0xe8589a);
         return rgb(0xfff4f6);
       }},
      {"gift_stars", 1.0f,
       [](float u, float v) {
         float x = std::fmod(u * 3, 1.0f) * 2 - 1, y = std::fmod(v * 3, 1.0f) * 2 - 1;
         return inStar(x, y, 0.8f) ? rgb(0xf6c838) : rgb(0x27407a);
       }},
      {"gift_hearts", 1.0f,
       [](float u, float v) {
         float x = std::fmod(u * 3, 1.0f) * 2 - 1, y = std::fmod(v * 3, 1.0f) * 2 - 1;
         // The factor 1.4 shrinks the heart to fit its cell: on the centre line it reaches from
         // about -0.42 to 0.77.
         return inHeart(x * 1.4f, y * 1.4f) ? rgb(0xd8324a) : rgb(0xfbe4e4);
       }},
      {"gift_plaid", 1.0f,
       [](float u, float v) {
         float a = std::fmod(u * 4, 1.0f) < 0.3f ? 1.0f : 0.0f, b = std::fmod(v * 4, 1.0f) < 0.3f ? 1.0f : 0.0f;
         // Bare cloth mixes at 0, a single band at 0.5 and a crossing at 1, where the added 0.15
         // lightens it further.
         return mix(rgb(0x2e6e4a), rgb(0xc83838), 0.5f * (a + b)) + Vec3(0.15f * a * b);
       }},
      {"gift_waves", 1.0f,
       [](float u, float v) {
         // Six waves along v, each shifted by up to 0.15 of a wave as u changes.
         float w = std::sin((v * 6 + std::sin(u * 6.2832f * 2) * 0.15f) * 6.2832f);
         return w > 0 ? rgb(0x3a9ad0) : rgb(0xe8f6fc);
       }},
      {"gift_gold", 1.0f,
       [](float u, float v) { return mix(rgb(0xb08a2a), rgb(0xf4d466), fbm(u, v, 4, 11) + 0.2f * std::sin(u * 40)); }},
  };
  return list;
}
}  // namespace

const std::vector<std::string>& proceduralTextureNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (auto& r : recipes()) n.push_back(r.name);
    return n;
  }();
  return names;
}

bool isProceduralTexture(std::string_view name) {
  auto& n = proceduralTextureNames();
  return std::find(n.begin(), n.end(), name) != n.end();
}

// For an unknown name no recipe matches and the image comes back with width 0, which is what
// Renderer's textureFor tests.
TextureImage makeProceduralTexture(std::string_view name) {
  TextureImage img;
  for (auto& r : recipes()) {
    if (r.name != name) continue;
    img.width = img.height = kSize;
    img.repeatMetres = r.repeat;
    img.rgba.resize(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        // Sampling at pixel centres keeps u and v strictly between 0 and 1, so v * 4 truncates to
        // 3 at most. The clamp has to come before the byte casts, because converting a float that
        // does not fit is undefined.
        Vec3 c = glm::clamp(r.shade((x + 0.5f) / kSize, (y + 0.5f) / kSize), Vec3(0), Vec3(1));
        uint8_t* p = &img.rgba[static_cast<size_t>((y * kSize + x) * 4)];
        // Adding 0.5 rounds to the nearest byte instead of down.
        p[0] = static_cast<uint8_t>(c.r * 255 + 0.5f);
        p[1] = static_cast<uint8_t>(c.g * 255 + 0.5f);
        p[2] = static_cast<uint8_t>(c.b * 255 + 0.5f);
        p[3] = 255;
      }
  }
  return img;
}

}  // namespace zk
