// Frame cost of the engine core: objects with an Update and many live timed
// sequences, the load a match puts on the frame loop (target: under 1 ms).

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"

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

}  // namespace

BENCHMARK_MAIN();
