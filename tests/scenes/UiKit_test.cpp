#include "scenes/UiKit.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"

namespace {

using scenes::UiRect;

// A pause-menu-like screen built with the helpers, then driven by the mouse.
TEST(UiKit, HelpersBuildWorkingWidgetsWithTheirChildLayout) {
  eng::Engine engine;
  eng::Scene& scene = engine.activeScene();
  eng::Canvas* canvas = scenes::MakeCanvas(scene);
  eng::GameObject* root = canvas->gameObject();
  eng::Image* panel = scenes::MakePanel(root, UiRect::Fill(40), eng::Color(0, 0, 0, 0.8f));
  EXPECT_EQ(panel->rectTransform()->canvasRect(), (eng::Rect{40, 40, 1200, 640}));

  int resumed = 0;
  eng::Button* resume = scenes::MakeButton(panel->gameObject(), UiRect::At({0.5f, 0.5f}, {0, 0}, {240, 60}),
                                           "RESUME", [&] { ++resumed; });
  auto* label = resume->gameObject()->child(0)->GetComponent<eng::Text>();
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text, "RESUME");

  eng::Slider* light = scenes::MakeSlider(panel->gameObject(), UiRect::At({0, 0}, {100, 100}, {300, 40}), 0, 10,
                                          true, 8);
  EXPECT_FLOAT_EQ(light->value(), 8);
  EXPECT_NEAR(light->handleRect->canvasRect().center().x, 40 + 100 + 300 * 0.8f, 1e-3f);

  eng::ScrollView* list = scenes::MakeScrollView(panel->gameObject(), UiRect::At({1, 1}, {-20, -20}, {300, 200}),
                                                 10 * 50);
  int picked = -1;
  for (int k = 0; k < 10; ++k) scenes::MakeListRow(list->content->gameObject(), k, 50, [&picked, k] { picked = k; });
  eng::GameObject* row3 = list->content->gameObject()->child(3);
  EXPECT_EQ(row3->GetComponent<eng::RectTransform>()->canvasRect(), (eng::Rect{920, 680 - 20 - 200, 300, 50}));

  auto click = [&](eng::Vector2 p) {
    engine.input().SetMousePosition(p);
    engine.input().SetMouseButton(true);
    engine.Frame(1.0 / 60.0);
    engine.input().SetMouseButton(false);
    engine.Frame(1.0 / 60.0);
  };
  click({640, 360});
  EXPECT_EQ(resumed, 1);
  click({1000, 680 - 20 - 200 + 25});
  EXPECT_EQ(picked, 3);
  click({40 + 100 + 300 * 0.3f, 160});
  EXPECT_FLOAT_EQ(light->value(), 3);
}

// The round sprites behind the stick, the minimap's dots and the shoot-out's
// kicks: solid in the middle (a ring: clear there), clear outside the circle,
// the edge faded over its width, a rim darkened only where asked.
TEST(UiKit, RoundSpritesAreDiscsRingsAndRimmedDots) {
  const struct {
    const char* what;
    int size;
    scenes::RoundShape shape;
    float middleAlpha, ringAlpha, rimShade;  // at the centre; 1.5 px inside the edge
  } cases[] = {
      {"a disc with a wide soft edge", 128, {.softEdge = 1.5f}, 1, 1, 1},
      {"a ring 3 px wide", 32, {.ringWidth = 3}, 0, 1, 1},
      {"a dot with a dark rim", 16, {.rimWidth = 2.5f, .rimShade = 0.15f}, 1, 1, 0.15f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const eng::SpritePtr sprite = scenes::MakeRoundSprite("round", c.size, c.shape);
    ASSERT_TRUE(sprite && sprite->texture);
    const eng::Texture2D& t = *sprite->texture;
    ASSERT_EQ(t.width(), c.size);
    const int mid = c.size / 2;
    EXPECT_NEAR(t.GetPixel(mid, mid).a, c.middleAlpha, 0.01f);
    EXPECT_NEAR(t.GetPixel(0, 0).a, 0, 0.01f) << "the corner lies outside the circle";
    // On the horizontal through the centre, pixel x's middle is |x + 0.5 - r| out.
    const eng::Color band = t.GetPixel(1, mid);  // 1.5 px inside the edge
    EXPECT_NEAR(band.a, c.ringAlpha, 0.01f);
    EXPECT_NEAR(band.r, c.rimShade, 0.01f);
    EXPECT_NEAR(t.GetPixel(mid, mid).r, 1, 0.01f) << "white inside the rim";
    const float edge = t.GetPixel(0, mid).a;  // 0.5 px inside the edge
    EXPECT_NEAR(edge, std::min(1.0f, 0.5f / c.shape.softEdge), 0.03f) << "faded over the soft edge";
  }
}

}  // namespace
