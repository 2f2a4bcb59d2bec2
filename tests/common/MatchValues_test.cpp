// The match's authored numbers: the shipped file is complete and clean, its
// values agree with one another where the game relies on them, and a damaged
// file is survived value by value with one line each.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "common/MatchValues.h"
#include "common/PitchFrame.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

using MV = MatchValue;

TEST(MatchValues, ShippedFileGivesEveryValueCleanly) {
  eng::Log::Capture log;
  const MatchValues v = MatchValues::Load();
  for (const std::string& f : v.faults()) ADD_FAILURE() << f;
  std::set<std::string_view> names;
  for (const MatchValueInfo& row : MatchValues::Table()) {
    EXPECT_TRUE(names.insert(row.name).second) << "two rows named " << row.name;
    EXPECT_NE(row.name.find('.'), std::string_view::npos) << row.name << " names no section";
    EXPECT_TRUE(row.size == 1 || row.size == 3) << row.name;
    EXPECT_LE(row.low, row.high) << row.name;
  }
}

// Scales of the bodies the game makes: heights 60 to 110 cm above one metre.
constexpr float kScales[] = {0.80f, 1.05f};

TEST(MatchValues, ShippedValuesFitTogether) {
  const MatchValues v = MatchValues::Load();
  const float ball = v[MV::BallRadius];
  // Spot and area: a penalty is a foul inside the area.
  EXPECT_GE(v[MV::PenaltySpotX], v[MV::PenaltyAreaX]);
  EXPECT_LT(v[MV::PenaltySpotX], v[MV::GoalAreaX]);
  // The rule volumes cover every place the clamped ball can reach beyond the lines.
  EXPECT_GE(v[MV::VolumeOuterX], v[MV::BallClampX]);
  EXPECT_GE(v[MV::VolumeOuterZ], v[MV::BallClampZ]);
  // A ball in the net is held by the boxes exactly where the goal clamp keeps it.
  EXPECT_GE(v[MV::NetBackX] - ball, v[MV::BallNetClampX]);
  EXPECT_GE(v[MV::NetSideZ] - ball, v[MV::BallNetClampZ]);
  EXPECT_NEAR(v[MV::PostCentreZ] - v[MV::PostRadius], v[MV::BallNetClampZ], 1e-4) << "post inner face";
  // The bar stands over the tallest keeper.
  EXPECT_GT(v[MV::BarHeight] - v[MV::PostRadius], v[MV::KeeperCapsuleHeight] * kScales[1]);
  // The restarted ball rests on the ground.
  EXPECT_NEAR(v[MV::BallRestartHeight], ball, 1e-4);
  EXPECT_NEAR(v.Vec(MV::CentreSpot).y, ball, 1e-4);
  for (float s : kScales) {
    // The held ball clears its holder's capsule, and sits closer than the
    // 0.2 at which a player turns to the ball, so he never turns to his own.
    const float hold = (v.Vec(MV::PlayerHoldPosition) + v.Vec(MV::PlayerHoldingPoint)).z * s;
    EXPECT_GT(hold - v[MV::PlayerCapsuleRadius] * s - ball, 0.05f) << "scale " << s;
    EXPECT_LT(hold, 0.2f) << "scale " << s;
    // The strike sphere on the turning axis reaches the held ball whatever the facing.
    EXPECT_GT(v[MV::PlayerShotRadius] * s + ball, hold) << "scale " << s;
    // The pick-up volume reaches the kick-off ball 0.12 from the spot.
    EXPECT_GT(v[MV::PlayerHoldRadius] * s + ball, 0.12f) << "scale " << s;
  }
  // The zone windows (half a spacing each way) leave no gap on the pitch.
  const float half = v[MV::ZoneSpacing] / 2;
  EXPECT_GE(2.5f * v[MV::ZoneSpacing] + half, v[MV::GoalLineX]);
  EXPECT_GE(1.5f * v[MV::ZoneSpacing] + half, v[MV::TouchlineZ]);
  // The goal-kick spot at the +x end lies in zone 12 of the side defending
  // it (the goal kick plays that zone's layout) and in no zone before it.
  const PitchFrame frame(v);
  const eng::Vector3 spot = PitchFrame::OtherEnd(v.Vec(MV::GoalKickSpot));  // as the BenTrai side sees its own
  int first = -1;
  for (int k = 0; k < PitchFrame::kZones && first < 0; ++k) {
    const eng::Vector3 m = frame.ZoneMarkerLocal(k);
    if (std::fabs(spot.x - m.x) <= half && std::fabs(spot.z - m.z) <= half) first = k;
  }
  EXPECT_EQ(first, 12);
  // The camera's slider range holds its default.
  EXPECT_LE(v[MV::CameraFieldOfViewMin], v[MV::CameraFieldOfView]);
  EXPECT_GE(v[MV::CameraFieldOfViewMax], v[MV::CameraFieldOfView]);
}

class DamagedFile : public ::testing::Test {
 protected:
  std::string path = (std::filesystem::temp_directory_path() /
                      ("match_values_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json"))
                         .string();
  void TearDown() override { std::filesystem::remove(path); }
  // The shipped file with `edit` applied to its JSON text.
  MatchValues LoadEdited(const std::string& from, const std::string& to) {
    std::ifstream in(MatchValues::DefaultPath());
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    std::ofstream(path) << text;
    return MatchValues::Load(path);
  }
};

TEST_F(DamagedFile, EachBadValueFallsBackAloneWithOneLine) {
  const MatchValues shipped = MatchValues::Load();
  struct Case {
    const char* from;
    const char* to;
    MV row;
    const char* says;
  };
  const Case cases[] = {
      {"\"mass\": 0.45", "\"mass\": 99", MV::BallMass, "ball.mass = 99 is outside"},
      {"\"mass\": 0.45", "\"mass\": \"heavy\"", MV::BallMass, "ball.mass must be a number"},
      {"\"referee\": [1.5, 0, 3.3]", "\"referee\": [1.5, 0]", MV::RefereeSpot, "markers.referee must be a list of 3"},
      {"\"referee\": [1.5, 0, 3.3]", "\"referee\": [1.5, 0, 300]", MV::RefereeSpot, "markers.referee[2] = 300"},
      {"\"goalLineX\": 16.4", "\"goalLinX\": 16.4", MV::GoalLineX, "pitch.goalLineX is missing"},
  };
  for (const Case& c : cases) {
    eng::Log::Capture log;
    const MatchValues v = LoadEdited(c.from, c.to);
    ASSERT_GE(v.faults().size(), 1u) << c.to;
    EXPECT_NE(v.faults()[0].find(c.says), std::string::npos) << v.faults()[0];
    EXPECT_EQ(v.Vec(c.row), MatchValues::Info(c.row).fallback) << c.to;
    EXPECT_EQ(log.lines().size(), v.faults().size()) << "one log line per fault";
    // Everything else still comes from the file.
    for (const MatchValueInfo& row : MatchValues::Table()) {
      if (row.id == c.row) continue;
      EXPECT_EQ(v.Vec(row.id), shipped.Vec(row.id)) << row.name << " after " << c.to;
    }
  }
}

TEST_F(DamagedFile, AMisspeltNameIsReportedAsUnknown) {
  const MatchValues v = LoadEdited("\"goalLineX\": 16.4", "\"goalLinX\": 16.4");
  ASSERT_EQ(v.faults().size(), 2u);
  EXPECT_NE(v.faults()[1].find("pitch.goalLinX is not a match value"), std::string::npos) << v.faults()[1];
}

TEST_F(DamagedFile, AnUnusableFileGivesTheDefaultsWithOneLine) {
  const char* bodies[] = {nullptr, "{ not json", "[1, 2]"};
  for (const char* body : bodies) {
    std::filesystem::remove(path);
    if (body) std::ofstream(path) << body;
    eng::Log::Capture log;
    const MatchValues v = MatchValues::Load(path);
    EXPECT_EQ(log.lines().size(), 1u) << (body ? body : "(no file)");
    for (const MatchValueInfo& row : MatchValues::Table()) EXPECT_EQ(v.Vec(row.id), row.fallback) << row.name;
  }
}

TEST(MatchValues, OneSetPerEngineThatATestMayReplace) {
  eng::Engine a, b;
  const MatchValues& first = MatchValues::Of(a);
  EXPECT_EQ(&first, &MatchValues::Of(a));
  MatchValues small = MatchValues::Load();
  small.Set(MV::GoalLineX, 5.0f);
  MatchValues::Install(b, small);
  EXPECT_EQ(MatchValues::Of(b)[MV::GoalLineX], 5.0f);
  EXPECT_NE(MatchValues::Of(a)[MV::GoalLineX], 5.0f) << "engines do not share values";
}

}  // namespace
