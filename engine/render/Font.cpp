/*
 * Reads TrueType fonts through stb_truetype, scales their metrics to pixels, rasterizes single
 * glyphs and lays out text. layoutText() decodes UTF-8 to code points, splits them into lines, and
 * then places a pen position for each glyph using the same advances and kerning that measured the
 * lines. The two system fonts are loaded on first request and shared from then on.
 */
#include "engine/render/Font.h"

#include <fstream>
#include <iterator>

#include <spdlog/spdlog.h>
#include <stb_truetype.h>

namespace zk {

std::vector<uint32_t> decodeUtf8(std::string_view s) {
  std::vector<uint32_t> out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    // The high bits of the lead byte give the sequence length. A stray continuation byte matches
    // none of the patterns and gets 0.
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) {  // a broken byte shows as a replacement mark
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // Strips the length bits from the lead byte. For the bytes C2 A2, C2 & 1F is 2, and (2 << 6) |
    // 22 gives A2, the cent sign.
    uint32_t cp = n == 1 ? c : c & (0x7F >> n);
    bool ok = true;
    for (int k = 1; k < n; ++k) {
      auto d = static_cast<unsigned char>(s[i + k]);
      if ((d >> 6) != 2) ok = false;
      cp = (cp << 6) | (d & 0x3F);
    }
    out.push_back(ok ? cp : 0xFFFD);
    // After a bad sequence only one byte is skipped, so a valid character that starts inside it is
    // still decoded.
    i += ok ? n : 1;
  }
  return out;
}

struct Font::Impl {
  // The font info keeps pointers into these bytes, so they must stay in place, unchanged, for as
  // long as info is used.
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, gap = 0;
  float scale(float px) const { return stbtt_ScaleForMappingEmToPixels(&info, px); }
};

std::unique_ptr<Font> Font::load(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  std::unique_ptr<Font> f(new Font());
  f->impl_ = std::make_unique<Impl>();
  f->impl_->data.assign(std::istreambuf_iterator<char>(in), {});
  if (f->impl_->data.empty() || !stbtt_InitFont(&f->impl_->info, f->impl_->data.data(), 0)) return nullptr;
  stbtt_GetFontVMetrics(&f->impl_->info, &f->impl_->ascent, &f->impl_->descent, &f->impl_->gap);
  return f;
}

Font::~Font() = default;

static Font* loadSystem(const char* file) {
  auto f = Font::load(std::string("/usr/share/fonts/truetype/dejavu/") + file);
  if (!f) spdlog::warn("font {} not found: texts will not show (install fonts-dejavu-core)", file);
  return f.release();  // lives for the process
}

Font* Font::regular() {
  // The static makes this a single attempt: a failed load is remembered too, and is not retried or
  // warned about again.
  static Font* f = loadSystem("DejaVuSans.ttf");
  return f;
}

Font* Font::bold() {
  static Font* f = loadSystem("DejaVuSans-Bold.ttf");
  // Without the bold file, bold text is drawn in the regular face.
  return f ? f : regular();
}

float Font::advance(uint32_t cp, float px) const {
  int adv = 0, lsb = 0;
  stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(cp), &adv, &lsb);
  return adv * impl_->scale(px);
}

float Font::kerning(uint32_t a, uint32_t b, float px) const {
  return stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(a), static_cast<int>(b)) * impl_->scale(px);
}

float Font::ascent(float px) const { return impl_->ascent * impl_->scale(px); }

float Font::lineHeight(float px) const {
  // The descent is negative for parts below the baseline, so subtracting it adds to the height.
  return (impl_->ascent - impl_->descent + impl_->gap) * impl_->scale(px);
}

bool Font::hasGlyph(uint32_t cp) const { return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp)) != 0; }

Font::Bitmap Font::rasterize(uint32_t cp, float px) const {
  Bitmap b;
  float s = impl_->scale(px);
  int x0, y0, x1, y1;
  stbtt_GetCodepointBitmapBox(&impl_->info, static_cast<int>(cp), s, s, &x0, &y0, &x1, &y1);
  b.width = x1 - x0;
  b.height = y1 - y0;
  b.offsetX = x0;
  b.offsetY = y0;
  // Glyphs without ink, such as a space, have an empty box; callers get a bitmap of zero size with
  // no coverage.
  if (b.width <= 0 || b.height <= 0) return Bitmap{};
  b.coverage.resize(static_cast<size_t>(b.width * b.height));
  stbtt_MakeCodepointBitmap(&impl_->info, b.coverage.data(), b.width, b.height, b.width, s, s, static_cast<int>(cp));
  return b;
}

TextLayout layoutText(const Font& font, std::string_view text, float px, float width, float height, bool wrap,
                      int align, int valign, float lineSpacing) {
  std::vector<uint32_t> cps = decodeUtf8(text);
  struct Line {
    size_t begin, end;
    float width;
  };
  std::vector<Line> lines;
  auto widthOf = [&](size_t b, size_t e) {
    float w = 0;
    for (size_t i = b; i < e; ++i) w += font.advance(cps[i], px) + (i + 1 < e ? font.kerning(cps[i], cps[i + 1], px) : 0);
    return w;
  };
  size_t start = 0;
  // The test is <= so that empty text still gives one empty line, and a trailing newline gives an
  // empty last line.
  while (start <= cps.size()) {
    size_t end = start;
    while (end < cps.size() && cps[end] != '\n') ++end;
    // Greedy wrap of one paragraph at spaces; a word longer than the line breaks anywhere.
    size_t b = start;
    while (true) {
      // This width includes kerning, while the scan below adds up advances only, so the two can
      // differ slightly near the limit.
      if (!wrap || widthOf(b, end) <= width) {
        lines.push_back({b, end, widthOf(b, end)});
        break;
      }
      size_t cut = b, lastSpace = SIZE_MAX;
      float w = 0;
      while (cut < end) {
        float a = font.advance(cps[cut], px);
        // At least one glyph is taken per line even when it is wider than the box; otherwise b
        // would not advance and the loop would never end.
        if (w + a > width && cut > b) break;
        if (cps[cut] == ' ') lastSpace = cut;
        w += a;
        ++cut;
      }
      // Backs up to the last space only when the scan stopped early. With equal glyphs and room
      // for four, "ab cd" stops at index 4, cuts at the space at 2 and continues from "cd" at 3.
      if (lastSpace != SIZE_MAX && lastSpace > b && cut < end) cut = lastSpace;
      size_t lineEnd = cut;
      while (lineEnd > b && cps[lineEnd - 1] == ' ') --lineEnd;
      lines.push_back({b, lineEnd, widthOf(b, lineEnd)});
      b = cut;
      while (b < end && cps[b] == ' ') ++b;
      // Spaces left over at the end of a paragraph do not make another line.
      if (b >= end) break;
    }
    start = end + 1;
  }
  TextLayout out;
  float lh = font.lineHeight(px) * lineSpacing;
  out.height = lh * static_cast<float>(lines.size());
  // Offsets go down from the box's top as negative values. A text 40 high in a box of 100 starts
  // at -30 when centred and at -60 at the bottom; text taller than the box sticks out above it.
  float top = valign == 0 ? 0 : valign == 1 ? -(height - out.height) * 0.5f : -(height - out.height);
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& l = lines[li];
    out.lineWidths.push_back(l.width);
    float x = align == 0 ? 0 : align == 1 ? (width - l.width) * 0.5f : width - l.width;
    // The pen sits on the baseline, so the first line lies one ascent below the top.
    float y = top - font.ascent(px) - lh * static_cast<float>(li);
    for (size_t i = l.begin; i < l.end; ++i) {
      out.glyphs.push_back({cps[i], x, y});
      x += font.advance(cps[i], px) + (i + 1 < l.end ? font.kerning(cps[i], cps[i + 1], px) : 0);
    }
  }
  return out;
}

}  // namespace zk
