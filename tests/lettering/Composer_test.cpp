// The lettering composer on pixels: where each line starts, how far the pen
// moves, what a glyph may overwrite, and what happens at the texture's edges.

#include <gtest/gtest.h>

#include <string>

#include "LetteringFixtures.h"
#include "engine/core/Log.h"

namespace {

using lettertest::CodePixel;
using lettertest::Glyph;
using lettertest::GlyphsOnRow;
using lettertest::LetteringScene;
using lettertest::MakeFont;

struct Lines {
  std::u16string name = u"", number = u"";
  int nameX = 100, nameY = 10, numberX = 20, numberY = 60;
  int size = 320;
  float nameScale = 1.0f, numberScale = 1.0f;
  int withFont2 = 0;
  std::u16string sponsor1 = u"", sponsor2 = u"", shortName = u"";
  int s1x = 20, s1y = 120, s2x = 20, s2y = 200;
  float s1Scale = 0.25f, s2Scale = 0.25f;
};

eng::TexturePtr Compose(const themText& t, const Lines& l) {
  return t.CreateTextToTexture(l.name, l.number, l.nameX, l.nameY, l.numberX, l.numberY, l.size, l.nameScale,
                               l.numberScale, 1.0f, l.withFont2, l.sponsor1, l.sponsor2, l.s1x, l.s1y, l.s2x, l.s2y,
                               l.s1Scale, l.s2Scale, l.shortName, nullptr);
}

class Composer : public ::testing::Test {
 protected:
  void SetUp() override { s.lettering->KhoiD(); }
  themText& t() { return *s.lettering; }
  LetteringScene s;
};

TEST_F(Composer, AllStringsEmptyGiveAClearSquareTexture) {
  eng::TexturePtr tex = Compose(t(), Lines{.size = 64, .withFont2 = 1});
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->width(), 64);
  EXPECT_EQ(tex->height(), 64);
  EXPECT_TRUE(tex->mipmaps());
  EXPECT_EQ(lettertest::CountPainted(*tex), 0);
}

// 'Z' sits in column 10 of row 3 (counted from the top): the block must come
// from there, bottom row first, and land 40 px right of the name's x.
TEST_F(Composer, OneLetterNameIsTheCellsExactCopyAtTheCentredPlace) {
  eng::TexturePtr tex = Compose(t(), Lines{.name = u"Z", .nameX = 100, .nameY = 10});
  for (int j = 0; j < 10; ++j)
    for (int i = 0; i < 10; ++i) ASSERT_EQ(tex->GetPixel32(140 + i, 10 + j), CodePixel(u'Z', i, j)) << i << "," << j;
  EXPECT_EQ(lettertest::CountPainted(*tex), 100);
}

TEST_F(Composer, NameStartDependsOnItsLength) {
  struct Case {
    std::u16string name;
    int startX;
  };
  for (const Case& k : {Case{u"A", 140}, Case{u"AB", 135}, Case{u"ABCDEFGH", 105}, Case{u"ABCDEFGHI", 100},
                        Case{u"ABCDEFGHIJKL", 100}}) {
    eng::TexturePtr tex = Compose(t(), Lines{.name = k.name, .nameX = 100});
    const auto glyphs = GlyphsOnRow(*tex, 10);
    ASSERT_FALSE(glyphs.empty());
    EXPECT_EQ(glyphs.front(), (Glyph{u'A', k.startX})) << lettertest::Codes(glyphs).size();
    EXPECT_EQ(glyphs.size(), k.name.size());
  }
}

// Every character but the marker has a clear cell, so the marker's block shows
// exactly where the pen went after the first character. Scale 2.5 of a 10 px
// cell gives 25 px glyphs, where a product or a pen in double precision would
// land one pixel short for i, r, T and C.
TEST(ComposerPen, AdvanceFollowsTheWidthTableInSinglePrecision) {
  LetteringScene s;
  s.lettering->customFont = MakeFont(lettertest::PrintableAscii() + u"\x7F", 10, [](char16_t c, int i, int j) {
    return c == u'#' ? CodePixel(c, i, j) : eng::Color32{};
  });
  s.lettering->KhoiD();
  struct Case {
    std::u16string before;
    float scale;
    int markerX;  // from x 0
  };
  const Case cases[] = {
      {u" ", 2.5f, 5},   {u"i", 2.5f, 4},   {u"'", 2.5f, 3},   {u"|", 2.5f, 4},  {u"f", 2.5f, 4},
      {u"r", 2.5f, 6},   {u"{", 2.5f, 6},   {u"*", 2.5f, 7},   {u"^", 2.5f, 8},  {u"1", 2.5f, 8},
      {u"J", 2.5f, 9},   {u"o", 2.5f, 10},  {u"+", 2.5f, 10},  {u"T", 2.5f, 11}, {u"A", 2.5f, 12},
      {u"C", 2.5f, 13},  {u"G", 2.5f, 14},  {u"M", 2.5f, 15},  {u"%", 2.5f, 16}, {u"W", 2.5f, 17},
      {u"@", 2.5f, 18},  {u"\"", 2.5f, 0},  {u"\\", 2.5f, 0},  {u"\x7F", 2.5f, 0},
      // The pen accumulates in single precision: five C at 35 px reach 90.99998.
      {u"CCCCC", 3.5f, 90},
      {u"iiiii", 0.5f, 3},
  };
  for (const Case& k : cases) {
    // The number line has no centring, so it starts exactly at its x.
    eng::TexturePtr tex = Compose(*s.lettering, Lines{.number = k.before + u"#", .numberX = 0, .numberY = 60,
                                                      .numberScale = k.scale});
    int first = -1;
    for (int x = tex->width() - 1; x >= 0; --x)
      if (!lettertest::IsClear(tex->GetPixel32(x, 60))) first = x;
    EXPECT_EQ(first, k.markerX) << "after \"" << std::string(k.before.begin(), k.before.end()) << "\"";
  }
}

// A glyph fills only pixels that are still clear: of two glyphs on one spot
// the earlier keeps its pixels, and a clear pixel of the earlier one lets the
// later one through.
TEST(ComposerPaste, LaterGlyphFillsOnlyWhatTheEarlierLeftClear) {
  LetteringScene s;
  s.lettering->customFont = MakeFont(lettertest::PrintableAscii(), 10, [](char16_t c, int i, int j) {
    if (c == u'"') return i < 5 ? CodePixel(c, i, j) : eng::Color32{};
    return CodePixel(c, i, j);
  });
  s.lettering->KhoiD();
  // The double quote has width 0, so the A starts on the same pixel.
  eng::TexturePtr tex = Compose(*s.lettering, Lines{.number = u"\"A", .numberX = 30, .numberY = 60});
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(tex->GetPixel32(30 + i, 65), CodePixel(i < 5 ? u'"' : u'A', i, 5)) << i;
  // Where the name line overlaps the number line, the name (drawn first) wins.
  tex = Compose(*s.lettering, Lines{.name = u"B", .number = u"C", .nameX = -10, .nameY = 60, .numberX = 35,
                                    .numberY = 65});
  EXPECT_EQ(tex->GetPixel32(35, 65), CodePixel(u'B', 5, 5));
  EXPECT_EQ(tex->GetPixel32(35, 60 + 9 + 1), CodePixel(u'C', 0, 5));
}

TEST_F(Composer, ScaledGlyphCoversTheTruncatedScaledCell) {
  // 10 × 0.55 = 5.5 → 5 pixels a side.
  eng::TexturePtr tex = Compose(t(), Lines{.number = u"Q", .numberX = 20, .numberY = 60, .numberScale = 0.55f});
  EXPECT_EQ(lettertest::CountPainted(*tex), 25);
  // u = v = 0 samples the cell's lower-left texel itself; every sample stays
  // inside Q's cell, so all carry its code.
  EXPECT_EQ(tex->GetPixel32(20, 60), CodePixel(u'Q', 0, 0));
  for (int j = 0; j < 5; ++j)
    for (int i = 0; i < 5; ++i) EXPECT_EQ(tex->GetPixel32(20 + i, 60 + j).r, u'Q');
}

TEST_F(Composer, SecondFontLinesAreDrawnOnlyWhenAsked) {
  Lines l{.name = u"N", .number = u"7", .withFont2 = 0, .sponsor1 = u"S", .sponsor2 = u"T", .shortName = u"K"};
  eng::TexturePtr off = Compose(t(), l);
  EXPECT_EQ(lettertest::CountPainted(*off), 200);  // the two 10 × 10 glyphs of font 1

  l.withFont2 = 1;
  eng::TexturePtr on = Compose(t(), l);
  // Font 2's cells are 40 px: the short name at 15 % (6 px) from (210, 182),
  // whatever the other arguments say; sponsors at 25 % (10 px) at their places.
  EXPECT_EQ(on->GetPixel32(210, 182), CodePixel(u'K', 0, 0));
  EXPECT_TRUE(lettertest::IsClear(on->GetPixel32(216, 182)));
  EXPECT_TRUE(lettertest::IsClear(on->GetPixel32(210, 188)));
  EXPECT_EQ(on->GetPixel32(20, 120).r, u'S');
  EXPECT_EQ(on->GetPixel32(20, 200).r, u'T');
  EXPECT_EQ(lettertest::CountPainted(*on), 200 + 36 + 100 + 100);
}

TEST_F(Composer, MissingCharacterIsLoggedAndSkippedWithoutMovingThePen) {
  t().customFont = MakeFont(u"AB");
  t().KhoiD();
  eng::Log::Capture log;
  // é and ~ are not in the font: B lands where the pen stood after A.
  eng::TexturePtr tex = Compose(t(), Lines{.number = u"A\u00E9~B", .numberX = 20, .numberY = 60});
  EXPECT_EQ(GlyphsOnRow(*tex, 60), (std::vector<Glyph>{{u'A', 20}, {u'B', 24}}));
  EXPECT_TRUE(log.Contains("Letter Not Found:\xC3\xA9"));
  EXPECT_TRUE(log.Contains("Letter Not Found:~"));
  EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(Composer, GlyphReachingTheRightEdgeIsDroppedButThePenMovesOn) {
  eng::Log::Capture log;
  // 64 px texture: "MM" from 44 puts the second M at 50; 50 + 10 = 60 fits.
  // From 48 the second M is at 54 + 10 = 64, the width itself: dropped.
  eng::TexturePtr fits = Compose(t(), Lines{.number = u"MM", .numberX = 44, .numberY = 40, .size = 64});
  EXPECT_EQ(GlyphsOnRow(*fits, 40).size(), 2u);
  EXPECT_TRUE(log.lines().empty());

  eng::TexturePtr dropped = Compose(t(), Lines{.number = u"MMMM", .numberX = 48, .numberY = 40, .size = 64});
  EXPECT_EQ(GlyphsOnRow(*dropped, 40), (std::vector<Glyph>{{u'M', 48}}));
  // One line per dropped glyph, with x + width: 54 + 10, 60 + 10, 66 + 10.
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"Letter Falls Outside Bounds of Texture64",
                                                    "Letter Falls Outside Bounds of Texture70",
                                                    "Letter Falls Outside Bounds of Texture76"}));
}

// Placements past the left, bottom or top edge are clipped to the texture.
TEST_F(Composer, GlyphPastTheLeftBottomOrTopEdgeIsClipped) {
  struct Case {
    int x, y;
    int painted;           // pixels of the 10 × 10 glyph left inside a 64 px texture
    eng::Color32 corner;   // the texture's pixel nearest the glyph's lower-left
    int cornerX, cornerY;
  };
  const Case cases[] = {
      {-4, 20, 60, CodePixel(u'H', 4, 0), 0, 20},
      {20, -3, 70, CodePixel(u'H', 0, 3), 20, 0},
      {20, 58, 60, CodePixel(u'H', 0, 0), 20, 58},
      {-30, 20, 0, {}, 0, 20},
      {20, 64, 0, {}, 20, 63},
  };
  for (const Case& k : cases) {
    eng::Log::Capture log;
    eng::TexturePtr tex = Compose(t(), Lines{.number = u"H", .numberX = k.x, .numberY = k.y, .size = 64});
    EXPECT_EQ(lettertest::CountPainted(*tex), k.painted) << k.x << "," << k.y;
    EXPECT_EQ(tex->GetPixel32(k.cornerX, k.cornerY), k.corner) << k.x << "," << k.y;
    EXPECT_EQ(log.Count("clipped"), 1) << k.x << "," << k.y;
  }
}

// Characters the font defines but that have no cell or no width (a tab, é,
// a code past the grid) are skipped with a log line; nothing is read outside
// the glyph image.
TEST_F(Composer, DefinedCharactersWithoutACellAreSkipped) {
  t().customFont = MakeFont(u"AB\t\u00E9\u0200");
  t().KhoiD();
  eng::Log::Capture log;
  eng::TexturePtr tex = Compose(t(), Lines{.number = u"A\t\u00E9\u0200B", .numberX = 20, .numberY = 60});
  EXPECT_EQ(GlyphsOnRow(*tex, 60), (std::vector<Glyph>{{u'A', 20}, {u'B', 24}}));
  EXPECT_EQ(log.Count("has no cell for character"), 3);
}

TEST_F(Composer, UnusableFontsAndScalesDrawNothingAndSayWhy) {
  struct Case {
    const char* what;
    std::function<void(themText&)> spoil;
    float scale;
    const char* logged;
  };
  const Case cases[] = {
      {"no font", [](themText& x) { x.customFont = nullptr; }, 1.0f, "no font"},
      {"no grid", [](themText& x) { x.fontCountX = 0; }, 1.0f, "font grid of 0 x 6"},
      {"image smaller than its grid", [](themText& x) { x.fontCountY = 100; }, 1.0f, "smaller than its grid"},
      {"absurd scale", [](themText&) {}, 1.0e6f, "is not drawn"},
  };
  for (const Case& k : cases) {
    LetteringScene fresh;
    k.spoil(*fresh.lettering);
    eng::Log::Capture log;
    fresh.lettering->KhoiD();
    eng::TexturePtr tex = Compose(*fresh.lettering, Lines{.number = u"AB", .numberScale = k.scale});
    ASSERT_TRUE(tex) << k.what;
    EXPECT_EQ(lettertest::CountPainted(*tex), 0) << k.what;
    EXPECT_TRUE(log.Contains(k.logged)) << k.what;
  }
}

}  // namespace
