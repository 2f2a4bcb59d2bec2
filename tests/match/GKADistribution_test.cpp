// The keeper with the ball and at penalties, on the real pitch with the
// body the match builds: the throw or kick after a catch, goal kicks
// (the computer's and the user's buttons), back-passes, and penalty saves.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "KeeperFixture.h"
#include "engine/core/Random.h"
#include "match/AnimNames.h"
#include "match/ParkedVolumes.h"

namespace {

using matchtest::KeeperPitch;
using eng::Vector3;

float Horizontal(Vector3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }

// The ball's velocity in the first frame after it left the keeper, and the
// seconds from the start until then (a negative time when it never left).
struct Release {
  float seconds = -1;
  Vector3 velocity{};
};

class Distribution : public KeeperPitch {
 protected:
  Release RunUntilReleased(float seconds) {
    Release r;
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
      RunFrames(1);
      if (!ball->parentt) {
        r.seconds = static_cast<float>(i + 1) / 60.0f;
        r.velocity = ballBody->velocity();
        return r;
      }
    }
    return r;
  }
};

TEST_F(Distribution, ASlowBallInHisZoneIsCollectedThenThrownOrKickedUpTheField) {
  struct Case {
    bool benT;
    float ballX;  // distance from the centre line where it starts
    float pace;   // towards his goal line
    const char* state;
    float rise;  // the launch's vertical speed: 3 for a throw, 5 for a kick
  };
  const Case cases[] = {{false, 12.5f, -0.2f, "nemLen", 3},
                        {true, 12.5f, -0.2f, "nemLen", 3},
                        {false, 14.0f, 0.9f, "phatBong", 5},
                        {true, 14.0f, 0.9f, "phatBong", 5}};
  for (const Case& c : cases) {
    GKA* k = Keeper(c.benT, side[c.benT ? 0 : 1]);
    Settle();
    const float sign = c.benT ? -1.0f : 1.0f;
    // The ball rolls slowly to a stop in his zone; he comes out for it.
    Roll({sign * c.ballX, 0, sign * 0.8f}, {sign * c.pace, 0, 0});
    ASSERT_TRUE(RunUntil([&] { return HeldByKeeper(); }, 5.0f)) << c.state;
    RunFrames(1);
    EXPECT_EQ(State(), "nhatBong");
    const float heldAtX = std::fabs(KeeperAt().x);
    const Release r = RunUntilReleased(3.0f);
    ASSERT_GT(r.seconds, 0) << c.state << ": never released";
    EXPECT_GE(r.seconds, 1.0f) << "never before a second has passed";
    EXPECT_EQ(heldAtX <= 13.0f, std::string(c.state) == "nemLen") << "held at |x| " << heldAtX << " benT " << c.benT;
    EXPECT_EQ(State(), c.state);
    EXPECT_FLOAT_EQ(r.velocity.y, c.rise);
    // The power drawn lies in [4, forceMax − 3.5]; throw and kick go 2·L along his aim.
    EXPECT_GE(Horizontal(r.velocity), 2 * 4.0f - 1e-3f);
    EXPECT_LE(Horizontal(r.velocity), 2 * (k->forceMax - 3.5f) + 1e-3f);
    EXPECT_LT(r.velocity.x * sign, 0.0f) << "up the field";
    EXPECT_LT(std::fabs(r.velocity.z), 0.35f * Horizontal(r.velocity)) << "turned towards the field first";
    const GkShoot& gk = Kicker();
    EXPECT_FALSE(gk.throww || gk.pass || gk.passLong || gk.shoot) << "nothing stays armed once the ball is gone";
    RunFrames(1);
    EXPECT_FALSE(k->HetNem) << "free once the ball has gone, a second after the catch";
    RunSeconds(0.5f);
    EXPECT_FALSE(k->HetNem);
    const GkShoot& after = Kicker();
    EXPECT_FALSE(after.throww || after.pass || after.passLong || after.shoot);
    k->gameObject()->SetActive(false);
  }
}

TEST_F(Distribution, ThrowsUpToThirteenFromTheCentreAndKicksBeyond) {
  struct Case {
    bool benT;
    float x;  // |x| where he takes the ball
    bool throws;
  };
  const Case cases[] = {{false, 13.0f, true}, {false, 13.01f, false}, {true, 13.0f, true}, {true, 13.01f, false},
                        {false, 12.5f, true}, {true, 15.5f, false}};
  for (const Case& c : cases) {
    GKA* k = Keeper(c.benT, side[c.benT ? 0 : 1]);
    Settle();
    const float sign = c.benT ? -1.0f : 1.0f;
    keeperBody->SetKinematic(true);  // he takes it exactly there
    k->transform()->SetPosition({sign * c.x, 0, 0.3f});
    Roll({sign * (c.x - 0.4f), 0, 0.3f}, {sign * 0.8f, 0, 0});
    ASSERT_TRUE(RunUntil([&] { return HeldByKeeper(); }, 3.0f)) << c.x;
    for (int i = 0; i < 60; ++i) engine.random().Script({5.25});  // every throw armed draws anew
    const Release r = RunUntilReleased(2.0f);
    ASSERT_GT(r.seconds, 0) << c.x;
    EXPECT_EQ(State(), c.throws ? "nemLen" : "phatBong") << c.x << " benT " << c.benT;
    EXPECT_FLOAT_EQ(r.velocity.y, c.throws ? 3.0f : 5.0f) << c.x;
    EXPECT_NEAR(Horizontal(r.velocity), 2 * 5.25f, 1e-3f) << "the scripted power";
    engine.random().ClearScript();
    k->gameObject()->SetActive(false);
  }
}

// A keeper who keeps the ball past his first swing (here his kicking volume
// is off through it) swings again and gets rid of it. Held in his hands the
// ball must not gather a fall the glue hides: his later swings met only the
// ground under it, and he kept the ball for the rest of the match.
TEST_F(Distribution, AKeeperWhoseFirstSwingMissesSwingsAgain) {
  for (bool benT : {false, true}) {
    GKA* k = Keeper(benT, side[benT ? 0 : 1]);
    Settle();
    const float sign = benT ? -1.0f : 1.0f;
    keeperBody->SetKinematic(true);
    k->transform()->SetPosition({sign * 15.5f, 0, 0.3f});
    Roll({sign * 15.1f, 0, 0.3f}, {sign * 0.8f, 0, 0});
    ASSERT_TRUE(RunUntil([&] { return HeldByKeeper(); }, 3.0f)) << benT;
    // The volume's park switch (on whenever a clip brings it out of its park
    // place) is held off too.
    auto* swing = k->Shot->GetComponent<eng::Collider>();
    auto* parking = k->GetComponent<ParkedVolumes>();
    ASSERT_NE(parking, nullptr);
    parking->SetEnabled(false);
    swing->SetEnabled(false);
    float fastestFall = 0;
    for (int i = 0; i < 108; ++i) {  // 1.8 s: the first swing comes at 1.4 s
      RunFrames(1);
      fastestFall = std::max(fastestFall, -ballBody->velocity().y);
    }
    ASSERT_TRUE(HeldByKeeper()) << benT << ": nothing could take it from him";
    EXPECT_EQ(State(), "phatBong");
    EXPECT_LT(fastestFall, 1.0f) << benT << ": the ball rests in his hands";
    swing->SetEnabled(true);
    parking->SetEnabled(true);
    const Release r = RunUntilReleased(2.0f);
    EXPECT_GT(r.seconds, 0) << benT << ": he swings again and kicks it away";
    EXPECT_LT(r.velocity.x * sign, 0.0f) << "up the field";
    k->gameObject()->SetActive(false);
  }
}

TEST_F(Distribution, GoalKickClipByPower) {
  struct Case {
    float power;
    const char* state;
  };
  const Case cases[] = {{0, "pass"},   {2.99f, "pass"}, {3, "passL"},
                        {4.99f, "passL"}, {5, "shoot"},   {10.25f, "shoot"}};
  for (const Case& c : cases) EXPECT_EQ(GKA::GoalKickState(c.power), c.state) << c.power;
}

TEST_F(Distribution, TheButtonArmsOneKindAndChargesThePower) {
  struct Case {
    int sh;
    bool pass, passLong, shoot;
  };
  GKA* k = Keeper(true, side[0]);
  Settle();
  for (const Case c : {Case{1, true, false, false}, Case{2, false, true, false}, Case{3, false, false, true},
                       Case{0, false, false, true}, Case{-1, false, false, true}}) {
    GkShoot& gk = Kicker();
    gk.pass = gk.passLong = gk.shoot = true;
    k->PrePass(c.sh);
    EXPECT_EQ(gk.pass, c.pass) << c.sh;
    EXPECT_EQ(gk.passLong, c.passLong) << c.sh;
    EXPECT_EQ(gk.shoot, c.shoot) << c.sh;
    EXPECT_TRUE(k->PreF);
  }
  k->force = 0;
  RunSeconds(0.2f);
  EXPECT_NEAR(k->force, 3.0f, 0.01f) << "15 a second";
  RunSeconds(2.0f);
  EXPECT_GT(k->force, k->forceMax);
  EXPECT_LE(k->force, k->forceMax + 15.0f / 60.0f + 1e-4f) << "at most one step past the maximum";
  match->isPlay = false;
  k->SPass();
  EXPECT_FALSE(k->PreF);
  EXPECT_TRUE(match->isPlay);
  match->isPlay = false;
  k->SPass();
  EXPECT_TRUE(match->isPlay) << "a release without a press still puts the ball in play";
}

TEST_F(Distribution, TheUsersGoalKickUsesHisButtonAndPower) {
  const float L_low = 4.0f;  // the volume's minimum
  struct Case {
    const char* what;
    int sh;
    float chargeSeconds;
    const char* state;
    float rise;  // NAN: 0.7·L (a shot)
    float speedPerL;
  };
  const Case cases[] = {
      {"a pass released at once", 1, 0, "pass", 1, 1.8f},
      {"a long kick charged to about 3.75", 2, 0.25f, "passL", 5, 2},
      {"a shot charged to about 3.75", 3, 0.25f, "passL", NAN, 3},
      {"a pass charged past 5", 1, 0.5f, "shoot", 1, 1.8f},
      {"a long kick charged to the top", 2, 1.5f, "shoot", 5, 2},
  };
  for (const Case& c : cases) {
    GKA* k = Keeper(true, side[0]);
    Settle();
    side[0]->TA = true;
    side[0]->CauDK = k->gameObject();
    match->GoalKick = true;
    const Vector3 spotAt = PitchFrame::OtherEnd(values.Vec(MatchValue::GoalKickSpot));  // the -x end's
    Place(spotAt);
    match->isPlay = false;
    k->force = 0;
    k->PrePass(c.sh);
    RunSeconds(c.chargeSeconds);
    k->SPass();
    const float charged = k->force;
    ASSERT_TRUE(RunUntil([&] { return HeldByKeeper(); }, 3.0f)) << c.what;
    const Release r = RunUntilReleased(1.0f);
    ASSERT_GT(r.seconds, 0) << c.what;
    EXPECT_LT(r.seconds, 0.5f) << c.what << ": kicked as soon as he has it, not a second later";
    EXPECT_EQ(State(), c.state) << c.what << " (power " << charged << ")";
    const float L = std::clamp(charged, L_low, 7.0f);
    EXPECT_NEAR(r.velocity.y, std::isnan(c.rise) ? 0.7f * L : c.rise, 0.02f) << c.what;
    EXPECT_NEAR(Horizontal(r.velocity), c.speedPerL * L, 0.02f) << c.what;
    EXPECT_GT(r.velocity.x, 0.0f) << c.what << ": up the field";
    EXPECT_FALSE(match->GoalKick) << "his kicking volume takes the goal kick";
    k->gameObject()->SetActive(false);
  }
}

TEST_F(Distribution, TheComputersGoalKickAndEveryBackPassAreLongKicksWithoutInput) {
  struct Case {
    const char* what;
    bool userSide;
    bool goalKick;  // else a back-pass from a team-mate
  };
  const Case cases[] = {{"the computer's goal kick", false, true},
                        {"a back-pass to the computer's keeper", false, false},
                        {"a back-pass to the user's keeper", true, false}};
  for (const Case& c : cases) {
    const bool benT = c.userSide;
    GKA* k = Keeper(benT, side[c.userSide ? 0 : 1]);
    Settle();
    const float sign = benT ? -1.0f : 1.0f;
    eng::GameObject* mate = scene.CreateGameObject("Mate");
    mate->tag = std::string(MatchTags::Outfield(!c.userSide));
    match->GoalKick = c.goalKick;
    if (c.goalKick)
      Place(values.Vec(MatchValue::GoalKickSpot));
    else
      Roll({sign * 14.6f, 0, 0.2f}, {sign * 0.8f, 0, 0});
    ball->BoTrc = c.goalKick ? nullptr : mate;
    ASSERT_TRUE(RunUntil([&] { return HeldByKeeper(); }, 3.0f)) << c.what;
    const Release r = RunUntilReleased(1.0f);
    ASSERT_GT(r.seconds, 0) << c.what;
    EXPECT_LT(r.seconds, 0.5f) << c.what;
    EXPECT_EQ(State(), "shoot") << c.what;
    EXPECT_FLOAT_EQ(r.velocity.y, 5.0f) << c.what;
    EXPECT_GE(Horizontal(r.velocity), 2 * 4.0f - 1e-3f) << c.what;
    EXPECT_LE(Horizontal(r.velocity), 2 * (k->forceMax - 3.5f) + 1e-3f) << c.what;
    EXPECT_LT(r.velocity.x * sign, 0.0f) << c.what;
    k->gameObject()->SetActive(false);
    match->GoalKick = false;
  }
}

TEST_F(Distribution, PenaltyDiveBands) {
  // Seen from above with +z up the screen: a keeper at −x (BenT) faces +x and
  // has +z on his left.
  struct AutoCase {
    int c;
    int side;  // +1 "BatP" (his right), −1 "BatT", 0 none
    float zBenT, zOther;  // 0: he stays
  };
  const AutoCase autos[] = {{0, 0, 0, 0},        {1, +1, -5.5f, 5},   {2, +1, -2, 2},     {6, +1, -2, 2},
                            {3, -1, 2, -2},      {5, -1, 2, -2},      {4, -1, 5, -5.5f}};
  for (const AutoCase& a : autos)
    for (bool benT : {true, false}) {
      const GKA::PenaltyDive d = GKA::AutoPenaltyDive(a.c, benT);
      EXPECT_EQ(d.side, a.side) << "c " << a.c;
      EXPECT_EQ(d.moves, a.side != 0) << "c " << a.c;
      if (d.moves) {
        EXPECT_EQ(d.velocity, (Vector3{0, 4, benT ? a.zBenT : a.zOther})) << "c " << a.c << " benT " << benT;
      }
    }
  struct ArrowCase {
    float g;
    float z;       // world z of the dive; 0 he stands
    int sideBenT;  // the other end dives to the other side for the same z
  };
  const ArrowCase arrows[] = {{0, 5, -1},      {30, 5, -1},     {30.01f, 2, -1},  {70, 2, -1},
                              {70.01f, 0, 0},  {90, 0, 0},      {109.99f, 0, 0},  {110, -2, +1},
                              {149.99f, -2, +1}, {150, -5.5f, +1}, {180, -5.5f, +1}};
  for (const ArrowCase& a : arrows)
    for (bool benT : {true, false}) {
      const GKA::PenaltyDive d = GKA::ArrowPenaltyDive(a.g, benT);
      EXPECT_EQ(d.side, benT ? a.sideBenT : -a.sideBenT) << "g " << a.g;
      EXPECT_EQ(d.moves, a.z != 0) << "g " << a.g;
      if (d.moves) {
        EXPECT_EQ(d.velocity, (Vector3{0, 4, a.z})) << "g " << a.g;
      }
    }
}

// A penalty struck from the spot as the taker strikes it, (9·dx, 2.1, 9·dz):
// the save starts once, as the kick reaches him, and moves him by the draw
// (the computer's keeper) or by the arrow (the user's).
TEST_F(Distribution, APenaltyKickStartsOneSaveThatMovesHimByTheDrawOrTheArrow) {
  struct Case {
    const char* what;
    bool benT;
    int draw;     // the computer's c, or −1 for the user's arrow
    float arrow;  // gocPen
    float aimZ;   // where the kick goes on the goal line
    const char* state;
    float zSign;  // which way he moves
  };
  const Case cases[] = {
      {"the computer stays in the middle and blocks a kick at him", false, 0, 0, 0.0f, "", 0},
      {"the computer dives far to his right", false, 1, 0, 0.8f, "BatP", +1},
      {"the computer dives far to his left", false, 4, 0, 0.8f, "BatT", -1},
      {"the computer at -x dives near to his left", true, 3, 0, 0.0f, "BatT", +1},
      {"the user's arrow towards +z", true, -1, 10, 0.8f, "BatT", +1},
      {"the user's arrow between 70 and 110 stands and blocks", false, -1, 90, 0.0f, "", 0},
      {"the user's arrow towards -z", false, -1, 170, -0.8f, "BatT", -1},
  };
  for (const Case& c : cases) {
    GKA* k = Keeper(c.benT, side[c.benT ? 0 : 1]);
    const float sign = c.benT ? -1.0f : 1.0f;
    spot->transform()->SetPosition({sign * 16.2f, 0, 0});  // the penalty layout's keeper spot
    k->transform()->SetPosition({sign * 16.2f, 0, 0});
    match->PenK = true;
    Settle();
    if (c.draw < 0) {
      k->ArowBB->SetActive(true);
      k->gocPen = c.arrow;
    } else {
      engine.random().Script({static_cast<double>(c.draw)});
    }
    const auto draws = engine.random().drawCount();
    // Just off the ground: the ball's first collision in play ends the penalty.
    const Vector3 from{sign * values[MatchValue::PenaltySpotX], 0.04f, 0};
    const Vector3 d = (Vector3{sign * 16.4f, 0, c.aimZ} - from).normalized();
    Roll(from, {9 * d.x, 2.1f, 9 * d.z});
    const float z0 = KeeperAt().z;
    std::string dive;
    bool scored = false;
    int busyFrom = -1, busyTo = -1;
    float moved = 0;
    for (int i = 0; i < 90; ++i) {
      RunFrames(1);
      if (dive.empty() && (State() == "BatP" || State() == "BatT")) dive = State();
      if (k->HetNem && busyFrom < 0) busyFrom = i;
      if (!k->HetNem && busyFrom >= 0 && busyTo < 0) {
        busyTo = i;
        moved = KeeperAt().z - z0;
      }
      const Vector3 b = BallAt();
      scored = scored || (std::fabs(b.x) > 16.47f && std::fabs(b.z) <= 1.14f && b.y <= 0.9f);
    }
    EXPECT_EQ(engine.random().drawCount() - draws, c.draw < 0 ? 0u : 1u) << c.what << ": one save per kick";
    EXPECT_FALSE(k->ArowBB->activeSelf()) << c.what;
    EXPECT_EQ(dive, c.state) << c.what;
    if (c.zSign == 0) {
      EXPECT_NEAR(moved, 0.0f, 0.05f) << c.what;
      EXPECT_FALSE(scored) << c.what;
    } else {
      EXPECT_GT(moved * c.zSign, 0.1f) << c.what;
    }
    EXPECT_NEAR(busyTo - busyFrom, 75, 2) << c.what << ": busy for 1.25 s";
    k->gameObject()->SetActive(false);
    match->PenK = false;
  }
}

}  // namespace
