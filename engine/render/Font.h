// Font: a TrueType font read with stb_truetype (DejaVu Sans by default, which has the
// "¢" of the prices), its metrics for layout and glyph bitmaps for the UI atlas.
// TextLayout breaks a string into lines (at "\n", and at spaces to fit a width when
// wrapping) and places each glyph; it needs no GL, so layout is testable headless.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zk {

std::vector<uint32_t> decodeUtf8(std::string_view s);

class Font {
 public:
  // nullptr when the file cannot be read or is not a font.
  static std::unique_ptr<Font> load(const std::string& file);
  // The game's fonts, loaded once: regular and bold DejaVu Sans. Never null once found;
  // nullptr when the system has no DejaVu (then no text is drawn, and a warning says so).
  static Font* regular();
  static Font* bold();
  ~Font();

  float advance(uint32_t cp, float px) const;
  float kerning(uint32_t a, uint32_t b, float px) const;
  float ascent(float px) const;
  float lineHeight(float px) const;
  bool hasGlyph(uint32_t cp) const;

  struct Bitmap {
    int width = 0, height = 0;
    int offsetX = 0, offsetY = 0;  // from the pen position to the bitmap's top-left, y down
    std::vector<uint8_t> coverage;
  };
  Bitmap rasterize(uint32_t cp, float px) const;

 private:
  Font() = default;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

struct PlacedGlyph {
  uint32_t codepoint;
  float x, y;  // pen position (baseline), y up, relative to the rect's top-left
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  std::vector<float> lineWidths;
  float height = 0;
};

// Lays out `text` at `px` pixels in a box `width` x `height` pixels (origin top-left,
// y up: glyph y values are negative going down). align: 0 left, 1 centre, 2 right;
// valign: 0 top, 1 middle, 2 bottom.
TextLayout layoutText(const Font& font, std::string_view text, float px, float width, float height, bool wrap,
                      int align, int valign, float lineSpacing = 1.0f);

}  // namespace zk
