// The boards' scrolling (the match scene's boards as built, and the offset
// by game time that stands still with the game), the interstitial hook
// against the engine's ads stand-in (requests logged, nothing loads, Show
// only logs) and where the match flow calls it, and the speed set by a panel
// that carries `Timee`.

#include <gtest/gtest.h>

#include <memory>

#include "FlowFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Ads.h"
#include "engine/render/MeshRenderer.h"
#include "match/MatchFixture.h"
#include "matchflow/QCfull.h"
#include "matchflow/Timee.h"
#include "matchflow/bannerEff.h"

namespace {

TEST(Boards, TheSponsorsScrollWithGameTimeAndStandWhileTheGameIsStilled) {
  matchtest::Match m;
  m.Friendly(0, 1, /*watch=*/true);
  const std::vector<bannerEff*> boards = m.scene().FindObjectsOfType<bannerEff>();
  ASSERT_EQ(boards.size(), 1u);
  const bannerEff& board = *boards[0];
  EXPECT_GT(board.scrollX, 0.0f);
  const auto* drawn = board.GetComponent<eng::MeshRenderer>();
  ASSERT_GE(drawn->sharedMaterials.size(), 3u);
  const eng::TexturePtr sponsors = drawn->sharedMaterials[bannerEff::kBoardMaterial]->mainTexture();
  ASSERT_TRUE(sponsors);
  EXPECT_EQ(sponsors->wrap, eng::Texture2D::Wrap::Repeat) << "the strip repeats as it scrolls";

  m.RunSeconds(2.0f);
  const float t = m.engine.time().frameTime();
  EXPECT_NEAR(board.OffesetX, t * board.scrollX, 1e-5f);
  ASSERT_GT(board.matBanner.size(), 2u);
  EXPECT_EQ(board.matBanner[2]->mainTextureOffset, eng::Vector2(board.OffesetX, 0));
  EXPECT_EQ(drawn->materialFor(2), board.matBanner[2]) << "the board draws the instance that scrolls";
  EXPECT_EQ(drawn->sharedMaterials[2]->mainTextureOffset, eng::Vector2(0, 0)) << "the shared material stays";

  m.engine.time().SetTimeScale(0);
  const float still = board.OffesetX;
  m.RunFrames(30);
  EXPECT_EQ(board.OffesetX, still);
}

class AdHook : public ::testing::Test {
 protected:
  QCfull* Hook() {
    auto* hook = engine.activeScene().CreateGameObject("Flow")->AddComponent<QCfull>();
    engine.RunFrames(1);
    return hook;
  }
  eng::Engine engine;
  eng::Log::Capture log;
};

TEST_F(AdHook, TheSetUpRequestsAnInterstitialAndShowOnlyLogsWhileNoneHasLoaded) {
  engine.AddService(std::make_unique<eng::Ads>());
  QCfull& hook = *Hook();
  EXPECT_EQ(log.Count("ads: initialised"), 1);
  EXPECT_EQ(log.Count("ads: interstitial 'football-interstitial-0001' requested"), 1);
  EXPECT_EQ(log.Count("Start QC"), 1);
  EXPECT_EQ(hook.interstitial, "football-interstitial-0001");
  log.Clear();
  hook.Show();
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.Contains("QC show")) << "nothing loaded: nothing shown, no retry";
  hook.SetUp();  // the second half's start
  EXPECT_EQ(log.Count("requested"), 1);
}

TEST_F(AdHook, WithoutAnAdsServiceTheHookOnlyLogs) {
  QCfull& hook = *Hook();
  EXPECT_TRUE(log.Contains("Start QC"));
  hook.Show();
  EXPECT_TRUE(log.Contains("QC show"));
}

// The match flow's two calls: the period-end screen's ad offer shows the
// interstitial (none loads here), and the second half asks for a new one.
TEST(AdHookInTheFlow, TheOfferShowsAndTheSecondHalfRequestsAgain) {
  flowtest::Flow f;
  f.engine.AddService(std::make_unique<eng::Ads>());
  f.manager->AddComponent<QCfull>();
  f.Start();
  eng::Log::Capture log;
  f.EndPeriod();
  f.Seconds(2.1f);
  f.flow->xemqcNow();
  EXPECT_EQ(log.Count("QC show"), 1);
  EXPECT_EQ(log.Count("requested"), 0);
  f.flow->TiepTucNow();
  ASSERT_TRUE(f.match->isStart) << "the second half began";
  EXPECT_EQ(log.Count("Start QC"), 1);
  EXPECT_EQ(log.Count("requested"), 1);
}

TEST(Timee, ShowingItsPanelSetsTheGameSpeedEachTime) {
  eng::Engine engine;
  eng::GameObject* panel = engine.activeScene().CreateGameObject("Panel");
  panel->SetActive(false);
  panel->AddComponent<Timee>()->t = 0.3f;
  EXPECT_EQ(engine.time().timeScale(), 1.0f) << "a hidden panel sets nothing";
  panel->SetActive(true);
  EXPECT_EQ(engine.time().timeScale(), 0.3f);
  engine.time().SetTimeScale(1);
  panel->SetActive(false);
  panel->SetActive(true);
  EXPECT_EQ(engine.time().timeScale(), 0.3f);
}

}  // namespace
