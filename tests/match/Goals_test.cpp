// Goals: who is credited (scorer, own goal, a keeper's goal, a name that
// looks like the own-goal marker), what a goal leaves on the match and the
// score sheet, the replay offer's timing, the kick-off by the side that
// conceded, training, and the shoot-out (only the kicking side, and a wide
// kick after a shoot-out goal staying wide).

#include <gtest/gtest.h>

#include "RestartFixture.h"
#include "matchflow/Replayer.h"

namespace {

using restarttest::Ground;
using restarttest::Pitch;

TEST(GoalCredit, OnlyTheScoringSidesOutfieldTagCountsForTheScorer) {
  eng::Engine engine;
  eng::Scene& scene = engine.activeScene();
  auto person = [&](const char* tag, const char* name) {
    eng::GameObject* g = scene.CreateGameObject(name);
    g->tag = tag;
    g->AddComponent<ChiSo>()->ten = name;
    return g;
  };
  struct Case {
    const char* what;
    bool sideAScored;
    eng::GameObject* scorer;
    const char* name;
    const char* marker;
    bool counts;
  };
  const Case cases[] = {
      {"side A's forward", true, person("TeamA", "Arlo Penn"), "Arlo Penn", "", true},
      {"side B's forward", false, person("TeamB", "Bo Vance"), "Bo Vance", "", true},
      {"side A's defender into his own net", false, person("TeamA", "Cy Holt"), "Cy Holt", "og", false},
      {"side A's keeper's long kick into side B's net", true, person("GKA", "Kit Lowe"), "Kit Lowe", "og", false},
      {"side B's keeper's kick into side A's net", false, person("GKB", "Ned Rook"), "Ned Rook", "og", false},
      {"an own goal by a player called 13", false, person("TeamA", "13"), "13", "og", false},
      {"nobody ever held the ball", true, nullptr, "", "og", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const checkGoal::Credit credit = checkGoal::CreditFor(c.sideAScored, c.scorer);
    EXPECT_EQ(credit.tenGhi, c.name);
    EXPECT_EQ(credit.phanLuoi, c.marker);
    EXPECT_EQ(credit.countsForScorer, c.counts);
    // The celebration gets a scorer only for a goal of his own: an own goal
    // has none, whatever the player is called.
    EXPECT_EQ(credit.scorerName.has_value(), c.counts);
    if (c.counts) EXPECT_EQ(*credit.scorerName, c.name);
  }
}

// The ball last held by `scorer`, loose, into the goal at −x or +x.
void Score(Pitch& p, eng::GameObject* scorer, bool minusXGoal) {
  p.ball().Bo = nullptr;
  p.ball().BoTrc = scorer;
  p.BallOut({minusXGoal ? -16.7f : 16.7f, 0.3f, 0.2f}, scorer->tag == "TeamA" || scorer->tag == "GKA", scorer);
}

TEST(Goal, AGoalIsCreditedHeldInTheNetOfferedForReplayAndEndsWithTheConcedersKickOff) {
  Pitch p;
  p.Ready();
  MatchMa& m = p.match();
  eng::GameObject* striker = p.a().CauThu[8].get();
  ChiSo& record = *striker->GetComponent<ChiSo>();
  const int before = record.goal;
  auto* replay = p.scene().FindObjectOfType<Replayer>();
  for (int goal = 1; goal <= 2; ++goal) {
    SCOPED_TRACE(goal);
    m.CornerIn = m.FreeKick = m.PenK = true;
    replay->record = true;
    // Side A attacks +x.
    Score(p, striker, false);
    checkGoal& net = p.goalAt(false);
    EXPECT_EQ(m.goal1, goal);
    EXPECT_EQ(m.goal2, 0);
    EXPECT_EQ(record.goal, before + goal);
    const auto& scorers = p.a().GetComponent<TeamLineUp>()->cauthuGhiBan;
    EXPECT_EQ(std::count_if(scorers.begin(), scorers.end(), [&](const auto& s) { return s.get() == striker; }), 1)
        << "listed once however many he scores";
    EXPECT_TRUE(net.daScore && net.Team1Score);
    EXPECT_TRUE(p.ball().InNet && p.ball().KoKick);
    EXPECT_FALSE(p.ball().parentt);
    EXPECT_FALSE(m.isPlay || m.CornerIn || m.FreeKick || m.PenK);
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(p.player(p.a(), i)->DDK) << i << ": the scorers' side is released";

    // The recording stops at 2 s, the offer opens at 4 s.
    p.RunSeconds(1.9f);
    EXPECT_TRUE(replay->record);
    p.RunSeconds(0.2f);
    EXPECT_FALSE(replay->record);
    EXPECT_FALSE(p.pause().GhiBan);
    p.RunSeconds(2.0f);
    EXPECT_TRUE(p.pause().GhiBan);

    // The offer ends: side B, which conceded, kicks off.
    p.pause().GhiBan = false;
    net.KickOffNow();
    EXPECT_FALSE(net.daScore || net.Team1Score);
    p.RunSeconds(0.25f);
    EXPECT_TRUE(p.b().TA);
    EXPECT_FALSE(p.a().TA);
    EXPECT_FALSE(p.ball().InNet);
    EXPECT_LT(Ground(p.ballAt(), {0, 0, 0}), 1e-3f);
    EXPECT_TRUE(p.withBallLayout(p.b()));
    p.RunSeconds(2.0f);
  }
}

TEST(Goal, AnOwnGoalCountsForTheOtherSideWhichThenLosesTheKickOff) {
  Pitch p;
  p.Ready();
  eng::GameObject* defender = p.a().CauThu[1].get();
  const int before = defender->GetComponent<ChiSo>()->goal;
  Score(p, defender, /*minusXGoal=*/true);  // side A defends −x
  EXPECT_EQ(p.match().goal2, 1);
  EXPECT_EQ(p.match().goal1, 0);
  EXPECT_EQ(defender->GetComponent<ChiSo>()->goal, before);
  EXPECT_TRUE(p.b().GetComponent<TeamLineUp>()->cauthuGhiBan.empty());
  checkGoal& net = p.goalAt(true);
  EXPECT_TRUE(net.daScore);
  EXPECT_FALSE(net.Team1Score);
  net.KickOffNow();
  p.RunSeconds(0.25f);
  EXPECT_TRUE(p.a().TA) << "side A conceded: it kicks off";
  EXPECT_FALSE(p.b().TA);
}

TEST(Goal, InTrainingAGoalAtPlusXIsSideAsAndSideAThenWaitsWithoutTheBall) {
  Pitch p;
  p.Training(5);
  p.RunSeconds(3.2f);
  Score(p, p.a().CauThu[9].get(), false);
  checkGoal& net = p.goalAt(false);
  EXPECT_TRUE(net.Team1Score);
  EXPECT_EQ(p.match().goal1, 1);
  net.KickOffNow();
  p.RunSeconds(0.25f);
  EXPECT_FALSE(p.a().TA) << "the without-ball set-up";
  EXPECT_FALSE(p.withBallLayout(p.a()));
  EXPECT_FALSE(p.match().isPlay);
  p.RunSeconds(2.0f);
  EXPECT_TRUE(p.match().isPlay) << "training plays on without a kick";
}

TEST(ShootOut, AGoalCountsOnlyForTheSideWhoseKickItIs) {
  struct Case {
    bool sideAKicks;
    bool intoSideAsGoal;  // the goal side A attacks (+x here)
    int penA, penB;
  };
  for (const Case c : {Case{true, true, 1, 0}, Case{false, false, 0, 1}, Case{false, true, 0, 0}}) {
    SCOPED_TRACE(std::string(c.sideAKicks ? "side A's kick" : "side B's kick") +
                 (c.intoSideAsGoal ? " into +x" : " into -x"));
    Pitch p;
    p.Ready();
    MatchMa& m = p.match();
    m.SutLuanLuu = m.PenK = true;
    p.a().GetFoul = c.sideAKicks;
    p.b().GetFoul = !c.sideAKicks;
    eng::GameObject* kicker = p.team(c.sideAKicks).CauThu[4].get();
    p.ball().Bo = nullptr;
    p.ball().BoTrc = kicker;
    p.BallOut({c.intoSideAsGoal ? 16.7f : -16.7f, 0.3f, 0.0f}, c.sideAKicks, kicker);
    EXPECT_EQ(m.goalPen1, c.penA);
    EXPECT_EQ(m.goalPen2, c.penB);
    EXPECT_EQ(m.goal1 + m.goal2, 0) << "no goal in the match score";
    EXPECT_EQ(kicker->GetComponent<ChiSo>()->goal, 0);
    EXPECT_TRUE(p.ball().InNet);
    p.RunSeconds(4.2f);
    EXPECT_FALSE(p.pause().GhiBan) << "no replay offer in a shoot-out";
  }
}

TEST(ShootOut, AfterAShootOutGoalTheNextKickIsNotHeldInTheGoalMouth) {
  Pitch p;
  p.Ready();
  MatchMa& m = p.match();
  m.SutLuanLuu = m.PenK = true;
  p.a().GetFoul = true;
  p.ball().Bo = nullptr;
  p.ball().BoTrc = p.a().CauThu[0];
  p.BallOut({16.7f, 0.3f, 0.0f}, true);
  ASSERT_EQ(m.goalPen1, 1);
  ASSERT_TRUE(p.ball().InNet);
  // The ball's turn keeping: side B kicks next.
  p.a().GetFoul = false;
  p.b().GetFoul = true;
  p.a().DaPen({});
  p.b().DaPen({});
  p.RunSeconds(2.3f);
  EXPECT_FALSE(p.ball().InNet);
  EXPECT_NEAR(p.ballAt().x, -13.0f, 1e-3f) << "side B's penalty spot";
  // A kick struck wide of the post stays wide.
  m.isPlay = true;
  auto* body = p.ballObject().GetComponent<eng::Rigidbody>();
  body->SetKinematic(false);
  p.ballObject().transform()->SetPosition({-15.0f, 0.2f, 3.0f});
  p.RunFrames(2);
  EXPECT_GT(p.ballAt().z, 2.5f);
}

}  // namespace
