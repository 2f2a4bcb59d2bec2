// End to end on the real physics and clips: a player sent to a loose ball
// takes it, carries it, and passes it by the kick model to the team-mate he
// faces, who takes it where the computer's 3.8 pass is meant to reach (the
// far end of its band, 5 away). A ball that lands on a chaser's head is not
// carried there for good.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PlayerFixture.h"
#include "match/AnimNames.h"

namespace {

using eng::Vector3;
using matchtest::PlayerPitch;

TEST_F(PlayerPitch, ALooseBallIsTakenCarriedAndPassedToTheTeamMateHeFaces) {
  match->isStart = match->isPlay = true;
  side[0]->ConB = true;  // attacking: the user's active player goes after a loose ball
  PlaA* carrier = AddPlayer(0, {-6, 0, 0}, 0, 84, 80);
  ballObject->transform()->SetPosition({-3, 0.035f, 1.5f});
  Step();
  side[0]->ChoDk(carrier->gameObject());

  // Sent to the loose ball: he chases it and takes it.
  ASSERT_TRUE(RunUntil(3.0f, [&] { return carrier->HaveBall; })) << "he never took it";
  EXPECT_LT(Ground(At(carrier), {-3, 0, 1.5f}), 0.3f);
  EXPECT_FALSE(carrier->Hold->activeSelf());

  // He carries it 1 s along +x, as the stick would steer him.
  Face(carrier, 90);
  const Vector3 from = ballObject->transform()->position();
  for (int i = 0; i < 50; ++i) {
    carrier->Di();
    Step();
  }
  EXPECT_TRUE(carrier->HaveBall);
  const Vector3 carried = ballObject->transform()->position();
  EXPECT_GT(carried.x - from.x, 1.8f) << "the ball went with him";
  EXPECT_NEAR(Ground(carried, At(carrier)), 0.162f, 0.01f) << "at his holding point";
  Run(0.3f);  // he stops

  // A team-mate 5 ahead on the ball's line; the pass at 3.8 along his facing.
  const Vector3 kickAt = ballObject->transform()->position();
  PlaA* mate = AddPlayer(0, {kickAt.x + 5, 0, kickAt.z}, 1, 80, 80);
  Face(mate, -90);
  Step();
  carrier->PrePass();
  carrier->Forcee = 3.8f;
  carrier->SPass();
  EXPECT_EQ(State(carrier), std::string(AnimNames::kPassP));
  ASSERT_TRUE(RunUntil(0.5f, [&] { return !ball->parentt; })) << "the foot never met the ball";
  EXPECT_NEAR(body->velocity().x, 1.5f * 3.8f, 0.1f);
  EXPECT_NEAR(body->velocity().z, 0, 0.05f);
  // The side hands the loose ball to the team-mate it was played to, who
  // waits for it (his side not pressing forward, he does not run to it).
  side[0]->ConB = false;
  side[0]->ChoDk(mate->gameObject());
  ASSERT_TRUE(RunUntil(4.0f, [&] { return mate->HaveBall; })) << "the pass never reached him";
  EXPECT_GT(ballObject->transform()->position().x - kickAt.x, 4.5f) << "taken where he stood";
  EXPECT_EQ(side[0]->CauDK.get(), mate->gameObject());
  EXPECT_FALSE(carrier->HaveBall);
}

// The held ball sits at his feet ahead of him whichever way he faces, and a
// pass along his facing leaves at its launch pace: it never runs into his own
// body (held at a fixed side of him, a ball kicked the other way stopped
// against his capsule within a few steps).
TEST_F(PlayerPitch, WhicheverWayHeFacesTheHeldBallIsAheadAndAPassLeavesHimAtItsPace) {
  match->isStart = match->isPlay = true;
  // Nobody is offside here: a carrier a hair past the line would be called.
  side[0]->xOff = side[0]->BenTrai ? 100.0f : -100.0f;
  const float pass = 1.5f * 3.8f;
  for (const float yaw : {0.0f, 90.0f, 135.0f, 180.0f, -90.0f, -150.0f}) {
    SCOPED_TRACE("facing " + std::to_string(yaw));
    PlaA* p = AddPlayer(0, {0, 0, 0}, static_cast<int>(yaw + 360) % 360);
    Step();
    GiveBall(p);
    Step(2);
    ASSERT_TRUE(p->HaveBall);
    Face(p, yaw);
    Run(0.1f);
    const Vector3 at = At(p), held = ballObject->transform()->position();
    const Vector3 facing{std::sin(yaw / 57.29578f), 0, std::cos(yaw / 57.29578f)};
    EXPECT_NEAR((held.x - at.x) * facing.x + (held.z - at.z) * facing.z, 0.162f, 0.01f) << "ahead of him";
    p->PrePass();
    p->Forcee = 3.8f;
    p->SPass();
    ASSERT_TRUE(RunUntil(0.5f, [&] { return !ball->parentt; })) << "the foot never met the ball";
    Step(6);
    const Vector3 v = body->velocity();
    EXPECT_GT(v.x * facing.x + v.z * facing.z, 0.8f * pass) << "still at its pace along his facing";
    p->gameObject()->SetActive(false);
  }
}

// A ball dropped on the round top of a chaser, or between two chasers of
// either side, is out of reach of their feet: while they ran under it they
// balanced it there for the rest of the match. It comes down and is taken.
TEST_F(PlayerPitch, ABallLandingOnChasersHeadsComesDownAndIsTaken) {
  struct Case {
    const char* name;
    std::vector<Vector3> chasers;  // side A, then side B
    Vector3 ball;                  // dropped from here (x, z), just above the heads
  };
  const float top = values[MatchValue::PlayerCapsuleHeight] * ChiSo::ScaleFor(80);
  const float above = top + values[MatchValue::BallRadius] + 0.01f;
  const std::vector<Case> cases = {
      {"on one head", {{0, 0, 0}}, {0.01f, above, 0.005f}},
      {"between two heads", {{-0.05f, 0, 0}, {0.05f, 0, 0}}, {0, above, 0.002f}},
  };
  match->isStart = match->isPlay = true;
  side[0]->ConB = true;  // the user's side attacks: its active player chases a loose ball
  for (size_t k = 0; k < cases.size(); ++k) {
    const Case& c = cases[k];
    SCOPED_TRACE(c.name);
    std::vector<PlaA*> chasers;
    for (size_t i = 0; i < c.chasers.size(); ++i) {
      PlaA* p = AddPlayer(static_cast<int>(i), c.chasers[i], static_cast<int>(k));
      Face(p, i == 0 ? 90.0f : -90.0f);
      chasers.push_back(p);
    }
    Step();
    for (size_t i = 0; i < chasers.size(); ++i) side[i]->ChoDk(chasers[i]->gameObject());
    ball->parentt = nullptr;
    ballObject->transform()->SetPosition(c.ball);
    body->SetVelocity({0, 0, 0});
    EXPECT_TRUE(RunUntil(1.0f, [&] { return BallAt().y < 0.3f; })) << "still up at " << BallAt().y;
    const bool taken = RunUntil(2.0f, [&] {
      for (PlaA* p : chasers)
        if (p->HaveBall) return true;
      return false;
    });
    EXPECT_TRUE(taken) << "nobody took it; it is at " << BallAt().y;
    for (PlaA* p : chasers) p->gameObject()->SetActive(false);
  }
}

}  // namespace
