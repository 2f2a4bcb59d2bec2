// Draws the two lettering fonts' glyph images from DejaVu faces:
//   LetteringBold    (DejaVu Sans Condensed Bold) player names and numbers;
//   LetteringRegular (DejaVu Sans)                club short names and sponsors.
// Each image is a 16 × 6 grid of 100 px cells, code 32 in the top-left cell and
// codes rising left to right, then top to bottom. Every glyph is squeezed or
// stretched horizontally so that its advance is exactly its width-table entry
// times the cell width: the composer moves the pen by the table, not by the
// face's own metrics. The bold font's glyphs are mirrored within their advance,
// because the back of the shirt shows its lettering mirrored (see ShirtLayout).
//
// Output is deterministic for one FreeType version: no hinting, fixed sizes.
// Usage: tool_gen_fonts [output folder]   (default: the data folder's fonts/)

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/DataFolder.h"
#include "engine/render/Texture2D.h"
#include "lettering/CharacterWidths.h"
#include "lettering/ShirtLayout.h"

namespace {

constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";
constexpr int kCountX = ShirtLayout::kFontCountX;
constexpr int kCountY = ShirtLayout::kFontCountY;
constexpr int kCell = ShirtLayout::kCellSize;
constexpr int kFirst = kStandardWidthFirstCode;
constexpr int kLast = kStandardWidthLastCode;  // printable ASCII; 127 has a cell but no glyph
// Baseline height in the cell: room for descenders below it.
constexpr int kBaseline = 24;

struct FaceStyle {
  const char* output;    // file name without extension
  const char* file;      // DejaVu file
  const char* label;     // for the JSON
  int emX, emY;          // em size in pixels, before each glyph is fitted to its width
  bool mirrored;
};

// Bold: tall and narrow, for numbers read from afar (an em 96 px high, about
// 64 px wide, so digits need almost no fitting). Regular: square ems.
constexpr FaceStyle kFaces[] = {
    {ShirtLayout::kNameFont, "DejaVuSansCondensed-Bold.ttf", "DejaVu Sans Condensed Bold", 64, 96, true},
    {ShirtLayout::kSponsorFont, "DejaVuSans.ttf", "DejaVu Sans", 72, 72, false},
};

bool DrawFont(FT_Library lib, const FaceStyle& style, const std::string& outDir) {
  FT_Face face = nullptr;
  const std::string path = std::string(kFontDir) + style.file;
  if (FT_New_Face(lib, path.c_str(), 0, &face)) {
    std::fprintf(stderr, "gen_fonts: cannot open %s (install fonts-dejavu-core and fonts-dejavu-extra)\n",
                 path.c_str());
    return false;
  }
  FT_Set_Pixel_Sizes(face, static_cast<FT_UInt>(style.emX), static_cast<FT_UInt>(style.emY));
  eng::Texture2D image(kCountX * kCell, kCountY * kCell);
  std::string characters;

  for (int code = kFirst; code <= kLast; ++code) {
    characters.push_back(static_cast<char>(code));
    const int index = code - kFirst;
    const int cellX = (index % kCountX) * kCell;
    const int cellY = image.height() - kCell - (index / kCountX) * kCell;  // bottom row of the cell

    // The face's own advance at the base size decides the horizontal fit.
    FT_Set_Transform(face, nullptr, nullptr);
    if (FT_Load_Char(face, static_cast<FT_ULong>(code), FT_LOAD_NO_HINTING)) continue;
    const float natural = static_cast<float>(face->glyph->advance.x) / 64.0f;
    const float table = StandardPairWidth(code) * kCell;
    // Characters without a width (the double quote and the backslash) keep
    // their own advance; the next glyph then only fills what they leave clear.
    const float advance = table > 0 ? table : natural;
    float fit = natural > 0 ? advance / natural : 1.0f;
    const int box = static_cast<int>(std::lround(advance));
    auto render = [&](float f) {
      FT_Matrix m{static_cast<FT_Fixed>(std::lround(f * 65536.0f)), 0, 0, 0x10000};
      FT_Set_Transform(face, &m, nullptr);
      return FT_Load_Char(face, static_cast<FT_ULong>(code), FT_LOAD_RENDER | FT_LOAD_NO_HINTING) == 0;
    };
    if (!render(fit)) continue;
    // Some glyphs reach past their advance (the hook of a J, the tail of a j).
    // The mirrored font would push that overhang into the next glyph's place,
    // so such a glyph is narrowed to its advance and moved inside it.
    int shift = 0;
    {
      const int left = face->glyph->bitmap_left;
      const int right = left + static_cast<int>(face->glyph->bitmap.width);
      if (table > 0 && (left < 0 || right > box)) {
        if (right - left > box) {
          fit *= static_cast<float>(box) / static_cast<float>(right - left);
          if (!render(fit)) continue;
        }
        const int l2 = face->glyph->bitmap_left;
        const int r2 = l2 + static_cast<int>(face->glyph->bitmap.width);
        shift = l2 < 0 ? -l2 : (r2 > box ? box - r2 : 0);
      }
    }

    const FT_GlyphSlot g = face->glyph;
    const FT_Bitmap& bm = g->bitmap;
    for (unsigned row = 0; row < bm.rows; ++row) {
      for (unsigned col = 0; col < bm.width; ++col) {
        const unsigned char coverage = bm.buffer[row * static_cast<unsigned>(bm.pitch) + col];
        if (coverage == 0) continue;  // untouched pixels stay clear (0, 0, 0, 0)
        int x = g->bitmap_left + shift + static_cast<int>(col);
        const int y = kBaseline + g->bitmap_top - 1 - static_cast<int>(row);
        if (style.mirrored) x = box - 1 - x;
        if (x < 0 || x >= kCell || y < 0 || y >= kCell) continue;
        image.SetPixel32(cellX + x, cellY + y, {255, 255, 255, coverage});
      }
    }
  }
  FT_Done_Face(face);

  const std::string png = outDir + "/" + style.output + ".png";
  if (!image.SavePNG(png)) return false;
  nlohmann::ordered_json j;
  j["characters"] = characters;
  j["fontCountX"] = kCountX;
  j["fontCountY"] = kCountY;
  j["cellWidth"] = kCell;
  j["cellHeight"] = kCell;
  j["baseline"] = kBaseline;
  j["face"] = style.label;
  j["mirrored"] = style.mirrored;
  std::ofstream out(outDir + "/" + style.output + ".json");
  out << j.dump(2) << "\n";
  if (!out) {
    std::fprintf(stderr, "gen_fonts: cannot write %s/%s.json\n", outDir.c_str(), style.output);
    return false;
  }
  std::printf("gen_fonts: %s (%d x %d)\n", png.c_str(), image.width(), image.height());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string outDir = argc > 1 ? argv[1] : eng::DataFolder() + "/fonts";
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib)) {
    std::fprintf(stderr, "gen_fonts: FreeType did not start\n");
    return 1;
  }
  bool ok = true;
  for (const FaceStyle& f : kFaces) ok = DrawFont(lib, f, outDir) && ok;
  FT_Done_FreeType(lib);
  return ok ? 0 : 1;
}
