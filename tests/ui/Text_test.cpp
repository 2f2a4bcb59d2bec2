/*
 * Checks how text is broken into lines and placed in its box, first through LayOutText alone and
 * then through the Text component on a headless canvas. The direct tests load the default font at
 * size 20, and the line-breaking ones build their box widths from its own advances rather than
 * from fixed numbers. Glyph positions are in box units, with y growing upwards from the lower left
 * corner. The last test changes a Text's fields between Layout calls and expects each result to
 * follow them.
 */
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/TextLayout.h"

namespace {

using eng::HorizontalWrapMode;
using eng::TextAnchor;
using eng::VerticalWrapMode;

struct LayoutCase {
  const char* name;
  const char* text;
  float widthInChars;  // rectangle width in advances of 'x' (a fixed-width stand-in)
  float heightInLines;
  HorizontalWrapMode h;
  VerticalWrapMode v;
  std::vector<std::u32string> lines;
  // Counts the lines before truncation, so it can exceed lines.size(): three lines in a box 1.9
  // lines high keep two but still count 3.
  int totalLines;
};

TEST(TextLayout, BreaksWrapsAndTruncates) {
  auto font = eng::Font::Load(eng::Font::DefaultPath(), 20);
  ASSERT_TRUE(font);
  // The narrow widths 6.5 and 3.5 end in half an advance, so rounding does not decide a break: 3.5
  // advances hold three x and not a fourth.
  const float x = font->GetGlyph(U'x')->advance;
  const float lh = font->lineHeight();
  const LayoutCase cases[] = {
      {"newline breaks", "xx\nxxx", 20, 5, HorizontalWrapMode::Wrap, VerticalWrapMode::Truncate, {U"xx", U"xxx"}, 2},
      {"wraps at the last space that fits", "xxx xx xxxx", 6.5f, 5, HorizontalWrapMode::Wrap,
       VerticalWrapMode::Truncate, {U"xxx xx", U"xxxx"}, 2},
      {"a word wider than the box breaks between characters", "xxxxxxx", 3.5f, 5, HorizontalWrapMode::Wrap,
       VerticalWrapMode::Truncate, {U"xxx", U"xxx", U"x"}, 3},
      {"overflow keeps one line", "xxx xx xxxx", 3, 5, HorizontalWrapMode::Overflow, VerticalWrapMode::Truncate,
       {U"xxx xx xxxx"}, 1},
      {"truncate keeps whole lines only", "x\nx\nx", 20, 1.9f, HorizontalWrapMode::Wrap, VerticalWrapMode::Truncate,
       {U"x", U"x"}, 3},
      {"vertical overflow keeps them all", "x\nx\nx", 20, 0.5f, HorizontalWrapMode::Wrap, VerticalWrapMode::Overflow,
       {U"x", U"x", U"x"}, 3},
      {"a box one font size tall shows its line", "x", 20, 20.0f / lh, HorizontalWrapMode::Wrap,
       VerticalWrapMode::Truncate, {U"x"}, 1},
      {"empty text", "", 20, 5, HorizontalWrapMode::Wrap, VerticalWrapMode::Truncate, {U""}, 1},
  };
  for (const LayoutCase& c : cases) {
    eng::TextLayoutSettings s;
    s.width = c.widthInChars * x;
    // The last line needs less than a full line height: 1.9 of them hold two lines, and a height
    // of 20, the font size, holds one.
    s.height = c.heightInLines * lh;
    s.horizontalOverflow = c.h;
    s.verticalOverflow = c.v;
    auto r = eng::LayOutText(eng::DecodeUtf8(c.text), *font, s);
    EXPECT_EQ(r.lines, c.lines) << c.name;
    EXPECT_EQ(r.totalLines, c.totalLines) << c.name;
  }
}

TEST(TextLayout, AlignmentPlacesTheBlockInTheBox) {
  auto font = eng::Font::Load(eng::Font::DefaultPath(), 20);
  ASSERT_TRUE(font);
  auto extent = [&](TextAnchor a, float scale) {
    eng::TextLayoutSettings s;
    s.width = 300;
    s.height = 100;
    s.alignment = a;
    s.pixelsPerUnit = scale;
    auto r = eng::LayOutText(U"HH", *font, s);
    // Both letters are H, so the first glyph's height serves for the pair, while the width runs
    // from the first glyph's left to the last one's right.
    eng::Rect e{r.glyphs.front().min.x, r.glyphs.front().min.y, r.glyphs.back().max.x - r.glyphs.front().min.x,
                r.glyphs.front().max.y - r.glyphs.front().min.y};
    return e;
  };
  const eng::Rect ul = extent(TextAnchor::UpperLeft, 1), mc = extent(TextAnchor::MiddleCenter, 1),
                  lr = extent(TextAnchor::LowerRight, 1);
  EXPECT_LT(ul.xMin(), 5);
  EXPECT_GT(ul.yMax(), 100 - font->ascender() - 1);
  EXPECT_LE(ul.yMax(), 100);
  EXPECT_NEAR(mc.center().x, 150, 2);
  EXPECT_NEAR(mc.center().y, 50, 4);
  EXPECT_GT(lr.xMax(), 295);
  EXPECT_LE(lr.xMax(), 300);
  EXPECT_NEAR(lr.yMin(), -font->descender(), 1.5f);  // baseline sits a descender above the bottom
  // At twice the pixels per unit the same font is half as big in units.
  const eng::Rect ul2 = extent(TextAnchor::UpperLeft, 2);
  EXPECT_NEAR(ul2.width, ul.width / 2, 0.5f);
}

// A line broken after a run of spaces is aligned by its visible characters:
// the spaces before the break (some may hang past the edge) take no room, so
// the wrapped text lands exactly where the same lines broken by hand do.
TEST(TextLayout, AWrappedLineIsAlignedWithoutTheSpacesBeforeItsBreak) {
  auto font = eng::Font::Load(eng::Font::DefaultPath(), 20);
  ASSERT_TRUE(font);
  const float h = font->GetGlyph(U'H')->advance, space = font->GetGlyph(U' ')->advance;
  ASSERT_GT(space, 0);
  struct Box {
    const char* name;
    float pixels;  // the box's width in font pixels
  };
  // Both boxes hold HHH but not the second word, so the break falls in the run of three spaces.
  const Box boxes[] = {
      {"two of the three spaces fit", 3 * h + 2.5f * space},
      {"every space hangs past the edge", 3 * h + 0.5f * space},
  };
  const TextAnchor anchors[] = {TextAnchor::UpperLeft, TextAnchor::UpperCenter, TextAnchor::MiddleCenter,
                                TextAnchor::LowerRight};
  for (const Box& box : boxes)
    for (TextAnchor anchor : anchors)
      for (float scale : {0.625f, 1.0f, 2.0f}) {
        const std::string where = std::string(box.name) + ", anchor " + std::to_string(static_cast<int>(anchor)) +
                                  ", scale " + std::to_string(scale);
        eng::TextLayoutSettings s;
        // Dividing by the scale keeps the box equally wide in font pixels, so the same break is
        // expected at all three scales.
        s.width = box.pixels / scale;
        s.height = 100;
        s.pixelsPerUnit = scale;
        s.alignment = anchor;
        const auto wrapped = eng::LayOutText(U"HHH   HH", *font, s);
        const auto byHand = eng::LayOutText(U"HHH\nHH", *font, s);
        // The break uses up one of the three spaces and the other two stay in the line's text,
        // even in the narrower box where they hang out.
        ASSERT_EQ(wrapped.lines, (std::vector<std::u32string>{U"HHH  ", U"HH"})) << where;
        ASSERT_EQ(wrapped.glyphs.size(), byHand.glyphs.size()) << where;
        for (size_t i = 0; i < wrapped.glyphs.size(); ++i) {
          EXPECT_NEAR(wrapped.glyphs[i].min.x, byHand.glyphs[i].min.x, 1e-4f) << where << ", glyph " << i;
          EXPECT_NEAR(wrapped.glyphs[i].min.y, byHand.glyphs[i].min.y, 1e-4f) << where << ", glyph " << i;
        }
        EXPECT_GE(wrapped.glyphs.front().min.x, 0) << where << ": the first glyph starts left of its box";
        // Glyph 2 is the third H, the last visible letter of the first line: spaces leave no
        // glyph, or the counts above would differ.
        EXPECT_LE(wrapped.glyphs[2].max.x, s.width) << where << ": the first line runs past its box";
      }
}

TEST(Text, RasterisesAtTheCanvasScaleAndRelaysOutWhenChanged) {
  uitest::UiFixture f(1920, 1080);
  f.Frame();
  eng::GameObject* go = f.Box(nullptr, "Title", {0, 0}, {0, 0}, {400, 100}, false);
  auto* t = go->AddComponent<eng::Text>();
  t->text = "League";
  t->fontSize = 30;
  const auto& first = t->Layout(f.ui(), 1.5f);
  ASSERT_EQ(first.lines.size(), 1u);
  EXPECT_TRUE(f.ui().fonts().Get(eng::Font::DefaultPath(), 45));  // 30 units × 1.5
  t->text = "League\nCup";
  EXPECT_EQ(t->Layout(f.ui(), 1.5f).lines.size(), 2u);
  EXPECT_FALSE(t->raycastTarget);

  // The capture starts before the bad path is used, so it sees the first failure. Two layouts must
  // give one message, so a failed load is not reported again by the second call.
  eng::Log::Capture log;
  t->fontPath = "/nonexistent/font.ttf";
  EXPECT_TRUE(t->Layout(f.ui(), 1.5f).glyphs.empty());
  t->Layout(f.ui(), 1.5f);
  EXPECT_EQ(log.Count("/nonexistent/font.ttf"), 1);
}

}  // namespace
