// The restart soak: watched friendlies between varied clubs, played headless
// with the computer on both sides, and every dead ball in them: how often
// each kind came, and how long play took to come back.
//
//   build/tool_restart_soak [--matches N] [--from I] [--frames F] [--seed S] [--natural]
//
// Defaults: 20 matches of 5,400 frames (90 s at 60 frames a second, the
// intro included), seeds S, S + 1, ... from S = 1; match i (from 0) is
// between registry positions (17·i) mod 80 and a club 1 to 79 places further
// on. --from I starts at match I (from 1) with its own clubs and seed, to
// look at one match again. For each kind, the first match that has it gives
// the `football --watch` clubs, seed and frame to see it (the same match
// while nothing was injected before that frame).
// Every 12 s of play a dead ball of another kind is made (see RestartWatch.h)
// unless --natural asks for the match alone. Prints one line
// per match, the totals and every fault, and exits 1 when a restart got
// stuck, the ball lay kinematic in play, a kind never occurred, or no foul,
// booking or offside was called in play.

#include <cstdio>
#include <memory>
#include <string>

#include "RestartWatch.h"
#include "app/SeededRuns.h"
#include "clubs/ALLTem.h"
#include "clubs/TeamInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "match/MatchMa.h"
#include "scenes/MatchStart.h"
#include "scenes/SceneNames.h"

namespace {

struct Settings : app::SeededRuns {
  Settings() { frames = 5400; }
  bool inject = true;
};

bool Parse(int argc, char** argv, Settings& s) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--natural") {
      s.inject = false;
      continue;
    }
    if (i + 1 >= argc || !app::TakeSeededRunOption(a, argv[i + 1], s)) return false;
    ++i;
  }
  return true;
}

struct Played {
  std::string home, away;
  int goals[2] = {0, 0};
  RestartLog log;
};

bool Play(int home, int away, std::uint64_t seed, const Settings& s, Played& out) {
  eng::Engine engine(nullptr, seed);
  std::string error;
  if (!scenes::OpenHeadlessFriendly(engine, home, away, error)) {
    std::fprintf(stderr, "tool_restart_soak: %s\n", error.c_str());
    return false;
  }
  const ALLTem& registry = *engine.sharedWorld().FindObjectOfType<ALLTem>();
  out.home = app::ClubShortName(registry, home);
  out.away = app::ClubShortName(registry, away);
  RestartWatch watch(seed, s.inject);
  long f = 0;
  for (; f < s.frames; ++f) {
    engine.Frame(1.0 / 60.0);
    if (engine.activeScene().name() != scenes::SceneNames::kMatch) break;
    watch.Observe(engine.activeScene(), f + 1);
  }
  watch.Finish(f);
  if (const MatchMa* m = engine.activeScene().FindObjectOfType<MatchMa>()) {
    out.goals[0] = m->goal1;
    out.goals[1] = m->goal2;
  }
  out.log = watch.log();
  engine.Shutdown();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Settings s;
  if (!Parse(argc, argv, s)) {
    std::fprintf(stderr, "usage: tool_restart_soak [--matches N] [--from I] [--frames F] [--seed S] [--natural]\n");
    return 2;
  }
  eng::Log::SetQuiet(true);
  constexpr int kClubs = 80;
  const std::uint64_t firstSeed = s.seed + static_cast<std::uint64_t>(s.from - 1);
  std::printf("%d matches of %ld frames, seeds %llu to %llu%s\n", s.matches, s.frames,
              static_cast<unsigned long long>(firstSeed), static_cast<unsigned long long>(firstSeed + s.matches - 1),
              s.inject ? ", a dead ball made every 12 s of play" : "");
  std::printf(
      "  #  home  away  score | kick-offs throw-ins corners goal-kicks free-kicks penalties | made | tackles fouls"
      " (pens) yellow red offsides (set up)\n");
  RestartLog total;
  for (int i = s.from - 1; i < s.from - 1 + s.matches; ++i) {
    const int home = (17 * i) % kClubs;
    const int away = (home + 1 + (7 * i) % (kClubs - 1)) % kClubs;
    Played p;
    const std::uint64_t seed = s.seed + static_cast<std::uint64_t>(i);
    if (!Play(home, away, seed, s, p)) return 1;
    const RestartLog& l = p.log;
    const FoulLog& f = l.play;
    std::printf("%3d  %-5s %-5s %2d-%-2d | %9d %9d %7d %10d %10d %9d | %4d | %7d %5d %6d %6d %3d %8d %6d\n", i + 1,
                p.home.c_str(), p.away.c_str(), p.goals[0], p.goals[1], l.count[0], l.count[1], l.count[2], l.count[3],
                l.count[4], l.count[5], l.made, f.tackles, f.fouls, f.penalties, f.bookings, f.sendingsOff,
                f.offsides, f.offsidesSetUp);
    for (int k = 0; k < kRestartKinds; ++k) {
      if (l.count[k] > 0 && total.count[k] == 0)
        std::printf("     first %s: --watch %d:%d --seed %llu, at frame %ld\n", RestartName(static_cast<Restart>(k)),
                    home, away, static_cast<unsigned long long>(seed), l.firstAt[k]);
      total.count[k] += l.count[k];
      total.longest[k] = std::max(total.longest[k], l.longest[k]);
    }
    total.made += l.made;
    total.play += l.play;
    for (const std::string& fault : l.faults) total.faults.push_back("match " + std::to_string(i + 1) + ": " + fault);
  }
  bool everyKind = true;
  std::printf("restart     count  longest wait  limit\n");
  for (int k = 0; k < kRestartKinds; ++k) {
    const Restart r = static_cast<Restart>(k);
    std::printf("%-10s %6d  %10.2f s  %5.2f s\n", RestartName(r), total.count[k], total.longest[k], RestartLimit(r));
    everyKind = everyKind && total.count[k] > 0;
  }
  const FoulLog& f = total.play;
  std::printf("in play: %d tackles, %d fouls (%d penalties), %d booked, %d sent off, %d offsides (%d set up)\n",
              f.tackles, f.fouls, f.penalties, f.bookings, f.sendingsOff, f.offsides, f.offsidesSetUp);
  // A red card needs a second booking of one player: too rare for a short
  // run to be asked for.
  const bool rulesCalled = f.fouls > 0 && f.bookings > 0 && f.offsides > 0;
  for (const std::string& fault : total.faults) std::printf("FAULT %s\n", fault.c_str());
  const bool ok = everyKind && rulesCalled && total.faults.empty();
  std::printf("%s\n", ok            ? "ok: every kind of restart occurred and play came back from each in time"
                       : !everyKind  ? "NOT OK: a kind of restart never occurred"
                       : !rulesCalled ? "NOT OK: no foul, booking or offside was called in play"
                                      : "NOT OK: see the faults above");
  return ok ? 0 : 1;
}
