// The match's formation layouts as the game loads them: every formation the
// lineup screen offers, both controllers, every state, checked against the
// pitch and the bodies of data/match.json.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "common/MatchValues.h"
#include "common/PitchFrame.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "match/FormationRig.h"
#include "scenes/FormationCatalog.h"

namespace {

using eng::Vector3;
using Layout = std::array<Vector3, 11>;

// Layouts must settle inside the 0.2 s between a set-up's layout and its
// teleport.
constexpr float kSettleSeconds = 0.15f;
// Bodies are drawn at up to 1.05 times their scale-1 size.
constexpr float kLargestBodyScale = 1.05f;
// Room between two bodies standing on neighbouring spots.
constexpr float kClearance = 0.3f;
// At the kick-off nobody but the kicker stands within 1 of the ball.
constexpr float kKickOffRoom = 1.0f;
// Corner balls come down at heading height over this band (section 3 of the
// geometry): local x 14 to 15.5, |z| 2 to 3.
constexpr float kCornerXLow = 14.0f, kCornerXHigh = 15.5f, kCornerZLow = 2.0f, kCornerZHigh = 3.0f;

std::vector<std::string> StateNames() {
  std::vector<std::string> names;
  for (int i = 0; i <= 24; ++i) names.push_back(std::to_string(i));
  for (const char* s : {"Corner", "Penalty", "PenaltyF"}) names.push_back(s);
  return names;
}
bool IsZoneState(const std::string& s) { return s != "0" && std::isdigit(static_cast<unsigned char>(s[0])); }

struct Controller {
  std::string file;
  std::map<std::string, Layout> states;
};
struct Formation {
  std::string name;
  std::array<eng::Vector2, 11> places{};  // the lineup screen's drawing
  Controller with, without;
};

class FormationLayoutData : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    eng::Log::Capture log;
    const scenes::FormationCatalog catalog = scenes::FormationCatalog::Load();
    const MatchFormationFiles files = MatchFormationFiles::Load();
    faults_ = log.lines();
    eng::Engine engine;
    eng::AnimationLibrary& library = eng::AnimationLibrary::Of(engine);
    const size_t n = std::min(catalog.formations.size(), files.formations.size());
    for (size_t f = 0; f < n; ++f) {
      Formation m;
      m.name = files.formations[f].name;
      m.places = catalog.formations[f].places;
      m.with = Read(library, files.formations[f].withBall);
      m.without = Read(library, files.formations[f].withoutBall);
      all_.push_back(std::move(m));
    }
    offered_ = catalog.formations.size();
    for (const auto& f : catalog.formations) offeredNames_.push_back(f.name);
    listed_ = files.formations.size();
  }
  static void TearDownTestSuite() { all_.clear(); }

  // Each state's pose once its clip has settled; a state whose clip moves
  // after kSettleSeconds, or leaves a spot undriven, fails here.
  static Controller Read(eng::AnimationLibrary& library, const std::string& file) {
    Controller c;
    c.file = file;
    eng::ControllerPtr p = library.Controller(file);
    if (!p) return c;
    for (const eng::AnimatorState& s : p->states) {
      for (const eng::AnimatorTransition& t : s.transitions)
        EXPECT_LE(t.duration, kSettleSeconds) << file << " " << s.name;
      const eng::AnimationClip& clip = s.firstClip();
      Layout l;
      std::array<bool, 11> driven{};
      for (const eng::ClipTrack& t : clip.tracks) {
        const bool spot = !t.path.empty() && t.path.size() <= 2 &&
                          std::all_of(t.path.begin(), t.path.end(), [](char ch) { return ch >= '0' && ch <= '9'; }) &&
                          std::stoi(t.path) < 11 && std::to_string(std::stoi(t.path)) == t.path;
        EXPECT_TRUE(spot && !t.position.empty()) << file << " " << s.name << " drives " << t.path;
        if (!spot || t.position.empty()) continue;
        const int i = std::stoi(t.path);
        for (const eng::Vector3Key& k : t.position) EXPECT_LE(k.time, kSettleSeconds) << file << " " << s.name;
        l[i] = t.SamplePosition(clip.length);
        driven[i] = true;
      }
      for (int i = 0; i < 11; ++i) EXPECT_TRUE(driven[i]) << file << " " << s.name << " leaves spot " << i;
      c.states[s.name] = l;
    }
    for (const auto& t : p->anyStateTransitions) EXPECT_LE(t.duration, kSettleSeconds) << file;
    return c;
  }

  template <class F>
  void EachState(F f) const {
    for (const Formation& m : all_)
      for (bool withBall : {true, false})
        for (const auto& [name, layout] : (withBall ? m.with : m.without).states) {
          SCOPED_TRACE(m.name + (withBall ? " with the ball, state " : " without it, state ") + name);
          f(m, withBall, name, layout);
        }
  }

  const MatchValues values = MatchValues::Load();
  const PitchFrame pitch{values};
  const float bodies =
      2 * std::max(values[MatchValue::PlayerCapsuleRadius], values[MatchValue::KeeperCapsuleRadius]) * kLargestBodyScale +
      kClearance;

  static inline std::vector<Formation> all_;
  static inline std::vector<std::string> faults_, offeredNames_;
  static inline size_t offered_ = 0, listed_ = 0;
};

TEST_F(FormationLayoutData, EveryOfferedFormationHasBothControllersWithEveryState) {
  EXPECT_TRUE(faults_.empty()) << faults_.front();
  ASSERT_GE(offered_, 1u);
  ASSERT_EQ(listed_, offered_) << "a formation of the lineup screen has no match layouts";
  for (size_t f = 0; f < all_.size(); ++f) {
    EXPECT_EQ(all_[f].name, offeredNames_[f]) << "the layouts are not in the lineup screen's order";
    for (const Controller* c : {&all_[f].with, &all_[f].without}) {
      EXPECT_EQ(c->states.size(), StateNames().size()) << c->file;
      for (const std::string& s : StateNames()) EXPECT_TRUE(c->states.count(s)) << c->file << " has no state " << s;
    }
  }
}

TEST_F(FormationLayoutData, EverySpotIsOnThePitchAndTheKeeperInHisArea) {
  EachState([&](const Formation&, bool, const std::string&, const Layout& l) {
    for (int i = 0; i < 11; ++i) {
      EXPECT_TRUE(pitch.OnPitch(l[i])) << "spot " << i << " at " << l[i].x << ", " << l[i].z;
      EXPECT_EQ(l[i].y, 0.0f) << "spot " << i;
    }
    EXPECT_TRUE(pitch.InOwnPenaltyArea(true, l[10])) << "keeper at " << l[10].x << ", " << l[10].z;
  });
}

TEST_F(FormationLayoutData, NoTwoTeamMatesAreCloserThanTheirBodiesAllow) {
  EachState([&](const Formation&, bool, const std::string&, const Layout& l) {
    for (int i = 0; i < 11; ++i)
      for (int j = i + 1; j < 11; ++j) EXPECT_GE(Vector3::Distance(l[i], l[j]), bodies) << "spots " << i << ", " << j;
  });
}

// Restarts teleport both sides onto their spots at once: any zone layout may
// meet any zone layout of the other side (throw-ins, goal kicks and free
// kicks pick shifted zones), and the dedicated states meet their namesakes.
TEST_F(FormationLayoutData, OpponentsTeleportedTogetherNeverOverlap) {
  int pairs = 0;
  for (const Formation& a : all_)
    for (const Formation& b : all_)
      for (const auto& [sa, la] : a.with.states)
        for (const auto& [sb, lb] : b.without.states) {
          if (IsZoneState(sa) ? !IsZoneState(sb) : sa != sb) continue;
          ++pairs;
          for (int i = 0; i < 11; ++i)
            for (int j = 0; j < 11; ++j) {
              const Vector3 other = PitchFrame::FromEndLocal(false, lb[j]);
              ASSERT_GE(Vector3::Distance(la[i], other), bodies)
                  << a.name << " with the ball, state " << sa << " spot " << i << " meets " << b.name
                  << " without it, state " << sb << " spot " << j;
            }
        }
  EXPECT_GT(pairs, 0);
}

TEST_F(FormationLayoutData, KickOffLayoutsKeepTheCircleClearButForTheKicker) {
  const Vector3 centre = values.Vec(MatchValue::CentreSpot);
  const Vector3 ground{centre.x, 0, centre.z};
  const float ball = values[MatchValue::BallRadius];
  for (const Formation& m : all_) {
    SCOPED_TRACE(m.name);
    const Layout& with = m.with.states.at("0");
    // The kicker stands behind the ball within the pick-up reach of the
    // smallest player, yet clear of his own body.
    const float reach = values[MatchValue::PlayerHoldRadius] * 0.8f + ball;
    const float body = values[MatchValue::PlayerCapsuleRadius] * kLargestBodyScale + ball;
    EXPECT_LE(Vector3::Distance(with[0], ground), reach);
    EXPECT_GT(Vector3::Distance(with[0], ground), body);
    EXPECT_LT(with[0].x, 0.0f);
    for (int i = 0; i < 11; ++i) {
      EXPECT_LE(with[i].x, 0.0f) << "spot " << i << " in the other half";
      if (i > 0) {
        EXPECT_GE(Vector3::Distance(with[i], ground), kKickOffRoom) << "spot " << i;
      }
    }
    const Layout& without = m.without.states.at("0");
    for (int i = 0; i < 11; ++i) {
      EXPECT_GT(Vector3::Distance(without[i], ground), values[MatchValue::CentreCircleRadius]) << "spot " << i;
      EXPECT_LE(without[i].x, -0.3f) << "spot " << i;
    }
  }
}

TEST_F(FormationLayoutData, SetPiecesPutPlayersWhereTheRulesAndTheBallWantThem) {
  const Vector3 spot{pitch.penaltySpotX, 0, 0};
  const float arc = values[MatchValue::PenaltyArcRadius];
  for (const Formation& m : all_) {
    SCOPED_TRACE(m.name);
    const Layout& corner = m.with.states.at("Corner");
    for (int i = 0; i < 2; ++i) {
      EXPECT_GE(corner[i].x, kCornerXLow) << "attacker " << i;
      EXPECT_LE(corner[i].x, kCornerXHigh) << "attacker " << i;
      EXPECT_GE(std::fabs(corner[i].z), kCornerZLow) << "attacker " << i;
      EXPECT_LE(std::fabs(corner[i].z), kCornerZHigh) << "attacker " << i;
    }
    // At a penalty in play only the keepers (and the kicker, placed by the
    // set-up) are in the area or the arc.
    const Layout& kicking = m.with.states.at("Penalty");
    const Layout& saving = m.without.states.at("Penalty");
    for (int i = 0; i < 10; ++i) {
      EXPECT_FALSE(pitch.InPenaltyAreaAttackedBy(true, kicking[i])) << "kicking side's spot " << i;
      EXPECT_GE(Vector3::Distance(kicking[i], spot), arc) << "kicking side's spot " << i;
      EXPECT_FALSE(pitch.InOwnPenaltyArea(true, saving[i])) << "saving side's spot " << i;
      EXPECT_GE(Vector3::Distance(saving[i], PitchFrame::OtherEnd(spot)), arc) << "saving side's spot " << i;
    }
    // In a shoot-out everyone but the keepers waits in the centre circle.
    for (const Layout* l : {&m.with.states.at("PenaltyF"), &m.without.states.at("PenaltyF")})
      for (int i = 0; i < 10; ++i)
        EXPECT_LT(Vector3::Distance((*l)[i], Vector3{}), values[MatchValue::CentreCircleRadius]) << "spot " << i;
  }
}

// Spots of one line keep the lineup screen's left-to-right order in every
// state: the side's left is +z in its own frame.
TEST_F(FormationLayoutData, PlayersKeepTheirSideOfThePitch) {
  const int lines[3][2] = {{0, 1}, {2, 5}, {6, 9}};
  EachState([&](const Formation& m, bool, const std::string&, const Layout& l) {
    for (const auto& line : lines)
      for (int i = line[0]; i <= line[1]; ++i)
        for (int j = line[0]; j <= line[1]; ++j)
          if (m.places[i].x + 30 < m.places[j].x) {
            EXPECT_GE(l[i].z, l[j].z) << "spot " << i << " is drawn left of " << j << " but stands right of it";
          }
  });
}

struct Spread {
  float meanX = 0, meanZ = 0, width = 0, depth = 0;
};
Spread SpreadOf(const Layout& l) {
  Spread s;
  float lowX = 1e9f, highX = -1e9f, lowZ = 1e9f, highZ = -1e9f;
  for (int i = 0; i < 10; ++i) {
    s.meanX += l[i].x / 10;
    s.meanZ += l[i].z / 10;
    lowX = std::min(lowX, l[i].x), highX = std::max(highX, l[i].x);
    lowZ = std::min(lowZ, l[i].z), highZ = std::max(highZ, l[i].z);
  }
  s.width = highZ - lowZ;
  s.depth = highX - lowX;
  return s;
}

// Open play: the shape follows the ball up the pitch and across it; without
// the ball it is narrower, shorter and lower than with it, and the back four
// stay goal-side of a ball outside the own goal's column.
TEST_F(FormationLayoutData, ShapesFollowTheBallCompactWithoutItStretchedWithIt) {
  for (const Formation& m : all_) {
    SCOPED_TRACE(m.name);
    for (const Controller* c : {&m.with, &m.without})
      for (int k = 0; k < PitchFrame::kZones; ++k) {
        const Spread here = SpreadOf(c->states.at(std::to_string(k + 1)));
        const int row = PitchFrame::ZoneRow(k), column = PitchFrame::ZoneColumn(k);
        if (column > 0) {
          const Spread behind = SpreadOf(c->states.at(std::to_string(PitchFrame::Zone(row, column - 1) + 1)));
          EXPECT_GT(here.meanX, behind.meanX) << c->file << " zone " << k;
        }
        if (row > 0) {
          const Spread left = SpreadOf(c->states.at(std::to_string(PitchFrame::Zone(row - 1, column) + 1)));
          EXPECT_LT(here.meanZ, left.meanZ) << c->file << " zone " << k;
        }
      }
    for (int k = 0; k < PitchFrame::kZones; ++k) {
      SCOPED_TRACE("zone " + std::to_string(k));
      const Layout& attack = m.with.states.at(std::to_string(k + 1));
      const Layout& defend = m.without.states.at(std::to_string(k + 1));
      const Spread a = SpreadOf(attack), d = SpreadOf(defend);
      EXPECT_LT(d.width, a.width);
      EXPECT_LT(d.depth, a.depth);
      EXPECT_LT(d.meanX, a.meanX);
      if (PitchFrame::ZoneColumn(k) > 0) {
        for (int i = 6; i <= 9; ++i)
          EXPECT_LT(defend[i].x, pitch.ZoneMarkerLocal(k).x) << "defender " << i << " is caught upfield";
      }
    }
  }
}

}  // namespace
