#pragma once
// The pitch frame every match component shares, in one place, so that no
// component re-derives a sign.
//
// x runs along the pitch from goal to goal, y is up, z across; a yaw of θ
// degrees faces (sin θ, 0, cos θ). A side whose `ATeam.BenTrai` is set
// defends the goal at negative x and attacks positive x; the other side the
// reverse. Both flip at each later period, so nothing here remembers a side:
// every question takes the side's `BenTrai`.
//
// Things authored once for one end (the side's zone markers, formation spots,
// goal markers, penalty spot) sit under the side's re-faced children, which
// turn by `EndYaw`: yaw 0 keeps their local values for a `BenTrai` side, yaw
// 180° maps (x, z) to (−x, −z) for the other. `FromEndLocal` is that mapping.
//
// The sizes come from the match values (data/match.json); a frame is a small
// value built from them, cheap to copy.

#include <array>
#include <string_view>

#include "common/MatchValues.h"
#include "engine/core/Math.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

// Tags the match puts on its objects.
namespace MatchTags {
inline constexpr std::string_view kTeamA = "TeamA";  // side A's outfield players
inline constexpr std::string_view kTeamB = "TeamB";  // side B's outfield players
inline constexpr std::string_view kKeeperA = "GKA";  // side A's keeper
inline constexpr std::string_view kKeeperB = "GKB";  // side B's keeper and the lone training keeper
inline constexpr std::string_view kBall = "ball";
inline constexpr std::string_view kKick = "pass";      // a kicking volume
inline constexpr std::string_view kTackle = "tackle";  // a tackling leg
inline constexpr std::string_view kAudio = "audio";
inline constexpr std::string_view kMainCamera = "MainCamera";

// The identity a player takes: the computer's side (`AI`) is side B.
inline std::string_view Outfield(bool ai) { return ai ? kTeamB : kTeamA; }
inline std::string_view Keeper(bool ai) { return ai ? kKeeperB : kKeeperA; }
inline bool IsSideA(std::string_view tag) { return tag == kTeamA || tag == kKeeperA; }
inline bool IsSideB(std::string_view tag) { return tag == kTeamB || tag == kKeeperB; }
}  // namespace MatchTags

// Physics layers of the match and the pairs that meet; every other pair of
// match layers passes through.
namespace MatchLayers {
inline constexpr int kWorld = 0;         // ball, goal, boards, rule volumes
inline constexpr int kSideA = 8;         // side A's player roots and models
inline constexpr int kSideB = 9;         // side B's, and the training keeper
inline constexpr int kBodyTriggers = 10; // pick-up, kick, header and tackle volumes
inline constexpr int kOfficials = 11;
// The ground carries everything solid. Body volumes pass through it: they
// listen for the ball and for players only, and every one of them stood in
// it at every step, a pair to test and a touch to keep for nobody.
inline constexpr int kGround = 12;
inline int Side(bool ai) { return ai ? kSideB : kSideA; }
struct Pair {
  int a, b;
};
inline constexpr std::array<Pair, 14> kMeeting = {{{0, 0}, {0, 8}, {0, 9}, {0, 11}, {8, 8}, {8, 9}, {9, 9},
                                                    {10, 0}, {10, 8}, {10, 9},
                                                    {12, 0}, {12, 8}, {12, 9}, {12, 11}}};
inline constexpr std::array<int, 6> kAll = {kWorld, kSideA, kSideB, kBodyTriggers, kOfficials, kGround};

// A player's side identity: `tag` on his root, his side's layer on the root
// and on his model child; no other child changes layer.
void Wear(eng::GameObject& root, eng::GameObject* model, std::string_view tag, bool sideB);
}  // namespace MatchLayers

// Keeps a body's root between `low` and `high` in height; x and z stay.
void ClampHeight(eng::Transform& t, float low, float high);

class PitchFrame {
 public:
  explicit PitchFrame(const MatchValues& v);

  // --- Ends and halves ---------------------------------------------------
  // +1 when the side attacks +x, −1 otherwise.
  static float AttackSign(bool benTrai) { return benTrai ? 1.0f : -1.0f; }
  // Yaw of the side's re-faced children (and of anything authored for its end).
  static float EndYaw(bool benTrai) { return benTrai ? 0.0f : 180.0f; }
  static eng::Quaternion EndRotation(bool benTrai);
  // A point authored for a `BenTrai` side, as it lies for this side.
  static eng::Vector3 FromEndLocal(bool benTrai, eng::Vector3 local) {
    return benTrai ? local : eng::Vector3{-local.x, local.y, -local.z};
  }
  // The point mirrored through the centre spot: the other end's twin.
  static eng::Vector3 OtherEnd(eng::Vector3 p) { return {-p.x, p.y, -p.z}; }

  // x beyond distance d into the side's own half (x < −d for a BenTrai side).
  static bool InOwnHalfBeyond(bool benTrai, float x, float d) { return benTrai ? x < -d : x > d; }
  // x beyond distance d into the half the side attacks.
  static bool InAttackedHalfBeyond(bool benTrai, float x, float d) { return benTrai ? x > d : x < -d; }
  // x at least d into the attacked half (the boundary counts).
  static bool AtLeastIntoAttackedHalf(bool benTrai, float x, float d) { return benTrai ? x >= d : x <= -d; }
  // Whether moving from x by dx goes towards the side's own goal.
  static bool TowardsOwnGoal(bool benTrai, float dx) { return benTrai ? dx < 0.0f : dx > 0.0f; }
  // `a` is nearer the side's own goal line than `b` (along x only).
  static bool NearerOwnGoal(bool benTrai, float a, float b) { return benTrai ? a < b : a > b; }

  float OwnGoalX(bool benTrai) const { return -AttackSign(benTrai) * goalLineX; }
  float AttackedGoalX(bool benTrai) const { return AttackSign(benTrai) * goalLineX; }

  // --- Areas ---------------------------------------------------------------
  // The penalty area at either end: |x| ≥ area x together with |z| ≤ half width.
  bool InPenaltyArea(eng::Vector3 p) const;
  // The area at the end the side attacks.
  bool InPenaltyAreaAttackedBy(bool benTrai, eng::Vector3 p) const;
  // The area at the end the side defends.
  bool InOwnPenaltyArea(bool benTrai, eng::Vector3 p) const { return InPenaltyAreaAttackedBy(!benTrai, p); }
  bool InGoalArea(eng::Vector3 p) const;
  // Inside the lines (the lines themselves count).
  bool OnPitch(eng::Vector3 p) const;

  // --- Zones ---------------------------------------------------------------
  // 24 zone markers in 4 rows of 6; marker k = 6·row + column. In the side's
  // own frame (yaw 0) column 0 is beside its own goal (x < 0), column 5
  // beside the one it attacks, row 0 along the touchline at z > 0.
  static constexpr int kZoneRows = 4;
  static constexpr int kZoneColumns = 6;
  static constexpr int kZones = kZoneRows * kZoneColumns;
  static constexpr int ZoneRow(int k) { return k / kZoneColumns; }
  static constexpr int ZoneColumn(int k) { return k % kZoneColumns; }
  static constexpr int Zone(int row, int column) { return row * kZoneColumns + column; }
  // Marker k's local position under the side's re-faced child, y 0.
  eng::Vector3 ZoneMarkerLocal(int k) const;

  // Sizes, for the builders.
  float goalLineX, touchlineZ, penaltyAreaX, penaltyAreaHalfWidth, goalAreaX, goalAreaHalfWidth, penaltySpotX;
  float zoneSpacing;
};
