#pragma once
// The pixel work shared by the lettering composers: cutting a glyph's cell out
// of a font's glyph image, scaling it, and pasting it into a lettering texture
// where that texture is still clear, one line of text at a time.
//
// Coordinates count x from the left and y from the bottom; a block of pixels
// is row-major with its bottom row first. Every read and write is checked:
// - a glyph whose last column would reach the texture's last column or beyond
//   is dropped with the line "Letter Falls Outside Bounds of Texture<x + width>";
// - a glyph reaching past the left, bottom or top edge is clipped to the
//   texture, with one log line;
// - a character the font lacks is skipped with "Letter Not Found:<character>",
//   and one the font defines but that has no cell in the grid or no entry in
//   the width table (codes below 32 or past 127) is skipped with a log line;
//   in both cases the pen stays where it was.
// Nothing here keeps state between calls.

#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/render/Texture2D.h"
#include "lettering/BitmapFont.h"
#include "lettering/PerCharacterKe.h"

class GlyphPainter {
 public:
  // Code of the top-left cell of every glyph image and of width-table entry 0.
  static constexpr int kFirstCode = 32;
  // Entries of the width table: codes 32 to 127.
  static constexpr int kWidthCount = 96;

  // One font as a line is drawn with it.
  struct LineFont {
    const BitmapFont* font = nullptr;        // decides which characters exist
    const eng::Texture2D* image = nullptr;   // the glyph image the cells are cut from
    int countX = 0, countY = 0;              // grid columns and rows
  };

  // A texture of the size given (RGBA8 with mipmaps), every pixel `color`.
  static eng::TexturePtr FilledTexture(eng::Color color, int width, int height);
  // A clear square lettering texture `side` pixels across; a side outside
  // 1..kMaxTextureSide is clamped to it, with a log line.
  static eng::TexturePtr ClearLetteringTexture(int side);
  // Lettering textures beyond this side are a scene-value typo, not a shirt.
  static constexpr int kMaxTextureSide = 4096;

  // The font's glyph image; null without a font or an image.
  static eng::TexturePtr GlyphImage(const BitmapFont* font);

  // Scales a block to the new size by bilinear sampling at u = x / newWidth,
  // v = y / newHeight; the same size returns the block unchanged. Taps are
  // clamped to the block, so no sample reads outside it. An empty result when
  // a size is not positive or the block does not hold width × height pixels.
  static std::vector<eng::Color32> Resize(const std::vector<eng::Color32>& block, int width, int height,
                                          int newWidth, int newHeight);

  // Writes `glyph` (width × height) at (x, y) into the pixels of `target` that
  // are clear (all four channels 0); pixels already painted keep their colour.
  static void PasteIfClear(eng::Texture2D& target, const std::vector<eng::Color32>& glyph, int x, int y, int width,
                           int height);

  // 96 entries, zero for every character without a pair; a later pair for the
  // same character wins; empty pairs and characters outside 32..127 are
  // ignored.
  static std::vector<float> BuildWidthTable(const std::vector<PerCharacterKe>& pairs);
  // 0 for a character outside the table.
  static float WidthOf(const std::vector<float>& table, char16_t c);
  // (column, row) of the character's cell, row 0 at the top of the image.
  static eng::Vector2 GridPosition(char16_t c, int countX);

  // Draws `text` from the pen position x0 at row y with glyphs scaled by
  // `scale` (of the font's cell size). The pen is a single-precision float and
  // moves by width × scaled glyph width after each glyph.
  static void DrawLine(eng::Texture2D& target, std::u16string_view text, const LineFont& font, long long x0, int y,
                       float scale, const std::vector<float>& widths);

  // Truncates toward zero; NaN gives 0 and values beyond int saturate.
  static int TruncateToInt(float v);
};
