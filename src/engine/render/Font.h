#pragma once
// A TrueType font rasterised by FreeType at one pixel size into a glyph atlas
// (white RGB, coverage in alpha), shared by UI texts and 3D text meshes.
//
// Glyphs are rasterised on first use and packed into `atlas()`; the atlas
// grows (and its version changes) when it fills. Growing replaces the texture:
// `atlas()` then returns a bigger one with every glyph's coordinates updated,
// while the old texture keeps its pixels, so a mesh built earlier with the old
// atlas and old coordinates still draws right. Read `atlas()` after asking for
// the glyphs you are about to draw. Text is UTF-8; a character
// the face lacks has no glyph (`HasCharacter` false) and is skipped when
// drawing. Kerning is not applied. Metrics are in pixels at `pixelSize()`.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/Texture2D.h"

namespace eng {

class Font {
 public:
  struct Glyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas coordinates, (0,0) bottom-left
    int width = 0, height = 0;             // bitmap size in pixels
    int bearingX = 0, bearingY = 0;        // pen to bitmap left / baseline to bitmap top
    float advance = 0;                     // pen advance in pixels
  };

  // Null (with a log line naming the path) when the file cannot be opened.
  static std::shared_ptr<Font> Load(const std::string& path, int pixelSize);
  // DejaVu Sans (or Sans Bold) from fonts-dejavu-core.
  static std::string DefaultPath(bool bold = false);

  ~Font();
  int pixelSize() const { return pixelSize_; }
  float lineHeight() const { return lineHeight_; }
  float ascender() const { return ascender_; }
  float descender() const { return descender_; }  // negative below the baseline

  bool HasCharacter(char32_t c);
  // Null when the face has no such character.
  const Glyph* GetGlyph(char32_t c);
  // Width in pixels of one line (no newlines considered).
  float MeasureWidth(std::string_view utf8);
  const TexturePtr& atlas() const { return atlas_; }
  // Counts atlas replacements (see above).
  std::uint64_t atlasGeneration() const { return atlasGeneration_; }

 private:
  Font() = default;
  bool GrowAtlas();
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int pixelSize_ = 0;
  float lineHeight_ = 0, ascender_ = 0, descender_ = 0;
  TexturePtr atlas_;
  std::unordered_map<char32_t, Glyph> glyphs_;
  std::unordered_map<char32_t, bool> missing_;
  std::unordered_map<char32_t, std::pair<int, int>> pixelRects_;  // glyph's bottom-left in the atlas
  int penX_ = 1, penY_ = 1, rowHeight_ = 0;
  std::uint64_t atlasGeneration_ = 0;
};

using FontPtr = std::shared_ptr<Font>;

// Decodes UTF-8; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view s);

}  // namespace eng
