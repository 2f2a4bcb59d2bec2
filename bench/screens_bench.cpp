// Peak memory of every screen, rendered without pacing through the real
// program (the same path as `--screenshot`), at the smallest, the reference
// and the largest window the screens are laid out for. Target: under 200 MB
// for every screen at every size.
//
//   SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy build/bench_screens_bench
//
// Each run is a child process, so one screen's peak is not another's: the
// counter "peak_MB" is the child's maximum resident size. "ms_per_frame" is
// the wall time of the 600 frames, start-up included.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/App.h"
#include "engine/core/SceneManager.h"
#include "scenes/SceneCatalog.h"

namespace {

constexpr const char* kFrames = "600";

const std::vector<std::string>& SceneNames() {
  static const std::vector<std::string> names = [] {
    eng::SceneManager scenes;
    scenes::RegisterScenes(scenes);
    return scenes.names();
  }();
  return names;
}

const char* const kSizes[] = {"800x600", "1280x720", "2560x1440"};

void BM_ScreenPeakMemory(benchmark::State& state) {
  const std::string scene = SceneNames()[static_cast<size_t>(state.range(0))];
  const std::string size = kSizes[state.range(1)];
  state.SetLabel(scene + " " + size);
  std::string folder = (std::filesystem::temp_directory_path() / "screens-bench-XXXXXX").string();
  if (!mkdtemp(folder.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  double peakMb = 0, seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
      const int rc = app::Run({"--scene", scene, "--size", size, "--frames", kFrames, "--seed", "1", "--screenshot",
                               folder + "/shot.png", "--store", folder + "/save.db"});
      _exit(rc);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the run failed (no GL? set SDL_VIDEODRIVER=offscreen)");
      break;
    }
    peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
  }
  std::filesystem::remove_all(folder);
  state.counters["peak_MB"] = peakMb;
  state.counters["ms_per_frame"] = seconds * 1000.0 / std::stod(kFrames);
}

void AllScreens(benchmark::internal::Benchmark* b) {
  for (int s = 0; s < static_cast<int>(SceneNames().size()); ++s)
    for (int z = 0; z < static_cast<int>(std::size(kSizes)); ++z) b->Args({s, z});
}

BENCHMARK(BM_ScreenPeakMemory)->Apply(AllScreens)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
