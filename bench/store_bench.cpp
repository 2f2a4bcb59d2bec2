// Save store costs the player can feel: the end-of-frame commit after a burst
// of writes (a season's results, about 2,000 keys; target a few milliseconds),
// and the open and load of a large save at start-up.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/SqliteStore.h"

namespace {

namespace fs = std::filesystem;

class BenchDir {
 public:
  BenchDir() {
    std::string pattern = (fs::temp_directory_path() / "store-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~BenchDir() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  std::string File(const char* name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

std::vector<std::string> Keys(int n) {
  std::vector<std::string> keys;
  for (int i = 0; i < n; ++i) keys.push_back("club" + std::to_string(i % 80) + ".player" + std::to_string(i));
  return keys;
}

// A mix of the three kinds, changing on every call so each is a real change.
void WriteAll(eng::Store& store, const std::vector<std::string>& keys, int generation) {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const int v = generation + static_cast<int>(i);
    switch (i % 3) {
      case 0: store.SetInt(keys[i], v); break;
      case 1: store.SetFloat(keys[i], static_cast<float>(v) * 0.5f); break;
      default: store.SetString(keys[i], "Player " + std::to_string(v)); break;
    }
  }
}

void BM_Commit2000Upserts(benchmark::State& state) {
  BenchDir dir;
  eng::SqliteStore store(dir.File("save.db"));
  if (!store.persistent()) state.SkipWithError("store is not persistent");
  const auto keys = Keys(2000);
  int generation = 0;
  for (auto _ : state) {
    state.PauseTiming();
    WriteAll(store, keys, ++generation);
    state.ResumeTiming();
    if (!store.Commit()) state.SkipWithError("commit failed");
  }
}
BENCHMARK(BM_Commit2000Upserts)->Unit(benchmark::kMillisecond);

void BM_OpenAndLoad10000Keys(benchmark::State& state) {
  BenchDir dir;
  const std::string path = dir.File("save.db");
  {
    eng::SqliteStore store(path);
    WriteAll(store, Keys(10000), 1);
    if (!store.Commit()) state.SkipWithError("commit failed");
  }
  for (auto _ : state) {
    eng::SqliteStore store(path);
    if (store.size() != 10000) state.SkipWithError("load lost keys");
    benchmark::DoNotOptimize(store.size());
  }
}
BENCHMARK(BM_OpenAndLoad10000Keys)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
