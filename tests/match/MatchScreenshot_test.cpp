// The match scene drawn offscreen at 1280×720 as `football --watch 0:1
// --frames 400 --screenshot` draws it: both sides stand on the pitch in
// their kits, each player's chest shows his side's colour where the camera
// sees him, and the ball and the referee are in the picture. The frame is
// written to match_screenshot.png in the working folder for a person to see.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "clubs/ALLTem.h"
#include "clubs/TeamLineUp.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "match/ATeam.h"
#include "match/MatchMa.h"
#include "MatchFixture.h"
#include "render/GLContext.h"
#include "scenes/MatchStart.h"
#include "scenes/SceneCatalog.h"
#include "scenes/SceneNames.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

float Hue(eng::Color c, float& saturation) {
  const float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
  saturation = mx > 0 ? (mx - mn) / mx : 0;
  if (mx - mn < 1e-5f) return 0;
  float h = mx == c.r ? (c.g - c.b) / (mx - mn) : mx == c.g ? 2 + (c.b - c.r) / (mx - mn) : 4 + (c.r - c.g) / (mx - mn);
  h *= 60;
  return h < 0 ? h + 360 : h;
}

bool SameKit(eng::Color32 px, eng::Color kit) {
  float s1 = 0, s2 = 0;
  const float h1 = Hue(eng::Color::FromColor32(px), s1), h2 = Hue(kit, s2);
  const float d = std::fabs(h1 - h2);
  return s1 > 0.3f && std::min(d, 360 - d) < 12;
}

TEST(MatchScreenshot, BothSidesStandOnThePitchInTheirKits) {
  rendertest::GLContext gl(kWidth, kHeight);
  if (!gl.available()) GTEST_SKIP() << rendertest::kNoGL;
  eng::Engine& engine = *gl.engine;
  ASSERT_TRUE(matchtest::OpenWatchedFriendly(engine));
  engine.RunFrames(400);
  eng::TexturePtr shot = gl.Draw();
  ASSERT_TRUE(shot);
  shot->SavePNG("match_screenshot.png");

  const MatchMa& match = *gl.scene().FindObjectOfType<MatchMa>();
  const eng::Camera& camera = *gl.scene().FindWithTag("MainCamera")->GetComponent<eng::Camera>();
  auto onScreen = [&](eng::Vector3 world, int& x, int& y) {
    const eng::Vector3 s = camera.WorldToScreenPoint(world, kWidth, kHeight);
    x = static_cast<int>(s.x), y = static_cast<int>(s.y);
    return s.z > 0 && x >= 3 && y >= 3 && x < kWidth - 3 && y < kHeight - 3;
  };
  for (const eng::Ref<eng::GameObject>& sideObject : {match.team1, match.team2}) {
    const ATeam& side = *sideObject->GetComponent<ATeam>();
    const TeamLineUp& lineup = *sideObject->GetComponent<TeamLineUp>();
    const eng::Color kit = lineup.colorA[static_cast<size_t>(lineup.kitt)];
    int seen = 0, dressed = 0;
    for (int i = 0; i < 10; ++i) {
      const eng::Vector3 chest = side.CauThu[static_cast<size_t>(i)]->transform()->TransformPoint({0, 0.55f, 0});
      int x = 0, y = 0;
      if (!onScreen(chest, x, y)) continue;
      ++seen;
      bool found = false;
      for (int dy = -3; dy <= 3 && !found; ++dy)
        for (int dx = -3; dx <= 3 && !found; ++dx) found = SameKit(shot->GetPixel32(x + dx, y + dy), kit);
      dressed += found ? 1 : 0;
    }
    EXPECT_GE(seen, 3) << sideObject->name << ": too few players in the picture";
    EXPECT_GE(dressed, seen * 2 / 3) << sideObject->name << ": players not in their kit colour";
  }
  // The ball and the referee are in the picture too: hiding either changes
  // the pixels where it stands.
  auto drawnAt = [&](eng::GameObject* thing, eng::Vector3 at) {
    int x = 0, y = 0;
    if (!onScreen(at, x, y)) return false;
    thing->SetActive(false);
    eng::TexturePtr without = gl.Draw();
    thing->SetActive(true);
    int differ = 0;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) differ += shot->GetPixel32(x + dx, y + dy) == without->GetPixel32(x + dx, y + dy) ? 0 : 1;
    return differ >= 3;
  };
  EXPECT_TRUE(drawnAt(match.bong.get(), match.bong->transform()->position())) << "no ball at the centre spot";
  EXPECT_TRUE(drawnAt(match.trongT.get(), match.trongT->transform()->TransformPoint({0, 0.55f, 0}))) << "no referee";
}

}  // namespace
