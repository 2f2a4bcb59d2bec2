// The match's presentation drawn offscreen at 1280×720: the intro with the
// home club's lineup showing (intro_screenshot.png), and a goal's replay
// watched from its offer, under way with the camera on the ball
// (goal_replay_screenshot.png), both
// written to the working folder for a person to look at. Each picture is
// checked for what it must show: the panel where it stands, the ball where
// the replay has put it.

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "match/Bongg.h"
#include "match/GKA.h"
#include "match/MatchFixture.h"
#include "match/MatchMa.h"
#include "matchflow/PausM.h"
#include "matchflow/Replayer.h"
#include "matchflow/ShowFist.h"
#include "render/GLContext.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

class Screens : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!gl.available()) GTEST_SKIP() << rendertest::kNoGL;
    ASSERT_TRUE(matchtest::OpenWatchedFriendly(engine()));
  }
  eng::Engine& engine() { return *gl.engine; }
  eng::Scene& scene() { return gl.scene(); }
  // How many of the pixels in a square around (x, y) change when `thing` is hidden.
  int Changed(const eng::TexturePtr& shot, eng::GameObject* thing, int x, int y, int r) {
    thing->SetActive(false);
    eng::TexturePtr without = gl.Draw();
    thing->SetActive(true);
    int n = 0;
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx) n += shot->GetPixel32(x + dx, y + dy) == without->GetPixel32(x + dx, y + dy) ? 0 : 1;
    return n;
  }

  rendertest::GLContext gl{kWidth, kHeight};
};

TEST_F(Screens, TheIntroShowsTheHomeLineup) {
  engine().RunFrames(200);  // 3.3 s: the home panel has been up for a second
  const ShowFist& show = *scene().FindObjectOfType<ShowFist>();
  ASSERT_TRUE(show.Hom->activeInHierarchy());
  eng::TexturePtr shot = gl.Draw();
  ASSERT_TRUE(shot);
  shot->SavePNG("intro_screenshot.png");
  // The panel's middle, on the canvas of the reference size: hiding the
  // panel changes it.
  const eng::Rect r = show.Hom->GetComponent<eng::RectTransform>()->canvasRect();
  const eng::Vector2 c = r.center();
  EXPECT_GT(Changed(shot, show.Hom.get(), static_cast<int>(c.x), static_cast<int>(c.y), 20), 200);
}

TEST_F(Screens, AGoalsReplayFollowsTheBallBackIntoTheNet) {
  // Straight into play: the intro skipped once both sides stand.
  engine().RunFrames(150);
  scene().FindObjectOfType<ShowFist>()->Des();
  MatchMa& match = *scene().FindObjectOfType<MatchMa>();
  eng::GameObject* ball = match.bong.get();
  for (int f = 0; f < 60 * 20 && !(match.isPlay && !ball->GetComponent<Bongg>()->parentt); ++f) engine().RunFrames(1);
  ASSERT_TRUE(match.isPlay);
  engine().RunFrames(90);
  // The +x keeper stands aside, so that the shot goes in whatever he does.
  for (GKA* keeper : scene().FindObjectsOfType<GKA>())
    if (keeper->transform()->position().x > 0) {
      keeper->SetEnabled(false);
      keeper->transform()->SetPosition({15.9f, 0, -1.0f});
    }
  ball->GetComponent<Bongg>()->parentt = nullptr;
  ball->transform()->SetPosition({13.0f, 0.55f, 0.7f});
  ball->GetComponent<eng::Rigidbody>()->SetVelocity({9, 0, 0});
  engine().RunFrames(150);
  ASSERT_EQ(match.goal1 + match.goal2, 1) << "the shot went in";

  // WATCH on the offer that follows, as a user would.
  PausM& flow = *scene().FindObjectOfType<PausM>();
  for (int f = 0; f < 60 * 5 && !flow.GhiBan; ++f) engine().RunFrames(1);
  ASSERT_TRUE(flow.GhiBan);
  Replayer& replay = *scene().FindObjectOfType<Replayer>();
  flow.Replay();
  // The window ends 2 s after the goal: 5.3 s in, the shot is on its way.
  while (replay.play && ball->transform()->position().x < 14.0f) engine().RunFrames(1);
  ASSERT_TRUE(replay.play);
  eng::TexturePtr shot = gl.Draw();
  ASSERT_TRUE(shot);
  shot->SavePNG("goal_replay_screenshot.png");
  const auto& camera = *scene().FindWithTag("MainCamera")->GetComponent<eng::Camera>();
  const eng::Vector3 s = camera.WorldToScreenPoint(ball->transform()->position(), kWidth, kHeight);
  ASSERT_GT(s.z, 0);
  EXPECT_GT(s.x, kWidth * 0.1f);
  EXPECT_LT(s.x, kWidth * 0.9f);
  EXPECT_GE(Changed(shot, ball, static_cast<int>(s.x), static_cast<int>(s.y), 2), 3) << "the ball is in the picture";
}

}  // namespace
