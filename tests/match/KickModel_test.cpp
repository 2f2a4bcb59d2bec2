// The kick model's launch table, row by row with the values on each side of
// its bounds: the power clamps, the foot's kinds by situation (pass with and
// without the set-piece arrow, corner, free-kick long pass, cross against a
// wide long pass, the shot splits by power and by distance), the keeper's
// kinds and the header's signs.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "match/KickModel.h"

namespace {

using eng::Vector3;
using KickModel::FootKind;
using KickModel::FootSituation;
using KickModel::KeeperKind;
using KickModel::Launch;

constexpr float kTol = 1e-4f;

// Compares by component, so a failure shows which axis is off. The checks are non-fatal: one bad
// row doesn't stop the rows after it, and `what` tells which row failed.
void ExpectNear(Vector3 got, Vector3 want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, kTol) << what;
  EXPECT_NEAR(got.y, want.y, kTol) << what;
  EXPECT_NEAR(got.z, want.z, kTol) << what;
}

// Foot power is held to 2..7 and keeper power to 4..7. An input of 3 therefore stays 3 for the
// foot but becomes 4 for the keeper, while 7.5 becomes 7 for both and −1 lands on each lower
// bound.
TEST(KickModel, PowerClampsAtBothEndsAndTheHighBoundIsClosed) {
  const struct {
    float in, foot, keeper;
  } cases[] = {
      {1.2f, 2, 4}, {2, 2, 4}, {3, 3, 4}, {4, 4, 4}, {6.99f, 6.99f, 6.99f}, {7, 7, 7}, {7.5f, 7, 7}, {-1, 2, 4},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(KickModel::ClampFoot(c.in), c.foot) << c.in;
    EXPECT_FLOAT_EQ(KickModel::ClampKeeper(c.in), c.keeper) << c.in;
  }
}

// The default foot position is near the centre spot, so none of the rules that depend on place
// (wide, cross, driven shot) applies unless a row moves the foot. With `benTrai` true the side
// attacks +x.
FootSituation OpenPlay(Vector3 foot = {0, 0.05f, 0}, bool benTrai = true) {
  FootSituation s;
  s.isPlay = true;
  s.BenTrai = benTrai;
  s.foot = foot;
  return s;
}

// Leaves `isPlay` unset, which is what makes the flags count as a set piece. It shares its name
// with the predicate under test, so calls to that one stay qualified with `KickModel::`.
FootSituation SetPiece(bool corner, bool freeKick, bool penalty, bool arrow) {
  FootSituation s;
  s.CornerIn = corner;
  s.FreeKick = freeKick;
  s.PenK = penalty;
  s.ballArrow = arrow;
  return s;
}

// Ground speed is a multiple of L along the aim, and the rise is either fixed or 0.7 × L. A pass
// at 4 gives 1.5 × 4 = 6 with rise 1; a hidden arrow scales only the ground part, to 7.2. A corner
// uses 1.6 × L with a fixed rise of 4.8, so 2 gives 3.2 and 7 gives 11.2.
TEST(KickModel, FootLaunchTable) {
  const Vector3 ahead{1, 0, 0};
  // A cross from x 15 aims at x 13.5: unit(−1.5, 0, −8).
  const float m = std::sqrt(1.5f * 1.5f + 64.0f);
  // A cross ignores the aim passed in and heads for z 0, at the foot's own x or 13.5 if that is
  // nearer the middle. At L 6 its ground speed is 1.5 × 6 = 9 along this unit vector, about
  // (−1.66, −8.85).
  const Vector3 fromFifteen{-1.5f / m, 0, -8 / m};
  FootSituation kickOff;  // no flag: the ball waits for a kick-off, taken as open play
  kickOff.foot = {12, 0.05f, 8};
  kickOff.BenTrai = true;
  // The same spot and side would give a cross in plain open play, so these two situations show
  // that a leftover flag alone turns it back into an ordinary long pass.
  FootSituation cornerInPlay = OpenPlay({12, 0.05f, 8});
  cornerInPlay.CornerIn = true;  // the second after a corner is taken
  FootSituation freeKickInPlay = OpenPlay({12, 0.05f, 8});
  freeKickInPlay.FreeKick = true;

  const struct {
    const char* name;
    FootKind kind;
    float L;
    // Held by value, so the situations above must be fully set before the table is built; later
    // changes to them would not reach the rows.
    FootSituation s;
    // Only the ground part of the aim is used, and it is not stretched back to unit length: (0.6,
    // 0.8, 0) at L 4 gives 0.6 × 6 = 3.6 with the rise still 1. A zero aim must give zero ground
    // speed, not NaN.
    Vector3 aim;
    // Shots below 3 go at 4 × L with rise 1, wherever they are struck. From 3 up, a driven shot is
    // 3 × L with rise 0.7 × L and a lofted one 2 × L with rise 5. Distance from the halfway line
    // decides in open play (driven at |x| 9, lofted at 8.9), power at a set piece (driven at 6,
    // lofted at 6.5).
    Vector3 velocity;
    // −1 means no sound.
    int sound;
    bool oneInFour;
  } cases[] = {
      {"open-play pass", FootKind::Pass, 4, OpenPlay(), ahead, {6, 1, 0}, 9, true},
      {"set-piece pass, arrow shown", FootKind::Pass, 4, SetPiece(false, true, false, true), ahead, {6, 1, 0}, -1, false},
      {"set-piece pass, arrow hidden: 20 % harder", FootKind::Pass, 4, SetPiece(false, true, false, false), ahead,
       {7.2f, 1, 0}, -1, false},
      {"corner at the low clamp", FootKind::LongPass, 2, SetPiece(true, false, false, true), ahead, {3.2f, 4.8f, 0}, -1,
       false},
      {"corner at the high clamp rises the same", FootKind::LongPass, 7, SetPiece(true, false, false, true), ahead,
       {11.2f, 4.8f, 0}, -1, false},
      {"free-kick long pass", FootKind::LongPass, 5, SetPiece(false, true, false, false), ahead, {7.5f, 3.5f, 0}, -1,
       false},
      {"penalty long pass", FootKind::LongPass, 5, SetPiece(false, false, true, false), ahead, {7.5f, 3.5f, 0}, -1,
       false},
      {"central long pass", FootKind::LongPass, 6, OpenPlay({12, 0.05f, 3}), ahead, {9, 4.2f, 0}, 11, true},
      {"z 7 is not wide", FootKind::LongPass, 6, OpenPlay({12, 0.05f, 7}), ahead, {9, 4.2f, 0}, 11, true},
      {"z 7.01 at x 12 is a cross, level to the axis", FootKind::LongPass, 6, OpenPlay({12, 0.05f, 7.01f}), ahead,
       {0, 4.8f, -9}, 10, false},
      {"cross target clamped to 13.5", FootKind::LongPass, 6, OpenPlay({15, 0.05f, 8}), ahead,
       {9 * fromFifteen.x, 4.8f, 9 * fromFifteen.z}, 10, false},
      {"cross at the other end for the other side", FootKind::LongPass, 6, OpenPlay({-12, 0.05f, -8}, false), ahead,
       {0, 4.8f, 9}, 10, false},
      {"wide at x 11.99: long pass, silent", FootKind::LongPass, 6, OpenPlay({11.99f, 0.05f, 8}), ahead, {9, 4.2f, 0},
       -1, false},
      {"wide in his own end: silent", FootKind::LongPass, 6, OpenPlay({12, 0.05f, 8}, false), ahead, {9, 4.2f, 0}, -1,
       false},
      {"wide at a kick-off (not in play): ordinary", FootKind::LongPass, 6, kickOff, ahead, {9, 4.2f, 0}, 11, true},
      {"wide while a corner is still flagged", FootKind::LongPass, 6, cornerInPlay, ahead, {9, 4.2f, 0}, 11, true},
      {"wide while a free kick is still flagged", FootKind::LongPass, 6, freeKickInPlay, ahead, {9, 4.2f, 0}, 11, true},
      {"open shot just under 3", FootKind::Shot, 2.9f, OpenPlay({9, 0.05f, 0}), ahead, {11.6f, 1, 0}, -1, false},
      {"open shot at 3 from x 9: driven", FootKind::Shot, 3, OpenPlay({9, 0.05f, 0}), ahead, {9, 2.1f, 0}, -1, false},
      {"open shot from x −9 is driven too", FootKind::Shot, 3, OpenPlay({-9, 0.05f, 0}), ahead, {9, 2.1f, 0}, -1,
       false},
      {"open shot from x 8.9: lofted", FootKind::Shot, 3, OpenPlay({8.9f, 0.05f, 0}), ahead, {6, 5, 0}, -1, false},
      {"set-piece shot under 3", FootKind::Shot, 2.9f, SetPiece(false, true, false, false), ahead, {11.6f, 1, 0}, -1,
       false},
      {"set-piece shot at 3", FootKind::Shot, 3, SetPiece(false, false, true, false), ahead, {9, 2.1f, 0}, -1, false},
      {"set-piece shot at 6", FootKind::Shot, 6, SetPiece(false, true, false, false), ahead, {18, 4.2f, 0}, -1, false},
      {"set-piece shot at 6.5: lofted", FootKind::Shot, 6.5f, SetPiece(false, true, false, false), ahead, {13, 5, 0},
       -1, false},
      {"an aim with height loses ground speed", FootKind::Pass, 4, OpenPlay(), {0.6f, 0.8f, 0}, {3.6f, 1, 0}, 9, true},
      {"a zero aim keeps only the rise", FootKind::Shot, 5, OpenPlay({12, 0.05f, 0}), {}, {0, 3.5f, 0}, -1, false},
  };
  for (const auto& c : cases) {
    const Launch l = KickModel::Foot(c.kind, c.L, c.s, c.aim);
    ExpectNear(l.velocity, c.velocity, c.name);
    EXPECT_EQ(l.sound, c.sound) << c.name;
    EXPECT_EQ(l.oneInFour, c.oneInFour) << c.name;
  }
}

// Each flag is tried alone, so dropping one from the condition fails its own line.
TEST(KickModel, SetPieceMeansAPendingCornerFreeKickOrPenaltyWithTheBallOutOfPlay) {
  EXPECT_TRUE(KickModel::SetPiece(SetPiece(true, false, false, false)));
  EXPECT_TRUE(KickModel::SetPiece(SetPiece(false, true, false, false)));
  EXPECT_TRUE(KickModel::SetPiece(SetPiece(false, false, true, false)));
  EXPECT_FALSE(KickModel::SetPiece(SetPiece(false, false, false, false))) << "kick-off or throw-in";
  // All three flags are set, so only `isPlay` can make the answer false.
  FootSituation taken = SetPiece(true, true, true, false);
  taken.isPlay = true;
  EXPECT_FALSE(KickModel::SetPiece(taken)) << "once in play the flags no longer make a set piece";
}

TEST(KickModel, KeeperLaunchTable) {
  const Vector3 d{0, 0, 1};
  const struct {
    KeeperKind kind;
    // The two ends of the keeper's power range; two points tell a fixed rise from one that scales
    // with L.
    Vector3 at4, at7;
  } cases[] = {
      {KeeperKind::Throw, {0, 3, 8}, {0, 3, 14}},
      {KeeperKind::Pass, {0, 1, 7.2f}, {0, 1, 12.6f}},
      {KeeperKind::LongKick, {0, 5, 8}, {0, 5, 14}},
      {KeeperKind::Shot, {0, 2.8f, 12}, {0, 4.9f, 21}},
  };
  for (const auto& c : cases) {
    const std::string k = std::to_string(static_cast<int>(c.kind));
    ExpectNear(KickModel::Keeper(c.kind, 4, d).velocity, c.at4, "kind " + k + " at 4");
    ExpectNear(KickModel::Keeper(c.kind, 7, d).velocity, c.at7, "kind " + k + " at 7");
    EXPECT_EQ(KickModel::Keeper(c.kind, 4, d).sound, -1);
  }
}

// `benTrai` sets the sign of the x speed, whose size is L. From the attacked half the ball goes
// down at −1 without a sound; from the side's own half it rises at 3 with one. The halfway line
// itself counts as the attacked half for both sides, hence the rows at 0 and ±0.01. With L 0 the
// vertical part remains.
TEST(KickModel, HeaderGoesAlongXTowardTheAttackedGoal) {
  const struct {
    float L;
    bool benTrai;
    float x;
    Vector3 velocity;
    bool sound;
  } cases[] = {
      {8, true, 0, {8, -1, 0}, false},        {8, true, -0.01f, {8, 3, 0}, true},
      {8, false, 0, {-8, -1, 0}, false},      {8, false, 0.01f, {-8, 3, 0}, true},
      {8, true, 14, {8, -1, 0}, false},       {8, false, -14, {-8, -1, 0}, false},
      {0, true, 5, {0, -1, 0}, false},        {0, true, -5, {0, 3, 0}, true},
  };
  for (const auto& c : cases) {
    const std::string what = "L " + std::to_string(c.L) + " BenTrai " + std::to_string(c.benTrai) + " x " +
                             std::to_string(c.x);
    const Launch l = KickModel::Header(c.L, c.benTrai, c.x);
    ExpectNear(l.velocity, c.velocity, what);
    EXPECT_EQ(l.sound, c.sound ? KickModel::kHeaderSound : -1) << what;
    EXPECT_FALSE(l.oneInFour) << what;
  }
}

}  // namespace
