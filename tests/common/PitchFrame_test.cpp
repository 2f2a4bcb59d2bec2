// The pitch frame's answers for both ends, at the boundaries that matter.

#include <gtest/gtest.h>

#include "common/PitchFrame.h"

namespace {

using eng::Vector3;

// Reads the default values file again on each call. Edge cases below are therefore built from the
// frame's own fields, not from typed-in sizes.
PitchFrame Frame() { return PitchFrame(MatchValues::Load()); }

TEST(PitchFrame, EndsAndHalvesFollowBenTrai) {
  struct Case {
    bool benTrai;
    float x;
    bool ownBeyond3, attackedBeyond3, atLeast12;
  };
  // The two Beyond checks are strict and the AtLeast check includes its limit: for BenTrai, whose
  // own half is x < 0, -3.0 is not beyond 3 but -3.01 is, while 12.0 counts as at least 12 and
  // 11.99 does not. The other side gets the same answers with the sign of x flipped.
  const Case cases[] = {
      {true, -3.01f, true, false, false}, {true, -3.0f, false, false, false}, {true, 3.01f, false, true, false},
      {true, 12.0f, false, true, true},   {true, 11.99f, false, true, false}, {false, 3.01f, true, false, false},
      {false, 3.0f, false, false, false}, {false, -12.0f, false, true, true}, {false, 12.0f, true, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PitchFrame::InOwnHalfBeyond(c.benTrai, c.x, 3), c.ownBeyond3) << c.benTrai << " " << c.x;
    EXPECT_EQ(PitchFrame::InAttackedHalfBeyond(c.benTrai, c.x, 3), c.attackedBeyond3) << c.benTrai << " " << c.x;
    EXPECT_EQ(PitchFrame::AtLeastIntoAttackedHalf(c.benTrai, c.x, 12), c.atLeast12) << c.benTrai << " " << c.x;
  }
  const PitchFrame f = Frame();
  EXPECT_LT(f.OwnGoalX(true), 0);
  EXPECT_GT(f.AttackedGoalX(true), 0);
  // Compared exactly, as one side's own goal is the very line the other attacks.
  EXPECT_EQ(f.OwnGoalX(false), f.AttackedGoalX(true));
  // The number is a movement along x, so only its sign matters here: BenTrai's goal lies at
  // negative x, and -0.1 heads for it.
  EXPECT_TRUE(PitchFrame::TowardsOwnGoal(true, -0.1f));
  EXPECT_FALSE(PitchFrame::TowardsOwnGoal(true, 0.1f));
  EXPECT_TRUE(PitchFrame::TowardsOwnGoal(false, 0.1f));
  EXPECT_TRUE(PitchFrame::NearerOwnGoal(false, 5, 4));
}

TEST(PitchFrame, PenaltyAreasIncludeTheirEdges) {
  const PitchFrame f = Frame();
  struct Case {
    Vector3 p;
    bool inArea, attackedByBenTrai;
  };
  // A point on the edge is inside and one 0.01 past it is outside, tried separately in x and in z.
  // The last row has negative z, so the width has to be measured on both sides of the centre line.
  const Case cases[] = {
      {{f.penaltyAreaX, 0, 0}, true, true},
      {{f.penaltyAreaX - 0.01f, 0, 0}, false, false},
      {{-f.penaltyAreaX, 0, f.penaltyAreaHalfWidth}, true, false},
      {{-f.penaltyAreaX, 0, f.penaltyAreaHalfWidth + 0.01f}, false, false},
      {{14, 0, -6}, true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(f.InPenaltyArea(c.p), c.inArea) << c.p.x << "," << c.p.z;
    EXPECT_EQ(f.InPenaltyAreaAttackedBy(true, c.p), c.attackedByBenTrai) << c.p.x << "," << c.p.z;
    EXPECT_EQ(f.InOwnPenaltyArea(false, c.p), c.attackedByBenTrai) << "the other side defends that end";
  }
}

TEST(PitchFrame, ZoneMarkersMirrorIntoTheOtherSidesFrame) {
  const PitchFrame f = Frame();
  // For a BenTrai side column 0 is at its own goal (−x) and row 0 at z > 0;
  // for the other side, seen in world space, column 0 is at +x and row 0 at z < 0.
  for (int k = 0; k < PitchFrame::kZones; ++k) {
    const Vector3 local = f.ZoneMarkerLocal(k);
    const Vector3 other = PitchFrame::FromEndLocal(false, local);
    // Worked out once from the zone number and then expected in both frames: mirroring moves a
    // marker to the other end, yet it must stay on the same side's own half.
    const bool ownEnd = PitchFrame::ZoneColumn(k) < 3;
    const bool upperRows = PitchFrame::ZoneRow(k) < 2;
    EXPECT_EQ(PitchFrame::FromEndLocal(true, local), local);
    EXPECT_EQ(PitchFrame::NearerOwnGoal(true, local.x, 0), ownEnd) << k;
    EXPECT_EQ(PitchFrame::NearerOwnGoal(false, other.x, 0), ownEnd) << k;
    EXPECT_EQ(local.z > 0, upperRows) << k;
    EXPECT_EQ(other.z < 0, upperRows) << k;
    // The yaw of the re-faced child gives the same mapping.
    const Vector3 turned = PitchFrame::EndRotation(false) * local;
    // The half turn negates x and z through rotation arithmetic, so it needs a tolerance.
    EXPECT_NEAR(turned.x, other.x, 1e-4) << k;
    EXPECT_NEAR(turned.z, other.z, 1e-4) << k;
  }
  EXPECT_EQ(PitchFrame::Zone(PitchFrame::ZoneRow(17), PitchFrame::ZoneColumn(17)), 17);
}

TEST(PitchFrame, LayersMeetOnlyInTheListedPairs) {
  auto meets = [](int a, int b) {
    // A pair may be listed in either order, so both are tried.
    for (const auto& p : MatchLayers::kMeeting)
      if ((p.a == a && p.b == b) || (p.a == b && p.b == a)) return true;
    return false;
  };
  EXPECT_TRUE(meets(MatchLayers::kBodyTriggers, MatchLayers::kWorld)) << "pick-up volumes take the ball";
  EXPECT_TRUE(meets(MatchLayers::kBodyTriggers, MatchLayers::kSideB)) << "a tackling leg meets a player";
  EXPECT_FALSE(meets(MatchLayers::kBodyTriggers, MatchLayers::kBodyTriggers)) << "two feet never kick each other";
  EXPECT_FALSE(meets(MatchLayers::kOfficials, MatchLayers::kSideA)) << "officials pass through players";
  for (int solid : {MatchLayers::kWorld, MatchLayers::kSideA, MatchLayers::kSideB, MatchLayers::kOfficials})
    EXPECT_TRUE(meets(MatchLayers::kGround, solid)) << solid << " stands on the ground";
  EXPECT_FALSE(meets(MatchLayers::kGround, MatchLayers::kBodyTriggers)) << "body volumes pass through the ground";
  EXPECT_EQ(MatchTags::Outfield(true), "TeamB");
  EXPECT_EQ(MatchTags::Keeper(false), "GKA");
  // A literal, not kSideB, so renumbering the layer shows up here.
  EXPECT_EQ(MatchLayers::Side(true), 9);
}

}  // namespace
