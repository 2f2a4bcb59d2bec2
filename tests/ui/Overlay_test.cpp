/*
 * Builds small UI trees through UiFixture, has the UI system write them into a DrawList2D, and
 * checks the resulting geometry without rendering pixels. QuadAt turns the list's vertices and
 * commands back into rectangles that the first test compares in draw order. The second test reads
 * the commands directly, since clipping is stored there.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace {

using eng::DrawList2D;
using eng::GameObject;
using uitest::UiFixture;

// Corners of quad i of the list, in screen pixels.
struct Quad {
  float x0, y0, x1, y1, u0, u1;
  eng::Color32 color;
  const eng::Texture2D* texture;
};
// Relies on four vertices and six indices per quad, with vertices 0 and 2 at opposite corners.
Quad QuadAt(const DrawList2D& d, size_t i) {
  const auto& a = d.vertices[i * 4];
  const auto& c = d.vertices[i * 4 + 2];
  const eng::Texture2D* tex = nullptr;
  // A command can batch several quads, so the quad's first index picks its command: quad 2 starts
  // at index 12. The texture stays null if no range matches.
  for (const auto& cmd : d.commands)
    if (i * 6 >= cmd.firstIndex && i * 6 < cmd.firstIndex + cmd.indexCount) tex = cmd.texture;
  return {a.x, a.y, c.x, c.y, a.u, c.u, a.color, tex};
}

TEST(Overlay, DrawsInHierarchyOrderWithTintFillFlipAndScale) {
  UiFixture f(1920, 1080);
  f.Frame();
  auto tex = std::make_shared<eng::Texture2D>(64, 32);
  GameObject* panel = f.Box(nullptr, "Panel", {0, 0}, {100, 100}, {400, 200});
  panel->GetComponent<eng::Image>()->color = eng::Color(0, 0, 0, 0.5f);
  GameObject* bar = f.Box(panel, "Bar", {0, 0}, {0, 0}, {200, 20});
  auto* barImage = bar->GetComponent<eng::Image>();
  barImage->fillAmount = 0.25f;
  barImage->sprite = std::make_shared<eng::Sprite>(eng::Sprite{tex, 0, 0, 64, 32, "bar"});
  GameObject* arrow = f.Box(panel, "Arrow", {0, 0}, {300, 100}, {40, 40});
  arrow->GetComponent<eng::Image>()->sprite = barImage->sprite;
  arrow->transform()->SetLocalScale({-1, 1, 1});
  f.Box(panel, "Hidden", {0, 0}, {0, 0}, {50, 50})->SetActive(false);
  GameObject* topObject = f.scene().CreateGameObject("Top");
  topObject->AddComponent<eng::Canvas>()->sortingOrder = 1;
  f.Box(topObject, "Toast", {0, 0}, {0, 0}, {10, 10});

  DrawList2D d;
  f.ui().BuildOverlay(d, 1920, 1080);
  // Panel, Bar, Arrow and Toast give four quads; the inactive Hidden box adds none.
  ASSERT_EQ(d.vertices.size(), 4u * 4u);
  const Quad p = QuadAt(d, 0), b = QuadAt(d, 1), a = QuadAt(d, 2), t = QuadAt(d, 3);
  EXPECT_FLOAT_EQ(p.x0, 150);  // 100 units × 1.5
  EXPECT_FLOAT_EQ(p.x1, 750);
  // Half alpha is 127.5 of 255, rounded up.
  EXPECT_EQ(p.color.a, 128);
  EXPECT_EQ(p.texture, nullptr);
  EXPECT_FLOAT_EQ(b.x1 - b.x0, 200 * 0.25f * 1.5f);  // a quarter of the bar
  EXPECT_FLOAT_EQ(b.u1, 0.25f);
  EXPECT_EQ(b.texture, tex.get());
  // The pivot is at 100 + 300 = 400 units, so the mirrored box spans 360 to 400, or 540 to 600
  // pixels.
  EXPECT_FLOAT_EQ(a.x0, (100 + 300 - 40) * 1.5f);  // flipped about its pivot at the left edge
  EXPECT_FLOAT_EQ(a.u0, 1);                        // and the picture mirrored
  EXPECT_FLOAT_EQ(a.u1, 0);
  EXPECT_FLOAT_EQ(t.x1, 15);  // the other canvas, drawn last
}

TEST(Overlay, ScrollViewContentIsClippedToTheViewport) {
  UiFixture f;
  GameObject* view = f.Box(nullptr, "View", {0, 0}, {100, 100}, {200, 100});
  GameObject* content = f.Box(view, "Content", {0, 1}, {0, 0}, {200, 400}, false);
  f.Box(content, "Row0", {0, 1}, {0, 0}, {200, 50});
  // Content's top meets the viewport's top at y 200, so this row spans -150 to -100, below the
  // viewport's bottom at 100.
  f.Box(content, "Row5", {0, 1}, {0, -300}, {200, 50});  // entirely outside: not drawn
  view->AddComponent<eng::ScrollView>()->content = content->GetComponent<eng::RectTransform>();
  GameObject* label = f.Box(content, "Label", {0, 1}, {0, 0}, {200, 50}, false);
  label->AddComponent<eng::Text>()->text = "Row";

  DrawList2D d;
  f.ui().BuildOverlay(d, 1280, 720);
  ASSERT_GE(d.commands.size(), 2u);
  // The viewport's background, row 0 and the label's glyphs all carry the viewport's scissor.
  for (size_t i = 0; i < d.commands.size(); ++i) {
    EXPECT_EQ(d.commands[i].clipX, 100);
    EXPECT_EQ(d.commands[i].clipY, 100);
    EXPECT_EQ(d.commands[i].clipW, 200);
    EXPECT_EQ(d.commands[i].clipH, 100);
  }
  // Glyphs come last because Label was added after the rows.
  EXPECT_TRUE(d.commands.back().alphaTexture);
  const size_t glyphQuads = 3;
  EXPECT_EQ(d.vertices.size(), 4u * (2 + glyphQuads));  // background, row 0, "Row"
}

}  // namespace
