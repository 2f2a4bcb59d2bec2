#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GameFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "render/GLContext.h"
#include "scenes/FormationCatalog.h"
#include "scenes/UiKit.h"

namespace {

using eng::Color32;
using eng::Vector2;
using gametest::Game;

bool Near(Color32 a, Color32 b, int tol = 10) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

Color32 At(const eng::TexturePtr& shot, Vector2 p) {
  return shot->GetPixel32(static_cast<int>(p.x), static_cast<int>(p.y));
}

eng::Rect RectOf(const eng::GameObject* go) { return go->GetComponent<eng::RectTransform>()->canvasRect(); }

// Bright, nearly white pixels inside `r`: lettering on a dark ground.
int BrightPixels(const eng::TexturePtr& shot, eng::Rect r) {
  int n = 0;
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) {
      const Color32 c = shot->GetPixel32(x, y);
      if (c.r > 200 && c.g > 200 && c.b > 200) ++n;
    }
  return n;
}

std::string Keep(const eng::TexturePtr& shot, const char* name) {
  const std::string path = testing::TempDir() + name;
  EXPECT_TRUE(shot->SavePNG(path)) << path;
  return path;
}

TEST(Screenshot, TheLineupShowsTheClubsPlayersOnCardsOverThePitch) {
  rendertest::GLContext gl(1280, 720);
  if (!gl.available()) GTEST_SKIP() << rendertest::kNoGL;
  Game g(gl.engine.get());
  g.OpenLineUp(1, 0);
  const eng::TexturePtr shot = gl.Draw();
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->width(), 1280);
  std::printf("lineup screenshot: %s\n", Keep(shot, "lineup_screen.png").c_str());

  const scenes::FormationCatalog cat = scenes::FormationCatalog::Load();
  // Open grass, clear of cards and lines, shows the pitch picture as drawn.
  const Vector2 grass = scenes::LineUpLayout::kPitchCorner + Vector2{40, 100};
  EXPECT_TRUE(Near(At(shot, grass), cat.pitch->texture->GetPixel32(40, 100), 4));

  for (int i = 0; i <= 10; ++i) {
    eng::GameObject* card = g.card(i);
    const eng::Rect r = RectOf(card);
    // Every starter's card stands on the pitch, on a dark ground...
    EXPECT_TRUE(RectOf(g.editor().LineU.get()).Contains(r.center())) << "card " << i;
    const Color32 ground = At(shot, {r.x + 2, r.center().y});
    EXPECT_LT(ground.r + ground.g + ground.b, 120) << "card " << i;
    EXPECT_GT(ground.b, ground.r) << "card " << i;
    // ...with the name in white in the band at its top...
    const eng::Rect band = RectOf(card->child(1));
    EXPECT_GT(BrightPixels(shot, band), 40) << Game::NameOn(card);
    // ...and the shirt of the player's kit.
    eng::GameObject* shirt = card->child(0);
    const eng::SpritePtr& icon = shirt->GetComponent<eng::Image>()->sprite;
    ASSERT_TRUE(icon && icon->texture) << "card " << i;
    const eng::Rect s = RectOf(shirt);
    const float u = 0.33f, v = 0.16f;  // the shirt's body, clear of the number and the outline
    EXPECT_TRUE(Near(At(shot, {s.x + u * s.width, s.y + v * s.height}),
                     icon->texture->GetPixelBilinear(u, v).ToColor32(), 24))
        << "card " << i;
  }
  // The role cards show their holders too.
  for (int r = 0; r < LineUpFriend::kRoles; ++r)
    EXPECT_GT(BrightPixels(shot, RectOf(g.roleCard(r)->child(1))), 40) << "role " << r;
}

TEST(Screenshot, TheMainMenuShowsWhatCanBeOpenedAndGreysTheRest) {
  rendertest::GLContext gl(1280, 720);
  if (!gl.available()) GTEST_SKIP() << rendertest::kNoGL;
  Game g(gl.engine.get());
  g.engine.LoadSceneNow(scenes::SceneNames::kMainMenu);
  g.engine.RunFrames(2);
  const eng::TexturePtr shot = gl.Draw();
  ASSERT_TRUE(shot);
  std::printf("main menu screenshot: %s\n", Keep(shot, "main_menu.png").c_str());
  eng::Scene& menu = g.engine.activeScene();
  auto edgeOf = [&](const char* button) {
    const eng::Rect r = RectOf(menu.Find(button));
    return Vector2{r.x + 6, r.center().y};  // inside the button, clear of its label
  };
  EXPECT_TRUE(Near(At(shot, edgeOf("TEAM LINEUP")), scenes::UiColours::kButton.ToColor32()));
  EXPECT_TRUE(Near(At(shot, edgeOf("PLAY CAREER")), scenes::UiColours::kButton.ToColor32()));
  const Color32 grey = At(shot, edgeOf("TRANSFERS"));
  EXPECT_TRUE(std::abs(grey.r - grey.b) < 40 && grey.b < 100) << "a screen not built yet is greyed";
  EXPECT_FALSE(Near(grey, scenes::UiColours::kButton.ToColor32(), 30));
  const Color32 reset = At(shot, edgeOf("RESET SAVE"));
  EXPECT_GT(reset.r, 2 * reset.g);
  for (const char* label : {"TEAM LINEUP", "QUIT"})
    EXPECT_GT(BrightPixels(shot, RectOf(menu.Find(label))), 100) << label;
  EXPECT_GT(BrightPixels(shot, RectOf(menu.Find("Title"))), 2000);
}

}  // namespace
