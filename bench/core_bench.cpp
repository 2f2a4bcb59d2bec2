// Frame cost of the engine core: objects with an Update and many live timed
// sequences, the load a match puts on the frame loop (target: under 1 ms);
// and a match-sized scene whose components look each other up every frame,
// against the same scene with references kept from Start (target: lookups
// within twice the cached figure).

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/HumanoidRig.h"

namespace {

class Spinner : public eng::Component {
 public:
  ENG_COMPONENT(Spinner)
  float angle = 0.0f;
  void Update() override {
    angle += 90.0f * time().deltaTime();
    transform()->SetLocalRotation(eng::Quaternion::Euler(0, angle, 0));
  }
  eng::Routine Pulse(float period) {
    for (;;) {
      co_await eng::Wait(period);
      angle += 1.0f;
    }
  }
};

void BM_Frame(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  const int routines = static_cast<int>(state.range(1));
  eng::Engine e;
  std::vector<Spinner*> spinners;
  for (int i = 0; i < objects; ++i) {
    auto* parent = e.activeScene().CreateGameObject("o" + std::to_string(i));
    spinners.push_back(parent->AddComponent<Spinner>());
  }
  for (int i = 0; i < routines; ++i) {
    Spinner* s = spinners[static_cast<size_t>(i) % spinners.size()];
    // Periods spread so that a few resume every frame, most keep waiting.
    s->StartRoutine(s->Pulse(0.1f + 0.01f * static_cast<float>(i % 200)));
  }
  e.RunFrames(2);
  for (auto _ : state) e.Frame(1.0 / 60.0);
  state.counters["live_routines"] = static_cast<double>(e.activeScene().routines().liveCount());
}

BENCHMARK(BM_Frame)->Args({2000, 10000})->Args({200, 500})->Unit(benchmark::kMicrosecond);

// The ball's marker, found by type.
class BallMark : public eng::Component {
 public:
  ENG_COMPONENT(BallMark)
};

// A player that every frame finds the ball, its own body and its team-mates,
// either by looking them up (as careless game code would) or from references
// kept since Start; then steers towards the ball, away from the nearest mate.
class Brain : public eng::Component {
 public:
  ENG_COMPONENT(Brain)
  bool lookUpEveryFrame = true;

  void Start() override { Look(); }
  void Update() override {
    if (lookUpEveryFrame) Look();
    if (!ball_ || !tagged_ || !body_) return;
    eng::Vector3 me = transform()->position();
    eng::Vector3 toBall = tagged_->transform()->position() - me;
    float nearest = 1e9f;
    eng::Vector3 away{};
    for (Brain* mate : mates_) {
      if (mate == this) continue;
      eng::Vector3 d = me - mate->transform()->position();
      if (d.sqrMagnitude() < nearest) {
        nearest = d.sqrMagnitude();
        away = d;
      }
    }
    eng::Vector3 v = toBall.normalized() * 2.5f + away.normalized() * 0.5f;
    body_->SetVelocity({v.x, body_->velocity().y, v.z});
  }

 private:
  void Look() {
    ball_ = scene().FindObjectOfType<BallMark>();
    tagged_ = scene().FindWithTag("Ball");
    body_ = GetComponent<eng::Rigidbody>();
    mates_ = scene().FindObjectsOfType<Brain>();
  }
  BallMark* ball_ = nullptr;
  eng::GameObject* tagged_ = nullptr;
  eng::Rigidbody* body_ = nullptr;
  std::vector<Brain*> mates_;
};

// 25 humanoid rigs on bodies (about 930 components) and a ball, one frame of
// 1/60 s per iteration (the physics step included).
void BM_MatchScene(benchmark::State& state) {
  const bool lookUp = state.range(0) != 0;
  eng::Engine e;
  eng::Scene& s = e.activeScene();
  auto meshes = eng::HumanoidMeshes::Create();
  auto* ground = s.CreateGameObject("ground");
  ground->transform()->SetPosition({0, -0.5f, 0});
  ground->AddComponent<eng::BoxCollider>()->size = {60, 1, 40};
  for (int i = 0; i < 25; ++i) {
    auto* p = s.CreateGameObject("player");
    p->tag = "Player";
    p->transform()->SetPosition({-6.0f + 3.0f * static_cast<float>(i % 5), 0, -6.0f + 3.0f * static_cast<float>(i / 5)});
    auto* rb = p->AddComponent<eng::Rigidbody>();
    rb->mass = 75;
    rb->drag = 5;
    rb->useGravity = false;
    rb->SetFreezeRotation(true);
    auto* cap = p->AddComponent<eng::CapsuleCollider>();
    cap->radius = 0.055f;
    cap->height = 0.78f;
    cap->center = {0, 0.39f, 0};
    p->AddComponent<Brain>()->lookUpEveryFrame = lookUp;
    eng::HumanoidRig::Build(s, p, {}, meshes);
  }
  auto* ball = s.CreateGameObject("ball");
  ball->tag = "Ball";
  ball->transform()->SetPosition({0, 0.035f, 0});
  ball->AddComponent<eng::Rigidbody>()->useGravity = false;
  ball->AddComponent<eng::SphereCollider>()->radius = 0.035f;
  ball->AddComponent<BallMark>();
  e.RunFrames(2);
  for (auto _ : state) e.Frame(1.0 / 60.0);
  state.counters["components"] = static_cast<double>(s.components().size());
}

BENCHMARK(BM_MatchScene)->ArgName("lookups")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
