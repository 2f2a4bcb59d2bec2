// The side's layout choice on a small scene: one side's formation rig as the
// match builds it, a ball and the match manager; the real formation data.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/MatchValues.h"
#include "common/PitchFrame.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "match/ATeam.h"
#include "match/FormationRig.h"
#include "match/Format.h"
#include "match/MatchMa.h"

namespace {

using eng::Vector3;

class OneSide {
 public:
  explicit OneSide(bool benTrai) : benTrai(benTrai), pitch(MatchValues::Of(engine)) {
    eng::Scene& scene = engine.activeScene();
    // The match scene holds its manager disabled until the set-up enables it.
    eng::GameObject* manager = scene.CreateGameObject("Manager");
    manager->SetActive(false);
    match = manager->AddComponent<MatchMa>();
    ball = scene.CreateGameObject("Ball");
    ball->tag = std::string(MatchTags::kBall);
    side = scene.CreateGameObject("Side");
    team = side->AddComponent<ATeam>();
    team->BenTrai = benTrai;
    eng::GameObject* end = scene.CreateGameObject("End", side);
    end->transform()->SetLocalRotation(PitchFrame::EndRotation(benTrai));
    rig = BuildFormationRig(*side, *end, side);
    format = rig.format;
    animator = rig.forma->GetComponent<eng::Animator>();
  }

  // A point given in the side's own frame, where it lies on the pitch.
  Vector3 World(Vector3 local) const { return PitchFrame::FromEndLocal(benTrai, local); }
  Vector3 ZoneCentre(int k) const { return World(pitch.ZoneMarkerLocal(k)); }
  void BallAt(Vector3 world) { ball->transform()->SetPosition(world); }

  bool WithBall() const { return animator->controller() == format->formationn[2 * format->Forrm]; }
  bool WithoutBall() const { return animator->controller() == format->formationn[2 * format->Forrm + 1]; }
  const std::string& State() const { return animator->currentStateName(); }
  void Frames(int n) { engine.RunFrames(n); }

  const bool benTrai;
  eng::Engine engine;
  const PitchFrame pitch;
  MatchMa* match = nullptr;
  eng::GameObject* ball = nullptr;
  eng::GameObject* side = nullptr;
  ATeam* team = nullptr;
  FormationRig rig;
  Format* format = nullptr;
  eng::Animator* animator = nullptr;
};

TEST(FormatRig, BuildsTheSpotsMarkersAndAnchorsTheSidesUse) {
  OneSide s(true);
  ASSERT_NE(s.format, nullptr);
  EXPECT_EQ(s.rig.forma->childCount(), 11);
  EXPECT_EQ(s.format->Khu.size(), static_cast<size_t>(PitchFrame::kZones));
  for (int k = 0; k < PitchFrame::kZones; ++k) {
    ASSERT_TRUE(s.format->Khu[k]) << k;
    EXPECT_LT(Vector3::Distance(s.format->Khu[k]->transform()->position(), s.pitch.ZoneMarkerLocal(k)), 1e-5f) << k;
  }
  ASSERT_EQ(s.rig.lineFree->childCount(), 2);
  EXPECT_EQ(s.rig.lineFree->child(0)->childCount(), 3);
  EXPECT_EQ(s.rig.lineFree->child(1)->childCount(), 7);
  EXPECT_EQ(s.format->formationn.size(), 2 * MatchFormationFiles::Load().formations.size());
  for (const auto& c : s.format->formationn) EXPECT_TRUE(c);
  EXPECT_EQ(s.team->Formatt.get(), s.side);
  EXPECT_EQ(s.team->LineFree.get(), s.rig.lineFree);
  EXPECT_EQ(s.format->Bong.get(), s.ball);
  EXPECT_EQ(s.format->match.get(), s.match);

  // The spots follow the played layout from the next frame on.
  s.BallAt(s.ZoneCentre(3));
  s.format->SetAttack();
  s.Frames(1);
  const eng::AnimationClip& clip = s.animator->controller()->states[s.animator->controller()->FindState("4")].firstClip();
  for (const eng::ClipTrack& t : clip.tracks)
    EXPECT_EQ(s.rig.forma->FindChild(t.path)->transform()->localPosition(), t.SamplePosition(0)) << t.path;
}

// Points given in the side's own frame; each case runs for both ends, where
// the markers have been turned with the side.
TEST(FormatZones, TheFirstWindowInIndexOrderHoldsThePointBoundsIncluded) {
  struct Case {
    const char* what;
    Vector3 local;
    int zone;
  };
  const float w = 0.5f * MatchValues::Load()[MatchValue::ZoneSpacing];
  OneSide probe(true);
  const Vector3 m0 = probe.pitch.ZoneMarkerLocal(0), m4 = probe.pitch.ZoneMarkerLocal(4),
                m7 = probe.pitch.ZoneMarkerLocal(7), m23 = probe.pitch.ZoneMarkerLocal(23);
  const Case cases[] = {
      {"a marker's centre", m7, 7},
      {"exactly a window away in x and z, at the outer corner", m0 + Vector3{-w, 0, w}, 0},
      {"just past the outer corner in x", m0 + Vector3{-w - 0.01f, 0, w}, -1},
      {"just past the outer corner in z", m0 + Vector3{-w, 0, w + 0.01f}, -1},
      {"on the edge shared by 4 and 5", m4 + Vector3{w, 0, 0}, 4},
      {"just into 5", m4 + Vector3{w + 0.01f, 0, 0}, 5},
      {"on the corner of 1, 2, 7 and 8", m7 + Vector3{w, 0, w}, 1},
      {"the centre spot", {0, 0, 0}, 8},
      {"the far corner", m23 + Vector3{w, 0, -w}, 23},
      {"beyond the left touchline's windows", {0, 0, m0.z + w + 0.01f}, -1},
  };
  for (bool benTrai : {true, false}) {
    OneSide s(benTrai);
    for (const Case& c : cases)
      EXPECT_EQ(s.format->ZoneOf(s.World(c.local)), c.zone) << c.what << (benTrai ? " (attacking +x)" : " (attacking -x)");
  }
}

// Which controller and state each operation leaves; "" for a state that is
// not touched (it stays what the case's start left).
TEST(FormatStates, EachOperationChoosesItsControllerAndState) {
  enum Op { Attack, Defend, ThrowAttack, ThrowDefend, FreeAttack, FreeDefend, KickWith, KickWithout, GoalA, GoalD };
  struct Case {
    const char* what;
    Op op;
    int zone;        // the ball (or free-kick point) at this zone's centre
    float ballZ;     // throw-ins: the ball's z in the side's frame (the throw's x is the zone's)
    bool withBall;   // controller expected
    const char* state;
  };
  const Case cases[] = {
      {"open play with the ball", Attack, 3, 0, true, "4"},
      {"open play without it", Defend, 17, 0, false, "18"},
      {"throw-in on the left touchline", ThrowAttack, 2, 10.3f, true, "3"},
      {"throw-in on the right touchline", ThrowAttack, 20, -10.3f, true, "21"},
      {"defending a throw-in", ThrowDefend, 4, 10.3f, false, "5"},
      {"free kick in column 2: two columns up", FreeAttack, 2, 0, true, "5"},
      {"free kick in column 0: two columns up", FreeAttack, 12, 0, true, "15"},
      {"free kick in column 4: one column up", FreeAttack, 4, 0, true, "6"},
      {"free kick in column 5: its own zone", FreeAttack, 5, 0, true, "6"},
      {"defending a free kick in column 2: two columns back", FreeDefend, 20, 0, false, "19"},
      {"defending a free kick in column 5", FreeDefend, 11, 0, false, "10"},
      {"defending a free kick in column 1: the wall, no state", FreeDefend, 19, 0, false, ""},
      {"kick-off with the ball", KickWith, 0, 0, true, "0"},
      {"kick-off without it", KickWithout, 0, 0, false, "0"},
      {"goal kick, taker", GoalA, 0, 0, true, "13"},
      {"goal kick, other side", GoalD, 0, 0, false, "12"},
  };
  for (bool benTrai : {true, false}) {
    OneSide s(benTrai);
    Format& f = *s.format;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (benTrai ? " (attacking +x)" : " (attacking -x)"));
      // Start from the other controller, in a state none of the cases plays.
      if (c.withBall) f.SetDefend(); else f.SetAttack();
      f.SetCorner();
      const Vector3 at = s.ZoneCentre(c.zone);
      s.BallAt(c.op == ThrowAttack || c.op == ThrowDefend ? s.World({s.pitch.ZoneMarkerLocal(c.zone).x, 0, c.ballZ})
                                                          : at);
      switch (c.op) {
        case Attack: f.SetAttack(); break;
        case Defend: f.SetDefend(); break;
        case ThrowAttack: f.SetThrowAttack(s.ball->transform()->position().x); break;
        case ThrowDefend: f.SetThrowDefend(s.ball->transform()->position().x); break;
        case FreeAttack: f.SetFreeKickAttack(at); break;
        case FreeDefend: f.SetFreeKickDefend(at, s.World({-s.pitch.goalLineX, 0, 0})); break;
        case KickWith: f.KickOFFCoBall(); break;
        case KickWithout: f.KickOFFKoBall(); break;
        case GoalA: f.GoalKA(); break;
        case GoalD: f.GoalKD(); break;
      }
      EXPECT_EQ(c.withBall ? s.WithBall() : s.WithoutBall(), true);
      // A new controller starts in its entry state when nothing is played.
      EXPECT_EQ(s.State(), *c.state ? c.state : "0");
    }
  }
}

TEST(FormatStates, ThrowInsSearchOnlyTheTouchlineOnTheBallsSide) {
  struct Case {
    bool benTrai;
    float worldZ;  // of the ball
    int row;
  };
  // A ball on the long axis counts as z <= 0.
  const Case cases[] = {{true, 10.3f, 0}, {true, -10.3f, 3}, {true, 0.0f, 3},
                        {false, 10.3f, 3}, {false, -10.3f, 0}, {false, 0.0f, 0}};
  for (const Case& c : cases) {
    OneSide s(c.benTrai);
    // The throw's x is column 1's for this side; the search compares x only.
    const float x = s.ZoneCentre(1).x;
    s.BallAt({x, 0, c.worldZ});
    s.format->SetThrowAttack(x);
    EXPECT_EQ(s.State(), std::to_string(PitchFrame::Zone(c.row, 1) + 1)) << c.benTrai << " z " << c.worldZ;
    // An x beyond every column: nothing is played.
    s.format->SetCorner();
    s.format->SetThrowDefend(x + (c.benTrai ? -1 : 1) * 3 * s.pitch.zoneSpacing);
    EXPECT_EQ(s.State(), "0") << "a new controller shows its entry state";
  }
}

TEST(FormatStates, CornersAndPenaltiesPlayInTheControllerAlreadyChosen) {
  OneSide s(true);
  s.BallAt(s.ZoneCentre(11));
  s.format->SetDefend();
  s.format->SetCorner();
  EXPECT_TRUE(s.WithoutBall());
  EXPECT_EQ(s.State(), "Corner");
  s.format->SetAttack();
  s.format->SetPen();
  EXPECT_TRUE(s.WithBall());
  EXPECT_EQ(s.State(), "Penalty");
  s.match->SutLuanLuu = true;
  s.format->SetDefend();
  s.format->SetPen();
  EXPECT_TRUE(s.WithoutBall());
  EXPECT_EQ(s.State(), "PenaltyF");
}

TEST(FormatStates, ReassigningTheSameControllerKeepsItsStateRunning) {
  OneSide s(true);
  s.BallAt(s.ZoneCentre(9));
  s.format->SetAttack();
  s.Frames(20);
  const float t = s.animator->normalizedTime();
  ASSERT_GT(t, 0.0f);
  // Every frame of open play asks again for the zone it is in.
  s.format->SetAttack();
  EXPECT_EQ(s.State(), "10");
  EXPECT_EQ(s.animator->normalizedTime(), t);
  // A corner taken: the layout stays while the ball is in no zone.
  s.format->SetCorner();
  s.Frames(5);
  s.BallAt({0, 0, 13});
  s.format->SetAttack();
  EXPECT_EQ(s.State(), "Corner");
  // The other controller starts over in its entry state.
  s.format->SetDefend();
  EXPECT_TRUE(s.WithoutBall());
  EXPECT_EQ(s.State(), "0");
}

TEST(FormatStates, AFormationChangeShowsAtTheNextAssignment) {
  OneSide s(true);
  ASSERT_GE(s.format->formationn.size(), 4u);
  s.BallAt(s.ZoneCentre(9));
  s.format->SetAttack();
  s.format->Forrm = 1;
  EXPECT_EQ(s.animator->controller(), s.format->formationn[0]) << "nothing changes before the next call";
  s.format->SetAttack();
  EXPECT_EQ(s.animator->controller(), s.format->formationn[2]);
  EXPECT_EQ(s.State(), "10");

  eng::Log::Capture log;
  s.format->Forrm = 99;
  s.format->SetDefend();
  s.format->SetDefend();
  EXPECT_EQ(s.animator->controller(), s.format->formationn[1]) << "an unknown formation plays formation 0";
  EXPECT_EQ(log.lines().size(), 1u);
}

class FormatWall : public ::testing::TestWithParam<bool> {};

TEST_P(FormatWall, NearTheOwnGoalTheWallStandsAThirdOfTheWayToGoalFacingTheBall) {
  OneSide s(GetParam());
  const MatchValues values = MatchValues::Load();
  const Vector3 goal = s.World({-s.pitch.goalLineX, 0, 0});
  eng::GameObject* wall = s.rig.lineFree->child(0);
  eng::GameObject* line = s.rig.lineFree->child(1);
  s.BallAt(s.ZoneCentre(14));
  s.format->SetDefend();
  const std::string before = s.State();

  struct Case {
    Vector3 local;  // the free-kick point in the side's frame, in column 0 or 1
    int zone;
  };
  const Case cases[] = {{{-13.0f, 0, 2.0f}, 6}, {{-9.0f, 0, -7.5f}, 19}, {{-12.5f, 0, 0.4f}, 6}};
  for (const Case& c : cases) {
    const Vector3 bb = s.World(c.local);
    SCOPED_TRACE("free kick at " + std::to_string(bb.x) + ", " + std::to_string(bb.z));
    EXPECT_EQ(s.format->FreeKickDefend(bb), c.zone);
    s.format->SetFreeKickDefend(bb, goal);
    EXPECT_EQ(s.State(), before) << "a wall plays no layout";
    const Vector3 anchor = wall->transform()->position();
    const Vector3 expected = bb - (bb - goal) / 3.0f;
    EXPECT_LT(Vector3::Distance(anchor, expected), 1e-4f);
    const Vector3 facing = wall->transform()->rotation() * Vector3::forward();
    EXPECT_LT(Vector3::Distance(facing, (bb - anchor).normalized()), 1e-4f);
    // Three slots side by side across the facing.
    const Vector3 across = wall->child(2)->transform()->position() - wall->child(0)->transform()->position();
    EXPECT_NEAR(across.magnitude(), 2 * values[MatchValue::WallSlotSpacing], 1e-4f);
    EXPECT_NEAR(Vector3::Dot(across, facing), 0.0f, 1e-4f);
    EXPECT_LT(Vector3::Distance(wall->child(1)->transform()->position(), anchor), 1e-4f);
    EXPECT_EQ(line->transform()->localPosition().x, values[MatchValue::DefenceLineX]);
  }
}

TEST_P(FormatWall, TheLineBehindTheWallStepsAcrossByTheKicksZAgainstOne) {
  OneSide s(GetParam());
  eng::GameObject* line = s.rig.lineFree->child(1);
  const Vector3 goal = s.World({-s.pitch.goalLineX, 0, 0});
  const float x = s.ZoneCentre(6).x;
  struct Case {
    float worldZ, lineZ;
  };
  const Case cases[] = {{0.5f, -0.5f}, {1.5f, 0.5f}, {1.0f, 0.0f}, {-3.0f, -0.5f}};
  for (const Case& c : cases) {
    s.format->SetFreeKickDefend({x, 0, c.worldZ}, goal);
    EXPECT_EQ(line->transform()->localPosition().z, c.lineZ) << "kick at z " << c.worldZ;
  }
}

// Off the zone grid (a foul beyond the touchline's windows) there is no wall
// zone: the anchors stay where they were, no layout is played, and the zone
// reads -1, so the set-up shifts the defenders away from the ball instead of
// lining them up on anchors this kick never placed.
TEST_P(FormatWall, AKickInNoZoneBuildsNoWall) {
  OneSide s(GetParam());
  eng::GameObject* wall = s.rig.lineFree->child(0);
  eng::GameObject* line = s.rig.lineFree->child(1);
  s.BallAt(s.ZoneCentre(13));
  s.format->SetDefend();
  const Vector3 wallBefore = wall->transform()->position(), lineBefore = line->transform()->localPosition();
  const Vector3 bb = s.World({-10.0f, 0, 12.0f});
  s.format->SetFreeKickDefend(bb, s.World({-s.pitch.goalLineX, 0, 0}));
  EXPECT_EQ(s.State(), "14");
  EXPECT_EQ(wall->transform()->position(), wallBefore);
  EXPECT_EQ(line->transform()->localPosition(), lineBefore);
  EXPECT_EQ(s.format->FreeKickDefend(bb), -1);
  EXPECT_TRUE(s.WithoutBall());
}

INSTANTIATE_TEST_SUITE_P(BothEnds, FormatWall, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "AttackingPlusX" : "AttackingMinusX"; });

struct FieldCounter : eng::FieldVisitor {
  int fields = 0;
  void Visit(void*, const eng::FieldOps*) override { ++fields; }
};

TEST(FormatClone, AuthoredFieldsReachTheCloneAndPointIntoIt) {
  OneSide s(true);
  FieldCounter count;
  s.format->Fields(count);
  EXPECT_EQ(count.fields, 8) << "Bong, Forma, Teame, LineFree, formationn, Khu, Forrm, match";

  s.format->Forrm = 2;
  eng::GameObject* copy = s.engine.activeScene().Instantiate(*s.side);
  Format* f = copy->GetComponent<Format>();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Forrm, 2);
  EXPECT_EQ(f->formationn, s.format->formationn);
  EXPECT_EQ(f->Bong.get(), s.ball);
  EXPECT_EQ(f->match.get(), s.match);
  EXPECT_EQ(f->Teame.get(), copy);
  ASSERT_TRUE(f->Forma);
  EXPECT_TRUE(f->Forma->IsChildOf(copy));
  EXPECT_TRUE(f->LineFree->IsChildOf(copy));
  ASSERT_EQ(f->Khu.size(), s.format->Khu.size());
  for (const auto& k : f->Khu) EXPECT_TRUE(k->IsChildOf(copy));
  EXPECT_EQ(copy->GetComponent<ATeam>()->Formatt.get(), copy);
  // The copy drives its own spots.
  s.BallAt(s.pitch.ZoneMarkerLocal(2));
  f->SetAttack();
  EXPECT_EQ(f->Forma->GetComponent<eng::Animator>()->currentStateName(), "3");
  EXPECT_EQ(s.State(), "") << "the template's spots are left alone";
}

}  // namespace
