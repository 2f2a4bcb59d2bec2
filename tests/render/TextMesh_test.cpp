// Glyph layout of 3D text: size, anchors, lines and rebuilding.

#include "engine/render/TextMesh.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using namespace eng;

namespace {

// Lays out text with a real font and measures the resulting quads, without drawing. A test sets
// fields on one text component, asks for the layout and compares its bounds, quads or atlas. No
// test calls for a refresh after a change, so the layout request itself has to notice new text,
// sizes, anchors or a grown atlas.
class TextMeshTest : public ::testing::Test {
 protected:
  void SetUp() override {
    font = Font::Load(Font::DefaultPath(), 32);
    // A fatal failure here keeps the test body from running, which lets the tests use the font
    // without checking it.
    ASSERT_TRUE(font) << "DejaVu Sans is part of the build's packages";
    text = engine.activeScene().CreateGameObject("Text")->AddComponent<TextMesh>();
    text->font = font;
  }
  Engine engine;
  FontPtr font;
  TextMesh* text = nullptr;
};

TEST_F(TextMeshTest, AnchorsPlaceTheBlockOnTheOrigin) {
  text->text = "Goal";
  struct Case {
    TextAnchor anchor;
    float fx, fy;  // where the origin sits in the block, 0..1 from its bottom-left
  };
  const Case cases[] = {{TextAnchor::UpperLeft, 0, 1},     {TextAnchor::MiddleCenter, 0.5f, 0.5f},
                        {TextAnchor::LowerRight, 1, 0},    {TextAnchor::UpperCenter, 0.5f, 1},
                        {TextAnchor::MiddleLeft, 0, 0.5f}, {TextAnchor::LowerCenter, 0.5f, 0}};
  for (const Case& c : cases) {
    text->anchor = c.anchor;
    const TextMesh::Layout& l = text->BuildLayout(*font);
    Vector2 size = l.max - l.min;
    // The origin is the anchor point, so the block's minimum is minus the anchor's share of its
    // size. A block 10 wide and centred starts at -5, and 5 / 10 = 0.5.
    EXPECT_NEAR(-l.min.x / size.x, c.fx, 1e-4f) << static_cast<int>(c.anchor);
    EXPECT_NEAR(-l.min.y / size.y, c.fy, 1e-4f) << static_cast<int>(c.anchor);
    for (const auto& q : l.quads) {
      EXPECT_GE(q.p0.x, l.min.x - 1e-4f);
      EXPECT_LE(q.p1.x, l.max.x + 1e-4f);
    }
  }
}

TEST_F(TextMeshTest, FontSizeAndCharacterSizeScaleTheWorldSize) {
  text->text = "W";
  // Zero stands for the size the font was loaded at, here 32.
  text->fontSize = 0;
  text->characterSize = 1;
  float base = text->BuildLayout(*font).max.x;
  EXPECT_NEAR(base, 0.1f * font->GetGlyph(U'W')->advance, 1e-4f) << "one font pixel is 0.1 units";
  text->fontSize = 64;  // twice the raster size
  // 64 / 32 doubles the text and 0.5 halves it, so the width returns to the base; a character size
  // of 2 then gives 2 * 2 = 4 times the base.
  text->characterSize = 0.5f;
  EXPECT_NEAR(text->BuildLayout(*font).max.x, base, 1e-4f);
  text->characterSize = 2;
  EXPECT_NEAR(text->BuildLayout(*font).max.x, 4 * base, 1e-4f);
}

TEST_F(TextMeshTest, LinesStackDownAndAlignByTheAnchorColumn) {
  text->text = "WWWW\nW";
  text->anchor = TextAnchor::UpperRight;
  text->lineSpacing = 2;
  const TextMesh::Layout& l = text->BuildLayout(*font);
  // Four quads for the first line and one for the second. The line break makes none, so index 3 is
  // the end of the first line.
  ASSERT_EQ(l.quads.size(), 5u);
  const auto& last = l.quads.back();
  const auto& firstLineEnd = l.quads[3];
  EXPECT_NEAR(last.p1.x, firstLineEnd.p1.x, 1e-4f) << "right-aligned";
  // Both quads show the same letter, so their height difference is exactly one line step, doubled
  // by the line spacing.
  EXPECT_NEAR(firstLineEnd.p0.y - last.p0.y, 0.1f * font->lineHeight() * 2, 1e-3f);
}

TEST_F(TextMeshTest, MissingCharactersAreSkippedAndChangesRebuild) {
  // The literal is split because B is a hex digit and would otherwise be read as part of the last
  // escape.
  text->text = "A\xF0\x9F\x80\x80" "B";  // a tile the face lacks between A and B
  EXPECT_EQ(text->BuildLayout(*font).quads.size(), 2u);
  text->text = "ABC";
  EXPECT_EQ(text->BuildLayout(*font).quads.size(), 3u);
  text->text = "";
  EXPECT_TRUE(text->BuildLayout(*font).quads.empty());
}

TEST_F(TextMeshTest, AtlasGrowthRebuildsWithTheNewAtlas) {
  text->text = "A";
  const TextMesh::Layout& before = text->BuildLayout(*font);
  // Keeps its own handle on the old atlas, so it can still be compared after the layout is
  // rebuilt.
  TexturePtr oldAtlas = before.atlas;
  // Enough distinct glyphs to make the atlas grow at least once.
  for (char32_t c = 0x0100; c < 0x2000 && font->atlasGeneration() == 0; ++c) font->GetGlyph(c);
  ASSERT_GT(font->atlasGeneration(), 0u) << "the atlas did not grow; pick more glyphs";
  // The text is unchanged, so only the atlas growth can cause this rebuild.
  const TextMesh::Layout& after = text->BuildLayout(*font);
  EXPECT_EQ(after.atlas, font->atlas());
  EXPECT_NE(after.atlas, oldAtlas);
  const Font::Glyph* g = font->GetGlyph(U'A');
  // Coordinates kept from the old atlas would point at the wrong place in the new one.
  EXPECT_FLOAT_EQ(after.quads[0].uv1.x, g->u1);
}

}  // namespace
