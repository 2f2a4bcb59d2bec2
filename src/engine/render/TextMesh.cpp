/*
 * Turns a string into positioned glyph quads and keeps the result until an input changes.
 * BuildLayout works in font pixels: it loads the glyphs, splits and measures the lines, places the
 * block by its anchor, then moves a pen along each baseline. Only the finished corners and extents
 * are multiplied into local units.
 */
#include "engine/render/TextMesh.h"

#include <algorithm>

namespace eng {

const TextMesh::Layout& TextMesh::BuildLayout(Font& f) {
  Key key{fontSize, characterSize, lineSpacing, anchor, &f, f.atlasGeneration()};
  if (built_ && key == key_ && text == builtText_) return layout_;

  std::u32string chars = DecodeUtf8(text);
  // Rasterise every glyph first: the atlas may grow (and move every glyph)
  // while doing so, and the coordinates below must all come from the final one.
  for (char32_t c : chars)
    if (c != U'\n') f.GetGlyph(c);
  // Loading glyphs may have raised the generation; keeping the earlier number would make the next
  // call rebuild for nothing.
  key.atlasGeneration = f.atlasGeneration();

  const int size = fontSize > 0 ? fontSize : f.pixelSize();
  // With fontSize 20, a 40 pixel font and characterSize 1, one font pixel is 0.1 × 20 / 40 = 0.05
  // units.
  const float scale = 0.1f * characterSize * static_cast<float>(size) / static_cast<float>(std::max(1, f.pixelSize()));
  const float lineStep = f.lineHeight() * lineSpacing;

  // Split into lines and measure them.
  std::vector<std::u32string> lines(1);
  for (char32_t c : chars) {
    if (c == U'\n')
      lines.emplace_back();
    else
      lines.back().push_back(c);
  }
  std::vector<float> widths;
  float blockWidth = 0;
  for (const auto& line : lines) {
    float w = 0;
    for (char32_t c : line)
      if (const Font::Glyph* g = f.GetGlyph(c)) w += g->advance;
    widths.push_back(w);
    blockWidth = std::max(blockWidth, w);
  }
  // Block from the first line's ascender to the last line's descender.
  const float blockHeight = f.ascender() - f.descender() + lineStep * static_cast<float>(lines.size() - 1);

  // The enum runs row by row, three to a row: LowerCenter is 7, so column 1 and row 2.
  int column = static_cast<int>(anchor) % 3;
  int row = static_cast<int>(anchor) / 3;
  float left = column == 0 ? 0.0f : (column == 1 ? -blockWidth * 0.5f : -blockWidth);
  float top = row == 0 ? 0.0f : (row == 1 ? blockHeight * 0.5f : blockHeight);

  layout_.quads.clear();
  layout_.atlas = f.atlas();
  float baseline = top - f.ascender();
  for (size_t i = 0; i < lines.size(); ++i) {
    float slack = blockWidth - widths[i];
    float pen = left + (column == 0 ? 0.0f : (column == 1 ? slack * 0.5f : slack));
    for (char32_t c : lines[i]) {
      const Font::Glyph* g = f.GetGlyph(c);
      if (!g) continue;
      // A glyph without pixels adds no quad but still advances the pen.
      if (g->width > 0 && g->height > 0) {
        Quad q;
        q.p0 = Vector2{pen + static_cast<float>(g->bearingX), baseline + static_cast<float>(g->bearingY - g->height)} * scale;
        q.p1 = Vector2{pen + static_cast<float>(g->bearingX + g->width), baseline + static_cast<float>(g->bearingY)} * scale;
        q.uv0 = {g->u0, g->v0};
        q.uv1 = {g->u1, g->v1};
        layout_.quads.push_back(q);
      }
      pen += g->advance;
    }
    baseline -= lineStep;
  }
  layout_.min = Vector2{left, top - blockHeight} * scale;
  layout_.max = Vector2{left + blockWidth, top} * scale;
  key_ = key;
  builtText_ = text;
  built_ = true;
  return layout_;
}

}  // namespace eng
