// Start-up load of the club data into a fresh engine's shared world (the
// target is under 100 ms on this machine's kind).

#include <benchmark/benchmark.h>

#include "clubs/ClubsLoader.h"
#include "engine/core/Engine.h"

static void BM_LoadClubs(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<eng::Engine>();
    state.ResumeTiming();
    auto r = ClubsLoader::Load(*engine, ClubsLoader::DefaultPath());
    if (!r.ok) state.SkipWithError(r.error.c_str());
    benchmark::DoNotOptimize(r.registry);
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadClubs)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
