#pragma once
// The match's authored numbers (sizes, masses, drags, reaches, speeds,
// clamps, camera placement), read from data/match.json through one table.
//
// Every value has a row: its name in the file ("section.key"), whether it is
// a number or a 3-vector, the range each number must lie in and the value
// used when the file does not give a usable one. The file is the authored
// source; the defaults only keep a match playable when the file is damaged.
//
// Loading never fails: a missing or unreadable file, a value of the wrong
// shape, one outside its range or a name the table does not know is logged
// (one line each, naming the file, the name and the value) and the default
// stands in. `faults` lists the same lines, so the data test can insist on a
// clean file.
//
// One set per engine: `Of(engine)` loads the shipped file on first use and
// keeps it; tests may `Install` a set of their own before a match starts.
// Values are read, never written, by game code.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {
class Engine;
}

enum class MatchValue : int {
  // pitch: lines and markings, x along the pitch, z across (pitch units, about 3.2 m each)
  GoalLineX, TouchlineZ, CentreCircleRadius, PenaltyAreaX, PenaltyAreaHalfWidth, GoalAreaX, GoalAreaHalfWidth,
  PenaltySpotX, PenaltyArcRadius, CornerArcRadius, LineWidth, GroundBounce, GroundFriction, GoalKickSpot,
  CentreSpot,
  // markers
  RefereeSpot, LinesmanLeftSpot, LinesmanRightSpot, TrainingKeeperSpot, CelebrationX, ZoneSpacing,
  WallSlotSpacing, DefenceLineX, DefenceLineSpacing,
  // goal frame and the net boxes that stop the ball
  PostRadius, PostCentreX, PostCentreZ, PostHeight, BarHeight, PostBounce, PostFriction, NetThickness, NetBackX,
  NetSideZ, NetRoofY, NetBounce, NetFriction,
  // rule volumes (triggers)
  VolumeMargin, VolumeOuterX, VolumeOuterZ, VolumeTop, VolumeBottom, VolumeBehindNetX,
  // boards and stands
  BoardHeight, BoardThickness, BoardSideZ, BoardSideHalfLength, BoardEndX, BoardEndHalfLength, BoardBounce,
  StandSideZ, StandEndX, StandRakeDegrees, StandBaseHeight, StandDepth,
  // ball
  BallRadius, BallModelRadius, BallMass, BallDrag, BallAngularDrag, BallLift, BallClampX, BallClampZ,
  BallNetClampX, BallNetClampZ, BallHoldLag, BallSpinDegrees, BallRestartHeight,
  // outfield player, scale-1 local values
  PlayerCapsuleRadius, PlayerCapsuleHeight, PlayerMass, PlayerDrag, PlayerHoldPosition, PlayerHoldCentre,
  PlayerHoldRadius, PlayerHoldingPoint, PlayerParked, PlayerShotRadius, PlayerShotStrike, PlayerHeadingRadius,
  PlayerHeadingActive, PlayerTackleRadius, PlayerTackleActive, PlayerFacingMarker, PlayerAttackMarkerX,
  PlayerArrowPosition, PlayerArrowLength, PlayerPointerHeight, PlayerForceMax, PlayerMinHeight, PlayerMaxHeight,
  // keeper, scale-1 local values
  KeeperCapsuleRadius, KeeperCapsuleHeight, KeeperMass, KeeperDrag, KeeperArmsCentre, KeeperArmsSize,
  KeeperBallBounce, KeeperForwardPointX, KeeperSensorCentre, KeeperSensorRadius, KeeperPickupCentre,
  KeeperPickupRadius, KeeperHoldingPoint, KeeperShotRadius, KeeperShotStrike, KeeperAimTail, KeeperAimHead,
  KeeperFacingMarker, KeeperJump, KeeperForceMax, KeeperDiveArmsLowest, KeeperMinHeight, KeeperMaxHeight,
  // officials
  OfficialCapsuleRadius, OfficialCapsuleHeight, OfficialMass, OfficialDrag, RefereeStats, LinesmanStats,
  OfficialHeight, OfficialWeight,
  // cameras and light
  CameraHeight, CameraDistance, CameraZLook, CameraHeightDamping, CameraFieldOfView, CameraFieldOfViewMin,
  CameraFieldOfViewMax, CameraSmoothSpeed, CameraPreset0, CameraPreset1, CameraPreset2, CameraPreset3,
  FreeCameraSmoothSpeed, LightPitch, LightYaw, LightIntensity,
  // match clock and the pause menu's light slider
  ClockGameMinutes, ClockRealMinutes, LightSettingMin, LightSettingMax,
  Count
};

struct MatchValueInfo {
  MatchValue id;
  std::string_view name;  // "section.key" in the file
  int size;               // 1 (a number) or 3 (a vector)
  double low, high;       // range of each number
  eng::Vector3 fallback;  // used when the file gives nothing usable (x for a number)
};

class MatchValues {
 public:
  static constexpr int kCount = static_cast<int>(MatchValue::Count);

  // Every row, in the order of MatchValue.
  static const std::array<MatchValueInfo, kCount>& Table();
  static const MatchValueInfo& Info(MatchValue v) { return Table()[static_cast<size_t>(v)]; }

  // FOOTBALL_DATA_DIR "/match.json".
  static std::string DefaultPath();
  // The table's fallbacks.
  static MatchValues Defaults();
  // See the header; never fails.
  static MatchValues Load(const std::string& path = DefaultPath());

  // The engine's set (loaded from the shipped file on first use).
  static const MatchValues& Of(eng::Engine& engine);
  // Replaces the engine's set (tests; before the match scene is built).
  static void Install(eng::Engine& engine, MatchValues values);

  // A number row (the x of a vector row).
  float operator[](MatchValue v) const { return values_[static_cast<size_t>(v)].x; }
  // A vector row.
  eng::Vector3 Vec(MatchValue v) const { return values_[static_cast<size_t>(v)]; }
  // Test builds of small fixtures may bend a value; game code never does.
  void Set(MatchValue v, eng::Vector3 value) { values_[static_cast<size_t>(v)] = value; }
  void Set(MatchValue v, float value) { values_[static_cast<size_t>(v)] = {value, 0, 0}; }

  // The log lines of the load, in file order; empty for a clean file.
  const std::vector<std::string>& faults() const { return faults_; }

 private:
  std::array<eng::Vector3, kCount> values_{};
  std::vector<std::string> faults_;
};
