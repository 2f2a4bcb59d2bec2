// What a foul and an offside give: a penalty only for a foul inside the area
// the fouled side attacks (the box test at its edges, both ends), a free kick
// anywhere else, and a free kick for the other side wherever an offside
// player took the ball.

#include <gtest/gtest.h>

#include <string>

#include "FoulFixture.h"

namespace {

using matchtest::FoulPitch;

// The penalty area's edges as the match loads them.
struct Area {
  // Both are distances from the pitch centre, x along the attack and halfWidth along z, so the
  // cases reach the far end and the other side by negating them.
  float x, halfWidth;
};

// The edges are read from the loaded values, so the cases below move with the area if those values
// change.
class Fouled : public FoulPitch {
 protected:
  Area area() const { return {values[MatchValue::PenaltyAreaX], values[MatchValue::PenaltyAreaHalfWidth]}; }
};

TEST_F(Fouled, APenaltyOnlyInTheAreaTheFouledSideAttacks) {
  const Area a = area();
  // Small enough to sit right beside an edge, yet far above float rounding at these coordinates,
  // so a failure means a wrong comparison.
  constexpr float kJust = 0.01f;
  const struct {
    const char* what;
    bool attacksPlusX;
    eng::Vector3 at;
    bool penalty;
  } cases[] = {
      {"on the area's corner", true, {a.x, 0, a.halfWidth}, true},
      {"on its other corner", true, {a.x, 0, -a.halfWidth}, true},
      {"just short of its line", true, {a.x - kJust, 0, a.halfWidth}, false},
      {"just wide of it", true, {a.x, 0, a.halfWidth + kJust}, false},
      {"by the goal", true, {16, 0, 0}, true},
      {"in his own area", true, {-a.x - 1, 0, 0}, false},
      {"at the centre", true, {0, 0, 0}, false},
      {"mirrored: the corner", false, {-a.x, 0, a.halfWidth}, true},
      {"mirrored: just short", false, {-(a.x - kJust), 0, -a.halfWidth}, false},
      {"mirrored: just wide", false, {-a.x, 0, -(a.halfWidth + kJust)}, false},
      {"mirrored: in his own area", false, {a.x + 1, 0, 0}, false},
  };
  // Each case takes a fresh index because the player of the case before is only deactivated, not
  // destroyed.
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The two sides must attack opposite ends, and the table mixes both directions, so both flags
    // are set again for each case.
    side[0]->BenTrai = c.attacksPlusX;
    side[1]->BenTrai = !c.attacksPlusX;
    PlaA* fouled = Holder({c.at.x, 0, c.at.z}, 0, index++);
    // Read anew in each case, before the foul, because a penalty is checked by the marker staying
    // exactly where it was.
    const eng::Vector3 freeInBefore = side[0]->FreeIn->transform()->position();
    fouled->GetFoull(c.at);

    EXPECT_TRUE(fouled->hurt);
    EXPECT_FALSE(match->isPlay);
    EXPECT_TRUE(ball->KoKick);
    EXPECT_FALSE(ball->parentt) << "the ball is loose";
    EXPECT_FALSE(fouled->DDK) << "nobody is active";
    EXPECT_TRUE(side[0]->GetFoul);
    EXPECT_FALSE(side[1]->GetFoul);
    // Exactly one of the two flags may be set: at the corner PenK is true and FreeKick false, and
    // 0.01 short of the line they swap.
    EXPECT_EQ(match->PenK, c.penalty);
    EXPECT_EQ(match->FreeKick, !c.penalty);
    const eng::Vector3 freeIn = side[0]->FreeIn->transform()->position();
    EXPECT_LT(eng::Vector3::Distance(freeIn, c.penalty ? freeInBefore : c.at), 1e-4f)
        << "the free-kick marker moves only for a free kick";
    fouled->gameObject()->SetActive(false);
    Reset();
  }
}

// The call is made directly on the player here, so no offside line or pass is involved.
TEST_F(Fouled, AnOffsideIsAFreeKickForTheOtherSideWhereverItIsCalled) {
  const Area a = area();
  const struct {
    const char* what;
    int offsideSide;
    eng::Vector3 at;
  } cases[] = {
      {"side A, in the area it attacks", 0, {a.x + 1, 0, 0}},
      {"side A, by the goal line", 0, {16, 0, 1}},
      {"side A, at midfield", 0, {2, 0, -3}},
      {"side B, in the area it attacks", 1, {-(a.x + 1), 0, 0}},
  };
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    side[0]->BenTrai = true;
    side[1]->BenTrai = false;
    PlaA* p = Holder({c.at.x, 0, c.at.z}, c.offsideSide, index++);
    // Set by hand so that the later check can show the call clears it.
    p->OffSide = true;
    p->BiOffside(c.at);
    // The sides are indexed 0 and 1, so 1 - 0 gives side B the kick for side A's offside, and 1 -
    // 1 the reverse.
    ATeam* other = side[1 - c.offsideSide];
    EXPECT_FALSE(match->isPlay);
    EXPECT_TRUE(ball->KoKick);
    EXPECT_FALSE(ball->parentt);
    EXPECT_FALSE(p->DDK);
    EXPECT_FALSE(p->OffSide);
    EXPECT_FALSE(p->hurt) << "nobody was fouled";
    EXPECT_TRUE(other->GetFoul);
    EXPECT_FALSE(side[c.offsideSide]->GetFoul);
    EXPECT_TRUE(match->FreeKick);
    EXPECT_FALSE(match->PenK) << "never a penalty";
    EXPECT_LT(eng::Vector3::Distance(other->FreeIn->transform()->position(), c.at), 1e-4f);
    p->gameObject()->SetActive(false);
    Reset();
  }
}

TEST_F(Fouled, APlayerFlaggedOffsideIsCalledInTheFrameHePicksTheBallUp) {
  // Side A attacks +x with the ball; the line is at 10. A team-mate's pass
  // rolls to a forward beyond it, inside side B's area.
  side[0]->BenTrai = true;
  side[1]->BenTrai = false;
  match->isStart = true;
  // The forward at x = 13 is beyond this line and the passer at 8 is short of it, so just one of
  // them may be flagged.
  side[0]->xOff = 10.0f;
  PlaA* passer = Holder({8, 0, 0}, 0, 0);
  ASSERT_TRUE(side[0]->TA);
  PlaA* forward = Named(0, {13, 0, 0.5f}, "Forward", 1);
  // This step has to run while the passer still holds the ball, since the flag depends on his side
  // having it.
  Step();
  ASSERT_TRUE(forward->OffSide) << "beyond the line while his side has the ball";
  ASSERT_FALSE(passer->OffSide);

  // From 12.6 at 2 units a second the ball covers the 0.4 to the forward in about 0.2 s, well
  // inside the one second allowed below.
  ball->parentt = nullptr;
  ballObject->transform()->SetPosition({12.6f, values[MatchValue::BallRestartHeight], 0.5f});
  body->SetVelocity({2.0f, 0, 0});
  // Stopping in the first frame without play keeps the forward near his pick-up point, which the
  // marker's distance check relies on.
  const bool called = RunUntil(1.0f, [&] { return !match->isPlay; });
  ASSERT_TRUE(called);
  EXPECT_EQ(ball->Bo.get(), forward->gameObject()) << "he took it";
  EXPECT_TRUE(side[1]->GetFoul);
  EXPECT_TRUE(match->FreeKick);
  EXPECT_FALSE(match->PenK);
  EXPECT_LT(Ground(side[1]->FreeIn->transform()->position(), At(forward)), 0.05f) << "where he picked it up";
  EXPECT_FALSE(forward->OffSide);
}

}  // namespace
