/*
 * Draws the whole UI as one triangle list with one texture. Each frame lays out the nodes, turns
 * their images and text into tinted quads in pixel coordinates with y up, uploads the changed
 * atlas rows and issues a single draw. Glyphs and sprites are rasterized on first use, packed into
 * a CPU copy of the atlas and cached as slots. A white corner of the atlas serves plain colours,
 * so these need no other texture or shader. When the atlas runs full, it is emptied at the start
 * of the next frame, never while quads are being built.
 */
#include "engine/render/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/render/Font.h"
#include "engine/render/Gl.h"
#include "engine/render/GlContext.h"
#include "engine/render/GlShader.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace zk {

namespace {
// Maps pixels to clip space with the origin at the bottom left: x = 960 on a 1920-wide screen
// becomes 0.
const char* kUiVs = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";
const char* kUiFs = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() { fragColor = texture(uAtlas, vUv) * vColor; }
)";

constexpr int kAtlas = 2048;
constexpr int kSpritePx = 128;

// The layout must match the attribute pointers set in create: position and uv as floats, then four
// colour bytes that GL normalizes to 0..1.
struct Vertex {
  float x, y, u, v;
  uint8_t r, g, b, a;
};

struct Slot {
  int x = 0, y = 0, w = 0, h = 0;
  int offX = 0, offY = 0;  // glyphs: bitmap offset from the pen
  int slice = 0;           // sprites: nine-slice border in atlas pixels
  // Stays false for empty or unplaced pictures. Such slots are cached too, so a failure is not
  // rasterized again until the atlas is cleared.
  bool ok = false;
};

uint8_t byte(float f) { return static_cast<uint8_t>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

struct UiRenderer::Impl {
  GLuint prog = 0, vao = 0, vbo = 0, tex = 0;
  GLint uScreen = -1, uAtlas = -1;
  std::vector<uint8_t> pixels;  // the atlas on the CPU; dirty rows are uploaded
  // A minimum above the maximum means nothing waits for upload.
  int dirtyMin = kAtlas, dirtyMax = 0;
  int shelfX = 4, shelfY = 0, shelfH = 4;  // the white corner takes 4x4
  std::unordered_map<uint64_t, Slot> glyphs;
  std::unordered_map<std::string, Slot> sprites;
  // Not emptied with the atlas, so each unknown name is logged once per renderer.
  std::set<std::string> warned;
  std::vector<Vertex> verts;
  bool overflowed = false;

  // Pixels and both caches must go together, because a slot is only a position in these pixels.
  // All rows become dirty so that the texture loses its old contents as well.
  void clearAtlas() {
    pixels.assign(static_cast<size_t>(kAtlas) * kAtlas * 4, 0);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) std::fill_n(&pixels[static_cast<size_t>((y * kAtlas + x) * 4)], 4, 255);
    glyphs.clear();
    sprites.clear();
    shelfX = 4;
    shelfY = 0;
    shelfH = 4;
    dirtyMin = 0;
    dirtyMax = kAtlas;
  }

  // Shelf packing: rows of the tallest item so far.
  bool allocate(int w, int h, int& x, int& y) {
    // An item larger than the atlas fails without setting the overflow flag, as clearing would not
    // make it fit.
    if (w > kAtlas || h > kAtlas) return false;
    // With shelfX = 1980, a 128-pixel sprite would need 2109 columns, so it opens a new shelf
    // below the tallest item of this one.
    if (shelfX + w + 1 > kAtlas) {
      shelfY += shelfH + 1;
      shelfX = 0;
      shelfH = 0;
    }
    if (shelfY + h > kAtlas) {
      overflowed = true;
      return false;
    }
    x = shelfX;
    y = shelfY;
    shelfX += w + 1;
    shelfH = std::max(shelfH, h);
    dirtyMin = std::min(dirtyMin, y);
    dirtyMax = std::max(dirtyMax, y + h);
    return true;
  }

  // Takes either RGBA pixels or, when rgba is null, a coverage mask. An empty picture returns
  // before either pointer is read.
  Slot place(int w, int h, const uint8_t* rgba, const uint8_t* coverage) {
    Slot s;
    s.w = w;
    s.h = h;
    if (w <= 0 || h <= 0 || !allocate(w, h, s.x, s.y)) return s;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint8_t* d = &pixels[static_cast<size_t>(((s.y + y) * kAtlas + s.x + x) * 4)];
        if (rgba) {
          std::copy_n(rgba + (y * w + x) * 4, 4, d);
        } else {
          // Coverage becomes white with varying alpha, so the shader's multiplication by the
          // vertex colour gives the text its colour.
          d[0] = d[1] = d[2] = 255;
          d[3] = coverage[y * w + x];
        }
      }
    s.ok = true;
    return s;
  }

  const Slot& glyph(const Font& f, bool bold, uint32_t cp, int px) {
    // Weight, size and codepoint occupy separate bits. drawText limits px to 200, so the size
    // cannot reach the weight bit.
    uint64_t key = (static_cast<uint64_t>(bold) << 62) | (static_cast<uint64_t>(px) << 32) | cp;
    auto it = glyphs.find(key);
    if (it != glyphs.end()) return it->second;
    Font::Bitmap b = f.rasterize(cp, static_cast<float>(px));
    Slot s = place(b.width, b.height, nullptr, b.coverage.data());
    s.offX = b.offsetX;
    s.offY = b.offsetY;
    // The reference survives later insertions, as unordered_map does not move its elements, but
    // not clearAtlas.
    return glyphs[key] = s;
  }

  const Slot& sprite(const std::string& name) {
    auto it = sprites.find(name);
    if (it != sprites.end()) return it->second;
    SpriteImage img = SpriteTable::instance().rasterize(name, kSpritePx);
    if (img.width == 0 && warned.insert(name).second) spdlog::warn("unknown sprite '{}': drawn as a plain image", name);
    Slot s = place(img.width, img.height, img.rgba.data(), nullptr);
    // The table gives the border for a 128-pixel picture. A narrower one scales it: 24 at a width
    // of 64 becomes 12.
    s.slice = img.width > 0 ? SpriteTable::instance().slice(name) * img.width / kSpritePx : 0;
    return sprites[name] = s;
  }

  void quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, const Color& c) {
    // v0 is the top of the atlas cell and belongs to y1, the top on screen. Swapping them would
    // turn pictures upside down.
    Vertex a{x0, y0, u0, v1, byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
    Vertex b{x1, y0, u1, v1, a.r, a.g, a.b, a.a};
    Vertex cc{x1, y1, u1, v0, a.r, a.g, a.b, a.a};
    Vertex d{x0, y1, u0, v0, a.r, a.g, a.b, a.a};
    verts.insert(verts.end(), {a, b, cc, a, cc, d});
  }

  void uvOf(const Slot& s, float& u0, float& v0, float& u1, float& v1) {
    u0 = static_cast<float>(s.x) / kAtlas;
    v0 = static_cast<float>(s.y) / kAtlas;
    u1 = static_cast<float>(s.x + s.w) / kAtlas;
    v1 = static_cast<float>(s.y + s.h) / kAtlas;
  }

  void drawImage(const UiNode& n, const Image& img) {
    Color c = img.color;
    c.a *= n.alpha;
    bool ring = false;
    if (Button* b = n.object->getComponent<Button>(); b && b->enabled()) {
      const UiSystem& ui = UiSystem::instance();
      // A disabled look wins over pressed, and pressed over hover or focus.
      if (!UiSystem::canPress(*b)) {
        c *= b->disabledColor;
      } else if (b->isPressed()) {
        c *= b->pressedColor;
      } else if (ui.hovered() == n.object || ui.focused() == n.object) {
        // The hover colour's alpha is the strength of the blend, not an opacity: at 0.2, a channel
        // of 0.5 moves towards 1.0 as far as 0.6. The image keeps its own alpha.
        const float k = b->hoverColor.a;
        c = Color(c.r + (b->hoverColor.r - c.r) * k, c.g + (b->hoverColor.g - c.g) * k,
                  c.b + (b->hoverColor.b - c.b) * k, c.a);
      }
      ring = ui.focused() == n.object;
    }
    // Comes before the transparency test so that a button with an invisible image still shows its
    // focus.
    if (ring) drawRing(n.rect, std::max(2.0f, 4.0f * n.scale), Color(1.0f, 0.82f, 0.25f, n.alpha));
    if (c.a <= 0.002f) return;
    Rect r = n.rect;
    // Texels 1 to 3 of the 4x4 white corner, one texel in from its border, so filtering meets only
    // white. A sprite without a usable slot keeps these and is drawn as a plain tinted rectangle.
    float u0 = 1.0f / kAtlas, v0 = 1.0f / kAtlas, u1 = 3.0f / kAtlas, v1 = 3.0f / kAtlas;  // white
    const Slot* slot = nullptr;
    if (!img.sprite.empty()) {
      const Slot& s = sprite(img.sprite);
      if (s.ok) {
        slot = &s;
        uvOf(s, u0, v0, u1, v1);
        if (img.preserveAspect) {
          // The smaller ratio fits the whole picture: a 128x128 sprite in a 100x50 rect becomes
          // 50x50, centred.
          float k = std::min(r.size().x / s.w, r.size().y / s.h);
          Vec2 half = Vec2(s.w, s.h) * k * 0.5f, mid = r.center();
          r = Rect{mid - half, mid + half};
        }
      }
    }
    // Images with a fill method take the plain path and stretch as a whole, even if their sprite
    // has a border.
    if (slot && slot->slice > 0 && img.fillMethod == "none") {
      drawSliced(r, *slot, n.scale, c);
      return;
    }
    float fill = std::clamp(img.fillAmount, 0.0f, 1.0f);
    if (img.fillMethod == "horizontal" || img.fillMethod == "vertical") {
      bool h = img.fillMethod == "horizontal";
      bool fromEnd = img.fillOrigin == 1;
      // References into r and the uv values, so one piece of code trims either axis. Position and
      // texture shrink by the same fraction, which cuts the picture instead of squeezing it: a
      // vertical fill of 0.25 shows its bottom quarter.
      float& lo = h ? r.min.x : r.min.y;
      float& hi = h ? r.max.x : r.max.y;
      float& tlo = h ? u0 : v1;  // v runs down the atlas, y up the screen
      float& thi = h ? u1 : v0;
      float len = hi - lo, tlen = thi - tlo;
      if (fromEnd) {
        lo = hi - len * fill;
        tlo = thi - tlen * fill;
      } else {
        hi = lo + len * fill;
        thi = tlo + tlen * fill;
      }
      if (fill <= 0) return;
      quad(r.min.x, r.min.y, r.max.x, r.max.y, u0, v0, u1, v1, c);
    } else if (img.fillMethod == "radial") {
      drawRadial(r, fill, u0, v0, u1, v1, c);
    } else {
      quad(r.min.x, r.min.y, r.max.x, r.max.y, u0, v0, u1, v1, c);
    }
  }

  // The focus ring: a frame just outside the rect.
  void drawRing(const Rect& r, float w, const Color& c) {
    float u = 2.0f / kAtlas;  // the white corner
    // The top and bottom bars include the corners and the side bars do not. Overlapping there
    // would blend a translucent ring twice.
    quad(r.min.x - w, r.max.y, r.max.x + w, r.max.y + w, u, u, u, u, c);
    quad(r.min.x - w, r.min.y - w, r.max.x + w, r.min.y, u, u, u, u, c);
    quad(r.min.x - w, r.min.y, r.min.x, r.max.y, u, u, u, u, c);
    quad(r.max.x, r.min.y, r.max.x + w, r.max.y, u, u, u, u, c);
  }

  // Corners at their own size (half a canvas unit per sprite pixel), edges and middle
  // stretched.
  void drawSliced(const Rect& r, const Slot& s, float scale, const Color& c) {
    // Limited to half the rect so that opposite corners cannot cross: a slice of 24 at scale 1
    // gives 12 pixels, but only 8 on a panel 16 high.
    float b = std::min({s.slice * 0.5f * scale, r.size().x * 0.5f, r.size().y * 0.5f});
    float xs[4] = {r.min.x, r.min.x + b, r.max.x - b, r.max.x};
    float ys[4] = {r.min.y, r.min.y + b, r.max.y - b, r.max.y};
    float us[4] = {static_cast<float>(s.x), static_cast<float>(s.x + s.slice), static_cast<float>(s.x + s.w - s.slice),
                   static_cast<float>(s.x + s.w)};
    // Atlas rows run down, screen y up.
    float vs[4] = {static_cast<float>(s.y + s.h), static_cast<float>(s.y + s.h - s.slice),
                   static_cast<float>(s.y + s.slice), static_cast<float>(s.y)};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        quad(xs[i], ys[j], xs[i + 1], ys[j + 1], us[i] / kAtlas, vs[j + 1] / kAtlas, us[i + 1] / kAtlas,
             vs[j] / kAtlas, c);
  }

  // Clockwise from twelve o'clock, as timers and cooldowns run.
  void drawRadial(const Rect& r, float fill, float u0, float v0, float u1, float v1, const Color& c) {
    if (fill <= 0) return;
    constexpr int kSteps = 48;
    Vec2 mid = r.center(), half = r.size() * 0.5f;
    auto at = [&](float t) {
      // With sine as x and cosine as y, t = 0 points up and t = 0.25 points right.
      float a = t * 6.2831853f;
      Vec2 d{std::sin(a), std::cos(a)};
      // Dividing by the larger component gives (1, 1) at t = 1/8, the corner. A full circle of 48
      // steps has a vertex at each corner, so it covers the whole rect.
      d /= std::max(std::abs(d.x), std::abs(d.y));  // onto the square's edge
      return d;
    };
    auto vert = [&](Vec2 d) {
      Vec2 p = mid + d * half;
      float u = u0 + (d.x * 0.5f + 0.5f) * (u1 - u0), v = v1 + (d.y * 0.5f + 0.5f) * (v0 - v1);
      return Vertex{p.x, p.y, u, v, byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
    };
    // Steps scale with the fill, 24 for a half, and a tiny fill still gets one triangle.
    int steps = std::max(1, static_cast<int>(std::ceil(fill * kSteps)));
    Vertex centre = vert({0, 0});
    for (int i = 0; i < steps; ++i) {
      float t0 = fill * i / steps, t1 = fill * (i + 1) / steps;
      verts.insert(verts.end(), {centre, vert(at(t0)), vert(at(t1))});
    }
  }

  void drawText(const UiNode& n, const Text& t) {
    Font* f = t.bold ? Font::bold() : Font::regular();
    if (!f || t.text.empty()) return;
    Color c = t.color;
    c.a *= n.alpha;
    if (c.a <= 0.002f) return;
    // The size is rounded to whole pixels, so nearby sizes share atlas glyphs, and the limits
    // bound how much room one glyph can take.
    int px = std::clamp(static_cast<int>(std::lround(t.fontSize * n.scale)), 4, 200);
    // Unknown alignment names fall back to left and, below, to the vertical middle.
    int align = t.alignment == "center" ? 1 : t.alignment == "right" ? 2 : 0;
    int valign = t.verticalAlignment == "top" ? 0 : t.verticalAlignment == "bottom" ? 2 : 1;
    Rect r = n.rect;
    TextLayout lay = layoutText(*f, t.text, static_cast<float>(px), r.size().x, r.size().y, t.wrap, align, valign,
                                t.lineSpacing);
    for (const PlacedGlyph& g : lay.glyphs) {
      if (g.codepoint == ' ') continue;
      const Slot& s = glyph(*f, t.bold, g.codepoint, px);
      if (!s.ok) continue;
      // Whole pixels keep small text crisp.
      float x0 = std::round(r.min.x + g.x) + s.offX, top = std::round(r.max.y + g.y) - s.offY;
      float u0, v0, u1, v1;
      uvOf(s, u0, v0, u1, v1);
      quad(x0, top - s.h, x0 + s.w, top, u0, v0, u1, v1, c);
    }
  }
};

std::unique_ptr<UiRenderer> UiRenderer::create(const GlContext& ctx, std::string* error) {
  std::unique_ptr<UiRenderer> r(new UiRenderer());
  r->impl_ = std::make_unique<Impl>();
  Impl& m = *r->impl_;
  m.prog = buildProgram(ctx.shaderHeader(), kUiVs, kUiFs, error);
  // Returning here destroys the half-built renderer, which is harmless: GL ignores deletion of the
  // name 0.
  if (!m.prog) return nullptr;
  m.uScreen = glGetUniformLocation(m.prog, "uScreen");
  m.uAtlas = glGetUniformLocation(m.prog, "uAtlas");
  glGenVertexArrays(1, &m.vao);
  glBindVertexArray(m.vao);
  glGenBuffers(1, &m.vbo);
  // The buffer must be bound before the attribute pointers are set, as each pointer records the
  // buffer bound at that moment.
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, r)));
  glBindVertexArray(0);
  glGenTextures(1, &m.tex);
  glBindTexture(GL_TEXTURE_2D, m.tex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kAtlas, kAtlas, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The default minifying filter expects mipmaps, and without them the texture would count as
  // incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // The texture has no defined contents yet; this marks every row for upload by the first frame
  // that draws something.
  m.clearAtlas();
  return r;
}

// The GL context that owns these objects must be current.
UiRenderer::~UiRenderer() {
  Impl& m = *impl_;
  glDeleteTextures(1, &m.tex);
  glDeleteBuffers(1, &m.vbo);
  glDeleteVertexArrays(1, &m.vao);
  glDeleteProgram(m.prog);
}

// Returns the number of vertices drawn, 0 when nothing was visible.
int UiRenderer::render(int w, int h) {
  Impl& m = *impl_;
  UiSystem& ui = UiSystem::instance();
  ui.layout(Vec2(w, h));
  m.verts.clear();
  // Waits for a new frame because quads already built hold uv values into the old packing. Until
  // then, items that did not fit are missing, or plain rectangles in the case of sprites.
  if (m.overflowed) {  // full of sizes no longer shown: start again
    m.overflowed = false;
    m.clearAtlas();
  }
  for (const UiNode& n : ui.nodes()) {
    if (n.alpha <= 0.002f) continue;
    // Node order is paint order within the batch, and a node's text follows its image so that a
    // label lies on its background.
    if (n.image) m.drawImage(n, *n.image);
    if (n.text) m.drawText(n, *n.text);
  }
  if (m.verts.empty()) return 0;
  glBindTexture(GL_TEXTURE_2D, m.tex);
  if (m.dirtyMax > m.dirtyMin) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Uploads whole rows, which lie contiguous in memory, so the pointer to the first dirty row is
    // enough.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, m.dirtyMin, kAtlas, m.dirtyMax - m.dirtyMin, GL_RGBA, GL_UNSIGNED_BYTE,
                    &m.pixels[static_cast<size_t>(m.dirtyMin) * kAtlas * 4]);
    m.dirtyMin = kAtlas;
    m.dirtyMax = 0;
  }
  glUseProgram(m.prog);
  glUniform2f(m.uScreen, static_cast<float>(w), static_cast<float>(h));
  glUniform1i(m.uAtlas, 0);
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_BLEND);
  // Alpha has its own source factor so that an opaque target stays opaque: 0.5 over 1 gives 0.5 +
  // 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.verts.size() * sizeof(Vertex)), m.verts.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(m.verts.size()));
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  return static_cast<int>(m.verts.size());
}

}  // namespace zk
