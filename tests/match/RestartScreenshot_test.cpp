// Restarts drawn offscreen in the broadcast view at the moment their set-up
// ends: a throw-in, a corner, a free kick with its wall, and the kick-off
// after a goal. Each picture is written to the working folder
// (restart_<kind>.png) for a person to look at; the test checks that the
// taker and the ball are in the picture and drawn.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/physics/Rigidbody.h"
#include "match/ATeam.h"
#include "match/Bongg.h"
#include "match/MatchMa.h"
#include "match/checkGoal.h"
#include "matchflow/CameraMove.h"
#include "MatchFixture.h"
#include "render/GLContext.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

struct Staged {
  const char* kind;
  float seconds;  // from the call to the picture
  // Starts the restart; returns the taker's side.
  std::function<ATeam*(MatchMa&, ATeam& a, ATeam& b, Bongg& ball)> start;
};

void Out(MatchMa& m, Bongg& ball, eng::Vector3 to, ATeam& a, ATeam& b, bool sideALast) {
  m.isPlay = true;
  a.TA = sideALast;
  b.TA = !sideALast;
  ball.parentt = nullptr;
  ball.transform()->SetPosition(to);
}

void RunFor(eng::Engine& e, float s) { e.RunFrames(static_cast<int>(s * 60.0f + 0.5f), 1.0 / 60.0); }

const Staged kStaged[] = {
      {"throwin", 2.3f,
       [](MatchMa& m, ATeam& a, ATeam& b, Bongg& ball) {
         Out(m, ball, {-3.0f, 0.1f, -11.5f}, a, b, true);
         return &b;
       }},
      {"corner", 2.3f,
       [](MatchMa& m, ATeam& a, ATeam& b, Bongg& ball) {
         Out(m, ball, {18.0f, 0.4f, 5.0f}, a, b, false);
         return &a;
       }},
      {"freekick", 2.3f,
       [](MatchMa& m, ATeam& a, ATeam& b, Bongg& ball) {
         // Side B fouled in front of side A's area, in a wall zone.
         const eng::Vector3 point{-9.5f, 0, 1.0f};
         m.FreeKick = true;
         ball.KoKick = true;
         ball.parentt = nullptr;
         b.GetFoul = true;
         b.FreeIn->transform()->SetPosition(point);
         a.DaPhat(point);
         b.DaPhat(point);
         return &b;
       }},
      {"kickoff", 0.3f,
       [](MatchMa& m, ATeam& a, ATeam& b, Bongg& ball) {
         // A goal by side A, its replay offer ended at once: side B kicks off.
         ball.Bo = nullptr;
         ball.BoTrc = a.CauThu[9];
         Out(m, ball, {16.7f, 0.3f, 0.2f}, a, b, true);
         return &b;
       }},
};

class RestartScreenshot : public ::testing::TestWithParam<int> {};

TEST_P(RestartScreenshot, TheRestartStandsAsTheRulesPutIt) {
  {
    const Staged& s = kStaged[GetParam()];
    rendertest::GLContext gl(kWidth, kHeight);
    if (!gl.available()) GTEST_SKIP() << rendertest::kNoGL;
    eng::Engine& engine = *gl.engine;
    ASSERT_TRUE(matchtest::OpenWatchedFriendly(engine));
    RunFor(engine, 3.2f);
    MatchMa& m = *gl.scene().FindObjectOfType<MatchMa>();
    eng::GameObject* cameraObject = gl.scene().FindWithTag("MainCamera");
    cameraObject->GetComponent<CameraMove>()->DungLai();  // the broadcast view, as in play
    m.isStart = false;  // ... but nobody takes the restart before the picture
    ATeam& a = *m.team1->GetComponent<ATeam>();
    ATeam& b = *m.team2->GetComponent<ATeam>();
    Bongg& ball = *m.bong->GetComponent<Bongg>();
    ATeam* taker = s.start(m, a, b, ball);
    RunFor(engine, 0.05f);
    if (std::string(s.kind) == "kickoff")
      for (checkGoal* g : gl.scene().FindObjectsOfType<checkGoal>())
        if (g->daScore) g->KickOffNow();
    RunFor(engine, s.seconds);
    ASSERT_TRUE(taker->CauDK);
    eng::TexturePtr shot = gl.Draw();
    ASSERT_TRUE(shot);
    shot->SavePNG("restart_" + std::string(s.kind) + ".png");

    const eng::Camera& camera = *cameraObject->GetComponent<eng::Camera>();
    auto onScreen = [&](eng::Vector3 world) {
      const eng::Vector3 p = camera.WorldToScreenPoint(world, kWidth, kHeight);
      return p.z > 0 && p.x >= 0 && p.y >= 0 && p.x < kWidth && p.y < kHeight;
    };
    EXPECT_TRUE(onScreen(m.bong->transform()->position())) << "the ball is in the picture";
    EXPECT_TRUE(onScreen(taker->CauDK->transform()->TransformPoint({0, 0.5f, 0}))) << "the taker is in the picture";
    // The ball is drawn: hiding it changes the picture where it lies.
    const eng::Vector3 at = camera.WorldToScreenPoint(m.bong->transform()->position(), kWidth, kHeight);
    m.bong->SetActive(false);
    eng::TexturePtr without = gl.Draw();
    m.bong->SetActive(true);
    int differ = 0;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        const int x = static_cast<int>(at.x) + dx, y = static_cast<int>(at.y) + dy;
        differ += shot->GetPixel32(x, y) == without->GetPixel32(x, y) ? 0 : 1;
      }
    EXPECT_GE(differ, 3);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, RestartScreenshot, ::testing::Range(0, 4),
                         [](const ::testing::TestParamInfo<int>& i) { return std::string(kStaged[i.param].kind); });

}  // namespace
