// A physics step in steady play allocates nothing: players steered round the
// pitch with their body volumes, the ball kicked about, rule volumes, walls.
// Every C++ allocation and every one of Bullet's is counted while it runs.

#include <atomic>
#include <cmath>

#include "CountingAllocator.h"
#include "PhysicsFixture.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<long> cppAllocations{0}, bulletAllocations{0};

using eng::Vector3;

// Hears every contact and allocates nothing.
class Counter : public eng::Component {
 public:
  ENG_COMPONENT(Counter)
  long heard = 0;
  long met = 0;  // collisions entered with something other than the ground
  void OnTriggerEnter(eng::Collider&) override { ++heard; }
  void OnTriggerStay(eng::Collider&) override { ++heard; }
  void OnTriggerExit(eng::Collider&) override { ++heard; }
  void OnCollisionEnter(const eng::Collision& c) override {
    ++heard;
    if (c.gameObject->name != "ground") ++met;
  }
  void OnCollisionStay(const eng::Collision&) override { ++heard; }
  void OnCollisionExit(const eng::Collision&) override { ++heard; }
};

class SteadyStep : public phystest::PhysicsScene {};

TEST_F(SteadyStep, AStepInSteadyPlayAllocatesNothing) {
  countalloc::onAllocate = [](countalloc::From from) {
    if (counting) ++(from == countalloc::From::Cpp ? cppAllocations : bulletAllocations);
  };
  countalloc::CountBullet(true);
  Ground();
  for (float side : {1.0f, -1.0f}) {
    auto* wall = scene.CreateGameObject("boards");
    wall->transform()->SetPosition({0, 0.15f, side * 8});
    wall->AddComponent<eng::BoxCollider>()->size = {30, 0.3f, 0.2f};
    Volume("out", {0, 2, side * 10}, {30, 4, 3});
    Volume("goal", {side * 12, 0.45f, 0}, {0.6f, 0.9f, 2.3f});
  }
  std::vector<eng::Rigidbody*> players;
  for (int i = 0; i < 10; ++i) {
    auto* p = scene.CreateGameObject("player");
    p->transform()->SetPosition({-4.0f + 2.0f * static_cast<float>(i % 5), 0, -2.0f + 4.0f * static_cast<float>(i / 5)});
    auto* rb = p->AddComponent<eng::Rigidbody>();
    rb->mass = 75;
    rb->drag = 5;
    rb->SetFreezeRotation(true);
    auto* cap = p->AddComponent<eng::CapsuleCollider>();
    cap->radius = 0.055f;
    cap->height = 0.78f;
    cap->center = {0, 0.39f, 0};
    auto* hold = scene.CreateGameObject("Hold", p);
    hold->transform()->SetLocalPosition({0, 0.05f, 0.08f});
    auto* s = hold->AddComponent<eng::SphereCollider>();
    s->radius = 0.14f;
    s->isTrigger = true;
    hold->AddComponent<Counter>();
    p->AddComponent<Counter>();
    players.push_back(rb);
  }
  auto* ball = Ball({0, 0.035f, 0});
  auto* ballEars = ball->AddComponent<Counter>();
  auto* brb = Body(ball);
  brb->drag = 0.15f;
  brb->angularDrag = 3;
  int step = 0;
  auto play = [&](int steps) {
    for (int n = 0; n < steps; ++n, ++step) {
      // The same 400 steps over and over: steady play, once warmed up.
      const int phase = step % 400;
      for (size_t i = 0; i < players.size(); ++i) {
        float a = 0.05f * static_cast<float>(phase) + static_cast<float>(i);
        players[i]->SetVelocity({2.5f * std::cos(a), players[i]->velocity().y, 2.5f * std::sin(a)});
      }
      if (phase % 100 == 0) {
        Vector3 p = ball->transform()->position();
        float a = static_cast<float>(phase / 100);
        brb->SetVelocity({-p.x + 8.0f * std::cos(a), 3.0f, -p.z + 8.0f * std::sin(a)});
      }
      world.FixedStep(eng::Time::kFixedDeltaTime);
    }
  };
  play(1200);
  const long heardBefore = ballEars->heard;
  counting = true;
  play(400);
  counting = false;
  EXPECT_GT(ballEars->heard, heardBefore + 300);  // the ball touched things all along
  EXPECT_EQ(cppAllocations.load(), 0);
  EXPECT_EQ(bulletAllocations.load(), 0);

  // A volume on each player, heard by a counter, as their body volumes are.
  auto volumes = [&](const char* name, Vector3 at, float radius) {
    std::vector<eng::SphereCollider*> made;
    for (eng::Rigidbody* rb : players) {
      auto* go = scene.CreateGameObject(name, rb->gameObject());
      go->transform()->SetLocalPosition(at);
      auto* s = go->AddComponent<eng::SphereCollider>();
      s->radius = radius;
      s->isTrigger = true;
      go->AddComponent<Counter>();
      made.push_back(s);
    }
    return made;
  };
  // Kick volumes switched off and on in play, as the players' are: each comes
  // back with the shape it had and a Bullet object still in Bullet's world.
  std::vector<eng::SphereCollider*> kicks = volumes("Kick", {0, 0.1f, 0.3f}, 0.2f);
  auto toggle = [&](int steps) {
    for (int n = 0; n < steps; ++n) {
      for (size_t i = 0; i < kicks.size(); ++i)
        if ((step + static_cast<int>(i)) % 7 == 0) kicks[i]->SetEnabled(!kicks[i]->enabled());
      play(1);
    }
  };
  toggle(1200);
  // Volumes made and switched off at once, as a match's set-up leaves some,
  // are switched on for the first time in play.
  std::vector<eng::SphereCollider*> firsts = volumes("Reach", {0, 0.3f, 0.2f}, 0.1f);
  for (eng::SphereCollider* s : firsts) s->SetEnabled(false);
  counting = true;
  toggle(200);
  for (eng::SphereCollider* s : firsts) s->SetEnabled(true);
  toggle(200);
  counting = false;
  EXPECT_EQ(cppAllocations.load(), 0) << "a collider switched on, or back on, allocates nothing";
  EXPECT_EQ(bulletAllocations.load(), 0) << "nor does Bullet for it";

  // A keeper's two-part body running at each player in turn, a player held still
  // and let go (made kinematic and back) and one moved to another layer and
  // back: Bullet makes a pair algorithm for each part of the keeper at every
  // meeting, and takes a body out of its world and back for the others, each
  // with its proxy and tree nodes. Its kept heap serves them all from blocks it
  // had before.
  auto* keeper = scene.CreateGameObject("keeper");
  keeper->transform()->SetPosition({0, 0, 0});
  auto* krb = keeper->AddComponent<eng::Rigidbody>();
  krb->mass = 80;
  krb->SetFreezeRotation(true);
  auto* kcap = keeper->AddComponent<eng::CapsuleCollider>();
  kcap->radius = 0.06f;
  kcap->height = 0.8f;
  kcap->center = {0, 0.4f, 0};
  auto* arms = scene.CreateGameObject("arms", keeper);
  arms->transform()->SetLocalPosition({0, 0.6f, 0});
  arms->AddComponent<eng::BoxCollider>()->size = {1.6f, 0.1f, 0.1f};  // spread wide
  keeper->AddComponent<Counter>();
  auto changes = [&](int steps) {
    for (int n = 0; n < steps; ++n) {
      const int phase = step % 400;
      // He runs at each player in turn.
      Vector3 to = players[static_cast<size_t>((phase / 40 + 3) % 10)]->transform()->position() -
                   keeper->transform()->position();
      to.y = 0;
      if (to.sqrMagnitude() > 1e-4f) to = to.normalized() * 6.0f;
      krb->SetVelocity({to.x, krb->velocity().y, to.z});
      eng::Rigidbody* held = players[static_cast<size_t>(phase / 40)];
      if (phase % 40 == 0) held->SetKinematic(true);
      if (phase % 40 == 20) held->SetKinematic(false);
      eng::GameObject* moved = players[static_cast<size_t>((phase / 40 + 5) % 10)]->gameObject();
      if (phase % 40 == 10) moved->layer = 1;
      if (phase % 40 == 30) moved->layer = 0;
      play(1);
    }
  };
  changes(1200);
  const long keeperMet = keeper->GetComponent<Counter>()->met;
  counting = true;
  changes(400);
  counting = false;
  countalloc::CountBullet(false);
  EXPECT_GT(keeper->GetComponent<Counter>()->met, keeperMet + 5) << "the keeper met the others";
  EXPECT_EQ(cppAllocations.load(), 0);
  if (eng::bulletmemory::KeepsBlocks()) {
    EXPECT_EQ(bulletAllocations.load(), 0);
  }
}

}  // namespace
