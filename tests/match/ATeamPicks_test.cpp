// The side's choice of its active player, pressing and the offside line, on
// one side of ten and a keeper whose players stand where the tests put them.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ChaserFixture.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "match/FormationRig.h"
#include "match/Format.h"
#include "engine/anim/Animator.h"

namespace {

using eng::Vector3;
using matchtest::ChaserPitch;

class SidePicks : public ChaserPitch {};

// The point a pick aims at runs ahead of the ball by a lead time: longer
// for a ball rising faster than 2 u/s, and longer for the side on the ball.
// With the ball at the centre moving 10 u/s along x, players at 6, 8, 10 and
// 10.5 tell the four lead times apart.
TEST_F(SidePicks, LeadTimeOfThePredictedPickByVerticalSpeedAndPossession) {
  struct Case {
    float vy;
    bool TA;
    int expected;  // entry at x = 10 × lead
  } cases[] = {
      {0.0f, false, 1},  {0.0f, true, 2},   // ground ball: 0.6 s, 0.8 s
      {2.0f, false, 1},  {2.0f, true, 2},   // exactly 2 u/s still counts as the ground
      {2.01f, false, 3}, {2.01f, true, 4},  // rising: 1.0 s, 1.05 s
      {-6.0f, false, 1}, {8.0f, true, 4},
  };
  for (const Case& c : cases) {
    Scatter(0);
    Place(1, {6, 0, 0});
    Place(2, {8, 0, 0});
    Place(3, {10, 0, 0});
    Place(4, {10.5f, 0, 0});
    side->TA = c.TA;
    side->DcTim = true;
    BallAt({0, 0.5f, 0}, {10, c.vy, 0});
    side->TimDKGanNhat();
    EXPECT_EQ(ActiveIndex(), c.expected) << "vy " << c.vy << " TA " << c.TA;
    EXPECT_TRUE(Player(c.expected).DDK);
    EXPECT_EQ(DdkCount(), 1);
    EXPECT_FALSE(side->DcTim);
  }
}

// Players level with each other: the later entry wins, in every pick, and
// a later entry level with the active player takes over from him.
TEST_F(SidePicks, TiesGoToTheHigherIndexInEveryPick) {
  struct Case {
    const char* pick;
    int active;  // the active player before the pick
    int a, b;    // two entries level with each other, a < b
  } cases[] = {
      {"predicted", 0, 2, 5}, {"predicted", 2, 2, 5}, {"predicted", 5, 2, 5},
      {"nearest", 0, 3, 7},   {"nearest", 3, 3, 7},   {"deep", 0, 1, 6},
      {"goal side", 0, 4, 8},
  };
  for (const Case& c : cases) {
    Scatter(c.active);
    const std::string pick = c.pick;
    // Both 1.5 from the ball, mirrored across it.
    const Vector3 ballAt = pick == "deep" ? Vector3{-12, 0, 6} : Vector3{-8, 0, 0};
    BallAt(ballAt);
    if (pick == "goal side") {
      Place(c.a, {ballAt.x - 1.5f, 0, 0.5f});
      Place(c.b, {ballAt.x - 1.5f, 0, -0.5f});
    } else {
      Place(c.a, ballAt + Vector3{0, 0, 1.5f});
      Place(c.b, ballAt + Vector3{0, 0, -1.5f});
    }
    if (pick == "predicted") side->TimDKGanNhat();
    if (pick == "nearest") side->TimGanNhat();
    if (pick == "deep") side->TimTrungVe();
    if (pick == "goal side") side->TimHauVe(0.3f);
    EXPECT_EQ(ActiveIndex(), c.b) << pick << " from " << c.active;
    EXPECT_TRUE(Player(c.b).DDK) << pick;
    EXPECT_EQ(DdkCount(), 1) << pick;
  }
}

// A fouled active player nobody else is as near as: the predicted pick
// confirms him, the nearest pick leaves everything as it was.
TEST_F(SidePicks, AHurtActivePlayerIsKeptByThePredictedPickAndLeftAloneByTheNearest) {
  for (const bool nearest : {false, true}) {
    Scatter(4);
    BallAt({0, 0, 0});
    Place(4, {0.5f, 0, 0});
    Player(4).hurt = true;
    Player(4).DDK = false;  // to see whether the pick sets it again
    side->DcTimGN = true;
    if (nearest)
      side->TimGanNhat();
    else
      side->TimDKGanNhat();
    EXPECT_EQ(ActiveIndex(), 4) << nearest;
    EXPECT_EQ(Player(4).DDK, !nearest) << nearest;
    EXPECT_EQ(side->DcTimGN, !nearest) << "only the nearest pick drops its request";
  }
}

// Only a player on the pitch who may take the ball and has not been fouled
// chases: the keeper, a fouled player, one still recovering from a kick and
// a sent-off one are passed over though they stand nearer, by every pick.
TEST_F(SidePicks, EveryCandidateOfEveryPickMustBeEligible) {
  const char* picks[] = {"predicted", "nearest", "deep", "goal side"};
  const char* blockers[] = {"keeper", "hurt", "recovering", "sent off"};
  for (const char* pickName : picks)
    for (const char* blockerName : blockers) {
      const std::string pick = pickName, blocker = blockerName;
      Scatter(0);
      for (int i = 0; i < 10; ++i) {
        Player(i).hurt = false;
        Player(i).DcGetBall = true;
        Entry(i)->SetActive(true);
      }
      // Entry 1 stands eligible in every zone; the blocker stands nearer,
      // after him in index order.
      const Vector3 ballAt{-12, 0, pick == "deep" ? 6.0f : 0.0f};
      BallAt(ballAt);
      Place(1, ballAt + Vector3{-2.0f, 0, pick == "deep" ? -0.5f : 0.5f});
      const int b = blocker == "keeper" ? 10 : 6;
      Place(b, ballAt + Vector3{-0.5f, 0, 0});
      if (blocker == "hurt") Player(b).hurt = true;
      if (blocker == "recovering") Player(b).DcGetBall = false;
      if (blocker == "sent off") Entry(b)->SetActive(false);
      if (pick == "predicted") side->TimDKGanNhat();
      if (pick == "nearest") side->TimGanNhat();
      if (pick == "deep") side->TimTrungVe();
      if (pick == "goal side") side->TimHauVe(0.3f);
      EXPECT_EQ(ActiveIndex(), 1) << pick << " with the " << blocker << " nearer";
      EXPECT_EQ(DdkCount(), 1) << pick << " / " << blocker;
      Entry(b)->SetActive(true);
    }
}

// Nobody in the zone: the defensive picks change nothing and leave both
// requests as they were.
TEST_F(SidePicks, ADefensivePickWithNobodyInItsZoneChangesNothing) {
  Scatter(3);
  BallAt({-12, 0, 6});
  side->DcTim = true;
  side->DcTimGN = true;
  side->TimTrungVe();  // nobody deeper than 7 in the own half
  side->TimHauVe(0.3f);  // nobody central on the goal side of x = -12
  EXPECT_EQ(ActiveIndex(), 3);
  EXPECT_TRUE(Player(3).DDK);
  EXPECT_TRUE(side->DcTim);
  EXPECT_TRUE(side->DcTimGN);
}

// Pressing: a side the computer plays, without the ball, re-picks every
// frame once the opponents have held it for more than half a second.
TEST_F(SidePicks, PressesOnlyWhenEveryConditionHolds) {
  struct Case {
    const char* name;
    bool held, Autom, TA, DcTim, isPlay;
    float heldFor;  // seconds already counted before the frame
    bool presses;
  } cases[] = {
      {"all conditions", true, true, false, false, true, 0.49f, true},
      {"held for no more than half a second", true, true, false, false, true, 0.48f, false},
      {"played by the user", true, false, false, false, true, 5.0f, false},
      {"on the ball", true, true, true, false, true, 5.0f, false},
      {"a predicted pick pending", true, true, false, true, true, 5.0f, false},
      {"ball out of play", true, true, false, false, false, 5.0f, false},
      {"ball loose", false, true, false, false, true, 5.0f, false},
  };
  for (const Case& c : cases) {
    Scatter(0);
    BallAt({2, 0, 0});
    Place(5, {2.5f, 0, 0});
    Hold(c.held);
    side->Autom = c.Autom;
    side->TA = c.TA;
    side->DcTim = c.DcTim;
    match->isPlay = c.isPlay;
    side->tKoBong = c.heldFor;
    Frame();
    EXPECT_EQ(ActiveIndex() == 5, c.presses) << c.name;
    // The timer runs only while a computer side is without a held ball.
    const bool counts = c.held && c.Autom && !c.TA;
    EXPECT_EQ(side->tKoBong > 0, counts) << c.name;
  }
}

TEST_F(SidePicks, PressingRepicksEveryFrameWhileTheBallStaysHeld) {
  Scatter(0);
  BallAt({2, 0, 0});
  Hold(true);
  Frame(31);
  Place(5, {2.5f, 0, 0});
  Frame();
  EXPECT_EQ(ActiveIndex(), 5);
  Place(7, {2.2f, 0, 0});
  Frame();
  EXPECT_EQ(ActiveIndex(), 7);
  EXPECT_EQ(DdkCount(), 1);
}

// Which pick presses: a ground ball deep in the side's own half (beyond 5)
// is pressed from the back, the deepest players for a wide ball (|z| > 5),
// central ones goal-side of it otherwise; any other ball by the predicted
// pick. N stands nearest, H central on the goal side, D deep: each pick
// names a different one. Mirrored for the side defending +x.
TEST_F(SidePicks, ThePressingBranchByWhereTheBallIsHeld) {
  enum Who { N = 2, H = 4, D = 6 };
  struct Case {
    Vector3 ball;  // for the side defending -x
    Who expected;
  } cases[] = {
      {{-5.5f, 0, 6}, D},      {{-5.5f, 0, 5.01f}, D},  {{-5.5f, 0, -5.01f}, D},
      {{-5.5f, 0, 5}, H},      {{-5.5f, 0, 0}, H},      {{-5.5f, 0.99f, 0}, H},
      {{-5.5f, 1.0f, 0}, N},   {{-5, 0, 0}, N},         {{-5, 0, 6}, N},
      {{3, 0, 0}, N},
  };
  for (const bool benTrai : {true, false})
    for (const Case& c : cases) {
      const float s = benTrai ? 1.0f : -1.0f;
      auto mirror = [s](Vector3 v) { return Vector3{s * v.x, v.y, s * v.z}; };
      Scatter(0);
      side->BenTrai = benTrai;
      const Vector3 b = c.ball;
      BallAt(mirror(b));
      Place(N, mirror({b.x + 0.5f, 0, b.z}));
      Place(H, mirror({b.x - 1.0f, 0, std::fmax(-4.0f, std::fmin(4.0f, b.z))}));
      Place(D, mirror({-9.0f, 0, b.z}));
      Hold(true);
      side->tKoBong = 1.0f;
      Frame();
      EXPECT_EQ(ActiveIndex(), c.expected)
          << "ball (" << b.x << ", " << b.y << ", " << b.z << ") benTrai " << benTrai;
    }
}

// A keeper holding the ball: nobody of the side chases him, even when the
// pressing pick of the same frame chose somebody; a pending predicted pick
// holds the release back; a loose ball clears the flag.
TEST_F(SidePicks, NobodyChasesABallAKeeperHolds) {
  struct Case {
    bool DcTim;
    bool released;
  } cases[] = {{false, true}, {true, false}};
  for (const Case& c : cases) {
    Scatter(0);
    BallAt({2, 0, 0});
    Place(5, {2.5f, 0, 0});
    Hold(true);
    side->TGK = true;
    side->DcTim = c.DcTim;
    side->tKoBong = 1.0f;
    Frame();
    EXPECT_EQ(DdkCount() == 0, c.released) << c.DcTim;
    EXPECT_TRUE(side->TGK);
  }
  Hold(false);
  Frame();
  EXPECT_FALSE(side->TGK);
}

// Requests are served only with the ball loose and in play; a predicted
// pick served drops a nearest pick asked for in the same spell.
TEST_F(SidePicks, PickRequestsWaitForALooseBallInPlay) {
  struct Case {
    bool held, isPlay, DcTim, DcTimGN;
    bool DcTimAfter, DcTimGNAfter;
  } cases[] = {
      {false, true, true, true, false, false},  {false, true, false, true, false, false},
      {true, true, true, true, true, true},     {false, false, true, true, true, true},
      {false, false, false, true, false, true},
  };
  for (const Case& c : cases) {
    Scatter(0);
    BallAt({0, 0, 0});
    Hold(c.held);
    side->TA = true;  // not pressing
    match->isPlay = c.isPlay;
    side->DcTim = c.DcTim;
    side->DcTimGN = c.DcTimGN;
    Frame();
    EXPECT_EQ(side->DcTim, c.DcTimAfter) << c.held << c.isPlay << c.DcTim << c.DcTimGN;
    EXPECT_EQ(side->DcTimGN, c.DcTimGNAfter) << c.held << c.isPlay << c.DcTim << c.DcTimGN;
  }
}

// The layout follows possession while the ball is held, keeps the last one
// while it is loose, and is not touched with a corner pending or the ball
// dead.
TEST_F(SidePicks, TheLayoutFollowsTheBallHeldAndStaysWhileItIsLoose) {
  eng::GameObject* end = scene.CreateGameObject("End", side->gameObject());
  const FormationRig rig = BuildFormationRig(*side->gameObject(), *end, side->gameObject());
  ASSERT_NE(rig.format, nullptr);
  auto* animator = rig.forma->GetComponent<eng::Animator>();
  auto withBall = [&] { return animator->controller() == rig.format->formationn[0]; };
  auto withoutBall = [&] { return animator->controller() == rig.format->formationn[1]; };
  Scatter(0);
  BallAt({2, 0, 0});

  Hold(true);
  side->TA = true;
  Frame();
  EXPECT_TRUE(side->ConB);
  EXPECT_TRUE(withBall());

  Hold(false);
  side->TA = false;
  Frame();
  EXPECT_TRUE(side->ConB) << "a loose ball keeps the last layout";
  EXPECT_TRUE(withBall());

  match->CornerIn = true;
  Hold(true);
  Frame();
  EXPECT_FALSE(side->ConB);
  EXPECT_TRUE(withBall()) << "a pending corner leaves the layout alone";

  match->CornerIn = false;
  match->isPlay = false;
  Frame();
  EXPECT_TRUE(withBall()) << "so does a dead ball";

  match->isPlay = true;
  Frame();
  EXPECT_TRUE(withoutBall());
}

TEST_F(SidePicks, SpaceSetsTheTimeScaleBackToOne) {
  engine.time().SetTimeScale(0.25f);
  Frame();
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.25f);
  engine.input().SetKey(eng::Key::Space, true);
  Frame();
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
}

// The offside line is the rearmost of the ball and the side's outfield
// players on the pitch: the keeper and a sent-off player do not count, and
// the line does not move while no period runs.
TEST_F(SidePicks, TheOffsideLineIgnoresTheKeeperAndPlayersOffThePitch) {
  eng::GameObject* line = scene.CreateGameObject("OffS");
  line->transform()->SetPosition({0, 0, 10.6f});
  side->OffS = line;
  struct Case {
    const char* name;
    float ballX;
    bool deepestOff, isStart;
    float expected;
  } cases[] = {
      {"the deepest outfield player, not the keeper", 3, false, true, -6},
      {"the ball behind them all", -8, false, true, -8},
      {"the ball level with the deepest", -6, false, true, -6},
      {"the deepest sent off", 3, true, true, -4},
      {"no period running", 3, false, false, 0},
  };
  for (const bool benTrai : {true, false})
    for (const Case& c : cases) {
      const float s = benTrai ? 1.0f : -1.0f;
      side->BenTrai = benTrai;
      line->transform()->SetPosition({0, 0, 10.6f});
      for (int i = 0; i < 10; ++i) Place(i, {s * (-4.0f + 0.5f * static_cast<float>(i)), 0, 0});
      Place(3, {s * -6.0f, 0, 2});
      Entry(3)->SetActive(!c.deepestOff);
      Place(10, {s * -15.9f, 0, 0});
      BallAt({s * c.ballX, 0, 0});
      Hold(true);
      side->TA = true;
      match->isStart = c.isStart;
      Frame();
      const Vector3 at = line->transform()->position();
      EXPECT_FLOAT_EQ(at.x, s * c.expected) << c.name << " benTrai " << benTrai;
      EXPECT_FLOAT_EQ(at.z, 10.6f) << c.name;
      EXPECT_FLOAT_EQ(at.y, 0.0f) << c.name;
      Entry(3)->SetActive(true);
    }
}

}  // namespace
