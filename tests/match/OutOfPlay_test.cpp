// The rule volumes on the match as built: over the goal line (corner or goal
// kick, by end, last touch and direction, with the goal kick's timing and
// hand-over), over a touchline (the throw-in volume's arming), two volumes
// in one instant, and what each leaves for the set-ups.

#include <gtest/gtest.h>

#include "CloneKit.h"
#include "RestartFixture.h"
#include "engine/physics/BoxCollider.h"
#include "match/Controll.h"
#include "matchflow/CameraMove.h"

namespace {

using restarttest::Ground;
using restarttest::Pitch;

struct LineCase {
  bool minusXEnd;   // the ball goes over the −x goal line (else +x)
  bool sideALast;   // side A touched it last
  bool aPlusX;      // side A attacks +x (else the ends have changed)
  bool corner;      // expected: a corner (else a goal kick)
  bool forSideA;    // expected taker
};

// Every combination of end, last touch and direction.
const LineCase kLineCases[] = {
    {false, false, true, true, true},   {false, false, false, false, true}, {false, true, true, false, false},
    {false, true, false, true, false},  {true, true, true, true, false},    {true, true, false, false, false},
    {true, false, true, false, true},   {true, false, false, true, true},
};

std::string Name(const LineCase& c) {
  return std::string(c.minusXEnd ? "-x end" : "+x end") + ", last touch " + (c.sideALast ? "A" : "B") +
         ", A attacks " + (c.aPlusX ? "+x" : "-x");
}

TEST(GoalLine, EveryEndTouchAndDirectionGivesItsRestartTakenAsLaidOut) {
  int row = 0;
  for (const LineCase& c : kLineCases) {
    SCOPED_TRACE(Name(c));
    Pitch p;
    p.Ready();
    if (!c.aPlusX) p.SwapEnds();
    ASSERT_EQ(p.a().BenTrai, c.aPlusX);
    // Alternate sides of the goal: the corner flag follows the ball's z.
    const float z = row++ % 2 ? -4.0f : 4.0f;
    p.BallOut({c.minusXEnd ? -18.0f : 18.0f, 0.3f, z}, c.sideALast, p.a().CauThu[5]);
    MatchMa& m = p.match();
    EXPECT_FALSE(m.isPlay);
    EXPECT_TRUE(p.ball().KoKick);
    EXPECT_EQ(m.CornerIn, c.corner);
    EXPECT_EQ(m.GoalKick, !c.corner);
    ATeam& taker = p.team(c.forSideA);
    ATeam& other = p.team(!c.forSideA);
    const float endX = c.minusXEnd ? -16.4f : 16.4f;
    if (c.corner) {
      EXPECT_NEAR(taker.cornerIn->transform()->position().x, endX, 1e-4f);
      EXPECT_NEAR(taker.cornerIn->transform()->position().z, z < 0 ? -10.6f : 10.6f, 1e-4f);
      p.RunSeconds(2.25f);
      const TeamLineUp& lineup = *taker.GetComponent<TeamLineUp>();
      const int kicker = lineup.rolee[3];
      EXPECT_EQ(taker.CauDK.get(), taker.CauThu[static_cast<size_t>(kicker)].get());
      EXPECT_NEAR(p.at(taker, kicker).z, z < 0 ? -11.6f : 11.6f, 1e-3f) << "one unit beyond the flag";
      EXPECT_NEAR(p.ballAt().x, endX, 1e-3f);
      EXPECT_TRUE(p.ballKinematic());
      EXPECT_FALSE(p.ball().KoKick);
      EXPECT_FALSE(p.ball().LastPlayer) << "the corner set-up forgets the last touch";
      EXPECT_TRUE(taker.TA);
      EXPECT_FALSE(other.TA);
      EXPECT_EQ(p.layoutState(taker), "Corner");
      EXPECT_EQ(p.layoutState(other), "Corner");
      EXPECT_TRUE(p.withBallLayout(taker));
      EXPECT_FALSE(p.withBallLayout(other));
    } else {
      EXPECT_TRUE(taker.TA);
      EXPECT_FALSE(other.TA);
      // The taker lays out round his own goal with the ball, the others
      // without it, whichever end it is.
      EXPECT_TRUE(p.withBallLayout(taker));
      EXPECT_EQ(p.layoutState(taker), "13");
      EXPECT_FALSE(p.withBallLayout(other));
      EXPECT_EQ(p.layoutState(other), "12");
      p.RunSeconds(3.1f);
      const eng::Vector3 spot = p.lineAt(c.minusXEnd).gkk->transform()->position();
      EXPECT_LT(Ground(p.ballAt(), spot), 1e-3f);
      EXPECT_NEAR(p.ballAt().y, 0.035f, 1e-4f);
      EXPECT_FALSE(p.ball().KoKick);
      EXPECT_LT(Ground(p.at(taker, 10), p.spotOf(taker, 10)), 0.05f) << "the keeper on his spot";
      EXPECT_FALSE(m.isPlay);
      p.RunSeconds(1.0f);
      EXPECT_TRUE(m.isPlay) << "a side the computer plays resumes by itself";
      EXPECT_TRUE(taker.ConB);
    }
  }
}

TEST(GoalLine, TrainingGivesSideAEveryCornerAtPlusXAndEveryGoalKickAtMinusX) {
  for (bool minusX : {false, true})
    for (bool sideALast : {false, true}) {
      SCOPED_TRACE(std::string(minusX ? "-x" : "+x") + (sideALast ? ", A last" : ", nobody of A last"));
      Pitch p;
      p.Training(5);
      p.RunSeconds(3.2f);
      p.BallOut({minusX ? -18.0f : 18.0f, 0.3f, 5.0f}, sideALast);
      EXPECT_EQ(p.match().CornerIn, !minusX);
      EXPECT_EQ(p.match().GoalKick, minusX);
      p.RunSeconds(minusX ? 4.1f : 2.25f);
      EXPECT_TRUE(p.a().TA) << "side A takes it";
      if (!minusX) {
        EXPECT_NEAR(p.ballAt().x, 16.4f, 1e-3f);
      } else {
        // The user trains: his keeper is given the goal kick.
        EXPECT_FALSE(p.match().isPlay);
        EXPECT_EQ(p.a().Control->GetComponent<Controll>()->playe.get(), p.a().CauThu[10].get());
      }
    }
}

TEST(GoalKick, TheUsersKeeperWaitsForTheUsersKickWithTheViewAhead) {
  for (bool minusX : {true, false}) {
    SCOPED_TRACE(minusX ? "-x end" : "+x end");
    Pitch p;
    p.Ready(/*watch=*/false);
    // Side A defends −x: a ball over that line from side B is its goal kick;
    // over +x, after the change of ends.
    if (!minusX) p.SwapEnds();
    GKA* keeper = p.a().CauThu[10]->GetComponent<GKA>();
    keeper->force = 5;
    p.BallOut({minusX ? -19.0f : 19.0f, 0.5f, -6.0f}, /*sideALast=*/false);
    ASSERT_TRUE(p.match().GoalKick);
    p.RunSeconds(4.1f);
    EXPECT_FALSE(p.match().isPlay) << "play waits for the user's kick";
    EXPECT_TRUE(p.a().TA && p.a().ConB);
    EXPECT_FALSE(p.b().TA);
    EXPECT_EQ(keeper->force, 0.0f);
    EXPECT_EQ(p.a().Control->GetComponent<Controll>()->playe.get(), p.a().CauThu[10].get());
    EXPECT_EQ(p.match().CameraM->GetComponent<CameraMove>()->xlook, minusX ? 3.0f : -3.0f);
    EXPECT_TRUE(p.match().GoalKick) << "pending until the kick";
  }
}

TEST(GoalKick, TheComputersGoalKickIsInPlayFourSecondsAfterTheBallWentOut) {
  Pitch p;
  p.Ready();
  // Side A (the home club) defends −x; side B's goal kick at +x.
  p.BallOut({18.0f, 0.3f, 3.0f}, /*sideALast=*/true);
  MatchMa& m = p.match();
  p.RunSeconds(1.9f);
  EXPECT_TRUE(p.ball().KoKick);
  p.RunSeconds(1.1f);  // 3.0 s: the ball is on the spot, not yet open
  EXPECT_LT(Ground(p.ballAt(), p.lineAt(false).gkk->transform()->position()), 1e-3f);
  EXPECT_TRUE(p.ballKinematic());
  EXPECT_TRUE(p.ball().KoKick);
  p.RunFrames(2);
  EXPECT_FALSE(p.ball().KoKick) << "open 3.02 s after the ball went out";
  p.RunSeconds(0.9f);  // 3.95 s
  EXPECT_FALSE(m.isPlay);
  p.RunSeconds(0.1f);
  EXPECT_TRUE(m.isPlay);
  EXPECT_TRUE(p.b().ConB);
}

TEST(Touchline, TheThrowVolumeActsOnceUntilTheBallHasLeftIt) {
  Pitch p;
  p.Ready();
  checkThrow* touch = p.volumes<checkThrow>().at(0);
  EXPECT_TRUE(touch->DcCheck);
  p.BallOut({4.0f, 0.1f, 11.5f}, /*sideALast=*/true);
  MatchMa& m = p.match();
  EXPECT_TRUE(m.ThrowN);
  EXPECT_FALSE(m.isPlay);
  EXPECT_FALSE(touch->DcCheck);
  for (ATeam* side : {&p.a(), &p.b()}) {
    const eng::Vector3 mark = side->throwIn->transform()->position();
    EXPECT_NEAR(mark.x, 4.0f, 1e-4f);
    EXPECT_NEAR(mark.z, 10.6f, 1e-4f) << "on the touchline the ball crossed";
  }
  // Back in play while still inside (a throw taken from out there): nothing.
  m.ThrowN = false;
  m.isPlay = true;
  p.ballObject().transform()->SetPosition({5.0f, 0.1f, 12.0f});
  p.RunFrames(3);
  EXPECT_TRUE(m.isPlay);
  EXPECT_FALSE(m.ThrowN);
  // Out of the volume: armed again, and the next ball out counts.
  p.ballObject().transform()->SetPosition({5.0f, 0.1f, 9.0f});
  p.RunFrames(2);
  EXPECT_TRUE(touch->DcCheck);
  p.BallOut({-6.0f, 0.1f, -11.5f}, true);
  EXPECT_TRUE(m.ThrowN);
  EXPECT_NEAR(p.b().throwIn->transform()->position().z, -10.6f, 1e-4f);
}

TEST(Touchline, OfTwoVolumesEnteredInOneInstantOnlyTheFirstActs) {
  Pitch p;
  p.Ready();
  // A touchline box laid over the corner of the +x goal-line volume.
  checkThrow* touch = p.volumes<checkThrow>().at(0);
  auto* extra = touch->gameObject()->AddComponent<eng::BoxCollider>();
  extra->isTrigger = true;
  extra->center = {19.0f, 1.0f, 12.0f};
  extra->size = {2.0f, 2.0f, 2.0f};
  p.RunFrames(1);
  p.BallOut({19.0f, 0.5f, 12.0f}, /*sideALast=*/true);
  MatchMa& m = p.match();
  EXPECT_NE(m.ThrowN, m.CornerIn || m.GoalKick) << "exactly one restart";
  p.RunSeconds(4.2f);
  // One set-up per side: the ball lies where that one restart put it.
  if (m.ThrowN)
    EXPECT_NEAR(std::fabs(p.ballAt().z), 10.3f, 1e-3f);
  else
    EXPECT_LT(Ground(p.ballAt(), p.lineAt(false).gkk->transform()->position()), 1e-3f);
}

TEST(OutOfPlay, TheVolumesCarryTheirEndsMarkersAndSidesIntoTheMatch) {
  Pitch p;
  p.Ready();
  for (checkCorner* line : p.volumes<checkCorner>()) {
    const float sign = line->BenT ? -1.0f : 1.0f;
    EXPECT_EQ(line->team1.get(), &p.a());
    EXPECT_EQ(line->team2.get(), &p.b());
    EXPECT_EQ(line->coT->transform()->position().x, sign * 16.4f);
    EXPECT_GT(line->coT->transform()->position().z, 0.0f);
    EXPECT_LT(line->coD->transform()->position().z, 0.0f);
    EXPECT_EQ(line->gkk->transform()->position().x, sign * 15.0f);
  }
  EXPECT_EQ(p.volumes<checkCorner>().size(), 2u);
  ASSERT_EQ(p.volumes<checkGoal>().size(), 2u);
  EXPECT_NE(p.volumes<checkGoal>()[0]->BenT, p.volumes<checkGoal>()[1]->BenT) << "one goal volume per end";
  for (checkGoal* goal : p.volumes<checkGoal>()) {
    EXPECT_EQ(goal->team1.get(), &p.a());
    EXPECT_EQ(goal->team2.get(), &p.b());
  }
}

// The out-of-play volumes are authored on the template the match clones:
// every field must reach the clone.
TEST(Clone, TheRuleVolumesCarryTheirFieldsIntoTheClone) {
  clonetest::CloneCheck<checkThrow>().Run(
      [](checkThrow& c, clonetest::Places) { c.DcCheck = true; },
      [](const checkThrow& c, clonetest::Places) { EXPECT_TRUE(c.DcCheck); });
  clonetest::CloneCheck<checkCorner>().Run(
      [](checkCorner& c, clonetest::Places p) {
        c.coT = p.inside, c.coD = p.outside, c.gkk = p.inside;
        c.BenT = true;
      },
      [](const checkCorner& c, clonetest::Places p) {
        EXPECT_EQ(c.coT.get(), p.inside);
        EXPECT_EQ(c.coD.get(), p.outside);
        EXPECT_EQ(c.gkk.get(), p.inside);
        EXPECT_TRUE(c.BenT);
      });
  clonetest::CloneCheck<checkGoal>().Run(
      [](checkGoal& c, clonetest::Places) { c.BenT = c.daScore = c.Team1Score = true; },
      [](const checkGoal& c, clonetest::Places) { EXPECT_TRUE(c.BenT && c.daScore && c.Team1Score); });
}

}  // namespace
