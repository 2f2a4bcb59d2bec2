// The in-match lineup panel drawn offscreen at 1280×720, opened from the
// pause menu during a watched friendly after one substitution, with another
// pending, a booking, a sending-off and players at every stamina: the cards
// show their markers and bars where the picture has them. The frame is
// written to lineup_panel.png in the working folder for a person to see.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "MatchFixture.h"
#include "clubs/ChiSo.h"
#include "clubs/LineUpInGame.h"
#include "clubs/TeamLineUp.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "match/ATeam.h"
#include "matchflow/PausM.h"
#include "render/GLContext.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

bool Close(eng::Color32 px, eng::Color want) {
  const eng::Color32 w = want.ToColor32();
  return std::abs(px.r - w.r) < 40 && std::abs(px.g - w.g) < 40 && std::abs(px.b - w.b) < 40;
}

// Whether some pixel in the middle of `widget`'s rectangle has `colour`.
bool Shows(const eng::Texture2D& shot, eng::GameObject* widget, eng::Color colour) {
  const eng::Rect r = widget->GetComponent<eng::RectTransform>()->canvasRect();
  const eng::Vector2 c = r.center();
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (Close(shot.GetPixel32(static_cast<int>(c.x) + dx, static_cast<int>(c.y) + dy), colour)) return true;
  return false;
}

TEST(LineUpPanelScreenshot, TheCardsShowTheirMarkersAndStaminaBars) {
  rendertest::GLContext gl(kWidth, kHeight);
  if (!gl.available()) GTEST_SKIP() << rendertest::kNoGL;
  eng::Engine& engine = *gl.engine;
  ASSERT_TRUE(matchtest::OpenWatchedFriendly(engine));
  engine.RunFrames(400);
  eng::Scene& scene = gl.scene();
  ATeam& a = *scene.FindObjectOfType<MatchMa>()->team1->GetComponent<ATeam>();
  TeamLineUp& squad = *a.GetComponent<TeamLineUp>();
  LineUpInGame& panel = *scene.FindObjectOfType<LineUpInGame>();
  auto record = [](const eng::Ref<eng::GameObject>& p) -> ChiSo& { return *p->GetComponent<ChiSo>(); };

  // One substitution made at a restart, a sending-off with it; then another
  // queued, a booking, and stamina from full down to a tenth.
  panel.SwapCauThu(squad.CaT[12].get(), squad.CaT[4].get());
  record(a.CauThu[2]).theVang = 2;
  squad.cauthuRed.emplace_back(a.CauThu[2]);
  a.ThayDoiNguoi();
  panel.SwapCauThu(squad.CaT[13].get(), squad.CaT[6].get());
  record(a.CauThu[1]).theVang = 1;
  for (int i = 0; i <= 10; ++i) record(a.CauThu[static_cast<size_t>(i)]).stamin = 100.0f - 9.0f * static_cast<float>(i);

  engine.time().SetTimeScale(0.0f);
  matchtest::CallInFrame(engine, [&scene] { scene.FindObjectOfType<PausM>()->Managee(); });
  engine.RunFrames(1);
  eng::TexturePtr shot = gl.Draw();
  ASSERT_TRUE(shot);
  shot->SavePNG("lineup_panel.png");

  auto card = [&](int i) { return panel.CaT[static_cast<size_t>(i)].get(); };
  EXPECT_TRUE(Shows(*shot, card(12)->child(4), eng::Color::yellow())) << "substituted off";
  EXPECT_TRUE(Shows(*shot, card(13)->child(4), eng::Color::red())) << "going off";
  EXPECT_TRUE(Shows(*shot, card(6)->child(4), eng::Color::green())) << "coming on";
  EXPECT_TRUE(Shows(*shot, card(1)->child(5), eng::Color::yellow())) << "booked";
  EXPECT_TRUE(Shows(*shot, card(2)->child(5), eng::Color::red())) << "sent off";
  // The bar of a fresh player is yellow-green, of a tired one reddish; the
  // bar of a player at a tenth barely rises from the bottom of its frame.
  EXPECT_TRUE(Shows(*shot, card(0)->child(6), LineUpInGame::StaminaBarColour(100)));
  EXPECT_TRUE(Shows(*shot, card(9)->child(6)->child(0), LineUpInGame::StaminaBarColour(19)));
  const eng::Rect frame = card(10)->child(6)->GetComponent<eng::RectTransform>()->canvasRect();
  const eng::Color32 top = shot->GetPixel32(static_cast<int>(frame.center().x), static_cast<int>(frame.max().y) - 3);
  EXPECT_FALSE(Close(top, LineUpInGame::StaminaBarColour(10))) << "no bar at the top of a nearly empty frame";
}

}  // namespace
