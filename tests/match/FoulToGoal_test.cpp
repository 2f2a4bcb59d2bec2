// One foul that ends in a goal, on the match as built, from the foul to the
// next kick-off: the foul's own effects, the kick's contact and the ball's
// flight are injected (as a tackle, a kicking foot and the kick model would
// make them); everything between is the match's own restart machinery.

#include <gtest/gtest.h>

#include "RestartFixture.h"
#include "common/PitchFrame.h"
#include "match/Controll.h"
#include "match/FootShot.h"
#include "matchflow/CameraMove.h"
#include "matchflow/Replayer.h"

namespace {

using restarttest::Ground;
using restarttest::Pitch;

TEST(FoulToGoal, AFreeKickNearTheGoalIsSetUpWithAWallScoredAndFollowedByTheConcedersKickOff) {
  Pitch p;
  p.Ready(/*watch=*/false);  // the user plays side A, which attacks +x
  MatchMa& m = p.match();
  ATeam& a = p.a();
  ATeam& b = p.b();
  m.isStart = true;

  // Side A's number 7 carries the ball near side B's area.
  const eng::Vector3 point{10.0f, 0, 2.0f};
  eng::GameObject* carrier = a.CauThu[7].get();
  carrier->transform()->SetPosition(point);
  p.ball().parentt = carrier->GetComponent<PlaA>()->Hold->child(0);
  m.isPlay = true;
  p.RunFrames(3);
  ASSERT_EQ(p.ball().Bo.get(), carrier);
  ASSERT_TRUE(a.TA);
  carrier->GetComponent<PlaA>()->Hold->SetActive(false);  // a holder's pick-up volume is hidden

  // The foul (a slide by side B's active player into him), as its call
  // leaves the match: play stopped, the ball loose and being set up, side A
  // awarded a free kick at the point, both sides' set-ups started.
  m.isPlay = false;
  p.ball().parentt = nullptr;
  p.ball().KoKick = true;
  p.pause().Report("FOUL");
  a.GetFoul = true;
  a.FreeIn->transform()->SetPosition(point);
  m.FreeKick = true;
  a.DaPhat(point);
  b.DaPhat(point);
  p.RunFrames(2);
  EXPECT_FALSE(m.isPlay);
  EXPECT_TRUE(p.ball().KoKick);
  EXPECT_FALSE(p.ball().parentt);

  // 2 s: the layouts. The point lies in a wall zone of side B (column 1).
  p.RunSeconds(2.05f);
  ASSERT_EQ(PitchFrame::ZoneColumn(p.layoutOf(b)->ZoneOf(point)), 1);
  const eng::Vector3 goalB = b.MyGoal->transform()->position();
  EXPECT_LT(Ground(b.LineFree->child(0)->transform()->position(), point - (point - goalB) / 3.0f), 1e-3f);
  EXPECT_TRUE(p.withBallLayout(a));
  EXPECT_FALSE(p.withBallLayout(b));

  // 0.2 s later: the wall and the line stand, the ball is on the point, the
  // taker behind it is the user's player.
  p.RunSeconds(0.15f);
  for (int i = 0; i < 10; ++i) {
    eng::GameObject* slot = i < 3 ? b.LineFree->child(0)->child(i) : b.LineFree->child(1)->child(i - 3);
    EXPECT_LT(Ground(p.at(b, i), slot->transform()->position()), 0.02f) << "side B " << i;
  }
  EXPECT_LT(Ground(p.ballAt(), point), 1e-3f);
  EXPECT_NEAR(p.ballAt().y, 0.035f, 1e-4f);
  EXPECT_TRUE(p.ballKinematic());
  const int takerSlot = a.CheckCauthu(a.GetComponent<TeamLineUp>()->rolee[2]);
  eng::GameObject* taker = a.CauThu[static_cast<size_t>(takerSlot)].get();
  const eng::Vector3 back = (point - a.YouGoal->transform()->position()).normalized();
  EXPECT_LT(Ground(taker->transform()->position(), point + back), 0.02f) << "one unit behind the ball";
  EXPECT_EQ(a.CauDK.get(), taker);
  EXPECT_EQ(a.Control->GetComponent<Controll>()->playe.get(), taker);
  EXPECT_TRUE(a.TA);
  EXPECT_FALSE(b.TA);
  EXPECT_FALSE(a.GetFoul || b.GetFoul);
  EXPECT_FALSE(p.ball().KoKick) << "the kick is open";
  EXPECT_TRUE(m.FreeKick);
  EXPECT_EQ(m.CameraM->GetComponent<CameraMove>()->xlook, 2.0f);

  // The user's shot: his kicking foot meets the ball.
  PlaA* kicker = taker->GetComponent<PlaA>();
  eng::Transform* foot = kicker->Shot->transform();
  const eng::Vector3 parked = foot->localPosition();
  foot->SetPosition(p.ballAt());
  p.RunFrames(2);
  foot->SetLocalPosition(parked);
  EXPECT_TRUE(m.isPlay) << "the foot's contact puts the ball in play";
  EXPECT_EQ(p.ball().LastPlayer.get(), taker);
  // The ball's flight, high over everyone; the free kick stops being
  // pending a second after play resumed.
  auto* body = p.ballObject().GetComponent<eng::Rigidbody>();
  p.ballObject().transform()->SetPosition({12.0f, 6.0f, 1.0f});
  body->SetKinematic(true);
  p.RunSeconds(0.9f);
  EXPECT_TRUE(m.FreeKick);
  p.RunSeconds(0.2f);
  EXPECT_FALSE(m.FreeKick);

  // It comes down into side B's goal.
  ChiSo& record = *taker->GetComponent<ChiSo>();
  const int before = record.goal;
  body->SetKinematic(false);
  p.ballObject().transform()->SetPosition({16.3f, 0.5f, 0.6f});
  body->SetVelocity({6.0f, 0, 0});
  p.RunFrames(3);
  checkGoal& net = p.goalAt(false);
  EXPECT_EQ(m.goal1, 1);
  EXPECT_EQ(record.goal, before + 1) << "credited to the taker";
  EXPECT_TRUE(net.daScore && net.Team1Score);
  EXPECT_TRUE(p.ball().InNet && p.ball().KoKick);
  EXPECT_FALSE(m.isPlay);

  // The replay offer, then its end: the side that conceded kicks off.
  p.RunSeconds(4.1f);
  EXPECT_FALSE(p.scene().FindObjectOfType<Replayer>()->record);
  ASSERT_TRUE(p.pause().GhiBan);
  p.pause().SkipGoal();
  // (Until the match flow's skip does it, the test ends the goal itself.)
  for (checkGoal* g : p.volumes<checkGoal>())
    if (g->daScore) g->KickOffNow();
  p.RunSeconds(0.25f);
  EXPECT_FALSE(net.daScore || net.Team1Score);
  EXPECT_TRUE(b.TA);
  EXPECT_FALSE(a.TA);
  EXPECT_FALSE(p.ball().InNet);
  EXPECT_LT(Ground(p.ballAt(), m.cen->transform()->position()), 0.2f);
  for (ATeam* side : {&a, &b})
    for (int i = 1; i < 11; ++i)
      EXPECT_LT(Ground(p.at(*side, i), p.spotOf(*side, i)), 0.05f) << side->gameObject()->name << " " << i;
  EXPECT_EQ(p.layoutState(b), "0");
  EXPECT_TRUE(p.withBallLayout(b));
}

}  // namespace
