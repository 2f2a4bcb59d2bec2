// Kick-off set-ups after a goal and at a change of ends: what stands at
// 0.2 s (the taker on slot 0's spot even when slot 0 is off, the ball on the
// centre spot, the referee home, celebrations over), the re-facing of the
// side, the free-kick offset of the shared snap, training's own start.

#include <gtest/gtest.h>

#include "RestartFixture.h"
#include "common/PitchFrame.h"
#include "match/TrongTai.h"

namespace {

using restarttest::Ground;
using restarttest::Pitch;

TEST(KickOff, AtPointTwoSecondsEveryoneStandsReadyWithTheTakerOnSlotZerosSpot) {
  Pitch p;
  p.Ready();
  MatchMa& m = p.match();
  ATeam& a = p.a();
  ATeam& b = p.b();
  // After a goal by side B: players scattered, side B's celebrating under
  // side A's identity, a fouled player of side A, the ball in the net.
  a.CauThu[0]->SetActive(false);  // sent off
  for (ATeam* side : {&a, &b})
    for (int i = 1; i < 11; ++i) side->CauThu[static_cast<size_t>(i)]->transform()->SetPosition({3.0f, 0, 5.0f - i});
  PlaA* celebrating = p.player(b, 7);
  celebrating->TagLayer();
  celebrating->celeb = celebrating->chayAM = celebrating->ghiB = true;
  p.player(a, 4)->hurt = true;
  p.ball().parentt = nullptr;
  p.ball().InNet = p.ball().KoKick = true;
  p.ballObject().transform()->SetPosition({-16.8f, 0.1f, 0.5f});
  m.trongT->transform()->SetPosition({-5, 0, -5});
  a.TA = false;
  b.TA = true;

  a.KickOFFvsBall(0);
  b.KickOFFnoBall(0);
  p.RunFrames(2);
  EXPECT_FALSE(p.ball().InNet) << "out of the net at once";
  EXPECT_FALSE(a.TA || b.TA);
  EXPECT_TRUE(p.ball().KoKick);
  p.RunSeconds(0.15f);
  EXPECT_GT(Ground(p.at(a, 5), p.spotOf(a, 5)), 0.5f) << "nobody snapped before 0.2 s";

  p.RunSeconds(0.1f);
  const int taker = a.CheckCauthu(0);
  ASSERT_EQ(taker, 1);
  // (Bodies settle a few thousandths in the frames after the snap.)
  EXPECT_LT(Ground(p.at(a, taker), p.spotOf(a, 0)), 0.02f) << "the taker stands on slot 0's spot";
  for (ATeam* side : {&a, &b})
    for (int i = 2; i < 11; ++i)
      EXPECT_LT(Ground(p.at(*side, i), p.spotOf(*side, i)), 0.02f) << side->gameObject()->name << " " << i;
  // Put down loose on the centre spot (the taker's pick-up volume may have
  // taken it since, which it may).
  EXPECT_LT(Ground(p.ballAt(), m.cen->transform()->position()), 0.2f);
  EXPECT_NEAR(p.ballAt().y, 0.035f, 0.02f);
  EXPECT_LT(Ground(m.trongT->transform()->position(), m.tt->transform()->position()), 0.02f);
  EXPECT_TRUE(a.TA);
  EXPECT_FALSE(b.TA);
  EXPECT_FALSE(p.ball().KoKick);
  EXPECT_TRUE(p.withBallLayout(a));
  EXPECT_EQ(p.layoutState(a), "0");
  EXPECT_FALSE(p.withBallLayout(b));
  EXPECT_EQ(p.layoutState(b), "0");
  // Celebrations and hurt states are over: own identity, idle, facing the ball.
  EXPECT_EQ(celebrating->gameObject()->tag, "TeamB");
  EXPECT_EQ(celebrating->gameObject()->layer, 9);
  EXPECT_FALSE(celebrating->celeb || celebrating->chayAM || celebrating->ghiB);
  EXPECT_FALSE(p.player(a, 4)->hurt);
  EXPECT_EQ(celebrating->myanim->currentStateName(), "idle");
  const eng::Vector3 facing = celebrating->PlaCon->transform()->forward();
  const eng::Vector3 toBall = (p.ballAt() - p.at(b, 7)).normalized();
  EXPECT_GT(facing.x * toBall.x + facing.z * toBall.z, 0.99f);
  EXPECT_FALSE(m.isPlay) << "the kick-off waits for the kick";
  p.RunSeconds(2.1f);
  EXPECT_FALSE(m.isPlay);
}

TEST(KickOff, AfterTheEndsChangeTheSidesTurnWithTheirAttackMarkersAndKeepers) {
  Pitch p;
  p.Ready();
  ATeam& a = p.a();
  ATeam& b = p.b();
  ASSERT_TRUE(a.BenTrai);
  p.SwapEnds();
  for (ATeam* side : {&a, &b}) {
    SCOPED_TRACE(side->gameObject()->name);
    const float sign = side->BenTrai ? 1.0f : -1.0f;
    const eng::Quaternion facing = PitchFrame::EndRotation(side->BenTrai);
    for (int c = 0; c < 2; ++c) EXPECT_EQ(side->gameObject()->child(c)->transform()->localRotation(), facing);
    EXPECT_NEAR(p.player(*side, 3)->Att->transform()->localPosition().x, sign * 1.2f, 1e-5f);
    EXPECT_EQ(side->CauThu[10]->GetComponent<GKA>()->BenT, side->BenTrai);
    // The layout turned with the side: its keeper's spot is at its new goal.
    EXPECT_NEAR(p.spotOf(*side, 10).x, -sign * 15.9f, 1e-3f);
  }
  EXPECT_FALSE(a.BenTrai);
  EXPECT_TRUE(a.TA) << "side A kicked off this one";
}

TEST(KickOff, OnlyTheAwardedSideAtAPendingFreeKickStepsOffTheBallWhenSnapped) {
  for (bool freeKick : {false, true})
    for (bool awarded : {false, true}) {
      SCOPED_TRACE(std::string(freeKick ? "free kick pending" : "none") + (awarded ? ", awarded" : ""));
      Pitch p;
      p.Ready();
      ATeam& a = p.a();
      p.match().FreeKick = freeKick;
      a.GetFoul = awarded;
      // The ball 0.9 from slot 6's spot, more than 1 from every other.
      const eng::Vector3 s6 = p.spotOf(a, 6);
      p.ball().parentt = nullptr;
      p.ballObject().transform()->SetPosition({s6.x + 0.9f, 0.035f, s6.z});
      p.RunFrames(1);
      a.TeleportALL();
      const bool shifted = freeKick && awarded;
      for (int i = 0; i < 10; ++i) {
        const eng::Vector3 s = p.spotOf(a, i), at = p.at(a, i);
        const bool near = eng::Vector3::Distance(s, p.ballAt()) < 1.0f;
        EXPECT_NEAR(at.x, s.x, 1e-4f) << i;
        EXPECT_NEAR(at.z, s.z + (shifted && near ? 3.0f : 0.0f), 1e-4f) << i;
      }
      EXPECT_EQ(p.at(a, 10).y, 0.0f);
    }
}

TEST(KickOff, TrainingsKickOffPutsTheBallInPlayTwoSecondsLaterWithoutAKick) {
  Pitch p;
  p.Training(5);
  p.RunSeconds(3.2f);
  p.a().KickOFFvsBall(0);
  p.RunSeconds(0.25f);
  EXPECT_TRUE(p.a().TA);
  EXPECT_FALSE(p.match().isPlay);
  p.RunSeconds(1.9f);
  EXPECT_FALSE(p.match().isPlay);
  p.RunSeconds(0.1f);
  EXPECT_TRUE(p.match().isPlay);
}

}  // namespace
