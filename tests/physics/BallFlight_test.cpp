// The match ball's authored values against the flights the game aims for: a
// change in the contact model (friction, rolling, bounce) shows up here first.

#include <cmath>

#include "PhysicsFixture.h"

namespace {

using eng::Vector3;

class BallFlight : public phystest::PhysicsScene {
 protected:
  // The match ball at launch height 0.04, on ground that leaves the ball's own
  // bounce and friction as they are.
  eng::Rigidbody* Launch(Vector3 v) {
    Ground(1.0f, 1.0f);
    auto* ball = Ball({0, 0.04f, 0});
    auto* rb = Body(ball);
    rb->drag = 0.15f;
    rb->angularDrag = 3.0f;
    ball->GetComponent<eng::SphereCollider>()->material = {0.5f, 0.6f};
    ball->AddComponent<eng::ConstantForce>()->force = {0, 0.81f, 0};
    rb->SetVelocity(v);
    return rb;
  }
};

TEST_F(BallFlight, ComputerPassRollsToTheEndOfItsBand) {
  const float L = 3.8f;
  auto* rb = Launch({1.5f * L, 1.0f, 0});
  Step(500);
  EXPECT_LT(rb->velocity().magnitude(), 0.05f) << "at rest after 10 s";
  EXPECT_NEAR(rb->transform()->position().x, 5.8f, 0.6f);
  EXPECT_NEAR(rb->transform()->position().z, 0.0f, 0.01f) << "rolls straight";
}

TEST_F(BallFlight, ComputerShotPeaksUnderTheBar) {
  const float L = 5.0f;
  auto* rb = Launch({3.0f * L, 0.7f * L, 0});
  float apex = 0;
  for (int i = 0; i < 50; ++i) {
    Step();
    apex = std::max(apex, rb->transform()->position().y);
  }
  EXPECT_NEAR(apex, 0.74f, 0.03f);
}

}  // namespace
