// Whole watched matches as a benchmark: fixed clubs and seeds, headless, on
// one core. Prints, per match and over all of them: the real-time factor
// (scaled match seconds simulated per wall second), microseconds per 60 Hz
// frame (median and 99th percentile), with --phases the share of each frame
// phase in steady frames of play, peak resident memory, and heap allocations per frame (all frames,
// and steady frames of play: the ball in play, past its first 10 s).
//
//   build/bench_match [--matches N] [--frames F] [--phases] [--where]
//
// --where: the call stacks of the allocations made in steady frames of play,
// most frequent first, as `binary(+offset)` lines (addr2line -f -C -e
// build/bench_match names them).
//
// Targets: at least 300 times real time (about 55 µs a frame), no heap
// allocation in a steady frame of play, peak memory under 200 MB.
// The state hash (every body's position and velocity, every frame) changes
// whenever the play changes: an optimisation that keeps it is bit-identical.

#include <execinfo.h>
#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "CountingAllocator.h"
#include "app/Watch.h"
#include "clubs/ALLTem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "match/MatchMa.h"
#include "scenes/MatchStart.h"
#include "scenes/SceneNames.h"

namespace {
long allocations = 0;  // the benchmark is single-threaded
// --where: allocations of steady frames by call stack.
bool tracing = false;
std::map<std::vector<void*>, long>* stacks = nullptr;

void Count() {
  ++allocations;
  if (!tracing) return;
  tracing = false;  // the map allocates too
  void* frames[16];
  const int n = backtrace(frames, 16);
  ++(*stacks)[std::vector<void*>(frames + 2, frames + n)];
  tracing = true;
}

struct Fixture {
  int home, away;
  std::uint64_t seed;
};
// Fixed clubs of different strengths and kits, each with its own seed.
constexpr Fixture kFixtures[] = {{0, 1, 1}, {17, 42, 2}, {63, 28, 3}, {5, 77, 4}, {50, 12, 5}};
constexpr int kFixtureCount = static_cast<int>(sizeof kFixtures / sizeof kFixtures[0]);
constexpr double kFrame = 1.0 / 60.0;
// Play settles after the kick-off: a frame of play counts as steady from
// this many frames of play on.
constexpr long kSettleFrames = 3600;

struct Settings {
  int matches = 3;
  long frames = 60L * 60 * 60;  // a match not over after an hour of game time is stuck
  bool phases = false;
  bool where = false;
};

bool Parse(int argc, char** argv, Settings& s) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--phases" || a == "--where") {
      (a == "--phases" ? s.phases : s.where) = true;
      continue;
    }
    long v = 0;
    if (i + 1 >= argc) return false;
    const char* t = argv[i + 1];
    auto [p, ec] = std::from_chars(t, t + std::strlen(t), v);
    if (ec != std::errc() || *p != '\0' || v < 1) return false;
    if (a == "--matches" && v <= kFixtureCount)
      s.matches = static_cast<int>(v);
    else if (a == "--frames")
      s.frames = v;
    else
      return false;
    ++i;
  }
  return true;
}

void Mix(std::uint64_t& h, const void* data, std::size_t n) {
  const auto* b = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
}

std::uint64_t StateHash(std::uint64_t h, eng::Scene& scene) {
  scene.ForEachComponentOfType<eng::Rigidbody>([&](eng::Rigidbody* rb) {
    const eng::Vector3 p = rb->transform()->position();
    const eng::Vector3 v = rb->velocity();
    Mix(h, &p, sizeof p);
    Mix(h, &v, sizeof v);
  });
  return h;
}

double Percentile(std::vector<float> v, double q) {
  if (v.empty()) return 0;
  const std::size_t k = std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())));
  std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
  return v[k];
}

struct Totals {
  std::vector<float> micros;  // per frame
  double wall = 0, scaled = 0;
  long frames = 0, allocations = 0;
  long steadyFrames = 0, steadyAllocations = 0, worstSteady = 0;
  double steadyMicros = 0;
  std::uint64_t phaseNs[eng::kFramePhaseCount] = {};
};

bool Play(const Fixture& f, const Settings& s, Totals& total) {
  eng::Engine engine(nullptr, f.seed);
  std::string error;
  if (!scenes::OpenHeadlessFriendly(engine, f.home, f.away, error)) {
    std::fprintf(stderr, "bench_match: %s\n", error.c_str());
    return false;
  }
  engine.phases().SetEnabled(s.phases);
  // A watcher presses what a user who only watches would (skip the replay
  // offers, continue at the period ends, leave after the end), so the match
  // runs to its end.
  const ALLTem* registry = engine.sharedWorld().FindObjectOfType<ALLTem>();
  app::WatchedMatch watcher(*registry, f.home, f.away);
  std::uint64_t hash = 14695981039346656037ull;
  const double scaledBefore = engine.time().frameTimeAsDouble();
  double wall = 0;
  long playFrames = 0, steadyFrames = 0, steadyAllocations = 0, allAllocations = 0;
  const MatchMa* match = nullptr;
  long frame = 0;
  for (; frame < s.frames; ++frame) {
    std::uint64_t phasesBefore[eng::kFramePhaseCount];
    for (int p = 0; p < eng::kFramePhaseCount; ++p)
      phasesBefore[p] = engine.phases().nanoseconds(static_cast<eng::FramePhase>(p));
    tracing = s.where && match && match->isStart && match->isPlay && playFrames >= kSettleFrames;
    const long before = allocations;
    const auto t0 = std::chrono::steady_clock::now();
    engine.Frame(kFrame);
    const auto t1 = std::chrono::steady_clock::now();
    tracing = false;
    const long made = allocations - before;
    const double us = std::chrono::duration<double, std::micro>(t1 - t0).count();
    wall += us * 1e-6;
    total.micros.push_back(static_cast<float>(us));
    allAllocations += made;
    watcher.Observe(engine);
    eng::Scene& scene = engine.activeScene();
    if (watcher.left() || scene.name() != scenes::SceneNames::kMatch) {
      ++frame;
      break;
    }
    if (!match) match = scene.FindObjectOfType<MatchMa>();
    if (match && match->isStart && match->isPlay && ++playFrames > kSettleFrames) {
      ++steadyFrames;
      steadyAllocations += made;
      total.worstSteady = std::max(total.worstSteady, made);
      total.steadyMicros += us;
      for (int p = 0; p < eng::kFramePhaseCount; ++p)
        total.phaseNs[p] += engine.phases().nanoseconds(static_cast<eng::FramePhase>(p)) - phasesBefore[p];
    }
    hash = StateHash(hash, scene);
  }
  const double scaled = engine.time().frameTimeAsDouble() - scaledBefore;
  std::printf("%3d-%-3d seed %llu: %s\n  %ld frames%s, %.2f s wall, %.0fx real time, %.2f allocations a frame "
              "(%.2f in %ld steady frames of play), state %016llx\n",
              f.home, f.away, static_cast<unsigned long long>(f.seed), watcher.Line().c_str(), frame,
              watcher.left() ? "" : " (not ended)", wall, scaled / wall, static_cast<double>(allAllocations) / frame,
              steadyFrames ? static_cast<double>(steadyAllocations) / steadyFrames : 0.0, steadyFrames,
              static_cast<unsigned long long>(hash));
  total.wall += wall;
  total.scaled += scaled;
  total.frames += frame;
  total.allocations += allAllocations;
  total.steadyFrames += steadyFrames;
  total.steadyAllocations += steadyAllocations;
  engine.Shutdown();
  return true;
}

// One core: the match is single-threaded, and the figures must not depend on
// the scheduler moving it about.
void PinToOneCore() {
  const int cpu = sched_getcpu();
  if (cpu < 0) return;
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(cpu, &set);
  sched_setaffinity(0, sizeof set, &set);
}

}  // namespace

int main(int argc, char** argv) {
  Settings s;
  if (!Parse(argc, argv, s)) {
    std::fprintf(stderr, "usage: bench_match [--matches 1..%d] [--frames F] [--phases] [--where]\n", kFixtureCount);
    return 2;
  }
  eng::Log::SetQuiet(true);
  PinToOneCore();
  stacks = new std::map<std::vector<void*>, long>;
  countalloc::onAllocate = [](countalloc::From) { Count(); };
  countalloc::CountBullet(true);
  Totals total;
  for (int i = 0; i < s.matches; ++i)
    if (!Play(kFixtures[i], s, total)) return 1;
  const double median = Percentile(total.micros, 0.5), p99 = Percentile(total.micros, 0.99);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%d matches, %ld frames: %.0fx real time on one core; %.1f us a 60 Hz frame (median), %.1f us (99th "
              "percentile)\n",
              s.matches, total.frames, total.scaled / total.wall, median, p99);
  std::printf("peak resident memory %.0f MB; heap allocations %.2f a frame, %.3f a steady frame of play (worst %ld)\n",
              static_cast<double>(usage.ru_maxrss) / 1024.0, static_cast<double>(total.allocations) / total.frames,
              total.steadyFrames ? static_cast<double>(total.steadyAllocations) / total.steadyFrames : 0.0,
              total.worstSteady);
  if (s.where) {
    std::vector<std::pair<long, const std::vector<void*>*>> byCount;
    for (const auto& [stack, n] : *stacks) byCount.emplace_back(n, &stack);
    std::sort(byCount.begin(), byCount.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [n, stack] : byCount) {
      std::printf("%ld allocations in steady frames from:\n", n);
      std::fflush(stdout);
      backtrace_symbols_fd(stack->data(), static_cast<int>(stack->size()), 1);
    }
  }
  if (s.phases) {
    std::uint64_t all = 0;
    for (std::uint64_t ns : total.phaseNs) all += ns;
    std::printf("steady frames of play, %.1f us each on average:", total.steadyFrames ? total.steadyMicros / total.steadyFrames : 0.0);
    for (int p = 0; p < eng::kFramePhaseCount; ++p)
      std::printf("%s %s %.1f%% (%.1f us)", p ? "," : "", eng::FramePhaseName(static_cast<eng::FramePhase>(p)),
                  all ? 100.0 * static_cast<double>(total.phaseNs[p]) / static_cast<double>(all) : 0.0,
                  static_cast<double>(total.phaseNs[p]) * 1e-3 / static_cast<double>(std::max(1L, total.steadyFrames)));
    std::printf("\n");
  }
  return 0;
}
