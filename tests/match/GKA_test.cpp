// The keeper at his goal, on the real pitch with the body the match builds:
// where he stands, when he comes out, what he does with a ball he reaches,
// when a contact makes him dive and how the dive moves him, and saves on
// real physics.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "KeeperFixture.h"
#include "match/AnimNames.h"

namespace {

using matchtest::KeeperPitch;
using eng::Vector3;

// Puts the keeper back on `at`, standing, neither busy nor coming out.
void Reset(GKA& k, eng::Rigidbody& body, Vector3 at) {
  k.StopAllRoutines();
  k.HetNem = false;
  k.Follow = false;
  k.speed = GKA::BaseSpeed(80);
  k.transform()->SetPosition(at);
  body.SetVelocity({0, 0, 0});
}

TEST_F(KeeperPitch, ComesOutOnlyForSlowLooseBallsInHisZoneAtHisOwnEnd) {
  // The keeper guards +x; every ball lies out of reach of his sensing
  // volume, so only the frame step's rules decide.
  struct Case {
    const char* what;
    Vector3 at, v;
    bool followBefore;
    bool expected;
    bool inPlay = true, shootOut = false, busy = false, held = false;
  };
  const Case cases[] = {
      {"at |x| = 12 a ball does not send him out", {12, 0, 0}, {}, false, false},
      {"nor does it call him back", {12, 0, 0}, {}, true, true},
      {"short of 12 he is called back", {11.99f, 0, 0}, {}, true, false},
      {"just inside the zone he comes out", {12.01f, 0, 0}, {}, false, true},
      {"at |z| = 5 still in his zone", {13.5f, 0, 5}, {}, false, true},
      {"at |z| = -5 too", {13.5f, 0, -5}, {}, false, true},
      {"beyond |z| 5 he is called back", {13.5f, 0, 5.01f}, {}, true, false},
      {"a rolling ball below 3", {13.5f, 0, 0}, {-2.5f, 0, 0}, false, true},
      {"a ball at 3 or more is not his", {13.5f, 0, 0}, {-1.5f, 0, -2.5f}, false, false},
      {"the zone at the other end is not his", {-13.5f, 0, 0}, {}, false, false},
      {"a held ball is not his", {13.5f, 0, 0}, {}, false, false, true, false, false, true},
      {"out of play he is called back", {13.5f, 0, 0}, {}, true, false, false},
      {"never in a shoot-out", {13.5f, 0, 0}, {}, false, false, true, true},
      {"never while busy", {13.5f, 0, 0}, {}, false, false, true, false, true},
  };
  GKA* k = Keeper(false, side[1]);
  Settle();
  eng::GameObject* holder = scene.CreateGameObject("Holder");
  holder->tag = "TeamA";
  eng::GameObject* hands = scene.CreateGameObject("Hold", holder);
  eng::GameObject* point = scene.CreateGameObject("BoBall", hands);
  for (const Case& c : cases) {
    Reset(*k, *keeperBody, spot->transform()->position());
    if (c.v == Vector3{})
      Place(c.at);
    else
      Roll(c.at, c.v);
    if (c.held) {
      point->transform()->SetPosition(ballObject->transform()->position());
      ball->parentt = point;
    }
    match->isPlay = c.inPlay;
    match->SutLuanLuu = c.shootOut;
    k->HetNem = c.busy;
    k->Follow = c.followBefore;
    RunFrames(1);
    EXPECT_EQ(k->Follow, c.expected) << c.what;
    ball->parentt = nullptr;
  }
}

TEST_F(KeeperPitch, HisSidesActivePlayerComesOutAnywhereExceptInAShootOut) {
  GKA* k = Keeper(false, side[1]);
  Settle();
  side[1]->CauDK = k->gameObject();
  for (bool shootOut : {false, true})
    for (bool hasBall : {false, true}) {
      Reset(*k, *keeperBody, spot->transform()->position());
      side[1]->TA = hasBall;
      match->SutLuanLuu = shootOut;
      Roll({2, 0, 7}, {});
      RunFrames(1);
      EXPECT_EQ(k->Follow, hasBall && !shootOut) << "side has the ball " << hasBall << ", shoot-out " << shootOut;
    }
}

TEST_F(KeeperPitch, PositionsOnHisSpotShiftedTowardsTheBallsSide) {
  struct Case {
    float ballZ;
    bool inPlay;
    float expectedZ;  // of the spot's 0
  };
  const Case cases[] = {{0.99f, true, 0}, {1, true, 0.6f}, {-1, true, -0.6f}, {-4, true, -0.6f}, {4, false, 0}};
  for (bool benT : {false, true}) {
    GKA* k = Keeper(benT, side[benT ? 0 : 1]);
    Settle();
    for (const Case& c : cases) {
      Place({benT ? 5.0f : -5.0f, 0, c.ballZ});
      match->isPlay = c.inPlay;
      RunSeconds(2.0f);
      const Vector3 at = KeeperAt(), home = spot->transform()->position();
      // He stops steering within 0.2 and coasts a little further.
      EXPECT_NEAR(at.z, c.expectedZ, 0.25f) << "ball z " << c.ballZ << " benT " << benT;
      EXPECT_NEAR(at.x, home.x, 0.25f) << "ball z " << c.ballZ;
      EXPECT_FALSE(k->Follow);
      EXPECT_FALSE(VolumeOn(k->NhanBall)) << "the pick-up volume is off unless he chases";
      EXPECT_TRUE(VolumeOn(k->checkB));
    }
    k->gameObject()->SetActive(false);
  }
}

TEST_F(KeeperPitch, ASlowBallWideOfHisZoneLeavesHimByHisSpot) {
  GKA* k = Keeper(false, side[1]);
  Settle();
  Roll({13.5f, 0, 5.5f}, {0.3f, 0, 0});
  bool cameOut = false;
  for (int i = 0; i < 120; ++i) {
    RunFrames(1);
    cameOut = cameOut || k->Follow;
  }
  EXPECT_FALSE(cameOut);
  EXPECT_NEAR(KeeperAt().x, spot->transform()->position().x, 0.25f);
  EXPECT_NEAR(KeeperAt().z, 0.6f, 0.25f);
}

TEST_F(KeeperPitch, ContactsDiveAtFastBallsComingAtHisGoalAndCallHimToSlowOnes) {
  // Contacts are handed to the keeper as the engine would, with the ball
  // exactly where the case puts it.
  struct Case {
    const char* what;
    bool benT;
    Vector3 at, v;
    bool dives, follows;
    bool inPlay = true, shootOut = false, busy = false;
  };
  const Case cases[] = {
      {"a shot at 8 towards his goal", false, {14.5f, 0.3f, 0.5f}, {8, 0, 0}, true, false},
      {"8 made of both axes", false, {14.5f, 0.3f, 0.5f}, {4, 0, 4}, true, false},
      {"just under 8 is a slow ball", false, {14.5f, 0.3f, 0.5f}, {7.99f, 0, 0}, false, true},
      {"moving away from his goal", false, {14.5f, 0.3f, 0.5f}, {-8, 0, 0}, false, false},
      {"vx exactly 0", false, {14.5f, 0.3f, 0.5f}, {0, 0, 8}, false, false},
      {"Manhattan 1.5 is in reach", false, {14.5f, 0.3f, 0.5f}, {9, 0, 0}, true, false},
      {"beyond 1.5 is not", false, {14.5f, 0.3f, 0.5625f}, {9, 0, 0}, false, false},
      {"the other end mirrored", true, {-14.5f, 0.3f, -0.5f}, {-8, 0, 0}, true, false},
      {"the other end, away", true, {-14.5f, 0.3f, -0.5f}, {8, 0, 0}, false, false},
      {"at |x| 10.5 nothing counts", false, {10.5f, 0.1f, 0}, {1, 0, 0}, false, false},
      {"beyond |x| 10.5 a slow ball", false, {10.51f, 0.1f, 0}, {1, 0, 0}, false, true},
      {"out of play nothing counts", false, {14.5f, 0.3f, 0.5f}, {8, 0, 0}, false, false, false},
      {"busy: no dive", false, {14.5f, 0.3f, 0.5f}, {8, 0, 0}, false, false, true, false, true},
      {"busy: no call either", false, {14.5f, 0.3f, 0.5f}, {2, 0, 0}, false, false, true, false, true},
      {"a slow ball in a shoot-out", false, {14.5f, 0.3f, 0.5f}, {2, 0, 0}, false, false, true, true},
  };
  GKA* keepers[2] = {Keeper(false, side[1]), Keeper(true, side[0])};
  Settle();
  for (const Case& c : cases) {
    GKA& k = *keepers[c.benT ? 1 : 0];
    eng::Rigidbody& body = *k.GetComponent<eng::Rigidbody>();
    Reset(k, body, {c.benT ? -15.5f : 15.5f, 0, 0});
    Roll(c.at, c.v);
    match->isPlay = c.inPlay;
    match->SutLuanLuu = c.shootOut;
    k.HetNem = c.busy;
    k.OnTriggerStay(*ballCollider);
    EXPECT_EQ(k.HetNem && !c.busy, c.dives) << c.what;
    EXPECT_EQ(k.Follow, c.follows) << c.what;
    k.StopAllRoutines();
  }
}

TEST_F(KeeperPitch, DiveVelocityByTheAimPointsHeight) {
  const float J = values[MatchValue::KeeperJump];
  const Vector3 D = Vector3{0.1f, 0.4f, -0.9f}.normalized();
  struct Case {
    float h;
    bool near;
    float yFactor;  // of D.y × J; NAN: a fixed drop of −2
    float zFactor;  // of D.z × J
  };
  const Case cases[] = {
      {0.9f, false, 1, 1},          {0.66f, false, 1, 1},     {0.66f, true, 1, 0.2f},
      {0.65f, false, 0.7f, 0.5f},   {0.65f, true, 0.7f, 0.5f}, {0.6f, false, 0.7f, 0.5f},
      {0.599f, false, 0.3f, 0.5f},  {0.36f, false, 0.3f, 0.5f}, {0.35f, false, 0.15f, 0.5f},
      {0.26f, false, 0.15f, 0.5f},  {0.25f, false, NAN, 0.5f}, {0.04f, true, NAN, 0.5f},
  };
  for (const Case& c : cases) {
    const Vector3 v = GKA::DiveVelocity(c.h, D, J, c.near);
    EXPECT_EQ(v.x, 0.0f) << c.h;
    EXPECT_FLOAT_EQ(v.y, std::isnan(c.yFactor) ? -2.0f : D.y * J * c.yFactor) << "h " << c.h;
    EXPECT_FLOAT_EQ(v.z, D.z * J * c.zFactor) << "h " << c.h << " near " << c.near;
  }
}

// His root is at his feet and his arms box stands at the height of
// outstretched arms. A dive goes from his body to the ball and takes the
// arms to the ball's height: measured from the feet a ball level with his
// middle lifted him over it, and a ball under the box passed his hands.
TEST_F(KeeperPitch, HisDiveGoesFromHisBodyAndTakesHisArmsToTheBall) {
  struct Case {
    const char* what;
    float ballY;
    bool lowest;  // the arms go as low as they go
  };
  const Case cases[] = {
      {"a ball level with his middle", 0.42f, false},
      {"a ball along the ground", 0.05f, true},
  };
  const float authored = values.Vec(MatchValue::KeeperArmsCentre).y;
  for (const Case& c : cases)
    for (bool benT : {false, true}) {
      const std::string what = std::string(c.what) + (benT ? ", at -x" : ", at +x");
      GKA* k = Keeper(benT, side[benT ? 0 : 1]);
      Settle();
      const float sign = benT ? -1.0f : 1.0f;
      keeper->transform()->SetPosition({sign * 15.5f, 0, 0});
      keeperBody->SetVelocity({});
      Roll({sign * 14.0f, c.ballY, 0.6f}, {sign * 10.0f, 0, 0});
      k->StartRoutine(k->NhayToi(0));
      RunFrames(1);
      const Vector3 v = keeperBody->velocity();
      const auto* arms = keeper->GetComponent<eng::BoxCollider>();
      ASSERT_NE(arms, nullptr);
      if (!c.lowest) {
        EXPECT_LT(std::fabs(v.y), 0.5f) << what << ": flat, not up";
        EXPECT_GT(v.z, 2.5f) << what << ": across towards the ball";
      }
      const float armsAt = arms->worldCenter().y;
      if (c.lowest)
        EXPECT_NEAR(arms->center.y, values[MatchValue::KeeperDiveArmsLowest], 1e-4f) << what;
      else
        EXPECT_NEAR(armsAt, c.ballY, 0.1f) << what << ": his hands at the ball's height";
      RunSeconds(1.3f);
      EXPECT_FALSE(k->HetNem) << what;
      EXPECT_FLOAT_EQ(arms->center.y, authored) << what << ": back up after the dive";
      k->gameObject()->SetActive(false);
    }
}

TEST_F(KeeperPitch, DiveSidesFreezeAndTimeline) {
  // The ball is aimed at the keeper's +z side, on his −z side, straight at
  // him, and wide of the goal.
  struct Case {
    const char* what;
    bool benT;
    float ballZ, vz;
    const char* state;  // "" for no dive clip
    bool onTarget;
  };
  const Case cases[] = {
      {"facing -x, +z is his right", false, 0.6f, 0, "BatP", true},
      {"facing -x, -z is his left", false, -0.6f, 0, "BatT", true},
      {"facing +x, +z is his left", true, 0.6f, 0, "BatT", true},
      {"facing +x, -z is his right", true, -0.6f, 0, "BatP", true},
      {"a still ball in front of him: no side at all", false, 0, 0, "", true},
      {"wide of the post", false, 1.2f, 6, "", false},
  };
  for (const Case& c : cases) {
    GKA* k = Keeper(c.benT, side[c.benT ? 0 : 1]);
    Settle();
    const float sign = c.benT ? -1.0f : 1.0f;
    keeper->transform()->SetPosition({sign * 15.5f, 0, 0});
    if (*c.state == 0 && c.onTarget)
      Place({sign * 15.2f, 0.45f, 0});
    else
      Roll({sign * 14.0f, 0.45f, c.ballZ}, {sign * 10.0f, 0, c.vz});
    k->StartRoutine(k->NhayToi(0));
    EXPECT_TRUE(k->HetNem) << c.what;
    RunFrames(1);
    EXPECT_EQ(State() == "BatP" || State() == "BatT" ? State() : std::string(), c.state) << c.what;
    const bool freezes = *c.state != 0;
    EXPECT_EQ(k->speed, freezes ? 0.0f : GKA::BaseSpeed(80)) << c.what;
    if (c.onTarget) {
      EXPECT_GT(keeperBody->velocity().magnitude(), 0.5f) << c.what << ": the dive moves him";
    }
    float top = 0;
    bool busyAt = false;
    for (int i = 0; i < 60; ++i) {
      RunFrames(1);
      top = std::max(top, KeeperAt().y);
      if (i == 57) busyAt = k->HetNem;  // 0.97 s into the wait that ends the dive
    }
    EXPECT_TRUE(busyAt) << c.what;
    EXPECT_EQ(k->speed, GKA::BaseSpeed(80)) << c.what << ": running again after 0.4 s";
    EXPECT_LE(top, 0.55f + 1e-4f) << c.what;
    RunFrames(c.onTarget ? 10 : 2);
    EXPECT_FALSE(k->HetNem) << c.what << ": free after the dive (1.15 s) or the wait (1 s)";
    k->gameObject()->SetActive(false);
  }
}

TEST_F(KeeperPitch, ABallTouchingHimWhileBusyBrakesHim) {
  // Busy, he steers nothing himself, so what the contact leaves is what he has.
  for (float height : {0.0f, 0.4f}) {
    GKA* k = Keeper(false, side[1]);
    Settle();
    Reset(*k, *keeperBody, {15.5f, height, 0});
    keeperBody->useGravity = false;
    keeperBody->SetVelocity({-1.5f, 0.3f, 0.5f});
    k->HetNem = true;
    Roll({15.0f, height + 0.4f, 0}, {12, 0, 0});
    match->isPlay = false;  // no dive: only the body's rule acts
    bool touched = false;
    for (int i = 0; i < 10 && !touched; ++i) {
      RunFrames(1);
      touched = ballBody->velocity().x < 0;  // bounced off him
    }
    ASSERT_TRUE(touched) << "height " << height;
    const Vector3 v = keeperBody->velocity();
    EXPECT_EQ(v.x, 0.0f) << "height " << height;
    EXPECT_GT(v.z, 0.3f) << "z is kept";
    if (height > 0.2f)
      EXPECT_GT(v.y, 0.0f) << "above 0.2 the vertical velocity is kept";
    else
      EXPECT_FLOAT_EQ(v.y, -2.0f);
    k->gameObject()->SetActive(false);
  }
}

TEST_F(KeeperPitch, CollectingPicksUpCatchesOrKicksABackPassAway) {
  struct Case {
    const char* what;
    const char* previousHolder;  // tag; nullptr for none
    bool trainingKeeper;
    float height;  // where the ball reaches him
    const char* state;
    bool kicked;  // kicked at once as a long kick
  };
  const Case cases[] = {
      {"a low ball nobody held", nullptr, false, 0, "nhatBong", false},
      {"a low ball from an opponent", "TeamA", false, 0, "nhatBong", false},
      {"a low back-pass from a team-mate", "TeamB", false, 0, "shoot", true},
      {"a keeper of no side makes no back-pass test", "TeamB", true, 0, "nhatBong", false},
      {"a ball dropping on him from a team-mate is caught", "TeamB", false, 0.6f, "BatGiua", false},
  };
  for (const Case& c : cases) {
    GKA* k = Keeper(false, c.trainingKeeper ? nullptr : side[1]);
    if (c.trainingKeeper) k->ChangeTagLayer();
    Settle();
    eng::GameObject* before = nullptr;
    if (c.previousHolder) {
      before = scene.CreateGameObject("Before");
      before->tag = c.previousHolder;
    }
    if (c.height > 0)
      Roll(KeeperAt() + Vector3{-0.1f, c.height, 0}, {0.1f, 0, 0});
    else
      Roll({14.6f, 0, 0.1f}, {0.6f, 0, 0});
    ball->BoTrc = before;
    ASSERT_TRUE(RunUntil([&] { return HeldByKeeper(); }, 4.0f)) << c.what;
    EXPECT_FALSE(VolumeOn(k->checkB)) << c.what;
    RunFrames(1);  // the collecting step ran in the frame that saw him holding it
    EXPECT_FALSE(k->Follow) << c.what;
    EXPECT_TRUE(k->HetNem) << c.what << ": the sequences that follow are under way";
    if (c.kicked) RunFrames(1);  // the kick's clip starts one frame after the pick-up
    EXPECT_EQ(State(), c.state) << c.what;
    EXPECT_EQ(Kicker().passLong, c.kicked) << c.what;
    if (c.kicked) {
      EXPECT_GE(Kicker().Luc, 4.0f);
      EXPECT_LE(Kicker().Luc, k->forceMax - 3.5f);
    }
    Kicker().passLong = false;
    k->gameObject()->SetActive(false);
  }
}

TEST_F(KeeperPitch, ChasingCostsStaminaDownToAFloorAndSlowsHim) {
  GKA* k = Keeper(false, side[1]);
  Settle();
  ChiSo* record = k->GetComponent<ChiSo>();
  side[1]->CauDK = k->gameObject();
  side[1]->TA = true;
  Roll({2, 0, 0}, {});  // far off: he chases the whole time
  RunFrames(2);
  EXPECT_NEAR(k->tlSpeed, 0.27f, 1e-3f);
  RunSeconds(2.0f);
  EXPECT_NEAR(record->stamin, 100.0f - 3.0f * (2.0f + 2.0f / 60.0f), 0.06f);
  const float pace = std::fabs(keeperBody->velocity().x) + std::fabs(keeperBody->velocity().z);
  EXPECT_NEAR(pace, GKA::BaseSpeed(80) * k->tlSpeed, 0.05f);
  record->stamin = 15.5f;
  RunSeconds(1.0f);
  EXPECT_EQ(record->stamin, 15.0f);
  EXPECT_NEAR(k->tlSpeed, 0.202f, 1e-4f);
  side[1]->TA = false;
  RunSeconds(1.0f);
  EXPECT_EQ(record->stamin, 15.0f) << "nothing restores it";
}

TEST_F(KeeperPitch, FacesTheBallAndStraightUpTheFieldAtAPenalty) {
  for (bool benT : {false, true}) {
    GKA* k = Keeper(benT, side[benT ? 0 : 1]);
    Settle();
    const float sign = benT ? -1.0f : 1.0f;
    Roll({sign * 12.0f, 0, sign * 3.0f}, {});
    RunFrames(1);
    const Vector3 forward = k->PlaCon->transform()->forward();
    const Vector3 toBall = (BallAt() - KeeperAt());
    EXPECT_NEAR(Vector3::Angle({forward.x, 0, forward.z}, {toBall.x, 0, toBall.z}), 0.0f, 1.0f);
    match->PenK = true;
    RunFrames(1);
    const Vector3 up = k->PlaCon->transform()->forward();
    EXPECT_NEAR(up.x, -sign, 1e-4f) << "benT " << benT;
    EXPECT_NEAR(up.z, 0.0f, 1e-4f);
    match->PenK = false;
    k->gameObject()->SetActive(false);
  }
}

// Computer shots from the edge of the area, struck as the computer strikes
// them: (3L·dx, 0.7L, 3L·dz). Each goes in past a keeper whose dive has no
// strength, so it is his dive that keeps it out; the mirrored shot at the
// other end goes the same way.
TEST_F(KeeperPitch, HisDiveKeepsOutComputerShotsOnRealPhysics) {
  struct Case {
    const char* what;
    float fromZ, aimZ, L;
    bool caught;  // he ends up holding it
  };
  const Case cases[] = {
      {"a hard shot across him", -2.0f, -0.2f, 5.0f, false},
      {"a softer one he dives at and gathers", 1.0f, -0.5f, 3.5f, true},
  };
  for (const Case& c : cases)
    for (bool benT : {false, true})
      for (bool dives : {true, false}) {
        GKA* k = Keeper(benT, side[benT ? 0 : 1]);
        Settle();
        if (!dives) k->jump = 0;
        const float sign = benT ? -1.0f : 1.0f;
        Roll({sign * 5.0f, 0, 0}, {});
        RunSeconds(1.0f);
        const Vector3 from{sign * 11.5f, 0.04f, sign * c.fromZ};
        const Vector3 d = (Vector3{sign * 16.4f, 0, sign * c.aimZ} - from).normalized();
        Roll(from, {3 * c.L * d.x, 0.7f * c.L, 3 * c.L * d.z});
        bool dived = false, scored = false, caught = false;
        for (int i = 0; i < 180; ++i) {
          RunFrames(1);
          dived = dived || State() == "BatP" || State() == "BatT";
          const Vector3 b = BallAt();
          scored = scored || (std::fabs(b.x) > 16.47f && std::fabs(b.z) <= 1.14f && b.y <= 0.9f);
          caught = caught || HeldByKeeper();
        }
        const std::string what = std::string(c.what) + (benT ? ", at -x" : ", at +x") + (dives ? "" : ", no dive");
        EXPECT_TRUE(dived) << what;
        EXPECT_EQ(scored, !dives) << what;
        if (dives) {
          EXPECT_EQ(caught, c.caught) << what;
        }
        k->gameObject()->SetActive(false);
      }
}

}  // namespace
