// The user's touch controls drawn offscreen over a match at 1280×720: the
// stick and its knob at the bottom left, the three buttons at the bottom
// right, and the power bar under the controlled player while he charges.
// The frame is written to match_controls.png in the working folder.

#include <gtest/gtest.h>

#include "clubs/ALLTem.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "match/ATeam.h"
#include "match/Controll.h"
#include "match/MatchMa.h"
#include "match/PlaA.h"
#include "matchflow/CameraMove.h"
#include "render/GLContext.h"
#include "scenes/MatchStart.h"
#include "scenes/SceneCatalog.h"
#include "scenes/SceneNames.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

TEST(MatchControlsScreenshot, StickButtonsAndPowerBarAreDrawnOverTheMatch) {
  rendertest::GLContext gl(kWidth, kHeight);
  if (!gl.available()) GTEST_SKIP() << rendertest::kNoGL;
  eng::Engine& engine = *gl.engine;
  std::string error;
  ASSERT_TRUE(scenes::LoadGame(engine, error)) << error;
  ALLTem* registry = engine.sharedWorld().FindObjectOfType<ALLTem>();
  ASSERT_TRUE(scenes::PrepareFriendly(engine.store(), *registry, 0, 1, /*watch=*/false));
  engine.LoadSceneNow(scenes::SceneNames::kMatch);
  engine.RunFrames(200);  // the sides are on the pitch
  const MatchMa* match = gl.scene().FindObjectOfType<MatchMa>();
  ASSERT_TRUE(match);
  // The intro's end, without drawing all of it: the camera takes its broadcast place.
  gl.scene().FindWithTag("MainCamera")->GetComponent<CameraMove>()->DungLai();
  ASSERT_TRUE(match->isStart);
  engine.RunFrames(120);
  const ATeam& a = *match->team1->GetComponent<ATeam>();
  Controll& c = *a.Control->GetComponent<Controll>();
  ASSERT_TRUE(c.playe);
  PlaA* p = c.playe->GetComponent<PlaA>();
  ASSERT_TRUE(p);
  p->Forcee = 4;  // a charge under way shows the bar
  engine.RunFrames(2);
  eng::TexturePtr shot = gl.Draw();
  ASSERT_TRUE(shot);
  shot->SavePNG("match_controls.png");

  // Each widget changes the pixels where it is drawn.
  auto drawn = [&](eng::GameObject* widget) {
    const eng::Rect r = widget->GetComponent<eng::RectTransform>()->screenRect();
    const int x = static_cast<int>(r.center().x), y = static_cast<int>(r.center().y);
    widget->SetActive(false);
    eng::TexturePtr without = gl.Draw();
    widget->SetActive(true);
    int differ = 0;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) differ += shot->GetPixel32(x + dx, y + dy) == without->GetPixel32(x + dx, y + dy) ? 0 : 1;
    return differ >= 20;
  };
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(drawn(c.ConTr->child(i))) << "panel control " << i;
  ASSERT_TRUE(c.Luc->activeSelf());
  EXPECT_TRUE(drawn(c.Luc.get())) << "the power bar";
  // The bar sits under the player's feet on the screen.
  const eng::Camera& camera = *gl.scene().FindWithTag("MainCamera")->GetComponent<eng::Camera>();
  const eng::Vector3 feet = camera.WorldToScreenPoint(c.playe->transform()->position(), kWidth, kHeight);
  const eng::Rect bar = c.Luc->GetComponent<eng::RectTransform>()->screenRect();
  EXPECT_NEAR(bar.center().x, feet.x, 2.0f);
  EXPECT_LT(bar.center().y, feet.y);
  EXPECT_GT(bar.center().y, feet.y - 60);
}

}  // namespace
