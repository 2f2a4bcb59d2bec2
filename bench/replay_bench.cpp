// The instant replay's cost in the real match scene (headless, a watched
// friendly of clubs 0 and 1 in play with its 26 recorded objects: both
// sides, the three officials and the ball). Target: recording all 26 adds
// less than 10 µs to a physics step.
//
//   SampleAll     one step's recording: every recorder takes its sample
//   PlayAll       one step of playback: every recorder applies a sample
//   MatchStep     one frame of 0.02 s (one physics step and the frame's
//                 logic), recording off, then on: the difference is the
//                 recording as the match pays it
//
//   build/bench_replay_bench

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "matchflow/Replayer.h"
#include "scenes/MatchStart.h"

namespace {

struct LiveMatch {
  LiveMatch() : engine(nullptr, 1) {
    eng::Log::SetQuiet(true);
    std::string error;
    if (!scenes::OpenHeadlessFriendly(engine, 0, 1, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      std::exit(1);
    }
    engine.RunFrames(60 * 24);  // past the intro, with a full window
    replay = engine.activeScene().FindObjectOfType<Replayer>();
  }
  int recorders() const {
    int n = 0;
    for (const auto& r : replay->Playerr) n += r && r->isActiveAndEnabled() ? 1 : 0;
    return n;
  }
  eng::Engine engine;
  Replayer* replay = nullptr;
};

LiveMatch& Match() {
  static LiveMatch m;
  return m;
}

void SampleAll(benchmark::State& state) {
  LiveMatch& m = Match();
  for (auto _ : state) m.replay->GhiLaiFrameCuoi();
  state.counters["objects"] = m.recorders();
}
BENCHMARK(SampleAll)->Unit(benchmark::kMicrosecond);

void PlayAll(benchmark::State& state) {
  LiveMatch& m = Match();
  for (auto _ : state) {
    for (const auto& r : m.replay->Playerr)
      if (r && r->isActiveAndEnabled()) {
        if (r->playedOut()) r->index = 0;
        r->PlayNext();
      }
  }
  state.counters["objects"] = m.recorders();
}
BENCHMARK(PlayAll)->Unit(benchmark::kMicrosecond);

void MatchStep(benchmark::State& state) {
  LiveMatch& m = Match();
  m.replay->play = false;
  m.replay->record = state.range(0) != 0;
  for (auto _ : state) m.engine.Frame(0.02);
  state.SetLabel(state.range(0) ? "recording" : "not recording");
}
// A fixed count: 160 s of play in all, well inside the first half.
BENCHMARK(MatchStep)->Arg(0)->Arg(1)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace

BENCHMARK_MAIN();
