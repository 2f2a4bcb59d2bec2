// The computer's carrier: what a draw makes him do where he stands, how he
// carries the ball, how team-mates score as pass targets and which one he
// picks. Positions are given for the side attacking +x; every table runs
// mirrored for the other side too.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChaserFixture.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "match/FootShot.h"

namespace {

using eng::Vector3;
using matchtest::ChaserPitch;
using Move = PlaA::OnBall;

Vector3 Mirror(Vector3 v, bool benTrai) { return benTrai ? v : Vector3{-v.x, v.y, -v.z}; }

const char* NameOf(Move m) {
  switch (m) {
    case Move::Shoot: return "shoot";
    case Move::Pass: return "pass";
    case Move::Turn: return "turn";
    default: return "nothing";
  }
}

// Every band edge of the draw (1, 39 | 40, 50 | 51, 52 | 53, 100 | 101, 149)
// at the places the bands' bounds fall.
TEST(ComputerOnTheBall, TheDrawsBandsByWhereTheCarrierStands) {
  struct Case {
    float x, z;
    bool closeAhead, turning;
    std::vector<int> draws;
    Move expected;
  } cases[] = {
      // In front of goal, nobody close: bands A, B and C all shoot.
      {13, 2, false, false, {1, 39, 51, 52, 101, 149}, Move::Shoot},
      {13, 2, false, false, {40, 50, 53, 100}, Move::Nothing},
      // Wider: band A turns him, B (|z| ≤ 4.5) and C (|z| ≤ 5) shoot.
      {13, 4, false, false, {101, 149}, Move::Turn},
      {13, 4, false, false, {1, 39, 51, 52}, Move::Shoot},
      // At x = 12 exactly band A needs more (x > 12), band C not (x ≥ 12).
      {12, 0, false, false, {101}, Move::Turn},
      {12, 0, false, false, {1, 39}, Move::Shoot},
      {11.99f, 0, false, false, {1, 39}, Move::Nothing},
      {12, 5, false, false, {1}, Move::Shoot},
      {12, 5.01f, false, false, {1}, Move::Nothing},
      // Band A with an opponent close ahead: clear from deep, shoot in
      // front of goal, pass elsewhere.
      {-9.5f, 0, true, false, {101, 149}, Move::Shoot},
      {-9, 0, true, false, {101}, Move::Pass},
      {-8.5f, 0, true, false, {101}, Move::Pass},
      {12.01f, 3.5f, true, false, {101}, Move::Shoot},
      {12.01f, 3.51f, true, false, {101}, Move::Pass},
      {12, 0, true, false, {101}, Move::Pass},
      // Band A, nobody close, away from goal: turn from x > -8, pass from
      // deeper.
      {-7.99f, 8, false, false, {101}, Move::Turn},
      {-8, 0, false, false, {101}, Move::Pass},
      // Band B: a shot from x > 10 with |z| ≤ 4.5, an early pass before 9,
      // nothing in between.
      {10.01f, 4.5f, false, false, {51, 52}, Move::Shoot},
      {10, 0, false, false, {51}, Move::Nothing},
      {10.01f, 4.51f, false, false, {51}, Move::Nothing},
      {9, 0, false, false, {52}, Move::Nothing},
      {8.99f, 0, false, false, {52}, Move::Pass},
      {-15, 9, true, false, {51}, Move::Pass},
      // Turning towards goal: no band takes a decision.
      {13, 2, false, true, {1, 39, 51, 52, 101, 149}, Move::Nothing},
      {-9.5f, 0, true, true, {101}, Move::Nothing},
  };
  for (const bool benTrai : {true, false})
    for (const Case& c : cases)
      for (const int r : c.draws) {
        const Vector3 at = Mirror({c.x, 0, c.z}, benTrai);
        EXPECT_EQ(PlaA::ChooseOnBall(r, at, benTrai, c.closeAhead, c.turning), c.expected)
            << "r " << r << " at (" << at.x << ", " << at.z << ") close " << c.closeAhead << " turning "
            << c.turning << " benTrai " << benTrai << ": wanted " << NameOf(c.expected);
      }
}

// The carrier of side A at entry 0, with the markers the play reads: his
// facing (`Go`) and the attacked goal's direction (`Att`), and a body of
// his own that takes velocities.
class ComputerCarrier : public ChaserPitch {
 protected:
  void SetUp() override {
    ChaserPitch::SetUp();
    carrier = &Player(0);
    eng::GameObject* root = Entry(0);
    carrier->mybody = root->GetComponent<eng::Rigidbody>();
    carrier->mybody->SetKinematic(false);
    carrier->mybody->useGravity = false;
    carrier->Go = scene.CreateGameObject("Go", root);
    carrier->Att = scene.CreateGameObject("Att", root);
    carrier->Bong = ball;
    carrier->Shot = scene.CreateGameObject("Shot", root);
    foot = carrier->Shot->AddComponent<FootShot>();
    carrier->doiThu = eng::LayerBit(MatchLayers::kSideB);
    carrier->speed = 9.0f;
    carrier->tlSpeed = 0.3f;
    for (auto& o : opponents) o = Opponent(kAway);
    Scatter(0);  // nobody stands in the carrier's body
  }

  // The carrier at `at` with the ball at his feet, facing `facing`
  // (a direction in x and z), attacking towards `attack`.
  void Carrier(Vector3 at, Vector3 facing, bool benTrai) {
    side->BenTrai = benTrai;
    Place(0, at);
    carrier->mybody->SetVelocity({});
    carrier->Go->transform()->SetPosition(at + facing * 0.35f);
    carrier->Att->transform()->SetPosition(at + Vector3{benTrai ? 1.2f : -1.2f, 0, 0});
    BallAt(at);
  }
  // Opponents where given, the rest far away; a step, so that the overlap
  // tests see them where they now stand.
  void Opponents(std::vector<Vector3> at) {
    for (size_t i = 0; i < opponents.size(); ++i)
      opponents[i]->transform()->SetPosition(i < at.size() ? at[i] : kAway);
    engine.Frame(eng::Time::kFixedDeltaTime);  // exactly one step
  }

  static constexpr Vector3 kAway{0, 0, 60};
  // What AutoAttack started: the sequences' first steps run at once and arm
  // the foot (a pass or a shot) and set shotN.
  Move Started() const {
    if (!carrier->shotN) return carrier->XoayLook ? Move::Turn : Move::Nothing;
    if (foot->shoot) return Move::Shoot;
    return foot->pass || foot->passL ? Move::Pass : Move::Nothing;
  }
  void Reset() {
    carrier->StopAllRoutines();
    carrier->shotN = carrier->XoayLook = carrier->KoXoay = false;
    foot->pass = foot->passL = foot->shoot = false;
    match->PenK = false;
  }

  PlaA* carrier = nullptr;
  FootShot* foot = nullptr;
  std::vector<eng::GameObject*> opponents = std::vector<eng::GameObject*>(2);
};

// Each row isolates a term of the score; the sums are worked out in the
// comments (base 10, or 9 marked; -8 for a blocked short pass; width +4/+2
// from a wing, not at a throw-in; +1 out to a wing; direction ±1; -2 back
// into the own half from up the pitch; +2 from the wing into the box;
// distance +1 short / -1 long on a clear lane).
TEST_F(ComputerCarrier, DiemSoAddsUpEachTerm) {
  struct Case {
    const char* name;
    Vector3 carrier, mate;
    float GocN;
    std::vector<Vector3> opponents;
    bool throwIn;
    int expected;
    bool GapEne, KoPass;
  } cases[] = {
      {"9 away, clear lane, no other term: 10 - 1", {0, 0, 0}, {-9, 0, 0}, 0, {}, false, 9, false, false},
      {"8 away counts as long: 10 - 1", {0, 0, 0}, {-8, 0, 0}, 0, {}, false, 9, false, false},
      {"7 away: 10 + 1", {0, 0, 0}, {-7, 0, 0}, 0, {}, false, 11, false, false},
      {"7 away, an opponent in the lane: 10 - 8", {0, 0, 0}, {-7, 0, 0}, 0, {{-3.5f, 0, 0}}, false, 2, false, true},
      {"9 away, an opponent in the lane: 10", {0, 0, 0}, {-9, 0, 0}, 0, {{-4.5f, 0, 0}}, false, 10, false, true},
      {"marked, clear lane: 9 + 1", {0, 0, 0}, {-7, 0, 0}, 0, {{-7, 0, 0.8f}}, false, 10, true, false},
      {"from a wing to the middle: 10 + 4 + 1", {0, 0, 5}, {-3, 0, 1}, 0, {}, false, 15, false, false},
      {"from a wing inside: 10 + 2 + 1", {0, 0, -4.5f}, {-3, 0, -3}, 0, {}, false, 13, false, false},
      {"from a wing at a throw-in: 10 + 1", {0, 0, 5}, {-3, 0, 1}, 0, {}, true, 11, false, false},
      {"out to a wing: 10 + 1 + 1", {0, 0, 0}, {-3, 0, 4.5f}, 0, {}, false, 12, false, false},
      {"out to a wing at a throw-in: the same", {0, 0, 0}, {-3, 0, 4.5f}, 0, {}, true, 12, false, false},
      {"facing forward, mate ahead: 10 + 1 + 1", {0, 0, 0}, {3, 0, 0}, 89.9f, {}, false, 12, false, false},
      {"facing forward, mate behind: 10 + 1", {0, 0, 0}, {-3, 0, 0}, 89.9f, {}, false, 11, false, false},
      {"facing back, mate behind: 10 + 1 + 1", {0, 0, 0}, {-3, 0, 0}, 90, {}, false, 12, false, false},
      {"facing back, mate ahead: 10 + 1", {0, 0, 0}, {3, 0, 0}, 180, {}, false, 11, false, false},
      {"facing back from deep, mate behind: 10 - 1 + 1", {-8, 0, 0}, {-11, 0, 0}, 180, {}, false, 10, false, false},
      {"facing back just short of deep: 10 + 1 + 1", {-7.99f, 0, 0}, {-11, 0, 0}, 180, {}, false, 12, false, false},
      {"up the pitch, back into the own half: 10 - 2 + 1", {4.01f, 0, 0}, {-1, 0, 0}, 0, {}, false, 9, false, false},
      {"at x = 4, not yet up the pitch: 10 + 1", {4, 0, 0}, {-1, 0, 0}, 0, {}, false, 11, false, false},
      {"wing into the box: 10 + 2 + 1 + 2 + 1", {12, 0, 7.5f}, {12.5f, 0, 2}, 0, {}, false, 16, false, false},
      {"not wide enough for it: 10 + 2 + 1 + 1", {12, 0, 7}, {12.5f, 0, 2}, 0, {}, false, 14, false, false},
      {"the lowest score: 9 - 8 - 2", {4.5f, 0, 0}, {-1, 0, 0}, 0, {{-0.5f, 0, 0}}, false, -1, true, true},
  };
  for (const bool benTrai : {true, false})
    for (const Case& c : cases) {
      Carrier(Mirror(c.carrier, benTrai), {benTrai ? 1.0f : -1.0f, 0, 0}, benTrai);
      std::vector<Vector3> opp;
      for (const Vector3& o : c.opponents) opp.push_back(Mirror(o, benTrai));
      Opponents(opp);
      match->ThrowN = c.throwIn;
      EXPECT_EQ(carrier->DiemSo(Mirror(c.mate, benTrai), c.GocN), c.expected) << c.name << ", benTrai " << benTrai;
      EXPECT_EQ(carrier->GapEne, c.GapEne) << c.name;
      EXPECT_EQ(carrier->KoPass, c.KoPass) << c.name;
    }
}

// The best pass target among the list: a team-mate on the pitch, ties to
// the lower slot, never the keeper's slot, never a sent-off player even
// when every team-mate on the pitch scores below the 0 he would score.
TEST_F(ComputerCarrier, TinhDiemPicksTheBestTeamMateOnThePitch) {
  // Scores from the carrier at x = 4.5 facing the attacked goal, the ball at
  // his feet: Low -1 (marked, blocked, back into the own half: 9 - 8 - 2),
  // Mid 12 (ahead of the ball, short: 10 + 1 + 1) and its mirror MidToo,
  // High 13 (the same, out to a wing: + 1).
  enum Slot { Keeper, Off, Low, Mid, MidToo, High };
  struct Case {
    const char* name;
    std::vector<Slot> slots;
    int expected;
  } cases[] = {
      {"a sent-off player in slot 0 with a team-mate scoring -1 after him", {Off, Low}, 1},
      {"the keeper, then a sent-off player, then a team-mate scoring -1", {Keeper, Off, Low}, 2},
      {"the keeper's slot is never chosen, even over -1", {Keeper, Low}, 1},
      {"ties go to the lower slot", {Keeper, Mid, Off, MidToo, Low}, 1},
      {"a strictly higher score wins", {Low, Mid, MidToo, High}, 3},
  };
  for (const bool benTrai : {true, false})
    for (const Case& c : cases) {
      Carrier(Mirror({4.5f, 0, 0}, benTrai), {benTrai ? 1.0f : -1.0f, 0, 0}, benTrai);
      // The -1 team-mate is marked and blocked behind the halfway line.
      Opponents({Mirror({-0.5f, 0, 0}, benTrai)});
      carrier->TeamMate.assign(c.slots.size(), nullptr);
      for (size_t i = 0; i < c.slots.size(); ++i) {
        const int entry = static_cast<int>(i) + 1;  // entries 1.. are free to stand anywhere
        Entry(entry)->SetActive(true);
        eng::GameObject* mate = Entry(entry);
        switch (c.slots[i]) {
          case Keeper: mate = Entry(10); break;
          case Off: Place(entry, Mirror({7, 0, 0}, benTrai)); Entry(entry)->SetActive(false); break;
          case Low: Place(entry, Mirror({-1, 0, 0}, benTrai)); break;
          case Mid: Place(entry, Mirror({7.5f, 0, 2}, benTrai)); break;
          case MidToo: Place(entry, Mirror({7.5f, 0, -2}, benTrai)); break;
          case High: Place(entry, Mirror({7.5f, 0, 5}, benTrai)); break;
        }
        carrier->TeamMate[i] = mate;
      }
      EXPECT_EQ(carrier->TinhDiem(), c.expected) << c.name << ", benTrai " << benTrai;
      for (int e = 1; e < 10; ++e) Entry(e)->SetActive(true);
    }
}

// The facing decides the direction term: facing the attacked goal the
// team-mate ahead of the ball gets the pass, facing back the one behind it.
TEST_F(ComputerCarrier, TinhDiemMeasuresTheFacingAgainstTheAttackedGoal) {
  for (const bool benTrai : {true, false})
    for (const bool forward : {true, false}) {
      const float s = benTrai ? 1.0f : -1.0f;
      Carrier({0, 0, 0}, {forward ? s : -s, 0, 0.2f}, benTrai);
      Opponents({});
      Place(1, {-3 * s, 0, 0});  // behind the ball
      Place(2, {3 * s, 0, 0});   // ahead of it
      carrier->TeamMate = {Entry(10), Entry(1), Entry(2)};
      EXPECT_EQ(carrier->TinhDiem(), forward ? 2 : 1) << "forward " << forward << " benTrai " << benTrai;
    }
}

// The draw decides, and AutoAttack starts the shot or the pass sequence or
// the turn, at each band edge; mirrored for the other side.
TEST_F(ComputerCarrier, AutoAttackStartsWhatTheDrawDecides) {
  struct Case {
    Vector3 at;
    bool closeAhead;
    int draw;
    Move expected;
  } cases[] = {
      {{13, 0, 2}, false, 1, Move::Shoot},      {{13, 0, 2}, false, 39, Move::Shoot},
      {{13, 0, 2}, false, 40, Move::Nothing},   {{13, 0, 2}, false, 50, Move::Nothing},
      {{13, 0, 2}, false, 51, Move::Shoot},     {{13, 0, 2}, false, 52, Move::Shoot},
      {{13, 0, 2}, false, 53, Move::Nothing},   {{13, 0, 2}, false, 100, Move::Nothing},
      {{13, 0, 2}, false, 101, Move::Shoot},    {{13, 0, 2}, false, 149, Move::Shoot},
      {{0, 0, 1}, false, 101, Move::Turn},      {{0, 0, 1}, false, 52, Move::Pass},
      {{-9.5f, 0, 0}, true, 101, Move::Shoot},  {{-8.5f, 0, 0}, true, 101, Move::Pass},
      // Wide by the goal line he crosses at once, whatever the draw.
      {{13, 0, 5.01f}, false, 45, Move::Pass},  {{-13, 0, -6}, false, 101, Move::Pass},
      {{12.99f, 0, 6}, false, 45, Move::Nothing}, {{13, 0, 5}, false, 45, Move::Nothing},
  };
  for (const bool benTrai : {true, false})
    for (const Case& c : cases) {
      Reset();
      Carrier(Mirror(c.at, benTrai), {benTrai ? 1.0f : -1.0f, 0, 0}, benTrai);
      Opponents({});
      carrier->DichToiGan = c.closeAhead;
      carrier->TeamMate = {Entry(10), Entry(1)};
      engine.random().Script({static_cast<double>(c.draw)});
      carrier->AutoAttack();
      EXPECT_EQ(Started(), c.expected) << "r " << c.draw << " at (" << c.at.x << ", " << c.at.z << ") close "
                                       << c.closeAhead << " benTrai " << benTrai << ": wanted " << NameOf(c.expected);
    }
}

// A pending penalty stops the cross by the goal line as it stops the
// carrying; a sequence running stops both and every band.
TEST_F(ComputerCarrier, NoCrossByTheGoalLineDuringAPenaltyOrASequence) {
  for (const bool penalty : {true, false}) {
    Reset();
    Carrier({13, 0, 6}, {1, 0, 0}, true);
    match->PenK = penalty;
    carrier->shotN = !penalty;
    engine.random().Script({45});
    carrier->AutoAttack();
    EXPECT_FALSE(foot->pass || foot->passL || foot->shoot) << penalty;
    EXPECT_EQ(carrier->shotN, !penalty) << penalty;
  }
}

TEST_F(ComputerCarrier, CarriesTheBallTheWayHeFacesAtHisRunSpeed) {
  for (const bool benTrai : {true, false}) {
    Carrier(Mirror({2, 0, 1}, benTrai), {0.6f, 0, 0.8f}, benTrai);
    carrier->mybody->SetVelocity({0, 0.5f, 0});
    engine.random().Script({45});  // a draw that does nothing
    carrier->AutoAttack();
    const Vector3 v = carrier->mybody->velocity();
    EXPECT_NEAR(v.x, 0.6f * 9.0f * 0.3f, 1e-4f) << benTrai;
    EXPECT_NEAR(v.z, 0.8f * 9.0f * 0.3f, 1e-4f) << benTrai;
    EXPECT_NEAR(v.y, 0.5f, 1e-4f) << "the vertical velocity stays";
    EXPECT_EQ(engine.random().scriptedLeft(), 0u);
  }
}

// With a penalty pending, or one of his sequences running, he gets no
// carrying velocity; the frame's draw is taken all the same, and decides
// nothing while a sequence runs.
TEST_F(ComputerCarrier, NoCarryingDuringAPenaltyOrARunningSequence) {
  struct Case {
    const char* name;
    bool penalty, running;
    bool turns;
  } cases[] = {{"a penalty pending", true, false, true}, {"a sequence running", false, true, false}};
  for (const Case& c : cases) {
    Carrier({0, 0, 0}, {1, 0, 0}, true);
    carrier->mybody->SetVelocity({});
    carrier->XoayLook = false;
    match->PenK = c.penalty;
    carrier->shotN = c.running;
    engine.random().Script({101});  // band A, nobody close, midfield: turn
    carrier->AutoAttack();
    EXPECT_EQ(carrier->mybody->velocity(), Vector3{}) << c.name;
    EXPECT_EQ(engine.random().scriptedLeft(), 0u) << c.name;
    EXPECT_EQ(carrier->XoayLook, c.turns) << c.name;
  }
}

// The list of pass targets: the side's outfield players in the order the
// scene holds them, the keeper in the player's own slot; a sent-off player
// is not found, and the slots beyond the found ones keep what they held.
TEST_F(ComputerCarrier, TimTeamMateListsTheOthersWithTheKeeperInTheOwnSlot) {
  PlaA& p = Player(3);
  p.TeamMate.assign(2, nullptr);  // an authored list too short for the side
  p.TimTeamMate();
  ASSERT_EQ(p.TeamMate.size(), 10u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(p.TeamMate[i].get(), i == 3 ? Entry(10) : Entry(i)) << i;

  Entry(5)->SetActive(false);
  p.TimTeamMate();
  ASSERT_EQ(p.TeamMate.size(), 10u);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(p.TeamMate[i].get(), i == 3 ? Entry(10) : Entry(i < 5 ? i : i + 1)) << i;
  EXPECT_EQ(p.TeamMate[9].get(), Entry(9)) << "kept from the first list";

  // Not among the found (in the other side's colours while celebrating):
  // the keeper goes in slot 0.
  Entry(5)->SetActive(true);
  Entry(3)->tag = std::string(MatchTags::kTeamB);
  p.TimTeamMate();
  EXPECT_EQ(p.TeamMate[0].get(), Entry(10));
  EXPECT_EQ(p.TeamMate[3].get(), Entry(4));
}

}  // namespace
