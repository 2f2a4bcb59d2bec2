#include "engine/render/Font.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

using eng::Font;

// Sum of alpha inside a glyph's rectangle of `atlas`: zero means nothing was drawn there.
int CoverageIn(const eng::Texture2D& atlas, const Font::Glyph& g) {
  int x0 = static_cast<int>(g.u0 * atlas.width() + 0.5f), y0 = static_cast<int>(g.v0 * atlas.height() + 0.5f);
  int sum = 0;
  for (int y = y0; y < y0 + g.height; ++y)
    for (int x = x0; x < x0 + g.width; ++x) sum += atlas.GetPixel32(x, y).a;
  return sum;
}
int CoverageOf(const Font& f, const Font::Glyph& g) { return CoverageIn(*f.atlas(), g); }

TEST(Font, RasterisesGlyphsIntoTheAtlasWithSensibleMetrics) {
  auto font = Font::Load(Font::DefaultPath(), 32);
  ASSERT_TRUE(font);
  EXPECT_EQ(font->pixelSize(), 32);
  EXPECT_GT(font->ascender(), 20.0f);
  EXPECT_LT(font->descender(), 0.0f);
  EXPECT_GT(font->lineHeight(), font->ascender());

  const Font::Glyph* a = font->GetGlyph(U'A');
  const Font::Glyph* g = font->GetGlyph(U'g');
  const Font::Glyph* space = font->GetGlyph(U' ');
  ASSERT_TRUE(a && g && space);
  EXPECT_GT(CoverageOf(*font, *a), 0);
  // Bottom-left origin: a descender glyph's bitmap reaches below the baseline.
  EXPECT_LT(g->bearingY - g->height, 0);
  EXPECT_EQ(space->width, 0);
  EXPECT_GT(space->advance, 0.0f);
  // White RGB, coverage in alpha.
  const auto& atlas = *font->atlas();
  const auto px = atlas.GetPixel32(static_cast<int>(a->u0 * atlas.width()) + a->width / 2,
                                   static_cast<int>(a->v0 * atlas.height()) + a->height / 2);
  EXPECT_EQ(px.r, 255);
  EXPECT_EQ(px.g, 255);

  EXPECT_FLOAT_EQ(font->MeasureWidth("AA"), 2 * a->advance);
  EXPECT_TRUE(font->HasCharacter(U'é'));
  EXPECT_FALSE(font->HasCharacter(U'\u4E2D'));  // CJK: not in DejaVu Sans
  EXPECT_EQ(font->GetGlyph(U'\u4E2D'), nullptr);
}

TEST(Font, GrowingTheAtlasKeepsEarlierGlyphsIntactAndLeavesTheOldTextureAlone) {
  auto font = Font::Load(Font::DefaultPath(), 96);
  ASSERT_TRUE(font);
  const Font::Glyph first = *font->GetGlyph(U'W');
  const int before = CoverageOf(*font, first);
  auto oldAtlas = font->atlas();
  // Latin letters, accented letters and Cyrillic: far more than the first atlas holds at 96 px.
  for (char32_t c = 0x21; c < 0x17F; ++c) font->GetGlyph(c);
  for (char32_t c = 0x410; c < 0x450; ++c) font->GetGlyph(c);
  ASSERT_GT(font->atlasGeneration(), 0u);
  EXPECT_NE(font->atlas(), oldAtlas);
  EXPECT_EQ(CoverageOf(*font, *font->GetGlyph(U'W')), before);
  // The old texture still holds the glyph where its old coordinates say.
  EXPECT_EQ(CoverageIn(*oldAtlas, first), before);
}

TEST(Font, MissingFileIsLoggedAndGivesNull) {
  eng::Log::Capture log;
  EXPECT_EQ(Font::Load("/nonexistent/Nothing.ttf", 20), nullptr);
  EXPECT_TRUE(log.Contains("/nonexistent/Nothing.ttf"));
}

TEST(DecodeUtf8, DecodesAndReplacesMalformedBytes) {
  struct Case {
    const char* name;
    std::string in;
    std::u32string out;
  };
  const Case cases[] = {
      {"ascii", "Ab 1", U"Ab 1"},
      {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", U"é€\U0001F600"},
      {"stray continuation", "a\x80" "b", U"a\uFFFDb"},
      {"truncated at the end", "a\xE2\x82", U"a\uFFFD"},
      {"truncated before ascii", "\xE2\x82z", U"\uFFFDz"},
      {"overlong slash", "\xC0\xAF", U"\uFFFD"},
      {"surrogate", "\xED\xA0\x80", U"\uFFFD"},
      {"invalid lead byte", "\xFF", U"\uFFFD"},
  };
  for (const Case& c : cases) EXPECT_EQ(eng::DecodeUtf8(c.in), c.out) << c.name;
}

}  // namespace
