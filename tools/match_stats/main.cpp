// The statistics run: watched friendlies between varied clubs, played
// headless with the computer on both sides, and what happened in them.
//
//   build/tool_match_stats [--matches N] [--from I] [--frames F | --whole] [--seed S] [--trace]
//
// Defaults: 20 matches of 3,600 frames (a minute at 60 frames a second)
// counted from the kick-off, after the intro; --whole plays each match to its
// end instead, as `football --watch` does (skipping replay offers and
// continuing at each period end); seeds S, S + 1, ... from S = 1; --from I
// starts at match I (from 1), with its own clubs and seed. Match i is between
// registry positions (17·i) mod 80 and a club 1 to 79 places further on, so
// the run meets every block. Prints one line per match and the totals, and
// exits 1 when the run does not look like football: shots from both sides,
// saves, and goals.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "MatchTally.h"
#include "app/SeededRuns.h"
#include "app/Watch.h"
#include "clubs/ALLTem.h"
#include "clubs/TeamInfo.h"
#include "engine/audio/NullAudio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Ads.h"
#include "engine/platform/Application.h"
#include "engine/render/NullRenderer.h"
#include "scenes/MatchStart.h"
#include "scenes/SceneCatalog.h"
#include "scenes/SceneNames.h"

namespace {

struct Settings : app::SeededRuns {
  bool trace = false;  // the first match's events, frame by frame
  bool whole = false;  // each match to its end
};

bool Parse(int argc, char** argv, Settings& s) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--trace" || a == "--whole") {
      (a == "--trace" ? s.trace : s.whole) = true;
      continue;
    }
    if (i + 1 >= argc || !app::TakeSeededRunOption(a, argv[i + 1], s)) return false;
    ++i;
  }
  return true;
}

struct Played {
  std::string home, away;
  SideTally side[2];
  bool kickedOff = false;
  bool ended = true;  // a whole match that reached its end
};

// A whole match that has not ended after this many frames (an hour of game
// time) is given up.
constexpr long kWholeLimitFrames = 60L * 60 * 60;

bool Play(int home, int away, std::uint64_t seed, const Settings& s, bool trace, Played& out) {
  const long frames = s.frames;
  eng::Engine engine(nullptr, seed);
  engine.AddService<eng::Renderer>(std::make_unique<eng::NullRenderer>()).SetScreenSize(1280, 720);
  engine.AddService<eng::Audio>(std::make_unique<eng::NullAudio>(engine.time()));
  engine.AddService(std::make_unique<eng::Application>(engine, nullptr, ""));
  engine.AddService(std::make_unique<eng::Ads>());
  std::string error;
  if (!scenes::LoadGame(engine, error)) {
    std::fprintf(stderr, "tool_match_stats: %s\n", error.c_str());
    return false;
  }
  ALLTem* registry = engine.sharedWorld().FindObjectOfType<ALLTem>();
  if (!registry || !scenes::PrepareFriendly(engine.store(), *registry, home, away, true)) {
    std::fprintf(stderr, "tool_match_stats: clubs %d and %d cannot play\n", home, away);
    return false;
  }
  out.home = app::ClubShortName(*registry, home);
  out.away = app::ClubShortName(*registry, away);
  engine.LoadSceneNow(scenes::SceneNames::kMatch);
  MatchTally tally;
  if (trace) tally.Trace(stdout);
  if (s.whole) {
    app::WatchedMatch watcher(*registry, home, away);
    long f = 0;
    for (; f < kWholeLimitFrames && !watcher.left(); ++f) {
      engine.Frame(1.0 / 60.0);
      watcher.Observe(engine);
      if (engine.activeScene().name() == scenes::SceneNames::kMatch) tally.Observe(engine.activeScene());
    }
    for (int i = 0; i < 2; ++i) out.side[i] = tally.side(i);
    out.kickedOff = tally.kickedOff();
    out.ended = watcher.left();
    engine.Shutdown();
    return true;
  }
  // The intro (the camera's orbit and the line-ups) comes first; the count
  // starts at the kick-off, and a match that never kicks off gives up after
  // as long again.
  long played = 0, waited = 0;
  while (played < frames && waited < frames) {
    engine.Frame(1.0 / 60.0);
    if (engine.activeScene().name() != scenes::SceneNames::kMatch) break;
    tally.Observe(engine.activeScene());
    if (tally.kickedOff())
      ++played;
    else
      ++waited;
  }
  for (int i = 0; i < 2; ++i) out.side[i] = tally.side(i);
  out.kickedOff = tally.kickedOff();
  engine.Shutdown();
  return true;
}

int Percent(long part, long whole) { return whole > 0 ? static_cast<int>((100 * part + whole / 2) / whole) : 0; }

void Add(SideTally& t, const SideTally& m) {
  t.shots += m.shots;
  t.clearances += m.clearances;
  t.goals += m.goals;
  t.saves += m.saves;
  t.passes += m.passes;
  t.completed += m.completed;
  t.possessionFrames += m.possessionFrames;
  t.onTarget += m.onTarget;
  t.headers += m.headers;
  t.dives += m.dives;
  t.throwIns += m.throwIns;
  t.corners += m.corners;
  t.goalKicks += m.goalKicks;
  t.freeKicks += m.freeKicks;
  t.penalties += m.penalties;
  t.stalls += m.stalls;
  t.blocked += m.blocked;
}

}  // namespace

int main(int argc, char** argv) {
  Settings s;
  if (!Parse(argc, argv, s)) {
    std::fprintf(stderr, "usage: tool_match_stats [--matches N] [--from I] [--frames F | --whole] [--seed S] [--trace]\n");
    return 2;
  }
  eng::Log::SetQuiet(true);
  constexpr int kClubs = 80;
  const unsigned long long seed0 = s.seed + static_cast<unsigned long long>(s.from - 1);
  if (s.whole)
    std::printf("%d whole matches, seeds %llu to %llu\n", s.matches, seed0, seed0 + s.matches - 1);
  else
    std::printf("%d matches of %ld frames from the kick-off, seeds %llu to %llu\n", s.matches, s.frames, seed0,
                seed0 + s.matches - 1);
  std::printf("  #  home  away  score | shots (on target) | saves | dives | headers | passes completed/tried | "
              "possession | throw-ins | corners | goal kicks | clearances | blocked | stalls\n");
  SideTally total[2];
  int goalsTotal = 0, matchesWithGoals = 0, unended = 0;
  const int first = s.from - 1;
  for (int i = first; i < first + s.matches; ++i) {
    const int home = (17 * i) % kClubs;
    const int away = (home + 1 + (7 * i) % (kClubs - 1)) % kClubs;
    Played p;
    if (!Play(home, away, s.seed + static_cast<std::uint64_t>(i), s, s.trace && i == first, p)) return 1;
    const SideTally& a = p.side[0];
    const SideTally& b = p.side[1];
    const long held = a.possessionFrames + b.possessionFrames;
    std::printf("%3d  %-5s %-5s %2d-%-2d | %2d (%2d)-%2d (%2d) | %2d-%-2d | %2d-%-2d | %2d-%-2d | %3d/%-3d %3d/%-3d | "
                "%3d%% %3d%% | %2d-%-2d | %2d-%-2d | %2d-%-2d | %2d-%-2d | %2d-%-2d | %d%s%s\n",
                i + 1, p.home.c_str(), p.away.c_str(), a.goals, b.goals, a.shots, a.onTarget, b.shots, b.onTarget,
                a.saves, b.saves, a.dives, b.dives, a.headers, b.headers, a.completed, a.passes, b.completed, b.passes,
                Percent(a.possessionFrames, held), Percent(b.possessionFrames, held), a.throwIns, b.throwIns,
                a.corners, b.corners, a.goalKicks, b.goalKicks, a.clearances, b.clearances, a.blocked, b.blocked, a.stalls + b.stalls,
                p.kickedOff ? "" : "  (never kicked off)", p.ended ? "" : "  (never ended)");
    for (int k = 0; k < 2; ++k) Add(total[k], p.side[k]);
    goalsTotal += a.goals + b.goals;
    matchesWithGoals += a.goals + b.goals > 0 ? 1 : 0;
    unended += p.ended ? 0 : 1;
  }
  const SideTally& a = total[0];
  const SideTally& b = total[1];
  const long held = a.possessionFrames + b.possessionFrames;
  std::printf("total (home-away): goals %d-%d, shots %d-%d (on target %d-%d), saves %d-%d, dives %d-%d, headers %d-%d, "
              "passes %d/%d (%d%%) and %d/%d (%d%%), possession %d%%-%d%%, throw-ins %d-%d, corners %d-%d, goal kicks "
              "%d-%d, free kicks %d-%d, penalties %d-%d, clearances %d-%d, blocked kicks %d-%d, stalls %d; goals in %d of %d "
              "matches\n",
              a.goals, b.goals, a.shots, b.shots, a.onTarget, b.onTarget, a.saves, b.saves, a.dives, b.dives, a.headers,
              b.headers, a.completed, a.passes, Percent(a.completed, a.passes), b.completed, b.passes,
              Percent(b.completed, b.passes), Percent(a.possessionFrames, held), Percent(b.possessionFrames, held),
              a.throwIns, b.throwIns, a.corners, b.corners, a.goalKicks, b.goalKicks, a.freeKicks, b.freeKicks,
              a.penalties, b.penalties, a.clearances, b.clearances, a.blocked, b.blocked, a.stalls + b.stalls,
              matchesWithGoals, s.matches);
  const bool football = a.shots > 0 && b.shots > 0 && a.saves + b.saves > 0 && goalsTotal > 0 && unended == 0;
  std::printf("%s\n", football ? "ok: both sides shoot, keepers save, goals are scored"
                               : "NOT FOOTBALL: shots from both sides, saves and goals are all needed");
  return football ? 0 : 1;
}
