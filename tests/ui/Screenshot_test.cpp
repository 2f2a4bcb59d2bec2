#include <gtest/gtest.h>

#include <algorithm>

#include "render/GLContext.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using eng::Color;
using eng::GameObject;
using eng::Vector2;

GameObject* Box(eng::Scene& s, GameObject* parent, const char* name, Vector2 pos, Vector2 size) {
  GameObject* go = s.CreateGameObject(name, parent);
  go->AddComponent<eng::RectTransform>()->Place({0, 0}, {0, 0}, size, pos);
  return go;
}

bool Near(eng::Color32 a, eng::Color32 b, int tol = 8) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

// A settings-style panel: dark background, a title, a red crest and a green
// button, drawn at 1920×1080 so the canvas scale (1.5) is part of what is checked.
TEST(UiScreenshot, PanelWithTextImageAndButtonDrawsWhereTheLayoutSays) {
  rendertest::GLContext gl(1920, 1080);
  if (!gl.available()) GTEST_SKIP() << rendertest::kNoGL;
  eng::Scene& scene = gl.scene();
  GameObject* canvasObj = scene.CreateGameObject("Canvas");
  canvasObj->AddComponent<eng::Canvas>();
  GameObject* panel = Box(scene, canvasObj, "Panel", {200, 100}, {600, 400});
  panel->AddComponent<eng::Image>()->color = Color(0.1f, 0.1f, 0.3f);
  GameObject* title = Box(scene, panel, "Title", {20, 300}, {400, 80});
  auto* text = title->AddComponent<eng::Text>();
  text->text = "SETTINGS";
  text->fontSize = 48;
  text->color = Color::white();
  GameObject* crest = Box(scene, panel, "Crest", {460, 280}, {100, 100});
  crest->AddComponent<eng::Image>()->color = Color::red();
  GameObject* button = Box(scene, panel, "Save", {20, 20}, {200, 60});
  button->AddComponent<eng::Image>()->color = Color::green();
  button->AddComponent<eng::Button>();

  gl.engine->Frame(1.0 / 60.0);
  eng::TexturePtr shot = gl.Draw();
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->width(), 1920);
  const float s = 1.5f;
  auto at = [&](Vector2 canvasPoint) {
    return shot->GetPixel32(static_cast<int>(canvasPoint.x * s), static_cast<int>(canvasPoint.y * s));
  };
  const eng::Color32 panelColour = Color(0.1f, 0.1f, 0.3f).ToColor32();
  EXPECT_TRUE(Near(at({700, 150}), panelColour));
  EXPECT_TRUE(Near(at({200 + 460 + 50, 100 + 280 + 50}), {255, 0, 0}));
  EXPECT_TRUE(Near(at({200 + 20 + 100, 100 + 20 + 30}), {0, 255, 0}));
  EXPECT_TRUE(Near(at({100, 100}), {0, 0, 0}));  // outside the panel: the cleared screen

  // Where the layout put the glyphs, in screen pixels.
  const auto& layout = text->Layout(scene.System<eng::UiSystem>(), s);
  ASSERT_EQ(layout.glyphs.size(), 8u);
  const eng::Rect r = title->GetComponent<eng::RectTransform>()->canvasRect();
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const auto& g : layout.glyphs) {
    x0 = std::min(x0, (r.x + g.min.x) * s);
    y0 = std::min(y0, (r.y + g.min.y) * s);
    x1 = std::max(x1, (r.x + g.max.x) * s);
    y1 = std::max(y1, (r.y + g.max.y) * s);
  }
  // Bright pixels over the panel are text, and there must be plenty of them
  // inside that box and none outside it.
  int inside = 0, outside = 0;
  const int px0 = static_cast<int>((200) * s), px1 = static_cast<int>((200 + 600) * s);
  const int py0 = static_cast<int>((100) * s), py1 = static_cast<int>((100 + 400) * s);
  for (int y = py0; y < py1; ++y)
    for (int x = px0; x < px1; ++x) {
      const eng::Color32 c = shot->GetPixel32(x, y);
      if (c.r < 200 || c.g < 200 || c.b < 200) continue;
      if (x >= x0 - 1 && x <= x1 + 1 && y >= y0 - 1 && y <= y1 + 1)
        ++inside;
      else
        ++outside;
    }
  EXPECT_GT(inside, 500);
  EXPECT_EQ(outside, 0);
  // The title sits at the top-left of its box, as laid out.
  EXPECT_NEAR(y1, (100 + 300 + 80) * s - 48 * s * 0.2f, 48 * s * 0.25f);
  EXPECT_LT(x0, (200 + 20 + 8) * s);
}

}  // namespace
