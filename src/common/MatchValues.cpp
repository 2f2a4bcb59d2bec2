/*
 * Builds the set of match numbers from a JSON file, with one compiled table deciding each value's
 * name, shape, range and fallback. A load starts from the full set of fallbacks and overwrites a
 * row only when the file's entry passes ReadRow, so a rejected entry leaves no gap. Each rejection
 * becomes one line, both logged and kept in the set. The set then lives in a service on the
 * engine: Of finds it or loads it, Install replaces it or gets in first. Values are stored by enum
 * position, so the table's order has to match MatchValue.
 */
#include "common/MatchValues.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

using V = MatchValue;
using eng::Vector3;

// A single number travels as a vector with the number in x and zeros in y and z, since operator[]
// reads x; N(16.4f) is {16.4, 0, 0}.
constexpr Vector3 N(float x) { return {x, 0, 0}; }

// clang-format off
// Positions are pitch units (about 3.2 m), masses kg, drags 1/s, angles
// degrees, speeds units/s. Body values are at scale 1; a player's model and
// volumes are scaled by (height + 100) / 200. The ranges only catch a damaged
// file: a value inside its range is taken as authored.
constexpr std::array<MatchValueInfo, MatchValues::kCount> kTable = {{
  // pitch
  {V::GoalLineX,            "pitch.goalLineX",            1, 5, 40,      N(16.4f)},
  {V::TouchlineZ,           "pitch.touchlineZ",           1, 3, 30,      N(10.6f)},
  {V::CentreCircleRadius,   "pitch.centreCircleRadius",   1, 0.1, 10,    N(2.85f)},
  {V::PenaltyAreaX,         "pitch.penaltyAreaX",         1, 1, 40,      N(11.2f)},
  {V::PenaltyAreaHalfWidth, "pitch.penaltyAreaHalfWidth", 1, 0.5, 20,    N(6.65f)},
  {V::GoalAreaX,            "pitch.goalAreaX",            1, 1, 40,      N(14.7f)},
  {V::GoalAreaHalfWidth,    "pitch.goalAreaHalfWidth",    1, 0.5, 20,    N(3.0f)},
  {V::PenaltySpotX,         "pitch.penaltySpotX",         1, 1, 40,      N(13.0f)},
  {V::PenaltyArcRadius,     "pitch.penaltyArcRadius",     1, 0.1, 10,    N(2.85f)},
  {V::CornerArcRadius,      "pitch.cornerArcRadius",      1, 0.01, 2,    N(0.3f)},
  {V::LineWidth,            "pitch.lineWidth",            1, 0.005, 0.5, N(0.05f)},
  {V::GroundBounce,         "pitch.groundBounce",         1, 0, 1,       N(0.5f)},
  {V::GroundFriction,       "pitch.groundFriction",       1, 0, 2,       N(0.6f)},
  {V::GoalKickSpot,         "pitch.goalKickSpot",         3, -40, 40,    {15.0f, 0, 1.5f}},
  {V::CentreSpot,           "pitch.centreSpot",           3, -1, 1,      {0, 0.035f, 0}},
  // markers
  {V::RefereeSpot,          "markers.referee",            3, -40, 40,    {1.5f, 0, 3.3f}},
  {V::LinesmanLeftSpot,     "markers.linesmanLeft",       3, -40, 40,    {-8.0f, 0, 11.2f}},
  {V::LinesmanRightSpot,    "markers.linesmanRight",      3, -40, 40,    {8.0f, 0, -11.2f}},
  {V::TrainingKeeperSpot,   "markers.trainingKeeper",     3, -40, 40,    {15.9f, 0, 0}},
  {V::CelebrationX,         "markers.celebrationX",       1, 0, 40,      N(12.0f)},
  {V::ZoneSpacing,          "markers.zoneSpacing",        1, 1, 20,      N(5.8f)},
  {V::WallSlotSpacing,      "markers.wallSlotSpacing",    1, 0.05, 2,    N(0.2f)},
  {V::DefenceLineX,         "markers.defenceLineX",       1, -40, 0,     N(-13.0f)},
  {V::DefenceLineSpacing,   "markers.defenceLineSpacing", 1, 0.1, 5,     N(1.0f)},
  // goal
  {V::PostRadius,           "goal.postRadius",            1, 0.005, 0.2, N(0.02f)},
  {V::PostCentreX,          "goal.postCentreX",           1, 5, 40,      N(16.42f)},
  {V::PostCentreZ,          "goal.postCentreZ",           1, 0.2, 5,     N(1.16f)},
  {V::PostHeight,           "goal.postHeight",            1, 0.2, 5,     N(0.94f)},
  {V::BarHeight,            "goal.barHeight",             1, 0.2, 5,     N(0.92f)},
  {V::PostBounce,           "goal.postBounce",            1, 0, 1,       N(0.6f)},
  {V::PostFriction,         "goal.postFriction",          1, 0, 2,       N(0.2f)},
  {V::NetThickness,         "goal.netThickness",          1, 0.01, 1,    N(0.06f)},
  {V::NetBackX,             "goal.netBackX",              1, 5, 40,      N(17.04f)},
  {V::NetSideZ,             "goal.netSideZ",              1, 0.2, 5,     N(1.18f)},
  {V::NetRoofY,             "goal.netRoofY",              1, 0.2, 5,     N(0.94f)},
  {V::NetBounce,            "goal.netBounce",             1, 0, 1,       N(0.1f)},
  {V::NetFriction,          "goal.netFriction",           1, 0, 2,       N(1.0f)},
  // rule volumes
  {V::VolumeMargin,         "volumes.margin",             1, 0, 1,       N(0.07f)},
  {V::VolumeOuterX,         "volumes.outerX",             1, 5, 60,      N(23.5f)},
  {V::VolumeOuterZ,         "volumes.outerZ",             1, 3, 60,      N(16.0f)},
  {V::VolumeTop,            "volumes.top",                1, 1, 100,     N(10.0f)},
  {V::VolumeBottom,         "volumes.bottom",             1, -10, 0,     N(-1.0f)},
  {V::VolumeBehindNetX,     "volumes.behindNetX",         1, 5, 60,      N(17.12f)},
  // boards and stands
  {V::BoardHeight,          "boards.height",              1, 0.05, 3,    N(0.3f)},
  {V::BoardThickness,       "boards.thickness",           1, 0.01, 1,    N(0.08f)},
  {V::BoardSideZ,           "boards.sideZ",               1, 3, 40,      N(12.0f)},
  {V::BoardSideHalfLength,  "boards.sideHalfLength",      1, 3, 60,      N(17.0f)},
  {V::BoardEndX,            "boards.endX",                1, 5, 60,      N(18.5f)},
  {V::BoardEndHalfLength,   "boards.endHalfLength",       1, 1, 40,      N(9.0f)},
  {V::BoardBounce,          "boards.bounce",              1, 0, 1,       N(0.3f)},
  {V::StandSideZ,           "stands.sideZ",               1, 3, 60,      N(15.5f)},
  {V::StandEndX,            "stands.endX",                1, 5, 60,      N(23.5f)},
  {V::StandRakeDegrees,     "stands.rakeDegrees",         1, 0, 60,      N(30.0f)},
  {V::StandBaseHeight,      "stands.baseHeight",          1, 0, 10,      N(0.5f)},
  {V::StandDepth,           "stands.depth",               1, 0.5, 30,    N(6.0f)},
  // ball
  {V::BallRadius,           "ball.radius",                1, 0.005, 0.5, N(0.035f)},
  {V::BallModelRadius,      "ball.modelRadius",           1, 0.005, 0.5, N(0.045f)},
  {V::BallMass,             "ball.mass",                  1, 0.01, 10,   N(0.45f)},
  {V::BallDrag,             "ball.drag",                  1, 0, 10,      N(0.15f)},
  {V::BallAngularDrag,      "ball.angularDrag",           1, 0, 50,      N(3.0f)},
  {V::BallLift,             "ball.lift",                  1, 0, 10,      N(0.81f)},
  {V::BallClampX,           "ball.clampX",                1, 5, 60,      N(23.0f)},
  {V::BallClampZ,           "ball.clampZ",                1, 3, 60,      N(15.0f)},
  {V::BallNetClampX,        "ball.netClampX",             1, 5, 60,      N(17.0f)},
  {V::BallNetClampZ,        "ball.netClampZ",             1, 0.2, 5,     N(1.14f)},
  {V::BallHoldLag,          "ball.holdLag",               1, 0.01, 5,    N(0.5f)},
  {V::BallSpinDegrees,      "ball.spinDegrees",           1, 0, 90,      N(10.0f)},
  {V::BallRestartHeight,    "ball.restartHeight",         1, 0, 1,       N(0.035f)},
  // outfield player
  {V::PlayerCapsuleRadius,  "player.capsuleRadius",       1, 0.01, 1,    N(0.055f)},
  {V::PlayerCapsuleHeight,  "player.capsuleHeight",       1, 0.1, 3,     N(0.78f)},
  {V::PlayerMass,           "player.mass",                1, 1, 500,     N(75.0f)},
  {V::PlayerDrag,           "player.drag",                1, 0, 50,      N(5.0f)},
  {V::PlayerHoldPosition,   "player.holdPosition",        3, -3, 3,      {0, 0, 0.08f}},
  {V::PlayerHoldCentre,     "player.holdCentre",          3, -3, 3,      {0, 0.05f, -0.08f}},
  {V::PlayerHoldRadius,     "player.holdRadius",          1, 0.01, 2,    N(0.14f)},
  {V::PlayerHoldingPoint,   "player.holdingPoint",        3, -3, 3,      {0, 0.05f, 0.1f}},
  {V::PlayerParked,         "player.parked",              3, -10, 10,    {0, -2.0f, 0}},
  {V::PlayerShotRadius,     "player.shotRadius",          1, 0.01, 2,    N(0.22f)},
  {V::PlayerShotStrike,     "player.shotStrike",          3, -3, 3,      {0, 0.05f, 0}},
  {V::PlayerHeadingRadius,  "player.headingRadius",       1, 0.01, 2,    N(0.35f)},
  {V::PlayerHeadingActive,  "player.headingActive",       3, -3, 3,      {0, 0.85f, 0.05f}},
  {V::PlayerTackleRadius,   "player.tackleRadius",        1, 0.01, 2,    N(0.09f)},
  {V::PlayerTackleActive,   "player.tackleActive",        3, -3, 3,      {0, 0.08f, 0.22f}},
  {V::PlayerFacingMarker,   "player.facingMarker",        3, -3, 3,      {0, 0, 0.35f}},
  {V::PlayerAttackMarkerX,  "player.attackMarkerX",       1, 0.1, 10,    N(1.2f)},
  {V::PlayerArrowPosition,  "player.arrowPosition",       3, -3, 3,      {0, 0.01f, 0}},
  {V::PlayerArrowLength,    "player.arrowLength",         1, 0.05, 5,    N(0.6f)},
  {V::PlayerPointerHeight,  "player.pointerHeight",       1, 0.1, 5,     N(1.0f)},
  {V::PlayerForceMax,       "player.forceMax",            1, 1, 20,      N(7.0f)},
  // the root's height clamp: feet never under the pitch, a jump no higher than a header needs
  {V::PlayerMinHeight,      "player.minHeight",           1, -1, 1,      N(0.0f)},
  {V::PlayerMaxHeight,      "player.maxHeight",           1, 0, 3,       N(0.35f)},
  // keeper
  {V::KeeperCapsuleRadius,  "keeper.capsuleRadius",       1, 0.01, 1,    N(0.07f)},
  {V::KeeperCapsuleHeight,  "keeper.capsuleHeight",       1, 0.1, 3,     N(0.80f)},
  {V::KeeperMass,           "keeper.mass",                1, 1, 500,     N(75.0f)},
  {V::KeeperDrag,           "keeper.drag",                1, 0, 50,      N(6.0f)},
  {V::KeeperArmsCentre,     "keeper.armsCentre",          3, -3, 3,      {0, 0.62f, 0}},
  {V::KeeperArmsSize,       "keeper.armsSize",            3, 0, 3,       {0.08f, 0.14f, 0.60f}},
  {V::KeeperBallBounce,     "keeper.ballBounce",          1, 0, 1,       N(0.25f)},
  {V::KeeperForwardPointX,  "keeper.forwardPointX",       1, 0.05, 5,    N(0.5f)},
  {V::KeeperSensorCentre,   "keeper.sensorCentre",        3, -3, 3,      {0, 0.40f, 0}},
  {V::KeeperSensorRadius,   "keeper.sensorRadius",        1, 0.1, 10,    N(2.0f)},
  {V::KeeperPickupCentre,   "keeper.pickupCentre",        3, -3, 3,      {0, 0.12f, 0}},
  {V::KeeperPickupRadius,   "keeper.pickupRadius",        1, 0.01, 2,    N(0.25f)},
  {V::KeeperHoldingPoint,   "keeper.holdingPoint",        3, -3, 3,      {0, 0.45f, 0.14f}},
  {V::KeeperShotRadius,     "keeper.shotRadius",          1, 0.01, 2,    N(0.20f)},
  {V::KeeperShotStrike,     "keeper.shotStrike",          3, -3, 3,      {0, 0.45f, 0}},
  {V::KeeperAimTail,        "keeper.aimTail",             3, -3, 3,      {0, 0.45f, 0}},
  {V::KeeperAimHead,        "keeper.aimHead",             3, -3, 3,      {0, 0.45f, 0.5f}},
  {V::KeeperFacingMarker,   "keeper.facingMarker",        3, -3, 3,      {0, 0, 0.5f}},
  {V::KeeperJump,           "keeper.jump",                1, 0, 50,      N(8.0f)},
  {V::KeeperForceMax,       "keeper.forceMax",            1, 1, 30,      N(10.0f)},
  {V::KeeperDiveArmsLowest, "keeper.diveArmsLowest",      1, 0, 3,       N(0.10f)},
  // the root's height clamp: a dive moves him sideways, a save's height is the animation's
  {V::KeeperMinHeight,      "keeper.minHeight",           1, -1, 1,      N(0.0f)},
  {V::KeeperMaxHeight,      "keeper.maxHeight",           1, 0, 3,       N(0.55f)},
  // officials
  {V::OfficialCapsuleRadius, "officials.capsuleRadius",   1, 0.01, 1,    N(0.055f)},
  {V::OfficialCapsuleHeight, "officials.capsuleHeight",   1, 0.1, 3,     N(0.78f)},
  {V::OfficialMass,          "officials.mass",            1, 1, 500,     N(75.0f)},
  {V::OfficialDrag,          "officials.drag",            1, 0, 50,      N(5.0f)},
  {V::RefereeStats,          "officials.refereeStats",    1, 0, 100,     N(80.0f)},
  {V::LinesmanStats,         "officials.linesmanStats",   1, 0, 100,     N(75.0f)},
  {V::OfficialHeight,        "officials.height",          1, 0, 150,     N(80.0f)},
  {V::OfficialWeight,        "officials.weight",          1, 0, 200,     N(75.0f)},
  // cameras and light
  {V::CameraHeight,          "camera.height",             1, 0.5, 50,    N(5.64f)},
  {V::CameraDistance,        "camera.distance",           1, 0.5, 50,    N(13.65f)},
  {V::CameraZLook,           "camera.zlook",              1, -20, 20,    N(0.0f)},
  {V::CameraHeightDamping,   "camera.heightDamping",      1, 0, 50,      N(2.0f)},
  {V::CameraFieldOfView,     "camera.fieldOfView",        1, 1, 179,     N(30.0f)},
  {V::CameraFieldOfViewMin,  "camera.fieldOfViewMin",     1, 1, 179,     N(20.0f)},
  {V::CameraFieldOfViewMax,  "camera.fieldOfViewMax",     1, 1, 179,     N(45.0f)},
  {V::CameraSmoothSpeed,     "camera.smoothSpeed",        1, 0, 1,       N(0.125f)},
  {V::CameraPreset0,         "camera.preset0",            3, -50, 50,    {0, 5.64f, -13.65f}},
  {V::CameraPreset1,         "camera.preset1",            3, -50, 50,    {0, 3.2f, -7.5f}},
  {V::CameraPreset2,         "camera.preset2",            3, -50, 50,    {-9.0f, 4.5f, -9.0f}},
  {V::CameraPreset3,         "camera.preset3",            3, -50, 50,    {0, 11.0f, -4.0f}},
  {V::FreeCameraSmoothSpeed, "camera.freeSmoothSpeed",    1, 0, 1,       N(0.2f)},
  {V::LightPitch,            "light.pitch",               1, 0, 90,      N(55.0f)},
  {V::LightYaw,              "light.yaw",                 1, -180, 180,  N(35.0f)},
  {V::LightIntensity,        "light.intensity",           1, 0, 4,       N(1.0f)},
  // match clock (game minutes of a match; minutes of running clock they take)
  // and the light slider's ends (intensity x 10)
  {V::ClockGameMinutes,      "clock.gameMinutes",         1, 1, 300,     N(90.0f)},
  {V::ClockRealMinutes,      "clock.realMinutes",         1, 0.1, 300,   N(6.0f)},
  {V::LightSettingMin,       "light.settingMin",          1, 0, 40,      N(2.0f)},
  {V::LightSettingMax,       "light.settingMax",          1, 0, 40,      N(20.0f)},
}};
// clang-format on

// A row left out would be zero-filled by the array and every later row would
// answer for its neighbour; this catches it when the table is compiled.
constexpr bool RowsInEnumOrder() {
  // Dropping the TouchlineZ row, for example, would put CentreCircleRadius, whose id is 2, at
  // index 1, and 2 != 1 fails. A zero-filled last row has id 0, which differs from its index too.
  // The name test adds what ids cannot show: a row in the right place but with no name to look up
  // in the file.
  for (size_t i = 0; i < kTable.size(); ++i)
    if (static_cast<size_t>(kTable[i].id) != i || kTable[i].name.empty()) return false;
  return true;
}
// Info and the values_ array are indexed straight by the enum with no search, so the order is what
// ties a name to its number. A new MatchValue raises kCount, and the build then stops here until
// its row stands at the same place in kTable.
static_assert(RowsInEnumOrder(), "every MatchValue needs its row, in enum order");

// %g keeps six significant digits and drops trailing zeros, so a fallback held as a float, where
// 16.4f is really about 16.3999996, is still shown as 16.4. The longest result, such as
// -1.23457e-308, is 13 characters and fits the buffer with room to spare.
std::string Number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

std::string Shown(const MatchValueInfo& row, Vector3 v) {
  if (row.size == 1) return Number(v.x);
  return "[" + Number(v.x) + ", " + Number(v.y) + ", " + Number(v.z) + "]";
}

// One row from the file: true with `out` set when the entry is usable,
// otherwise false with `fault` saying why.
bool ReadRow(const nlohmann::json& j, const MatchValueInfo& row, Vector3& out, std::string& fault) {
  // Both ends are allowed, so a bounce of exactly 0 or 1 passes. The test runs on the double,
  // before the narrowing to float: 0.01 becomes about 0.0099999998 as a float, and a ball.mass of
  // 0.01 would then fall below its own lower limit.
  auto inRange = [&](double d) { return d >= row.low && d <= row.high; };
  const std::string range = " (" + Number(row.low) + " to " + Number(row.high) + ")";
  if (row.size == 1) {
    // The type is tested first because get<double> throws on a string or a null. A number written
    // in quotes is refused, not converted.
    if (!j.is_number()) {
      fault = "must be a number" + range;
      return false;
    }
    const double d = j.get<double>();
    if (!inRange(d)) {
      fault = "= " + Number(d) + " is outside" + range;
      return false;
    }
    out = {static_cast<float>(d), 0, 0};
    return true;
  }
  // The order of the tests matters: being an array and having three elements must be settled
  // before j[0] to j[2] are touched. Afterwards the loop can convert every element without another
  // type check. A list of two or four numbers is refused whole, not padded or cut.
  if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number()) {
    fault = "must be a list of 3 numbers" + range;
    return false;
  }
  // Elements go into out as they pass, so a failure at index 1 leaves index 0 already written. The
  // caller must discard out when the result is false; Load does so by using a fresh vector for
  // each row.
  for (int i = 0; i < 3; ++i) {
    const double d = j[static_cast<size_t>(i)].get<double>();
    if (!inRange(d)) {
      // The message opens with the zero-based index, so Load can join it to the name without a
      // space. A y of 50 in pitch.goalKickSpot gives [1] = 50 is outside (-40 to 40).
      fault = "[" + std::to_string(i) + "] = " + Number(d) + " is outside" + range;
      return false;
    }
    out[i] = static_cast<float>(d);
  }
  return true;
}

// Ties a set to one engine, which finds it again by this type. The type is local to this source,
// so other code reaches the set through Of and Install.
class MatchValuesService : public eng::EngineService {
 public:
  explicit MatchValuesService(MatchValues v) : values(std::move(v)) {}
  MatchValues values;
};

}  // namespace

const std::array<MatchValueInfo, MatchValues::kCount>& MatchValues::Table() { return kTable; }

std::string MatchValues::DefaultPath() { return std::string(FOOTBALL_DATA_DIR) + "/match.json"; }

// Copies every fallback without ReadRow's range test and records no faults, so faults() is as
// empty here as after loading a clean file.
MatchValues MatchValues::Defaults() {
  MatchValues m;
  for (const MatchValueInfo& row : kTable) m.values_[static_cast<size_t>(row.id)] = row.fallback;
  return m;
}

// The three checks on the file as a whole return at once with a single line, since going on would
// add a missing line for every row. After them each row stands or falls alone: one bad value costs
// only its own default. The faults come in two groups, first the rows in table order, then the
// entries the table does not know.
MatchValues MatchValues::Load(const std::string& path) {
  MatchValues m = Defaults();
  // Records and logs through one place, so faults() and the warnings hold the same lines in the
  // same order.
  auto fault = [&](const std::string& what) {
    m.faults_.push_back("match values '" + path + "': " + what);
    eng::Log::Warning(m.faults_.back());
  };
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    fault("the file cannot be opened; every value is the built-in default");
    return m;
  }
  std::stringstream text;
  // An empty file opens without error but leaves text empty, and parse then throws, so it ends in
  // the JSON fault below rather than the open fault above.
  text << in.rdbuf();
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(text.str());
  } catch (const nlohmann::json::parse_error& e) {
    fault(std::string("not valid JSON (") + e.what() + "); every value is the built-in default");
    return m;
  }
  // Valid JSON can also be a list or a bare number. The last loop calls key() on the entries of
  // root, which throws when root is a list.
  if (!root.is_object()) {
    fault("is not a JSON object; every value is the built-in default");
    return m;
  }

  std::set<std::string, std::less<>> known;
  for (const MatchValueInfo& row : kTable) {
    known.insert(std::string(row.name));
    // Splits at the dot: in ball.radius it is at 4, so the section is characters 0 to 3 and the
    // key starts at 5. Every name in kTable holds one dot; without one, section and key would both
    // be the whole name.
    const size_t dot = row.name.find('.');
    const std::string section(row.name.substr(0, dot));
    const std::string key(row.name.substr(dot + 1));
    const auto s = root.find(section);
    // The end test comes first, as the end iterator may not be read. A section that is no object
    // makes its rows count as missing: "ball": 5 gives a line for each of the 13 ball rows, then
    // one more from the last loop. A key whose value is null is present, and ReadRow refuses it.
    const bool present = s != root.end() && s->is_object() && s->find(key) != s->end();
    if (!present) {
      fault(std::string(row.name) + " is missing; the default " + Shown(row, row.fallback) + " is used");
      continue;
    }
    Vector3 v;
    // Set on every path where ReadRow returns false, so why[0] below exists. It decides the joint:
    // a text starting with [1] follows the name directly, while the others get a space, as in
    // ball.radius = 2 is outside (0.005 to 0.5).
    std::string why;
    // This operator[] would insert a null for an absent key, which the last loop would then meet;
    // present has ruled that out.
    if (ReadRow((*s)[key], row, v, why))
      m.values_[static_cast<size_t>(row.id)] = v;
    else
      fault(std::string(row.name) + (why[0] == '[' ? "" : " ") + why + "; the default " + Shown(row, row.fallback) + " is used");
  }
  // A name the table does not know is most likely a misspelt one, whose
  // intended value is silently not in force.
  for (auto s = root.begin(); s != root.end(); ++s) {
    // If the name is a real section, its rows were already reported missing, and this line says
    // why. The continue also keeps the inner loop from calling key() on the entries of a list,
    // where it throws.
    if (!s->is_object()) {
      fault("\"" + s.key() + "\" is not a section of values; ignored");
      continue;
    }
    // Looks one level down only. A misspelt ball.radus gives two lines: this one, and from the
    // first pass ball.radius as missing with its default in force.
    for (auto k = s->begin(); k != s->end(); ++k)
      if (!known.count(s.key() + "." + k.key())) fault(s.key() + "." + k.key() + " is not a match value; ignored");
  }
  return m;
}

// The set is loaded once for each engine, even when the file is bad, so its warnings are not
// repeated on later calls. A reference from here shows the new numbers after an Install, because
// that assigns into the same object; a PitchFrame built earlier keeps the numbers it copied.
const MatchValues& MatchValues::Of(eng::Engine& engine) {
  if (auto* s = engine.service<MatchValuesService>()) return s->values;
  return engine.AddService(std::make_unique<MatchValuesService>(Load())).values;
}

// Called before the first Of, it adds the service itself, and Of then finds that set and does not
// read match.json for this engine.
void MatchValues::Install(eng::Engine& engine, MatchValues values) {
  if (auto* s = engine.service<MatchValuesService>())
    s->values = std::move(values);
  else
    engine.AddService(std::make_unique<MatchValuesService>(std::move(values)));
}
