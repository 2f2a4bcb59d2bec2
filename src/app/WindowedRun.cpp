#include "app/WindowedRun.h"

#include <cstdio>

#include "engine/core/Engine.h"

namespace app {

int RunWindowed(eng::Engine& engine, const Options& options, const std::string& firstScene) {
  (void)options;
  engine.LoadSceneNow(firstScene);
  std::fprintf(stderr, "football: this build has no window support yet; run with --headless\n");
  return 1;
}

}  // namespace app
