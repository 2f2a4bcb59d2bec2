// Throw-ins, corners, free kicks and penalties on the match as built: who
// takes them and where everyone stands when the set-up ends, the wall and
// the stand-off, the penalty kicker's place and the shoot-out's order; and
// the computer taker's pass (power by distance, turn waits, the throw-in's
// and kick-off's own rules).

#include <gtest/gtest.h>

#include <algorithm>

#include "RestartFixture.h"
#include "match/Controll.h"
#include "match/FootShot.h"
#include "matchflow/CameraMove.h"

namespace {

using restarttest::Ground;
using restarttest::Pitch;

TEST(ThrowIn, TheThrowerComesFromTheFormationTheEndAndTheBallsSide) {
  struct Row {
    int formm;
    int cells[4];  // BenTrai z < 0, BenTrai z ≥ 0, other end z < 0, other end z ≥ 0
  };
  const Row rows[] = {{0, {6, 3, 3, 6}}, {1, {6, 2, 2, 6}}, {2, {9, 6, 6, 9}}, {4, {9, 6, 6, 9}},
                      {-1, {9, 6, 9, 6}}};
  for (const Row& r : rows)
    for (int cell = 0; cell < 4; ++cell)
      EXPECT_EQ(ATeam::ThrowerCandidate(r.formm, cell < 2, cell % 2 == 0), r.cells[cell])
          << "formation " << r.formm << ", column " << cell;
}

TEST(ThrowIn, TheThrowerStandsAtTheMarkerWithTheBallATenthNearerTheMiddle) {
  for (bool candidateOff : {false, true})
    for (float z : {-11.5f, 11.5f}) {
      SCOPED_TRACE(std::string(z < 0 ? "z < 0" : "z > 0") + (candidateOff ? ", candidate sent off" : ""));
      Pitch p;
      p.Ready();
      ATeam& b = p.b();
      const int formm = b.GetComponent<TeamLineUp>()->Formm;
      const int candidate = ATeam::ThrowerCandidate(formm, b.BenTrai, z < 0);
      if (candidateOff) b.CauThu[static_cast<size_t>(candidate)]->SetActive(false);
      p.BallOut({-3.0f, 0.1f, z}, /*sideALast=*/true);
      const float in = z < 0 ? 1.0f : -1.0f;
      const eng::Vector3 mark = b.throwIn->transform()->position();
      EXPECT_NEAR(mark.z, z < 0 ? -10.6f : 10.6f, 1e-4f);
      // The frame the ball is put down (the thrower's pick-up volume takes
      // it on the next step).
      p.RunSeconds(2.15f);
      bool placed = false;
      for (int f = 0; f < 8 && !placed; ++f) {
        p.RunFrames(1);
        placed = std::fabs(p.ballAt().z - (mark.z + in * 0.3f)) < 1e-3f;
      }
      ASSERT_TRUE(placed) << "the ball 0.3 in from the touchline";
      EXPECT_NEAR(p.ballAt().x, -3.0f, 1e-3f);
      EXPECT_TRUE(p.ballKinematic());
      const int thrower = candidateOff ? 0 : candidate;
      EXPECT_EQ(b.CauDK.get(), b.CauThu[static_cast<size_t>(thrower)].get());
      EXPECT_TRUE(p.player(b, thrower)->DDK);
      EXPECT_NEAR(p.at(b, thrower).x, -3.0f, 0.02f);
      EXPECT_NEAR(p.at(b, thrower).z, mark.z + in * 0.2f, 0.02f);
      EXPECT_TRUE(b.TA);
      EXPECT_FALSE(p.a().TA);
      EXPECT_FALSE(p.ball().KoKick);
      EXPECT_TRUE(p.match().ThrowN);
      EXPECT_TRUE(p.withBallLayout(b));
      EXPECT_FALSE(p.withBallLayout(p.a()));
      for (int i = 0; i < 11; ++i)
        if (i != thrower && b.CauThu[static_cast<size_t>(i)]->activeInHierarchy())
          EXPECT_LT(Ground(p.at(b, i), p.spotOf(b, i)), 0.02f) << i;
    }
}

TEST(Corner, ASentOffCornerTakerIsReplacedByTheFirstActivePlayer) {
  Pitch p;
  p.Ready();
  ATeam& a = p.a();
  const int designated = a.GetComponent<TeamLineUp>()->rolee[3];
  a.CauThu[static_cast<size_t>(designated)]->SetActive(false);
  if (designated == 0) FAIL() << "the lineup's corner taker is slot 0; pick another club";
  p.BallOut({18.0f, 0.4f, -5.0f}, /*sideALast=*/false);
  p.RunSeconds(2.25f);
  EXPECT_EQ(a.CauDK.get(), a.CauThu[0].get());
  EXPECT_NEAR(p.at(a, 0).z, -11.6f, 0.02f);
  EXPECT_NEAR(p.ballAt().x, 16.4f, 1e-3f);
  EXPECT_NEAR(p.ballAt().z, -10.6f, 1e-3f);
}

// A free kick for side B at `point` (its foul's effects), both set-ups
// started; side A (attacking +x) defends.
void FreeKickForB(Pitch& p, eng::Vector3 point) {
  MatchMa& m = p.match();
  m.isPlay = false;
  m.FreeKick = true;
  p.ball().KoKick = true;
  p.ball().parentt = nullptr;
  p.b().GetFoul = true;
  p.b().FreeIn->transform()->SetPosition(point);
  p.a().DaPhat(point);
  p.b().DaPhat(point);
}

TEST(FreeKick, NearTheDefendersGoalTheyFormAWallAndTheKeeperStays) {
  Pitch p;
  p.Ready();
  ATeam& a = p.a();
  const eng::Vector3 point{-8.7f, 0, 2.9f};  // zone 7 of side A: row 1, column 1
  ASSERT_EQ(p.layoutOf(a)->ZoneOf(point), 7);
  const eng::Vector3 keeper = p.at(a, 10);
  FreeKickForB(p, point);
  p.RunSeconds(2.3f);
  eng::GameObject* wall = a.LineFree->child(0);
  eng::GameObject* line = a.LineFree->child(1);
  for (int i = 0; i < 10; ++i) {
    const eng::Vector3 slot = (i < 3 ? wall->child(i) : line->child(i - 3))->transform()->position();
    EXPECT_LT(Ground(p.at(a, i), slot), 0.02f) << i;
  }
  // The wall stands a third of the way from the ball to the goal.
  const eng::Vector3 goal = a.MyGoal->transform()->position();
  EXPECT_LT(Ground(wall->transform()->position(), point - (point - goal) / 3.0f), 1e-3f);
  EXPECT_LT(Ground(p.at(a, 10), keeper), 0.02f) << "the set-up leaves the keeper where he was";
  EXPECT_FALSE(a.TA || a.GetFoul);
}

// Every outfield player of `a` on his spot, or 3 across from it, away from
// the point, when the spot lies within 3 of it; the number who stepped.
int CheckStandOff(Pitch& p, ATeam& a, eng::Vector3 point) {
  int stepped = 0;
    for (int i = 0; i < 10; ++i) {
      const eng::Vector3 s = p.spotOf(a, i);
      const bool near = eng::Vector3::Distance(s, point) < 3.0f;
      const float z = near ? (point.z <= s.z ? s.z + 3.0f : s.z - 3.0f) : s.z;
      stepped += near;
      // (Two who step side by side may nudge each other apart a little.)
      EXPECT_NEAR(p.at(a, i).x, s.x, 0.05f) << i;
      EXPECT_NEAR(p.at(a, i).z, z, 0.05f) << i << (near ? " steps once, 3 across" : " on his spot");
  }
  return stepped;
}

TEST(FreeKick, ElsewhereDefendersStepThreeAcrossOffTheBallAndNoWallForms) {
  Pitch p;
  p.Ready();
  ATeam& a = p.a();
  // Zone 2 of side A (row 0, column 2) takes the layout of zone 0; the
  // point is chosen beside one of its spots, so that someone must step.
  FreeKickForB(p, {-2.9f, 0, 8.7f});
  p.RunSeconds(2.3f);
  eng::Vector3 point{-2.9f, 0, 8.7f};
  for (int i = 0; i < 10; ++i) {
    const eng::Vector3 s = p.spotOf(a, i);
    const eng::Vector3 beside{std::clamp(s.x + 0.5f, -5.7f, -0.1f), 0, std::clamp(s.z + 0.5f, 5.9f, 11.5f)};
    if (eng::Vector3::Distance(s, beside) < 2.5f) point = beside;
  }
  ASSERT_EQ(p.layoutOf(a)->ZoneOf(point), 2);
  p.RunSeconds(1.0f);
  FreeKickForB(p, point);
  p.RunSeconds(2.3f);
  EXPECT_EQ(p.layoutState(a), "1") << "the layout of zone 0, two columns back";
  EXPECT_GT(CheckStandOff(p, a, point), 0);
}

TEST(FreeKick, APointInNoZoneIsNoWallZone) {
  Pitch p;
  p.Ready();
  // Beyond every zone window: no wall anchors are placed for it, so the
  // defenders stand off instead of lining up wherever the wall last stood.
  const eng::Vector3 point{-9.0f, 0, 12.5f};
  ASSERT_EQ(p.layoutOf(p.a())->ZoneOf(point), -1);
  FreeKickForB(p, point);
  p.RunSeconds(2.3f);
  CheckStandOff(p, p.a(), point);
  EXPECT_GT(Ground(p.at(p.a(), 1), p.a().LineFree->child(0)->child(1)->transform()->position()), 0.5f);
}

TEST(FreeKick, TheTakerStandsOneUnitBehindTheBallFromTheGoalHeAttacks) {
  for (bool takerOff : {false, true}) {
    SCOPED_TRACE(takerOff ? "free-kick taker sent off" : "free-kick taker on");
    Pitch p;
    p.Ready();
    ATeam& b = p.b();
    const int designated = b.GetComponent<TeamLineUp>()->rolee[2];
    if (takerOff) b.CauThu[static_cast<size_t>(designated)]->SetActive(false);
    const eng::Vector3 point{-4.0f, 0, -3.0f};
    FreeKickForB(p, point);
    p.RunSeconds(2.21f);
    EXPECT_LT(Ground(p.ballAt(), point), 1e-3f);
    EXPECT_NEAR(p.ballAt().y, 0.035f, 1e-4f);
    EXPECT_TRUE(p.ballKinematic());
    p.RunSeconds(0.05f);
    const int taker = takerOff ? (designated == 0 ? 1 : 0) : designated;
    const eng::Vector3 d = (point - b.YouGoal->transform()->position()).normalized();
    EXPECT_NEAR(p.at(b, taker).x, point.x + d.x, 0.02f);
    EXPECT_NEAR(p.at(b, taker).z, point.z + d.z, 0.02f);
    EXPECT_EQ(b.CauDK.get(), b.CauThu[static_cast<size_t>(taker)].get());
    EXPECT_TRUE(b.TA);
    EXPECT_FALSE(b.GetFoul || p.a().GetFoul);
    EXPECT_FALSE(p.ball().KoKick);
    EXPECT_FALSE(p.ball().LastPlayer);
    // Side B attacks −x: the view looks 2 that way, whichever side kicks.
    EXPECT_EQ(p.match().CameraM->GetComponent<CameraMove>()->xlook, -2.0f);
  }
}

TEST(FreeKick, TheComputerShootsFromEightIntoTheAttackedHalf) {
  struct Case {
    bool benTrai;
    float x;
    bool shoots;
  };
  for (const Case c : {Case{true, 7.9f, false}, Case{true, 8.0f, true}, Case{true, -12.0f, false},
                       Case{false, -7.9f, false}, Case{false, -8.0f, true}, Case{false, 12.0f, false}})
    EXPECT_EQ(PlaA::ShootsFreeKick(c.benTrai, c.x), c.shoots) << c.benTrai << " " << c.x;
}

// A penalty for `side`, both set-ups started.
void Penalty(Pitch& p, ATeam& kicking) {
  p.match().PenK = true;
  p.ball().KoKick = true;
  kicking.GetFoul = true;
  p.a().DaPen({});
  p.b().DaPen({});
}

TEST(Penalty, TheKickerStandsOneUnitFromTheSpotTowardsHalfwayAndTheKeeperIsActive) {
  for (bool sideA : {true, false}) {
    SCOPED_TRACE(sideA ? "side A's penalty at +x" : "side B's at -x");
    Pitch p;
    p.Ready(/*watch=*/false);
    ATeam& kicking = p.team(sideA);
    ATeam& keeping = p.team(!sideA);
    Penalty(p, kicking);
    p.RunSeconds(2.25f);
    const float spotX = sideA ? 13.0f : -13.0f;
    const int taker = kicking.GetComponent<TeamLineUp>()->rolee[1];
    EXPECT_NEAR(p.ballAt().x, spotX, 1e-3f);
    EXPECT_NEAR(p.at(kicking, taker).x, sideA ? 12.0f : -12.0f, 0.02f);
    EXPECT_NEAR(p.at(kicking, taker).z, 0.0f, 0.02f);
    EXPECT_EQ(kicking.CauDK.get(), kicking.CauThu[static_cast<size_t>(taker)].get());
    EXPECT_EQ(keeping.CauDK.get(), keeping.CauThu[10].get());
    if (!sideA) EXPECT_EQ(p.a().Control->GetComponent<Controll>()->playe.get(), p.a().CauThu[10].get());
    EXPECT_TRUE(kicking.TA);
    EXPECT_FALSE(keeping.TA);
    EXPECT_FALSE(kicking.GetFoul || keeping.GetFoul) << "a penalty in play clears both";
    EXPECT_EQ(p.layoutState(kicking), "Penalty");
    EXPECT_EQ(p.layoutState(keeping), "Penalty");
  }
}

TEST(ShootOutOrder, KickersGoRoundTheOutfieldWithASentOffPlayerReplacedByTheFirstActive) {
  Pitch p;
  p.Ready();
  ATeam& a = p.a();
  a.CauThu[3]->SetActive(false);
  MatchMa& m = p.match();
  m.SutLuanLuu = true;
  std::vector<int> kickers;
  for (int kick = 0; kick < 7; ++kick) {
    Penalty(p, a);
    p.RunSeconds(2.3f);
    EXPECT_TRUE(a.GetFoul) << "left for the ball's turn keeping";
    EXPECT_EQ(p.layoutState(a), "PenaltyF");
    for (int i = 0; i < 10; ++i)
      if (a.CauDK.get() == a.CauThu[static_cast<size_t>(i)].get()) kickers.push_back(i);
  }
  EXPECT_EQ(kickers, (std::vector<int>{0, 1, 2, 0, 1, 2, 0}));
}

TEST(ComputerPass, PowerFollowsTheDistanceBandsAndTheTurnWaitTheAngle) {
  const std::pair<float, float> powers[] = {{0.0f, 3.0f},  {2.99f, 3.0f}, {3.0f, 3.8f},   {4.99f, 3.8f},
                                            {5.0f, 6.3f},  {7.99f, 6.3f}, {8.0f, 5.5f},   {9.99f, 5.5f},
                                            {10.0f, 6.3f}, {30.0f, 6.3f}};
  for (auto [d, power] : powers) EXPECT_EQ(PlaA::PassPower(d), power) << d;
  const std::pair<float, float> waits[] = {{0.0f, 0.0f},  {39.9f, 0.0f},  {40.0f, 0.1f},  {59.9f, 0.1f},
                                           {60.0f, 0.15f}, {90.0f, 0.15f}, {90.1f, 0.2f}, {180.0f, 0.2f}};
  for (auto [angle, wait] : waits) EXPECT_EQ(PlaA::TurnWait(angle), wait) << angle;
}

// The computer's thrower of side B once his throw-in is ready, holding the
// ball, with every team-mate `d` from him, wherever the pass goes.
PlaA& ReadyThrower(Pitch& p, float d) {
  p.BallOut({-3.0f, 0.1f, -11.5f}, /*sideALast=*/true);
  p.RunSeconds(2.3f);
  ATeam& b = p.b();
  PlaA& thrower = *b.CauDK->GetComponent<PlaA>();
  const eng::Vector3 at = thrower.transform()->position();
  for (int i = 0; i < 11; ++i) {
    if (b.CauThu[static_cast<size_t>(i)].get() == thrower.gameObject()) continue;
    const float angle = 0.3f * static_cast<float>(i);
    b.CauThu[static_cast<size_t>(i)]->transform()->SetPosition({at.x + d * std::cos(angle), 0, at.z + d * std::sin(angle)});
  }
  p.RunFrames(2);
  EXPECT_EQ(p.ball().Bo.get(), thrower.gameObject()) << "he holds the ball he was put at";
  return thrower;
}

TEST(ComputerPass, AThrowInNineAwayIsAPassAtFivePointFiveThrownAfterTwoSeconds) {
  Pitch p;
  p.Ready();
  PlaA& thrower = ReadyThrower(p, 9.0f);
  FootShot* foot = thrower.Shot->GetComponent<FootShot>();
  thrower.StartRoutine(thrower.ChuyenBong());
  EXPECT_TRUE(thrower.shotN);
  EXPECT_TRUE(foot->pass);
  EXPECT_FALSE(foot->passL || foot->shoot);
  p.RunSeconds(1.9f);
  EXPECT_FALSE(thrower.KoXoay) << "a throw-in aims after 2 s";
  p.RunSeconds(0.45f);
  EXPECT_TRUE(thrower.KoXoay);
  EXPECT_NEAR(thrower.Forcee, 5.5f, 1e-6f);
  EXPECT_NEAR(foot->Luc, 5.5f, 1e-6f);
  EXPECT_TRUE(foot->pass) << "the long-pass setting is made only outside throw-ins";
  EXPECT_FALSE(foot->passL);
  EXPECT_EQ(thrower.myanim->currentStateName(), "throwIn");
  EXPECT_FALSE(thrower.DcGetBall);
  EXPECT_EQ(thrower.speed, 0.0f);
}

TEST(ComputerPass, AKickOffGoesFourSecondsLaterToSlotThreeOrBeyond) {
  Pitch p;
  p.Ready();
  PlaA& taker = ReadyThrower(p, 6.0f);
  p.match().ThrowN = false;  // no restart flag: a kick-off
  p.engine.random().Script({0});  // clamped into [3, length)
  taker.StartRoutine(taker.ChuyenBong());
  p.RunSeconds(3.9f);
  EXPECT_FALSE(taker.KoXoay);
  // Compared in the frame of the choice: the receiver may be the keeper (in
  // the taker's own slot), who runs back towards his goal meanwhile.
  for (int i = 0; i < 12 && !taker.KoXoay; ++i) p.RunFrames(1);
  ASSERT_TRUE(taker.KoXoay);
  EXPECT_LT(Ground(taker.CTtoi, taker.TeamMate[3]->transform()->position()), 1e-4f);
}

TEST(ComputerPass, AReceiverBehindThePlayerIsKickedAfterAFifthOfASecond) {
  Pitch p;
  p.Ready();
  PlaA& taker = ReadyThrower(p, 6.0f);
  MatchMa& m = p.match();
  m.ThrowN = false;
  m.FreeKick = true;  // a short free kick aims at once
  // Everyone behind him: his model faces away from all his team-mates.
  const eng::Vector3 at = taker.transform()->position();
  for (const auto& mate : taker.TeamMate)
    if (mate) mate->transform()->SetPosition({at.x - 6.0f, 0, at.z});
  taker.PlaCon->transform()->LookAt({at.x + 5.0f, taker.PlaCon->transform()->position().y, at.z});
  taker.StartRoutine(taker.ChuyenBong());
  EXPECT_TRUE(taker.KoXoay) << "aimed in the first step";
  EXPECT_GT(PlaA::Corner(taker.Go.get(), taker.gameObject(), taker.CTtoi), 90.0f);
  p.RunSeconds(0.15f);
  EXPECT_NE(taker.myanim->currentStateName(), "passLP");
  p.RunSeconds(0.1f);
  // 6 away: 6.3, above 5, so a lofted pass with the foot set for a pass.
  EXPECT_EQ(taker.myanim->currentStateName(), taker.gocS == 3 ? "passLT" : "passLP");
}

}  // namespace
