#include "lettering/GlyphPainter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "lettering/Utf16.h"

namespace {

// A scaled glyph this large cannot come from sane scene or club values (the
// lettering textures are a few hundred pixels across); refusing it keeps a
// typo in a scale from allocating gigabytes.
constexpr long long kMaxGlyphPixels = 1LL << 22;

bool IsClear(eng::Color32 c) { return c.r == 0 && c.g == 0 && c.b == 0 && c.a == 0; }

// A rectangle of pixels inside a larger row-major array: a glyph's cell in its
// font image, read in place instead of being copied out first.
struct BlockView {
  const eng::Color32* data;
  int width, height, stride;
  const eng::Color32* row(int y) const { return data + static_cast<std::ptrdiff_t>(y) * stride; }
};

// Taps and weight of one output column (or row) of a bilinear scale. Texel
// centres sit at half-pixel positions; taps are clamped to the block, so no
// sample reads outside it.
struct Tap {
  int a, b;
  float t;
};

std::vector<Tap> Taps(int source, int scaled) {
  std::vector<Tap> taps(static_cast<size_t>(scaled));
  for (int i = 0; i < scaled; ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(scaled);
    const float f = eng::Mathf::Clamp01(u) * static_cast<float>(source) - 0.5f;
    const int i0 = static_cast<int>(std::floor(f));
    taps[static_cast<size_t>(i)] = {std::clamp(i0, 0, source - 1), std::clamp(i0 + 1, 0, source - 1),
                                    f - static_cast<float>(i0)};
  }
  return taps;
}

inline float Mix(float a, float b, float t) { return a + (b - a) * t; }

inline std::uint8_t Channel(std::uint8_t p00, std::uint8_t p10, std::uint8_t p01, std::uint8_t p11, float tx,
                            float ty) {
  const float v = Mix(Mix(p00, p10, tx), Mix(p01, p11, tx), ty);
  return static_cast<std::uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f));
}

// Scales `src` into `out` (newWidth × newHeight, bottom row first).
void ScaleInto(const BlockView& src, const std::vector<Tap>& columns, const std::vector<Tap>& rows,
               std::vector<eng::Color32>& out) {
  const size_t w = columns.size();
  out.resize(w * rows.size());
  eng::Color32* o = out.data();
  for (const Tap& r : rows) {
    const eng::Color32* lo = src.row(r.a);
    const eng::Color32* hi = src.row(r.b);
    for (const Tap& c : columns) {
      const eng::Color32 p00 = lo[c.a], p10 = lo[c.b], p01 = hi[c.a], p11 = hi[c.b];
      // Most of a glyph's cell is clear, and so is any blend of clear pixels.
      if (IsClear(p00) && IsClear(p10) && IsClear(p01) && IsClear(p11)) {
        *o++ = {0, 0, 0, 0};
        continue;
      }
      *o++ = {Channel(p00.r, p10.r, p01.r, p11.r, c.t, r.t), Channel(p00.g, p10.g, p01.g, p11.g, c.t, r.t),
              Channel(p00.b, p10.b, p01.b, p11.b, c.t, r.t), Channel(p00.a, p10.a, p01.a, p11.a, c.t, r.t)};
    }
  }
}

// The paste proper; the caller has checked the right edge and the sizes.
void PasteView(eng::Texture2D& target, const BlockView& glyph, int x, int y) {
  const int width = glyph.width, height = glyph.height;
  const long long top = static_cast<long long>(y) + height;
  const int i0 = std::max(0, -x);
  const int j0 = static_cast<int>(std::clamp<long long>(-static_cast<long long>(y), 0, height));
  const int j1 = static_cast<int>(std::clamp<long long>(target.height() - static_cast<long long>(y), 0, height));
  if (i0 > 0 || j0 > 0 || top > target.height()) {
    eng::Log::Warning("lettering: glyph at (" + std::to_string(x) + ", " + std::to_string(y) + ") of " +
                      std::to_string(width) + " x " + std::to_string(height) + " reaches past the edge of a " +
                      std::to_string(target.width()) + " x " + std::to_string(target.height()) +
                      " texture; clipped");
  }
  if (i0 >= width || j0 >= j1) return;
  auto& px = target.mutablePixels();
  for (int j = j0; j < j1; ++j) {
    eng::Color32* row = &px[static_cast<size_t>(y + j) * target.width()];
    const eng::Color32* src = glyph.row(j);
    for (int i = i0; i < width; ++i) {
      eng::Color32& dst = row[x + i];
      if (IsClear(dst)) dst = src[i];
    }
  }
  target.MarkChanged();
}

// True (after logging) when a glyph at x of this width would reach the
// texture's last column or beyond.
bool PastRightEdge(const eng::Texture2D& target, int x, int width) {
  const long long right = static_cast<long long>(x) + width;
  // Equality counts: a glyph ending on the texture's last column is dropped too.
  if (right < target.width()) return false;
  eng::Log::Warning("Letter Falls Outside Bounds of Texture" + std::to_string(right));
  return true;
}

}  // namespace

int GlyphPainter::TruncateToInt(float v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0f) return std::numeric_limits<int>::max();
  if (v <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

eng::TexturePtr GlyphPainter::FilledTexture(eng::Color color, int width, int height) {
  auto t = std::make_shared<eng::Texture2D>(width, height, /*mipmaps=*/true);
  const eng::Color32 c = color.ToColor32();
  // A new texture is already transparent black.
  if (!IsClear(c)) t->Fill(c);
  return t;
}

eng::TexturePtr GlyphPainter::ClearLetteringTexture(int side) {
  if (side < 1 || side > kMaxTextureSide) {
    eng::Log::Error("lettering: texture size " + std::to_string(side) + " clamped to 1.." +
                    std::to_string(kMaxTextureSide));
    side = std::clamp(side, 1, kMaxTextureSide);
  }
  return FilledTexture(eng::Color::clear(), side, side);
}

eng::TexturePtr GlyphPainter::GlyphImage(const BitmapFont* font) {
  return font ? font->Image() : nullptr;
}

std::vector<eng::Color32> GlyphPainter::Resize(const std::vector<eng::Color32>& block, int width, int height,
                                               int newWidth, int newHeight) {
  if (width <= 0 || height <= 0 || block.size() != static_cast<size_t>(width) * height) return {};
  if (newWidth == width && newHeight == height) return block;
  if (newWidth <= 0 || newHeight <= 0) return {};
  std::vector<eng::Color32> out;
  ScaleInto({block.data(), width, height, width}, Taps(width, newWidth), Taps(height, newHeight), out);
  return out;
}

void GlyphPainter::PasteIfClear(eng::Texture2D& target, const std::vector<eng::Color32>& glyph, int x, int y,
                                int width, int height) {
  if (PastRightEdge(target, x, width)) return;
  if (width <= 0 || height <= 0) return;
  if (glyph.size() != static_cast<size_t>(width) * height) {
    eng::Log::Error("lettering: a glyph of " + std::to_string(width) + " x " + std::to_string(height) + " came with " +
                    std::to_string(glyph.size()) + " pixels; not pasted");
    return;
  }
  PasteView(target, {glyph.data(), width, height, width}, x, y);
}

std::vector<float> GlyphPainter::BuildWidthTable(const std::vector<PerCharacterKe>& pairs) {
  std::vector<float> table(kWidthCount, 0.0f);
  for (const PerCharacterKe& p : pairs) {
    if (p.First.empty()) continue;
    const int index = static_cast<int>(p.GetChar()) - kFirstCode;
    // A character below the first code would index before the table.
    if (index >= 0 && index < kWidthCount) table[static_cast<size_t>(index)] = p.Second;
  }
  return table;
}

float GlyphPainter::WidthOf(const std::vector<float>& table, char16_t c) {
  const int index = static_cast<int>(c) - kFirstCode;
  if (index < 0 || index >= static_cast<int>(table.size())) return 0.0f;
  return table[static_cast<size_t>(index)];
}

eng::Vector2 GlyphPainter::GridPosition(char16_t c, int countX) {
  if (countX <= 0) return {0, 0};
  const int index = static_cast<int>(c) - kFirstCode;
  return {static_cast<float>(index % countX), static_cast<float>(index / countX)};
}

void GlyphPainter::DrawLine(eng::Texture2D& target, std::u16string_view text, const LineFont& f, long long x0, int y,
                            float scale, const std::vector<float>& widths) {
  if (text.empty()) return;
  if (!f.font || !f.image) {
    eng::Log::Error("lettering: no font for \"" + ToUtf8(text) + "\"; the line is not drawn");
    return;
  }
  if (f.countX <= 0 || f.countY <= 0) {
    eng::Log::Error("lettering: font grid of " + std::to_string(f.countX) + " x " + std::to_string(f.countY) +
                    " cells; \"" + ToUtf8(text) + "\" is not drawn");
    return;
  }
  const eng::Texture2D& image = *f.image;
  const int cw = image.width() / f.countX;
  const int ch = image.height() / f.countY;
  if (cw <= 0 || ch <= 0) {
    eng::Log::Error("lettering: glyph image of font '" + f.font->name() + "' is smaller than its grid; \"" +
                    ToUtf8(text) + "\" is not drawn");
    return;
  }
  const int gw = TruncateToInt(static_cast<float>(cw) * scale);
  const int gh = TruncateToInt(static_cast<float>(ch) * scale);
  if (static_cast<long long>(gw) * gh > kMaxGlyphPixels) {
    eng::Log::Error("lettering: scale " + std::to_string(scale) + " gives glyphs of " + std::to_string(gw) + " x " +
                    std::to_string(gh) + "; \"" + ToUtf8(text) + "\" is not drawn");
    return;
  }
  const long long cells = std::min<long long>(kWidthCount, static_cast<long long>(f.countX) * f.countY);
  // One scale for the whole line: the taps are the same for every glyph.
  const bool copy = gw == cw && gh == ch;
  const bool empty = gw <= 0 || gh <= 0;
  std::vector<Tap> columns, rows;
  if (!copy && !empty) columns = Taps(cw, gw), rows = Taps(ch, gh);
  std::vector<eng::Color32> scaled;
  float pen = static_cast<float>(x0);
  for (char16_t c : text) {
    if (!f.font->HasCharacter(c)) {
      eng::Log::Warning("Letter Not Found:" + ToUtf8(c));
      continue;
    }
    const int index = static_cast<int>(c) - kFirstCode;
    if (index < 0 || index >= cells) {
      eng::Log::Warning("lettering: font '" + f.font->name() + "' has no cell for character " +
                        std::to_string(static_cast<int>(c)) + "; skipped");
      continue;
    }
    const int px = TruncateToInt(pen);
    if (!PastRightEdge(target, px, gw) && !empty) {
      // The cell lies inside the image: its column and row are inside the grid.
      const int column = index % f.countX;
      const int row = index / f.countX;
      const BlockView cell{&image.pixels()[static_cast<size_t>(image.height() - ch - ch * row) * image.width() +
                                           static_cast<size_t>(cw * column)],
                           cw, ch, image.width()};
      if (copy) {
        PasteView(target, cell, px, y);
      } else {
        ScaleInto(cell, columns, rows, scaled);
        PasteView(target, {scaled.data(), gw, gh, gw}, px, y);
      }
    }
    pen = pen + WidthOf(widths, c) * static_cast<float>(gw);
  }
}
