#include "lettering/GlyphPainter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "lettering/Utf16.h"

namespace {

// A scaled glyph this large cannot come from sane scene or club values (the
// lettering textures are a few hundred pixels across); refusing it keeps a
// typo in a scale from allocating gigabytes.
constexpr long long kMaxGlyphPixels = 1LL << 22;

struct Rgba {
  float r, g, b, a;
};

Rgba ToFloat(eng::Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

// The same interpolation as a texture's own bilinear sample, so a block
// scaled here matches one sampled through a temporary texture of its size.
Rgba Lerp(const Rgba& x, const Rgba& y, float t) {
  t = eng::Mathf::Clamp01(t);
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

eng::Color32 ToBytes(const Rgba& c) { return eng::Color(c.r, c.g, c.b, c.a).ToColor32(); }

bool IsClear(eng::Color32 c) { return c.r == 0 && c.g == 0 && c.b == 0 && c.a == 0; }

// The cell block of an image; the caller has checked that it lies inside.
std::vector<eng::Color32> CutBlock(const eng::Texture2D& image, int x, int y, int w, int h) {
  std::vector<eng::Color32> out(static_cast<size_t>(w) * h);
  const auto& px = image.pixels();
  for (int j = 0; j < h; ++j) {
    const eng::Color32* row = &px[static_cast<size_t>(y + j) * image.width() + x];
    std::copy(row, row + w, out.begin() + static_cast<std::ptrdiff_t>(j) * w);
  }
  return out;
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

std::vector<eng::Color32> GlyphPainter::Resize(const std::vector<eng::Color32>& block, int width, int height,
                                               int newWidth, int newHeight) {
  if (width <= 0 || height <= 0 || block.size() != static_cast<size_t>(width) * height) return {};
  if (newWidth == width && newHeight == height) return block;
  if (newWidth <= 0 || newHeight <= 0) return {};
  auto at = [&](int x, int y) {
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    return ToFloat(block[static_cast<size_t>(y) * width + x]);
  };
  std::vector<eng::Color32> out;
  out.reserve(static_cast<size_t>(newWidth) * newHeight);
  for (int y = 0; y < newHeight; ++y) {
    const float v = static_cast<float>(y) / static_cast<float>(newHeight);
    // Texel centres sit at half-pixel positions.
    const float fy = eng::Mathf::Clamp01(v) * height - 0.5f;
    const int y0 = static_cast<int>(std::floor(fy));
    const float ty = fy - y0;
    for (int x = 0; x < newWidth; ++x) {
      const float u = static_cast<float>(x) / static_cast<float>(newWidth);
      const float fx = eng::Mathf::Clamp01(u) * width - 0.5f;
      const int x0 = static_cast<int>(std::floor(fx));
      const float tx = fx - x0;
      const Rgba bottom = Lerp(at(x0, y0), at(x0 + 1, y0), tx);
      const Rgba top = Lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx);
      out.push_back(ToBytes(Lerp(bottom, top, ty)));
    }
  }
  return out;
}

void GlyphPainter::PasteIfClear(eng::Texture2D& target, const std::vector<eng::Color32>& glyph, int x, int y,
                                int width, int height) {
  const long long right = static_cast<long long>(x) + width;
  // Equality counts: a glyph ending on the texture's last column is dropped too.
  if (right >= target.width()) {
    eng::Log::Warning("Letter Falls Outside Bounds of Texture" + std::to_string(right));
    return;
  }
  if (width <= 0 || height <= 0) return;
  if (glyph.size() != static_cast<size_t>(width) * height) {
    eng::Log::Error("lettering: a glyph of " + std::to_string(width) + " x " + std::to_string(height) + " came with " +
                    std::to_string(glyph.size()) + " pixels; not pasted");
    return;
  }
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
    const eng::Color32* src = &glyph[static_cast<size_t>(j) * width];
    for (int i = i0; i < width; ++i) {
      eng::Color32& dst = row[x + i];
      if (IsClear(dst)) dst = src[i];
    }
  }
  target.MarkChanged();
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
    const int column = index % f.countX;
    const int row = index / f.countX;
    const int px = TruncateToInt(pen);
    // The bounds test comes before the scaling so a dropped glyph costs nothing;
    // the result and the log line are those of the paste.
    if (static_cast<long long>(px) + gw >= target.width()) {
      PasteIfClear(target, {}, px, y, gw, gh);
    } else {
      const std::vector<eng::Color32> cell = CutBlock(image, cw * column, image.height() - ch - ch * row, cw, ch);
      PasteIfClear(target, Resize(cell, cw, ch, gw, gh), px, y, gw, gh);
    }
    pen = pen + WidthOf(widths, c) * static_cast<float>(gw);
  }
}
