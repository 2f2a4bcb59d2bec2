// The match manager's per-frame rules on a bare manager: the one-second
// clearers of the pending restarts, the corner's early clear, the throw-in's
// clear and the offside lines relayed between the sides.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "match/ATeam.h"
#include "match/Bongg.h"
#include "match/MatchMa.h"

namespace {

// Fixture for driving a lone MatchMa by hand. SetUp adds the manager, runs its first frame, then
// hands it an inactive ball that carries a Bongg. Each test sets flags on the manager and steps
// the engine with Run, or one Frame at a time when a rule must act at once.
class BareMatch : public ::testing::Test {
 protected:
  void SetUp() override {
    match = scene.CreateGameObject("Manager")->AddComponent<MatchMa>();
    engine.Frame(kFrame);  // the set-up: nothing to clone here
    ball = scene.CreateGameObject("Ball");
    // At x 15 with no holder, the corner's early clear stays quiet, so in the timed tests CornerIn
    // falls by the one-second rule like the other two flags.
    ball->transform()->SetPosition({15, 0, 5});
    ball->SetActive(false);  // a stand-in: only its place and holder are read
    ballBook = ball->AddComponent<Bongg>();
    match->bong = ball;
  }
  // Rounds to the nearest whole frame: 0.9 s is 54 frames, still short of the 60 in a second, and
  // a further 0.2 s adds 12 to pass it.
  void Run(float seconds) { engine.RunFrames(static_cast<int>(seconds * 60.0f + 0.5f), kFrame); }

  static constexpr double kFrame = 1.0 / 60.0;
  eng::Engine engine;
  // Must stay declared below engine, because members initialize in declaration order and this
  // reference is taken from it.
  eng::Scene& scene = engine.activeScene();
  MatchMa* match = nullptr;
  eng::GameObject* ball = nullptr;
  Bongg* ballBook = nullptr;
};

// Returns a reference so that a test can both raise and read the flag. The index order must match
// kFlags, which names the flag in failure messages.
bool& Flag(MatchMa& m, int i) { return i == 0 ? m.FreeKick : i == 1 ? m.PenK : m.CornerIn; }
const char* kFlags[] = {"FreeKick", "PenK", "CornerIn"};

TEST_F(BareMatch, APendingFlagFallsOneSecondAfterPlayResumes) {
  for (int f = 0; f < 3; ++f) {
    Flag(*match, f) = true;
    match->isPlay = true;
    Run(0.9f);
    EXPECT_TRUE(Flag(*match, f)) << kFlags[f] << " cleared early";
    Run(0.2f);
    EXPECT_FALSE(Flag(*match, f)) << kFlags[f] << " still pending";
    // Play stops between flags, so each pass starts again from a dead ball.
    match->isPlay = false;
    Run(0.1f);
  }
}

TEST_F(BareMatch, ABallDeadAgainWithinTheSecondKeepsTheFlag) {
  for (int f = 0; f < 3; ++f) {
    Flag(*match, f) = true;
    match->isPlay = true;
    // Half a second in play and a full second dead add up to more than a second, yet the flag must
    // hold: time is counted from the later resumption.
    Run(0.5f);
    match->isPlay = false;  // a foul, say, before the second is up
    Run(1.0f);
    EXPECT_TRUE(Flag(*match, f)) << kFlags[f] << ": the first clearers found the ball dead";
    match->isPlay = true;
    Run(0.9f);
    EXPECT_TRUE(Flag(*match, f)) << kFlags[f];
    Run(0.2f);
    EXPECT_FALSE(Flag(*match, f)) << kFlags[f] << ": cleared a second into the new spell";
    match->isPlay = false;
    Run(0.1f);
  }
}

TEST_F(BareMatch, ACornerClearsAtOnceOnceTheBallLeavesTheAreaOrIsHeld) {
  match->isPlay = true;
  match->CornerIn = true;
  Run(0.1f);
  EXPECT_TRUE(match->CornerIn) << "ball loose at x 15";
  ball->transform()->SetPosition({10.9f, 0, 5});
  engine.Frame(kFrame);
  EXPECT_FALSE(match->CornerIn);
  // Back to x 15, so that only the holder can explain the second clear.
  ball->transform()->SetPosition({15, 0, 5});
  match->CornerIn = true;
  ballBook->parentt = ball;  // held, whoever holds it
  engine.Frame(kFrame);
  EXPECT_FALSE(match->CornerIn);
}

TEST_F(BareMatch, AThrowInClearsInTheFirstFrameInPlay) {
  match->ThrowN = true;
  Run(0.5f);
  EXPECT_TRUE(match->ThrowN) << "kept while the ball is dead";
  match->isPlay = true;
  engine.Frame(kFrame);
  EXPECT_FALSE(match->ThrowN);
}

TEST_F(BareMatch, EachSideGetsTheOtherSidesOffsideLineWhileAPeriodRuns) {
  ATeam* sides[2];
  for (int i = 0; i < 2; ++i) {
    eng::GameObject* side = scene.CreateGameObject(i == 0 ? "A" : "B");
    sides[i] = side->AddComponent<ATeam>();
    sides[i]->OffS = scene.CreateGameObject("OffS", side);
    sides[i]->OffS->transform()->SetPosition({i == 0 ? -6.5f : 4.25f, 0, 0});
  }
  // Assigned after SetUp's first frame, so the manager works on these two objects directly.
  match->team1 = sides[0]->gameObject();
  match->team2 = sides[1]->gameObject();
  engine.Frame(kFrame);
  EXPECT_EQ(sides[0]->xOff, 0.0f) << "not before the period starts";
  match->isStart = true;
  engine.Frame(kFrame);
  EXPECT_EQ(sides[0]->xOff, 4.25f);
  EXPECT_EQ(sides[1]->xOff, -6.5f);
}

}  // namespace
