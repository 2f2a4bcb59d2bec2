// The match screen's user interface drawn offscreen at 1280x720 over a real
// match: the score box during play, the frozen period-end screen and the
// pause menu with its settings open. Each frame is written to a PNG in the
// working folder (match_hud_play.png, match_period_end.png, match_pause.png,
// match_pause_settings.png) for a person to look at; the checks find each
// widget drawn where its rectangle is (the pause menu over the period-end
// panel when both are up).

#include <gtest/gtest.h>

#include <string>

#include "clubs/ALLTem.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectTransform.h"
#include "match/Bongg.h"
#include "match/MatchMa.h"
#include "matchflow/CameraMove.h"
#include "matchflow/HudWidgets.h"
#include "matchflow/PausM.h"
#include "match/MatchFixture.h"
#include "render/GLContext.h"
#include "scenes/MatchHud.h"
#include "scenes/MatchStart.h"
#include "scenes/SceneCatalog.h"
#include "scenes/SceneNames.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

// The colour drawn at the middle of a widget's rectangle (screen pixels,
// y up, as the picture is stored).
eng::Color At(const eng::TexturePtr& shot, eng::GameObject* widget, eng::Vector2 shift = {0, 0}) {
  const eng::Rect r = widget->GetComponent<eng::RectTransform>()->screenRect();
  const int x = static_cast<int>(r.x + r.width * 0.5f + shift.x);
  const int y = static_cast<int>(r.y + r.height * 0.5f + shift.y);
  return eng::Color::FromColor32(shot->GetPixel32(x, y));
}

float Brightness(eng::Color c) { return (c.r + c.g + c.b) / 3; }

// One match, three moments: in play, paused with the settings open, and
// frozen at half-time (a match drawn offscreen is slow to run, so the
// moments share it).
TEST(MatchScreen, TheScoreBoxThePauseMenuWithItsSettingsAndThePeriodEndScreen) {
  rendertest::GLContext gl(kWidth, kHeight);
  if (!gl.available()) GTEST_SKIP() << rendertest::kNoGL;
  eng::Engine& engine = *gl.engine;
  ASSERT_TRUE(matchtest::OpenWatchedFriendly(engine, 0, 1));
  engine.RunFrames(5);
  PausM* flow = gl.scene().FindObjectOfType<PausM>();
  MatchMa* match = gl.scene().FindObjectOfType<MatchMa>();
  gl.scene().FindObjectOfType<CameraMove>()->DungLai();
  // In play a little before half-time, a goal each way, the ball loose;
  // by the time the sides have spawned the goal banners have gone.
  match->isPlay = true;
  flow->timer = 22;
  flow->ShowTiso(match->team1.get(), "Ellhurst", "");
  flow->timer = 37;
  flow->ShowTiso(match->team2.get(), "Norling", "");
  // Every frame here is drawn: the waits take long frames (five physics
  // steps each, the most a frame takes) to draw few of them.
  constexpr double kLongFrame = 0.1;
  engine.RunFrames(32, kLongFrame);
  // The ball loose where nobody stands, as a long pass leaves it.
  auto looseBall = [&] {
    match->isPlay = true;
    match->bong->GetComponent<Bongg>()->parentt = nullptr;
    match->bong->transform()->SetPosition({1, 0.1f, 9});
  };
  looseBall();
  engine.RunFrames(1);

  // The score box and the clock during play.
  eng::TexturePtr play = gl.Draw();
  ASSERT_TRUE(play);
  play->SavePNG("match_hud_play.png");
  eng::GameObject* plate = HudWidgets::ChildAt(flow->GocPP.get(), {1, 2});
  EXPECT_GT(Brightness(At(play, plate, {-28, 0})), 0.85f) << "the light score plate";
  EXPECT_LT(Brightness(At(play, HudWidgets::ChildAt(flow->GocPP.get(), {1}), {-60, 0})), 0.25f) << "the dark strip";
  EXPECT_LT(Brightness(At(play, flow->HienThiGio->gameObject()->parent(), {-38, 0})), 0.35f) << "the clock box";

  // Paused: the menu, then its settings.
  looseBall();
  flow->OpenPauMenu();
  engine.RunFrames(1);
  ASSERT_TRUE(flow->PauseM->activeSelf());
  eng::TexturePtr menu = gl.Draw();
  ASSERT_TRUE(menu);
  menu->SavePNG("match_pause.png");
  EXPECT_NEAR(At(menu, flow->buttonReP.get(), {-100, 0}).b, HudWidgets::kReplayOn.b, 0.1f) << "a replay can be watched";
  ASSERT_TRUE(flow->PauseM->FindChild("SETTINGS"));
  flow->PauseM->FindChild("SETTINGS")->GetComponent<eng::Button>()->OnPointerClick({});
  engine.RunFrames(1);
  eng::TexturePtr settings = gl.Draw();
  ASSERT_TRUE(settings);
  settings->SavePNG("match_pause_settings.png");
  EXPECT_EQ(flow->lightB->child(0)->GetComponent<eng::Text>()->text, "Light: 10");
  EXPECT_EQ(flow->camDis->child(0)->GetComponent<eng::Text>()->text, "Camera distance: 30");
  EXPECT_NEAR(At(settings, flow->settingMenu.get(), {0, 240}).b, 0.18f, 0.05f) << "the settings panel";
  flow->settingMenu->SetActive(false);
  flow->TiepTucNow();

  // Half-time: frozen, with the possession and the period-end panel.
  flow->po = 100, flow->po1 = 57;
  looseBall();
  flow->timer = flow->timeOver;
  engine.RunFrames(1);
  ASSERT_FALSE(match->isPlay) << "half-time";
  engine.RunFrames(22, kLongFrame);
  ASSERT_EQ(engine.time().timeScale(), 0) << "frozen";
  ASSERT_TRUE(flow->xemQC->activeSelf());
  eng::TexturePtr end = gl.Draw();
  ASSERT_TRUE(end);
  end->SavePNG("match_period_end.png");
  EXPECT_NEAR(At(end, flow->xemQC.get(), {0, 100}).b, 0.18f, 0.05f) << "the period-end panel";
  EXPECT_NEAR(At(end, flow->Possesion->child(0), {-100, 0}).r, 0.55f, 0.2f) << "the home share in the home colour";
  EXPECT_EQ(flow->Possesion->child(1)->GetComponent<eng::Text>()->text, "57%");

  // The pause button is back at half-time: the menu it opens is drawn
  // over the period-end panel, whole.
  flow->OpenPauMenu();
  engine.RunFrames(1);
  eng::TexturePtr over = gl.Draw();
  ASSERT_TRUE(over);
  EXPECT_NEAR(At(over, flow->buttonReP.get(), {-100, 0}).b, HudWidgets::kReplayOff.b, 0.1f)
      << "the menu's replay button, not the period-end panel under it";
}

}  // namespace
