#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace eng {

namespace {

struct Line {
  size_t begin = 0, end = 0;
  float width = 0;  // font pixels, for alignment
};

float Advance(Font& font, char32_t c) {
  const Font::Glyph* g = font.GetGlyph(c);
  return g ? g->advance : 0.0f;
}

std::vector<Line> BreakLines(std::u32string_view text, Font& font, float maxWidth, bool wrap) {
  std::vector<Line> lines;
  size_t start = 0;
  float width = 0;
  size_t lastSpace = std::u32string_view::npos;
  // A line broken at a space is aligned by its last visible character: the
  // run of spaces before the break may hang past the edge, and counting it
  // would push a centred or right-aligned line out on the left.
  float visibleWidth = 0;
  float widthBeforeSpace = 0, widthThroughSpace = 0;
  for (size_t j = 0; j < text.size(); ++j) {
    const char32_t c = text[j];
    if (c == U'\n') {
      lines.push_back({start, j, width});
      start = j + 1;
      width = 0;
      visibleWidth = 0;
      lastSpace = std::u32string_view::npos;
      continue;
    }
    const float adv = Advance(font, c);
    // Spaces may hang past the edge; only a visible character forces a break.
    if (wrap && c != U' ' && j > start && width + adv > maxWidth) {
      if (lastSpace != std::u32string_view::npos) {
        lines.push_back({start, lastSpace, widthBeforeSpace});
        start = lastSpace + 1;
        width -= widthThroughSpace;
        visibleWidth = width;  // no space follows the last one
      } else {
        lines.push_back({start, j, width});
        start = j;
        width = 0;
        visibleWidth = 0;
      }
      lastSpace = std::u32string_view::npos;
    }
    if (c == U' ') {
      lastSpace = j;
      widthBeforeSpace = visibleWidth;
      width += adv;
      widthThroughSpace = width;
    } else {
      width += adv;
      visibleWidth = width;
    }
  }
  lines.push_back({start, text.size(), width});
  return lines;
}

int Column(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower

}  // namespace

TextLayoutResult LayOutText(std::u32string_view text, Font& font, const TextLayoutSettings& s) {
  TextLayoutResult out;
  const float ppu = s.pixelsPerUnit > 0.0f ? s.pixelsPerUnit : 1.0f;
  const float maxW = s.width * ppu, maxH = s.height * ppu;
  const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
  std::vector<Line> lines = BreakLines(text, font, maxW, wrap);
  out.totalLines = static_cast<int>(lines.size());

  const float lineH = font.lineHeight();
  const float em = static_cast<float>(font.pixelSize());
  size_t visible = lines.size();
  if (s.verticalOverflow == VerticalWrapMode::Truncate) {
    // Half a pixel of slack, so a box sized from the same numbers is not lost to rounding.
    visible = 0;
    while (visible < lines.size() && visible * lineH + em <= maxH + 0.5f) ++visible;
  }
  if (visible == 0) return out;

  const float asc = font.ascender(), desc = font.descender();
  const float blockH = (visible - 1) * lineH + (asc - desc);
  float top = maxH;
  if (Row(s.alignment) == 1) top = maxH * 0.5f + blockH * 0.5f;
  if (Row(s.alignment) == 2) top = blockH;

  for (size_t i = 0; i < visible; ++i) {
    const Line& ln = lines[i];
    out.lines.emplace_back(text.substr(ln.begin, ln.end - ln.begin));
    float pen = 0;
    if (Column(s.alignment) == 1) pen = (maxW - ln.width) * 0.5f;
    if (Column(s.alignment) == 2) pen = maxW - ln.width;
    const float baseline = top - asc - static_cast<float>(i) * lineH;
    for (size_t j = ln.begin; j < ln.end; ++j) {
      const Font::Glyph* g = font.GetGlyph(text[j]);
      if (!g) continue;
      if (g->width > 0 && g->height > 0) {
        const float x0 = pen + g->bearingX, y0 = baseline + g->bearingY - g->height;
        out.glyphs.push_back({{x0 / ppu, y0 / ppu},
                              {(x0 + g->width) / ppu, (y0 + g->height) / ppu},
                              {g->u0, g->v0},
                              {g->u1, g->v1}});
      }
      pen += g->advance;
    }
  }
  return out;
}

}  // namespace eng
