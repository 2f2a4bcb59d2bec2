// Physics steps per second under a match's load: 25 player bodies (capsules,
// steered every step), the ball, and body-part trigger volumes riding on the
// players, over the pitch's static ground, boards and goal boxes.
// - BM_PhysicsStep: six volumes a player (150). Target: at least 5,000
//   steps/s on one core (a match needs 50).
// - BM_DesignScene: the scene plain Bullet was first measured on here, 25
//   moving capsules, a ball and 60 triggers (each player's ball reach and
//   parked shot volume, and ten static rule volumes).

#include <benchmark/benchmark.h>

#include <cmath>
#include <span>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using eng::Vector3;

// A volume on a body part: its local place (parked ones sit under the pitch).
struct Part {
  const char* name;
  Vector3 at;
  float radius;
};
constexpr Part kParts[] = {
    {"Hold", {0, 0.05f, 0.08f}, 0.14f}, {"Shot", {0, -2, 0}, 0.22f},   {"Heading", {0, -2, 0}, 0.35f},
    {"tackle", {0, -2, 0}, 0.09f},      {"Shot2", {0, 0.05f, 0}, 0.22f}, {"near", {0, 0.4f, 0}, 0.6f},
};

void Box(eng::Scene& s, Vector3 at, Vector3 size, float bounce, bool trigger = false) {
  auto* g = s.CreateGameObject(trigger ? "rule" : "static");
  g->transform()->SetPosition(at);
  auto* b = g->AddComponent<eng::BoxCollider>();
  b->size = size;
  b->material = {bounce, 1.0f};
  b->isTrigger = trigger;
}

// The pitch, 25 players carrying `parts`, the ball; Step() plays one fixed step.
class MatchLoad {
 public:
  MatchLoad(std::span<const Part> parts, bool ruleVolumes) : world_(engine_.activeScene().System<eng::PhysicsWorld>()) {
    eng::Scene& s = engine_.activeScene();
    for (int a = 0; a < 32; ++a)
      for (int b = a; b < 32; ++b) world_.SetLayerCollision(a, b, false);
    const int pairs[][2] = {{0, 0}, {0, 8}, {0, 9}, {0, 11}, {8, 8}, {8, 9}, {9, 9}, {10, 0}, {10, 8}, {10, 9}};
    for (auto& p : pairs) world_.SetLayerCollision(p[0], p[1], true);

    Box(s, {0, -0.5f, 0}, {60, 1, 40}, 1.0f);
    Box(s, {0, 0.15f, 12.1f}, {34, 0.3f, 0.2f}, 0.3f);
    Box(s, {0, 0.15f, -12.1f}, {34, 0.3f, 0.2f}, 0.3f);
    for (float end : {1.0f, -1.0f}) {
      Box(s, {end * 17.07f, 0.47f, 0}, {0.06f, 0.94f, 2.36f}, 0.1f);  // back of the net
      Box(s, {end * 16.74f, 0.97f, 0}, {0.6f, 0.06f, 2.36f}, 0.1f);   // roof
      if (!ruleVolumes) continue;
      // Where the match has them: in the goal, beyond the goal line either
      // side of the goal and behind it, beyond the touchlines.
      Box(s, {end * 16.755f, 0.45f, 0}, {0.57f, 0.9f, 2.28f}, 0, true);
      Box(s, {end * 19.985f, 5, 8.62f}, {7.03f, 11, 14.76f}, 0, true);
      Box(s, {end * 19.985f, 5, -8.62f}, {7.03f, 11, 14.76f}, 0, true);
      Box(s, {end * 20.3f, 4.01f, 0}, {6.4f, 8, 2.48f}, 0, true);
      Box(s, {0, 5, end * 12.85f}, {33, 10, 4.4f}, 0, true);
    }

    for (int i = 0; i < 25; ++i) {
      auto* p = s.CreateGameObject("player");
      p->layer = i < 12 ? 8 : 9;
      p->transform()->SetPosition({-6.0f + 3.0f * static_cast<float>(i % 5), 0, -6.0f + 3.0f * static_cast<float>(i / 5)});
      auto* rb = p->AddComponent<eng::Rigidbody>();
      rb->mass = 75;
      rb->drag = 5;
      rb->SetFreezeRotation(true);
      auto* cap = p->AddComponent<eng::CapsuleCollider>();
      cap->radius = 0.055f;
      cap->height = 0.78f;
      cap->center = {0, 0.39f, 0};
      cap->material = {0, 0};
      p->AddComponent<eng::ConstantForce>()->force = {0, -20, 0};
      auto* model = s.CreateGameObject("PlaCon", p);
      for (const Part& part : parts) {
        auto* g = s.CreateGameObject(part.name, model);
        g->layer = 10;
        g->transform()->SetLocalPosition(part.at);
        auto* sc = g->AddComponent<eng::SphereCollider>();
        sc->radius = part.radius;
        sc->isTrigger = true;
      }
      players_.push_back(rb);
    }

    ball_ = s.CreateGameObject("ball");
    ball_->transform()->SetPosition({0, 0.035f, 0});
    ballBody_ = ball_->AddComponent<eng::Rigidbody>();
    ballBody_->mass = 0.45f;
    ballBody_->drag = 0.15f;
    ballBody_->angularDrag = 3;
    ballBody_->continuousCollision = true;
    auto* bs = ball_->AddComponent<eng::SphereCollider>();
    bs->radius = 0.035f;
    bs->material = {0.5f, 0.6f};
    ball_->AddComponent<eng::ConstantForce>()->force = {0, 0.81f, 0};
    for (int i = 0; i < 50; ++i) Step();  // everything built and settled
  }

  // Players steer every step, as their components do; the ball is kicked
  // around the pitch every two seconds.
  void Step() {
    float t = 0.02f * static_cast<float>(step_);
    for (size_t i = 0; i < players_.size(); ++i) {
      float a = 0.7f * t + static_cast<float>(i);
      Vector3 v = players_[i]->velocity();
      players_[i]->SetVelocity({2.5f * std::cos(a), v.y, 2.5f * std::sin(a)});
    }
    if (step_ % 100 == 0) {
      float a = static_cast<float>(step_ / 100);
      Vector3 p = ball_->transform()->position();
      ballBody_->SetVelocity({-p.x * 0.8f + 6.0f * std::cos(a), 2.0f, -p.z * 0.8f + 6.0f * std::sin(a)});
    }
    world_.FixedStep(eng::Time::kFixedDeltaTime);
    ++step_;
  }
  const eng::PhysicsWorld& world() const { return world_; }

 private:
  eng::Engine engine_;
  eng::PhysicsWorld& world_;
  std::vector<eng::Rigidbody*> players_;
  eng::GameObject* ball_ = nullptr;
  eng::Rigidbody* ballBody_ = nullptr;
  int step_ = 0;
};

void Run(benchmark::State& state, MatchLoad& load) {
  for (auto _ : state) load.Step();
  state.SetItemsProcessed(state.iterations());
  state.counters["steps_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["shape_rebuilds"] = static_cast<double>(load.world().shapeRebuildCount());
}

void BM_PhysicsStep(benchmark::State& state) {
  MatchLoad load(kParts, /*ruleVolumes=*/false);
  Run(state, load);
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_DesignScene(benchmark::State& state) {
  MatchLoad load(std::span<const Part>(kParts, 2), /*ruleVolumes=*/true);
  Run(state, load);
}
BENCHMARK(BM_DesignScene)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
