/*
 * Checks how a rigid body moves: bounce, drag, constant force, frozen axes, kinematic switching,
 * compound shapes, fast shots at thin boxes, template copies and repeatability. A test sets up
 * objects, advances the engine by frames of one fixed step (0.02 s, so 50 frames make a second),
 * then reads position and velocity back from the transform and the Rigidbody. Tests that loop over
 * settings mostly build a new Engine per case, so no contact or velocity carries over; the others
 * use the fixture's engine and helpers. Expected values come from closed formulas, so tolerances
 * must also cover the error of stepping.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "PhysicsFixture.h"

namespace {

using eng::Vector3;

class Bodies : public phystest::PhysicsScene {};

TEST_F(Bodies, BounceHeightFollowsTheRestitution) {
  // The match ball (loose-ball lift, air drag) dropped from 1.0 onto ground of
  // bounce 1: the first rebound reaches e² of the drop (e within 5 %).
  const float restitutions[] = {0.3f, 0.5f, 0.8f};
  // The ground's bounce of 1 leaves the ball's own restitution to decide the rebound. Lift of 0.81
  // on 0.45 kg takes 1.8 off gravity, so the drop takes about 0.5 s, or 25 frames, and 200 frames
  // are ample for the first rebound.
  for (float e : restitutions) {
    eng::Engine eng;
    eng::Scene& s = eng.activeScene();
    auto* ground = s.CreateGameObject("ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    auto* box = ground->AddComponent<eng::BoxCollider>();
    box->size = {10, 1, 10};
    box->material = {1.0f, 1.0f};
    auto* ball = s.CreateGameObject("ball");
    const float r = 0.035f;
    ball->transform()->SetPosition({0, 1.0f + r, 0});  // bottom at 1.0
    auto* rb = ball->AddComponent<eng::Rigidbody>();
    rb->mass = 0.45f;
    rb->drag = 0.15f;
    rb->angularDrag = 3.0f;
    rb->continuousCollision = true;
    ball->AddComponent<eng::ConstantForce>()->force = {0, 0.81f, 0};
    auto* sc = ball->AddComponent<eng::SphereCollider>();
    sc->radius = r;
    sc->material = {e, 0.6f};

    // Both start beyond any real height, so the first sample replaces them. If the ball never
    // rebounds, apex stays at -10 and the check below fails.
    float lowest = 10.0f, apex = -10.0f;
    bool rising = false;
    for (int i = 0; i < 200; ++i) {
      eng.Frame(eng::Time::kFixedDeltaTime);
      float y = ball->transform()->position().y - r;
      float vy = rb->velocity().y;
      if (!rising) {
        lowest = std::min(lowest, y);
        // Upward speed alone is not enough: the ball must also have come within 0.05 of the
        // ground, so the rise counted is a rebound.
        rising = vy > 0.0f && lowest < 0.05f;
      } else {
        // The first downward speed after the bounce ends the run, which keeps later, lower bounces
        // out of the result.
        if (vy < 0.0f) break;
        apex = std::max(apex, y);
      }
    }
    // Height goes with the square of speed, so for a drop of 1.0 the root of the apex is the
    // restitution: e = 0.5 should rise to 0.25, and its root may be off by 0.025. The max keeps a
    // negative apex out of the square root.
    EXPECT_NEAR(std::sqrt(std::max(apex, 0.0f)), e, 0.05f * e) << "rebound to " << apex << ", restitution " << e;
    EXPECT_GT(lowest, -0.1f * r) << "the falling ball sank into the ground, restitution " << e;
  }
}

TEST_F(Bodies, DragFollowsTheExponentialLawAndNoDragCoasts) {
  const float drags[] = {0.0f, 0.15f, 5.0f, 6.0f};
  for (float k : drags) {
    eng::Engine eng;
    auto* go = eng.activeScene().CreateGameObject("body");
    auto* rb = go->AddComponent<eng::Rigidbody>();
    rb->useGravity = false;
    rb->drag = k;
    go->AddComponent<eng::SphereCollider>()->radius = 0.1f;
    const Vector3 v0{3, 0, -1};
    rb->SetVelocity(v0);
    for (int i = 0; i < 50; ++i) eng.Frame(eng::Time::kFixedDeltaTime);  // 1 s
    Vector3 v = rb->velocity();
    // Without drag the velocity must match bit for bit, so even a tiny damping or rounding in the
    // step would fail here.
    if (k == 0.0f) {
      EXPECT_EQ(v, v0) << "a velocity no one sets coasts";
      EXPECT_NEAR(go->transform()->position().x, 3.0f, 1e-4f);
    } else {
      // The tolerance is relative because the remainder gets tiny: drag 5 leaves 0.0067. Scaling
      // by 1 - k*dt each step would leave 0.9^50, about 0.0052, and fail.
      float want = std::exp(-k);
      EXPECT_NEAR(v.x / v0.x, want, want * 0.005f) << "drag " << k;
      EXPECT_NEAR(v.z / v0.z, want, want * 0.005f) << "drag " << k;
    }
  }
}

TEST_F(Bodies, MadeKinematicStopsWhereItIsAndStartsAtRestAfter) {
  auto* ball = Ball({0, 2, 0}, 0.1f);
  auto* rb = Body(ball);
  rb->SetVelocity({4, 3, 0});
  Step(5);
  Vector3 at = ball->transform()->position();
  rb->SetKinematic(true);
  EXPECT_TRUE(rb->isKinematic());
  EXPECT_EQ(rb->velocity(), Vector3{});
  rb->SetVelocity({10, 0, 0});  // ignored while kinematic
  Step(10);
  EXPECT_EQ(ball->transform()->position(), at);

  rb->SetKinematic(false);
  EXPECT_EQ(rb->velocity(), Vector3{});
  Step();
  EXPECT_NEAR(rb->velocity().y, -9.81f * 0.02f, 1e-4f) << "falls from rest";
  // Neither the 4 from before the switch nor the 10 set while kinematic may come back.
  EXPECT_NEAR(rb->velocity().x, 0.0f, 1e-6f);
}

TEST_F(Bodies, ConstantForceActsWhileEnabled) {
  auto* ball = Ball({0, 50, 0});
  auto* cf = ball->AddComponent<eng::ConstantForce>();
  cf->force = {0, 0.81f, 0};  // the loose ball's lift
  struct Case {
    bool enabled;
    float accel;
  };
  // The force is divided by the mass: 0.81 / 0.45 = 1.8, so the enabled case accelerates at -8.01
  // and reaches about -4.0 after 25 steps (0.5 s); disabled, it reaches about -4.9.
  for (Case c : {Case{true, -(9.81f - 0.81f / 0.45f)}, Case{false, -9.81f}}) {
    cf->SetEnabled(c.enabled);
    Body(ball)->SetVelocity({});
    Step(25);
    EXPECT_NEAR(Body(ball)->velocity().y, c.accel * 0.5f, 1e-3f) << (c.enabled ? "enabled" : "disabled");
  }
  // A kinematic body ignores it.
  Body(ball)->SetKinematic(true);
  // The loop ended with the force disabled; unless it is enabled again, the kinematic check would
  // prove nothing.
  cf->SetEnabled(true);
  Vector3 at = ball->transform()->position();
  Step(5);
  EXPECT_EQ(ball->transform()->position(), at);
}

TEST_F(Bodies, FrozenAxesDoNotTurn) {
  struct Case {
    bool x, y, z;
  };
  const Case cases[] = {{false, false, false}, {true, true, true}, {false, true, false}, {true, false, true}};
  for (const Case& c : cases) {
    eng::Engine eng;
    auto* go = eng.activeScene().CreateGameObject("body");
    auto* rb = go->AddComponent<eng::Rigidbody>();
    rb->useGravity = false;
    rb->angularDrag = 0;
    rb->freezeRotationX = c.x;
    rb->freezeRotationY = c.y;
    rb->freezeRotationZ = c.z;
    go->AddComponent<eng::BoxCollider>()->size = {0.2f, 0.4f, 0.6f};
    eng.Frame(eng::Time::kFixedDeltaTime);
    rb->SetAngularVelocity({1.5f, 1.5f, 1.5f});
    for (int i = 0; i < 10; ++i) eng.Frame(eng::Time::kFixedDeltaTime);
    Vector3 w = rb->angularVelocity();
    SCOPED_TRACE(testing::Message() << "frozen " << c.x << c.y << c.z);
    // Each comparison works both ways: a frozen axis must read exactly zero and a free one must
    // not.
    EXPECT_EQ(w.x == 0.0f, c.x);
    EXPECT_EQ(w.y == 0.0f, c.y);
    EXPECT_EQ(w.z == 0.0f, c.z);
    // The angle is in degrees. One free axis at 1.5 rad/s for 0.2 s turns about 17, well over the
    // 5 asked for below.
    float turned = eng::Quaternion::Angle(go->transform()->rotation(), eng::Quaternion::identity());
    if (c.x && c.y && c.z)
      EXPECT_LT(turned, 1e-3f);
    else
      EXPECT_GT(turned, 5.0f);
  }
}

TEST_F(Bodies, SolidCollidersOnChildObjectsArePartOfTheBody) {
  // A keeper's arms: a box on a child, well off the root's own capsule.
  auto* keeper = scene.CreateGameObject("keeper");
  auto* rb = keeper->AddComponent<eng::Rigidbody>();
  rb->SetKinematic(true);
  auto* arms = scene.CreateGameObject("arms", keeper);
  arms->transform()->SetLocalPosition({2, 1, 0});
  arms->AddComponent<eng::BoxCollider>()->size = {1, 0.2f, 1};
  auto* ball = Ball({2, 2, 0}, 0.1f);
  auto* log = Log(ball, "ball");
  Step(60);
  ASSERT_FALSE(log->collisions.empty());
  // The contact names the child that owns the collider, while the rigidbody is the one on the
  // root.
  EXPECT_EQ(log->collisions[0].gameObject, arms);
  EXPECT_EQ(log->collisions[0].rigidbody, rb);
  // The arms' top is at 1 + 0.1 and the ball's radius is 0.1, which puts its centre at 1.2.
  EXPECT_NEAR(ball->transform()->position().y, 1.2f, 0.02f) << "rests on the arms";

  // Raising the kinematic root carries its child's box, and the ball with it.
  for (int i = 1; i <= 50; ++i) {
    // The root is raised in steps of 0.01 rather than in one jump, so the ball is pushed up by
    // contact: 50 steps add 0.5, from 1.2 to 1.7.
    keeper->transform()->SetPosition({0, 0.01f * static_cast<float>(i), 0});
    Step();
  }
  Step(10);
  EXPECT_NEAR(ball->transform()->position().y, 1.7f, 0.02f);

  // Arms switched off: the body is reshaped without them and the ball drops.
  auto* root = keeper->AddComponent<eng::BoxCollider>();
  // A small box far from the ball, so that the body still has a solid part once the arms are off.
  root->size = {0.2f, 0.2f, 0.2f};
  Step();
  arms->GetComponent<eng::BoxCollider>()->SetEnabled(false);
  // Free fall over 0.6 s covers about 1.8, just enough to bring the ball from 1.7 to below zero;
  // fewer steps would fail.
  Step(30);
  EXPECT_LT(ball->transform()->position().y, 0.0f);
}

TEST_F(Bodies, AThinNetBoxStopsTheFastestBall) {
  // Even the slowest ball moves 0.1 per step, more than the net's 0.06, and the fastest moves 0.8,
  // so checking overlap at step ends alone could miss the net.
  const float speeds[] = {5.0f, 21.0f, 40.0f};
  for (float v : speeds) {
    eng::Engine eng;
    eng::Scene& s = eng.activeScene();
    auto* net = s.CreateGameObject("net");
    net->transform()->SetPosition({1.0f, 0.5f, 0});
    auto* box = net->AddComponent<eng::BoxCollider>();
    box->size = {0.06f, 1, 2};  // the back of a goal net
    box->material = {0.1f, 1.0f};
    auto* ball = s.CreateGameObject("ball");
    ball->transform()->SetPosition({0, 0.5f, 0});
    auto* rb = ball->AddComponent<eng::Rigidbody>();
    rb->mass = 0.45f;
    rb->useGravity = false;
    rb->continuousCollision = true;
    auto* sc = ball->AddComponent<eng::SphereCollider>();
    sc->radius = 0.035f;
    sc->material = {1.0f, 1.0f};  // so the contact takes the net's own values
    rb->SetVelocity({v, 0, 0});
    for (int i = 0; i < 20; ++i) eng.Frame(eng::Time::kFixedDeltaTime);
    // The net's near face is at 0.97, so the centre should stop at 0.935; 0.005 is slack.
    EXPECT_LT(ball->transform()->position().x, 0.97f - 0.035f + 0.005f) << "went through at " << v;
    EXPECT_LT(rb->velocity().x, 0.0f) << "bounced back at " << v;
    EXPECT_NEAR(rb->velocity().x, -0.1f * v, 0.03f * v) << "the net's dead bounce at " << v;
  }
}

// A goal's net as thin static boxes (inner faces: back x = 17.04, sides
// |z| = 1.18, roof y = 0.94) and a thousand shots at 60 u/s through the mouth
// at its back, sides and roof: the ball's centre never reaches a face, and the
// ball sinks into the net by less than half its radius.
TEST_F(Bodies, AThousandFastShotsNeverSinkTheBallsCentreIntoTheNet) {
  constexpr float kBack = 17.04f, kSide = 1.18f, kRoof = 0.94f, kMouth = 16.44f, kThick = 0.06f;
  constexpr float kRadius = 0.035f;
  auto box = [&](Vector3 at, Vector3 size) {
    auto* g = scene.CreateGameObject("net");
    g->transform()->SetPosition(at);
    auto* b = g->AddComponent<eng::BoxCollider>();
    b->size = size;
    b->material = {0.1f, 1.0f};
  };
  Ground();
  const float depth = kBack - kMouth, width = 2 * (kSide + kThick);
  // Centres are shifted out by half the thickness so that the inner faces lie exactly on the
  // constants used for measuring below.
  box({kBack + kThick / 2, kRoof / 2, 0}, {kThick, kRoof, width});
  box({kMouth + depth / 2, kRoof + kThick / 2, 0}, {depth, kThick, width});
  for (float side : {1.0f, -1.0f}) box({kMouth + depth / 2, kRoof / 2, side * (kSide + kThick / 2)}, {depth, kRoof, kThick});
  auto* ball = Ball({0, 0, 0}, kRadius);
  auto* rb = Body(ball);
  rb->drag = 0.15f;
  rb->angularDrag = 3.0f;
  ball->GetComponent<eng::SphereCollider>()->material = {0.5f, 0.6f};
  ball->AddComponent<eng::ConstantForce>()->force = {0, 0.81f, 0};

  std::uint32_t seed = 12345;
  auto uniform = [&] {  // a fixed sequence, the same on every run
    // Unsigned overflow wraps, which the sequence relies on. Dropping the low 8 bits leaves 24,
    // which a float holds exactly, so the result is at least 0 and below 1.
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / 16777216.0f;
  };
  float deepest = -1.0f;  // how far the ball's surface went past a face
  for (int shot = 0; shot < 1000; ++shot) {
    Vector3 from, to;
    for (;;) {
      // The shot number picks back, side or roof, so a redraw keeps the same target. Braced lists
      // are evaluated left to right, which fixes the order of the draws.
      switch (shot % 3) {
        case 0: to = {kBack, kRadius + 0.9f * uniform(), -kSide + 2 * kSide * uniform()}; break;
        case 1: to = {kMouth + depth * uniform(), kRadius + 0.9f * uniform(), uniform() < 0.5f ? kSide : -kSide}; break;
        default: to = {kMouth + depth * uniform(), kRoof, -kSide + 2 * kSide * uniform()}; break;
      }
      from = {11.0f + 5.0f * uniform(), kRadius + 0.8f * uniform(), -3.0f + 6.0f * uniform()};
      // Where the straight line crosses the mouth plane. from.x stays below 16 and to.x is at
      // least 16.44, so the divisor is positive.
      Vector3 mouth = from + (to - from) * ((kMouth - from.x) / (to.x - from.x));
      // The limits lie 0.04 inside the sides and roof, slightly more than the ball's radius. This
      // break leaves the endless loop; those in the switch do not.
      if (std::fabs(mouth.z) < 1.14f && mouth.y > kRadius && mouth.y < 0.9f) break;  // in under the bar
    }
    // One ball serves for the whole run, so place, speed and spin are reset before each shot.
    ball->transform()->SetPosition(from);
    rb->SetVelocity((to - from).normalized() * 60.0f);
    rb->SetAngularVelocity({});
    for (int i = 0; i < 12; ++i) {
      Step();
      Vector3 p = ball->transform()->position();
      // In front of the mouth the ball may be wider than the sides, so the faces mean nothing
      // there yet.
      if (p.x < kMouth) continue;
      // The largest of three signed distances, negative while the centre is inside. At -0.02 the
      // surface is 0.015 into the net.
      const float past = std::max({p.x - kBack, std::fabs(p.z) - kSide, p.y - kRoof});  // centre beyond a face
      deepest = std::max(deepest, past + kRadius);
      ASSERT_LT(past, 0.0f) << "shot " << shot << " from " << from.x << "," << from.y << "," << from.z;
    }
  }
  EXPECT_LT(deepest, kRadius / 2);
}

TEST_F(Bodies, ClonesOfSharedTemplatesMoveAndTheTemplatesStayPut) {
  eng::Scene& shared = engine.sharedWorld();
  auto* tmpl = shared.CreateGameObject("ball");
  tmpl->transform()->SetPosition({0, 5, 0});
  tmpl->AddComponent<eng::Rigidbody>()->mass = 0.45f;
  tmpl->AddComponent<eng::SphereCollider>()->radius = 0.035f;
  auto* copy = scene.Instantiate(*tmpl);
  Step(25);
  EXPECT_EQ(tmpl->transform()->position(), Vector3(0, 5, 0));
  EXPECT_EQ(shared.FindSystem<eng::PhysicsWorld>(), nullptr) << "templates never join a physics world";
  // Half a second of fall gives 3.77; the tolerance leaves room for the difference between
  // stepping and the formula.
  EXPECT_NEAR(copy->transform()->position().y, 5.0f - 0.5f * 9.81f * 0.25f, 0.05f);
}

TEST_F(Bodies, SameInputsGiveBitIdenticalPositions) {
  // Builds its own engine on each call, so the two runs share no state.
  auto run = [] {
    eng::Engine eng;
    eng::Scene& s = eng.activeScene();
    auto* ground = s.CreateGameObject("ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<eng::BoxCollider>()->size = {50, 1, 50};
    std::vector<eng::Rigidbody*> bodies;
    for (int i = 0; i < 8; ++i) {
      auto* p = s.CreateGameObject("p" + std::to_string(i));
      // Two rows of four, 0.3 apart: i = 5 stands at x 0.3, z 0.3.
      p->transform()->SetPosition({static_cast<float>(i % 4) * 0.3f, 0.01f, static_cast<float>(i / 4) * 0.3f});
      auto* rb = p->AddComponent<eng::Rigidbody>();
      rb->mass = 75;
      rb->drag = 5;
      rb->SetFreezeRotation(true);
      auto* c = p->AddComponent<eng::CapsuleCollider>();
      c->radius = 0.055f;
      c->height = 0.78f;
      c->center = {0, 0.39f, 0};
      bodies.push_back(rb);
    }
    auto* ball = s.CreateGameObject("ball");
    ball->transform()->SetPosition({-1, 0.3f, 0.2f});
    auto* brb = ball->AddComponent<eng::Rigidbody>();
    brb->mass = 0.45f;
    brb->angularDrag = 3;
    brb->continuousCollision = true;
    ball->AddComponent<eng::SphereCollider>()->radius = 0.035f;
    brb->SetVelocity({12, 2, 0.5f});
    std::vector<float> trace;
    for (int step = 0; step < 200; ++step) {
      for (size_t i = 0; i < bodies.size(); ++i) {
        float a = 0.05f * static_cast<float>(step) + static_cast<float>(i);
        // Each body is steered round a circle, one radian ahead of the previous one. Its own
        // vertical speed is passed back so gravity and ground contact still act.
        bodies[i]->SetVelocity({2.5f * std::cos(a), bodies[i]->velocity().y, 2.5f * std::sin(a)});
      }
      eng.Frame(eng::Time::kFixedDeltaTime);
      for (auto* rb : bodies) {
        Vector3 p = rb->transform()->position();
        trace.insert(trace.end(), {p.x, p.y, p.z});
      }
      Vector3 b = ball->transform()->position();
      eng::Quaternion q = ball->transform()->rotation();
      trace.insert(trace.end(), {b.x, b.y, b.z, q.x, q.y, q.z, q.w});
    }
    return trace;
  };
  std::vector<float> first = run(), second = run();
  // The sizes must match first, because memcmp reads the first run's length from both buffers.
  ASSERT_EQ(first.size(), second.size());
  // Compares bytes, which is stricter than float equality: 0 and -0 would differ.
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

// Turning changes a body's world matrix in its last bits every step; none of
// that is a change of scale, so no shape is built again.
TEST_F(Bodies, ATurningBallKeepsItsShape) {
  Ground();
  auto* rolling = Ball({0, 0.035f, 0});
  Body(rolling)->SetVelocity({6, 0, 1});
  auto* spinning = Ball({0, 3, 2}, 0.035f, "spinning");
  Body(spinning)->useGravity = false;
  Body(spinning)->angularDrag = 0;
  Body(spinning)->SetAngularVelocity({7, 13, -5});
  Volume("reach", {0, 3, 2}, {0.2f, 0.2f, 0.3f}, spinning);
  // Lets the initial shape builds happen before the baseline count is taken.
  Step(3);
  const std::uint64_t built = world.shapeRebuildCount();
  Step(300);
  // Proves that the body really turned; otherwise an unchanged count would say nothing.
  EXPECT_GT(eng::Quaternion::Angle(spinning->transform()->rotation(), eng::Quaternion::identity()), 1.0f);
  EXPECT_EQ(world.shapeRebuildCount(), built);
}

}  // namespace
