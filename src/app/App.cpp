#include "app/App.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>

#include "app/Options.h"
#include "app/Watch.h"
#include "app/WindowedRun.h"
#include "engine/audio/NullAudio.h"
#include "engine/core/Engine.h"
#include "engine/platform/Ads.h"
#include "engine/platform/Application.h"
#include "engine/render/NullRenderer.h"
#include "clubs/ALLTem.h"
#include "common/MatchValues.h"
#include "match/MatchEvents.h"
#include "matchflow/MatchChecks.h"
#include "scenes/MatchStart.h"
#include "scenes/SceneCatalog.h"
#include "scenes/SceneNames.h"

#ifndef FOOTBALL_VERSION
#define FOOTBALL_VERSION "0.0.0"
#endif

namespace app {

namespace {

// Exit code of a run stopped by a broken match invariant.
constexpr int kCheckFailed = 3;

int RunHeadless(eng::Engine& engine, const Options& o, const std::string& first, WatchedMatch* watched,
                std::uint64_t seed) {
  // The null twins of the windowed services, so game code finds the same
  // services in both modes. URLs are only logged: a test must not open a browser.
  // The screen still has a size: the UI lays itself out for it.
  auto& renderer = engine.AddService<eng::Renderer>(std::make_unique<eng::NullRenderer>());
  renderer.SetScreenSize(o.width, o.height);
  engine.AddService<eng::Audio>(std::make_unique<eng::NullAudio>(engine.time()));
  engine.AddService(std::make_unique<eng::Application>(engine, nullptr, ""));
  engine.AddService(std::make_unique<eng::Ads>());
  engine.LoadSceneNow(first);
  // A fixed frame time, as fast as the CPU allows: a run with one seed is
  // repeatable on one machine.
  constexpr double kFrame = 1.0 / 60.0;
  // A watched match without --frames runs to its end; one that has not ended
  // after an hour of game time (a whole match with extra time, its
  // stoppages and a shoot-out takes about a quarter of that) is stuck, and
  // the run stops rather than hang.
  constexpr long kWatchLimitFrames = 60L * 60 * 60;
  const long limit = o.frames ? *o.frames : watched ? kWatchLimitFrames : -1;
  long frames = 0;
  std::unique_ptr<MatchChecks> checks;
  if (o.check) checks = std::make_unique<MatchChecks>(MatchCheckLimits::From(MatchValues::Of(engine)));
  while (!engine.quitRequested() && (limit < 0 || frames < limit)) {
    engine.Frame(kFrame);
    ++frames;
    if (checks) {
      const std::string broken = checks->Run(engine.activeScene());
      if (!broken.empty()) {
        std::fprintf(stderr, "football: check failed at frame %ld (seed %llu): %s\n", frames,
                     static_cast<unsigned long long>(seed), broken.c_str());
        return kCheckFailed;
      }
    }
    if (watched) {
      watched->Observe(engine);
      if (watched->left()) break;
    }
  }
  if (!watched) return 0;
  std::printf("%s\n", watched->Line().c_str());
  if (!o.frames && !watched->left()) {
    std::fprintf(stderr, "football: the watched match had not ended after %ld frames of game time\n", frames);
    return 1;
  }
  return 0;
}

}  // namespace

int Run(const std::vector<std::string>& args) {
  ParseResult parsed = ParseOptions(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "football: %s\n", parsed.error.c_str());
    return 2;
  }
  const Options& o = parsed.options;
  // The scene names, known before anything is opened, read or written.
  eng::SceneManager known;
  scenes::RegisterScenes(known);
  std::string sceneList;
  for (const std::string& name : known.names()) sceneList += (sceneList.empty() ? "" : ", ") + name;
  if (o.help) {
    std::fputs(UsageText().c_str(), stdout);
    std::printf("scenes: %s (the first one: %s)\n", sceneList.c_str(), scenes::FirstScene().c_str());
    return 0;
  }
  if (o.version) {
    std::printf("football %s\n", FOOTBALL_VERSION);
    return 0;
  }
  if (o.check && !o.headless) {
    std::fprintf(stderr, "football: --check runs headless only; add --headless\n");
    return 2;
  }
  if (o.headless && !o.screenshot.empty()) {
    std::fprintf(stderr, "football: --screenshot needs rendering; drop --headless (use SDL_VIDEODRIVER=offscreen)\n");
    return 2;
  }
  if (!o.events.empty() && !std::ofstream(o.events, std::ios::binary | std::ios::trunc)) {
    // Found out before the match, not after it.
    std::fprintf(stderr, "football: --events: cannot write '%s'\n", o.events.c_str());
    return 2;
  }
  const std::string first = o.scene.empty() ? scenes::FirstScene() : o.scene;
  if (!known.Has(first)) {
    std::fprintf(stderr, "football: unknown scene '%s' (scenes: %s)\n", first.c_str(), sceneList.c_str());
    return 2;
  }

  std::uint64_t seed =
      SeedOf(o, static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  eng::Engine engine(scenes::OpenStore(o.storePath, o.headless), seed);
  if (o.headless) eng::Log::SetQuiet(true);

  std::string dataError;
  if (!scenes::LoadGame(engine, dataError)) {
    std::fprintf(stderr, "football: %s\n", dataError.c_str());
    return 1;
  }
  std::string start = first;
  std::unique_ptr<WatchedMatch> watched;
  if (!o.watch.empty()) {
    ALLTem* registry = engine.sharedWorld().FindObjectOfType<ALLTem>();
    const WatchedClubs clubs = registry ? ResolveWatch(*registry, o.watch) : WatchedClubs{-1, -1, "no clubs loaded"};
    if (!clubs.error.empty()) {
      std::fprintf(stderr, "football: %s\n", clubs.error.c_str());
      return 2;
    }
    if (!scenes::PrepareFriendly(engine.store(), *registry, clubs.home, clubs.away, true)) {
      std::fprintf(stderr, "football: --watch: a club cannot play itself\n");
      return 2;
    }
    start = std::string(scenes::SceneNames::kMatch);
    watched = std::make_unique<WatchedMatch>(*registry, clubs.home, clubs.away);
  }

  // The event log is there before the match is built, so its set-up finds it.
  MatchEvents* events =
      o.events.empty() ? nullptr : &engine.AddService(std::make_unique<MatchEvents>(engine.time()));
  int rc = 0;
  if (o.headless) {
    rc = RunHeadless(engine, o, start, watched.get(), seed);
  } else {
    rc = RunWindowed(engine, o, start);
  }
  // Written whatever the end, a broken check's too: the log shows what led to it.
  std::string writeError;
  if (events && !events->Write(o.events, writeError)) {
    std::fprintf(stderr, "football: %s\n", writeError.c_str());
    if (rc == 0) rc = 1;
  }
  engine.Shutdown();
  return rc;
}

}  // namespace app
