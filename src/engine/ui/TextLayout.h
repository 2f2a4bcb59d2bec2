#pragma once
// Lays a text out in a rectangle: line breaks, wrapping, alignment and
// vertical truncation, giving one quad per visible glyph.
//
// Units: the rectangle and the quads are in canvas units; the font is
// rasterised at `pixelsPerUnit` × the text's size, so one font pixel is one
// screen pixel. Quads are relative to the rectangle's bottom-left corner.
//
// Rules: "\n" always breaks. Wrapping breaks at the last space that fits (the
// space is dropped; the spaces before it stay in the line but take no room
// when it is centred or right-aligned); a word longer than the whole width
// breaks between characters. Truncation keeps the lines whose em box fits in
// the height, top down, so a label exactly one font size tall shows its line.
// Characters the font lacks take no room. Kerning is not applied.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Font.h"
#include "engine/render/TextMesh.h"

namespace eng {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextLayoutSettings {
  float width = 0, height = 0;  // canvas units
  float pixelsPerUnit = 1.0f;   // screen pixels per canvas unit
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
};

struct TextLayoutResult {
  struct Glyph {
    Vector2 min, max;  // canvas units from the rectangle's bottom-left
    Vector2 uv0, uv1;  // in the font's atlas
  };
  std::vector<Glyph> glyphs;
  std::vector<std::u32string> lines;  // the visible lines, as broken
  int totalLines = 0;                 // before truncation
};

// Rasterises what it needs, so the font's atlas is final for these glyphs
// when it returns.
TextLayoutResult LayOutText(std::u32string_view text, Font& font, const TextLayoutSettings& s);

}  // namespace eng
