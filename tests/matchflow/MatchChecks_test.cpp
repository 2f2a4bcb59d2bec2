// The match's invariant checks: each broken state gives its one line, a
// sound state none, and the restart clock runs only while a dead ball waits.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "common/MatchValues.h"
#include "engine/core/Time.h"
#include "matchflow/MatchChecks.h"

namespace {

MatchCheckLimits Limits() { return MatchCheckLimits::From(MatchValues::Load()); }

// A sound moment of play: both keepers and a player a side, the officials'
// referee, the ball at the centre, one goal each and listed.
MatchSnapshot Sound() {
  MatchSnapshot s;
  const MatchCheckLimits l = Limits();
  s.isStart = s.isPlay = true;
  s.hasBall = true;
  s.ballPosition = {0, 0.035f, 0};
  auto body = [&](MatchSnapshot::Role role, int side, const char* name, float y) {
    MatchSnapshot::Body& b = s.bodies[static_cast<size_t>(s.bodyCount++)];
    b.role = role;
    b.side = side;
    b.name = name;
    b.position = {1, y, 1};
    b.clamped = role != MatchSnapshot::Role::Official;
    b.hasStamina = role != MatchSnapshot::Role::Official;
    b.stamina = 80;
  };
  body(MatchSnapshot::Role::Player, 0, "Aldo Brenn", l.playerMaxHeight);
  body(MatchSnapshot::Role::Keeper, 0, "Cal Dunmore", l.keeperMaxHeight);
  body(MatchSnapshot::Role::Player, 1, "Evan Frith", l.playerMinHeight);
  body(MatchSnapshot::Role::Keeper, 1, "Gil Hawes", l.keeperMinHeight);
  body(MatchSnapshot::Role::Official, -1, "Referee", 0);
  for (MatchSnapshot::Side& side : s.sides) {
    side.active = 1;
    side.goals = side.listedGoals = 1;
  }
  return s;
}

TEST(MatchChecks, ASoundStateAtTheClampsPassesAndEachBrokenInvariantGivesItsOneLine) {
  const MatchCheckLimits l = Limits();
  ASSERT_GT(l.playerMaxHeight, l.playerMinHeight) << "the clamps come from the match's values";
  ASSERT_GT(l.keeperMaxHeight, l.playerMaxHeight);
  {
    MatchChecks checks(l);
    EXPECT_EQ(checks.Check(Sound()), "");
  }
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* expect;  // the line starts with this
    const char* names;   // ... and names this
    std::function<void(MatchSnapshot&)> breakIt;
  };
  const std::vector<Case> cases = {
      {"more than one active player", "side B", [](MatchSnapshot& s) { s.sides[1].active = 2; }},
      {"height outside its clamp", "Aldo Brenn",
       [&](MatchSnapshot& s) { s.bodies[0].position.y = l.playerMaxHeight + 0.01f; }},
      {"height outside its clamp", "Evan Frith",
       [&](MatchSnapshot& s) { s.bodies[2].position.y = l.playerMinHeight - 0.01f; }},
      // A keeper may stand higher than a player, not higher than his own clamp.
      {"height outside its clamp", "Cal Dunmore",
       [&](MatchSnapshot& s) { s.bodies[1].position.y = l.keeperMaxHeight + 0.01f; }},
      {"stamina outside its bounds", "Gil Hawes", [](MatchSnapshot& s) { s.bodies[3].stamina = -0.5f; }},
      {"stamina outside its bounds", "Aldo Brenn", [](MatchSnapshot& s) { s.bodies[0].stamina = 100.5f; }},
      // An end crossed by far more than a frame's change.
      {"stamina outside its bounds", "Aldo Brenn",
       [](MatchSnapshot& s) { s.bodies[0].stamina = MatchCheckLimits::kStaminaMax + 0.2f; }},
      {"stamina outside its bounds", "Aldo Brenn", [&](MatchSnapshot& s) { s.bodies[0].stamina = nan; }},
      {"position not finite", "Referee", [&](MatchSnapshot& s) { s.bodies[4].position.x = nan; }},
      {"velocity not finite", "Gil Hawes", [&](MatchSnapshot& s) { s.bodies[3].velocity.z = -inf; }},
      {"position not finite", "the ball", [&](MatchSnapshot& s) { s.ballPosition.y = inf; }},
      {"velocity not finite", "the ball", [&](MatchSnapshot& s) { s.ballVelocity.x = nan; }},
      {"ball outside its clamp", "", [&](MatchSnapshot& s) { s.ballPosition.x = -(l.ballClampX + 0.1f); }},
      {"ball outside its clamp", "", [&](MatchSnapshot& s) { s.ballPosition.z = l.ballClampZ + 0.1f; }},
      {"score not equal to the scorer list", "side A", [](MatchSnapshot& s) { s.sides[0].goals = 2; }},
      {"score not equal to the scorer list", "side B", [](MatchSnapshot& s) { s.sides[1].listedGoals = 2; }},
      {"shoot-out score not equal to its kicks", "side A", [](MatchSnapshot& s) { s.sides[0].shootOutGoals = 1; }},
      {"more than 5 substitutions", "side B", [](MatchSnapshot& s) { s.sides[1].substitutions = 6; }},
      {"more than 3 sent off", "side A", [](MatchSnapshot& s) { s.sides[0].sentOff = 4; }},
  };
  for (const Case& c : cases) {
    MatchSnapshot s = Sound();
    c.breakIt(s);
    MatchChecks checks(l);
    const std::string line = checks.Check(s);
    EXPECT_EQ(line.rfind(c.expect, 0), 0u) << c.expect << " / " << line;
    EXPECT_NE(line.find(c.names), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
  }
  // At the limits, not beyond them.
  MatchSnapshot s = Sound();
  s.sides[0].substitutions = MatchCheckLimits::kMaxSubstitutions;
  s.sides[1].sentOff = MatchCheckLimits::kMaxSentOff;
  s.bodies[0].stamina = MatchCheckLimits::kStaminaMin;
  s.bodies[2].stamina = MatchCheckLimits::kStaminaMax + 0.01f;  // one frame's recovery past full
  s.ballPosition = {l.ballClampX, 0.5f, -l.ballClampZ};
  MatchChecks atTheClamp(l);
  EXPECT_EQ(atTheClamp.Check(s), "");
  // Rolling out against the clamp: a step's travel past it, not more.
  s.ballVelocity = {0, 0, -5};
  s.ballPosition.z = -(l.ballClampZ + 5 * eng::Time::kFixedDeltaTime * 0.9f);
  MatchChecks rolling(l);
  EXPECT_EQ(rolling.Check(s), "");
  s.ballPosition.z = -(l.ballClampZ + 5 * eng::Time::kFixedDeltaTime * 1.5f);
  EXPECT_EQ(rolling.Check(s).rfind("ball outside its clamp", 0), 0u);
  s.ballVelocity = {};
  s.ballPosition = {l.ballClampX, 0.5f, -l.ballClampZ};
  // A keeper whose logic is off (on the ceremony's podium) is not held to his clamp.
  s.bodies[3].clamped = false;
  s.bodies[3].position.y = -0.01f;
  MatchChecks checks(l);
  EXPECT_EQ(checks.Check(s), "");
}

TEST(MatchChecks, APendingRestartIsTimedFromItsDeadBallAndOnlyWhileItWaits) {
  const MatchCheckLimits l = Limits();
  for (int k = 0; k < MatchSnapshot::kPendingKinds; ++k) {
    const auto kind = static_cast<MatchSnapshot::Pending>(k);
    const double allowed = MatchCheckLimits::RestartSeconds(kind);
    ASSERT_GT(allowed, 2.0) << PendingName(kind);
    MatchChecks checks(l);
    MatchSnapshot s = Sound();
    s.time = 100;
    EXPECT_EQ(checks.Check(s), "");
    // The ball goes dead with the restart pending ...
    s.isPlay = false;
    s.pending[static_cast<size_t>(k)] = true;
    EXPECT_EQ(checks.Check(s), "");
    s.time = 100 + allowed - 0.05;
    EXPECT_EQ(checks.Check(s), "") << PendingName(kind) << " just in time";
    // ... and is in play again: the next dead ball of the kind starts a new wait.
    s.isPlay = true;
    s.time = 200;
    EXPECT_EQ(checks.Check(s), "");
    s.isPlay = false;
    s.time = 300;
    EXPECT_EQ(checks.Check(s), "");
    s.time = 300 + allowed + 0.05;
    const std::string line = checks.Check(s);
    EXPECT_EQ(line.rfind(std::string(PendingName(kind)) + " not taken in time", 0), 0u) << line;
  }
  // A flag left up while the ball is in play, or after the period has ended,
  // is no restart waiting.
  MatchChecks checks(l);
  MatchSnapshot s = Sound();
  s.pending[MatchSnapshot::kCorner] = true;
  EXPECT_EQ(checks.Check(s), "");
  s.time = 1000;
  EXPECT_EQ(checks.Check(s), "");
  s.isPlay = s.isStart = false;
  EXPECT_EQ(checks.Check(s), "");
  s.time = 2000;
  EXPECT_EQ(checks.Check(s), "");
}

}  // namespace
