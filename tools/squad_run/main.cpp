// The substitutions run: seeded watched friendlies, played headless with the
// computer on both sides to their end (as `football --watch` does: skipping
// every replay offer, continuing at each period end), and every change of
// players the two sides made.
//
//   build/tool_squad_run [--matches N] [--frames F] [--seed S] [--throw-ins T]
//
// Defaults: 4 matches, each played to its end or for at most F frames
// (216,000: an hour at 60 frames a second), seeds S, S + 1, ... from S = 1,
// between registry positions (17·i) mod 80 and a club further on (as the
// statistics run picks them). With --throw-ins T the ball is sent over the
// nearer touchline every T seconds of play, so restarts (where substitutions
// happen) come more often.
// Prints each substitution (match minute, seconds of play, side, on and off,
// the stamina and rating of the player who went off) and each side's totals;
// exits 1 when a side ever used more than five substitutions or brought a
// sent-off player's place back, or when no side substituted at all.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Watch.h"
#include "clubs/ALLTem.h"
#include "clubs/ChiSo.h"
#include "clubs/TeamInfo.h"
#include "clubs/TeamLineUp.h"
#include "common/MatchValues.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "match/ATeam.h"
#include "match/Bongg.h"
#include "match/MatchMa.h"
#include "matchflow/PausM.h"
#include "scenes/MatchStart.h"
#include "scenes/SceneNames.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kClubs = 80;

struct Settings {
  int matches = 4;
  long frames = 216'000;
  std::uint64_t seed = 1;
  double throwInsEvery = 0;  // seconds of play; 0: none made
};

bool Parse(int argc, char** argv, Settings& s) {
  for (int i = 1; i < argc; i += 2) {
    const std::string a = argv[i];
    long long v = 0;
    if (i + 1 >= argc || !app::ParseNumber(std::string(argv[i + 1]), v) || v < 0) return false;
    if (a == "--matches" && v >= 1 && v <= 1000)
      s.matches = static_cast<int>(v);
    else if (a == "--frames" && v >= 1 && v <= 10'000'000)
      s.frames = static_cast<long>(v);
    else if (a == "--seed")
      s.seed = static_cast<std::uint64_t>(v);
    else if (a == "--throw-ins" && v <= 3600)
      s.throwInsEvery = static_cast<double>(v);
    else
      return false;
  }
  return true;
}

std::string Ten(const eng::GameObject* player) {
  const ChiSo* p = player ? player->GetComponent<ChiSo>() : nullptr;
  return p ? p->ten : "?";
}

struct SideWatch {
  size_t off = 0;      // players substituted off so far (KoDung)
  int most = 0;        // the most substitutions counted at once (subsNum)
  int made = 0;
  double first = -1, last = -1;  // seconds of play
  int firstMinute = -1, lastMinute = -1;
  std::vector<const eng::GameObject*> live;  // the eleven at the last frame
};

struct Result {
  std::string names[2];
  SideWatch side[2];
  double played = 0;  // seconds of play
  int minute = 0;     // the match minute reached
  bool ended = false;
  bool fault = false;
};

// Sends the ball, loose, over the touchline nearer to it.
void ThrowIn(MatchMa& m, eng::Engine& engine) {
  const float touch = MatchValues::Of(engine)[MatchValue::TouchlineZ];
  const eng::Vector3 at = m.bong->transform()->position();
  const float side = at.z >= 0 ? 1.0f : -1.0f;
  m.bong->GetComponent<Bongg>()->parentt = nullptr;
  m.bong->transform()->SetPosition({at.x, 0.2f, side * (touch - 0.15f)});
  if (auto* body = m.bong->GetComponent<eng::Rigidbody>()) {
    body->SetKinematic(false);
    body->SetVelocity({0, 0, side * 4.0f});
  }
}

std::string ShortName(const eng::GameObject* club) {
  const TeamInfo* info = club ? club->GetComponent<TeamInfo>() : nullptr;
  return info ? info->tenShort : "?";
}

// New substitutions of one side since the last frame, printed as they show.
void Watch(const ATeam& team, const TeamLineUp& lineup, const std::string& name, double played, int minute,
           SideWatch& w, bool& fault) {
  std::vector<const eng::GameObject*> live;
  for (const auto& p : team.CauThu) live.push_back(p.get());
  w.most = std::max(w.most, lineup.subsNum);
  if (lineup.subsNum > TeamLineUp::kMaxSubs || lineup.KoDung.size() > static_cast<size_t>(TeamLineUp::kMaxSubs))
    fault = true;
  std::vector<const eng::GameObject*> came;
  for (size_t i = 0; i < live.size() && w.off < lineup.KoDung.size(); ++i)
    if (i < w.live.size() && live[i] != w.live[i] && std::find(w.live.begin(), w.live.end(), live[i]) == w.live.end())
      came.push_back(live[i]);
  for (size_t n = 0; w.off < lineup.KoDung.size(); ++w.off, ++n) {
    const eng::GameObject* out = lineup.KoDung[w.off].get();
    const ChiSo* p = out ? out->GetComponent<ChiSo>() : nullptr;
    if (p && p->theVang >= 2) fault = true;  // a sent-off player is never replaced
    ++w.made;
    if (w.first < 0) {
      w.first = played;
      w.firstMinute = minute;
    }
    w.last = played;
    w.lastMinute = minute;
    std::printf("    %3d'  %6.1f s  %-5s %-20s on for %-20s (stamina %5.1f, rating %4.1f)\n", minute, played, name.c_str(),
                Ten(n < came.size() ? came[n] : nullptr).c_str(), Ten(out).c_str(), p ? p->stamin : 0.0f,
                p ? p->stats : 0.0f);
  }
  w.live = live;
}

bool Play(int home, int away, std::uint64_t seed, const Settings& s, Result& r) {
  eng::Engine engine(nullptr, seed);
  std::string error;
  if (!scenes::OpenHeadlessFriendly(engine, home, away, error)) {
    std::fprintf(stderr, "tool_squad_run: %s\n", error.c_str());
    return false;
  }
  const ALLTem* registry = engine.sharedWorld().FindObjectOfType<ALLTem>();
  if (!registry) return false;
  app::WatchedMatch watcher(*registry, home, away);
  double sinceThrowIn = 0;
  for (long f = 0; f < s.frames && !watcher.left(); ++f) {
    engine.Frame(kFrame);
    watcher.Observe(engine);
    eng::Scene& scene = engine.activeScene();
    if (scene.name() != scenes::SceneNames::kMatch) continue;
    MatchMa* m = scene.FindObjectOfType<MatchMa>();
    if (!m) continue;
    if (const PausM* flow = scene.FindObjectOfType<PausM>()) r.minute = static_cast<int>(flow->timer);
    if (m->isPlay) {
      r.played += kFrame;
      sinceThrowIn += kFrame;
      if (s.throwInsEvery > 0 && sinceThrowIn >= s.throwInsEvery && m->bong) {
        ThrowIn(*m, engine);
        sinceThrowIn = 0;
      }
    }
    for (int i = 0; i < 2; ++i) {
      const eng::Ref<eng::GameObject>& sideObject = i == 0 ? m->team1 : m->team2;
      if (!sideObject || &sideObject->scene() != &scene) continue;
      const ATeam* team = sideObject->GetComponent<ATeam>();
      const TeamLineUp* lineup = sideObject->GetComponent<TeamLineUp>();
      if (r.names[i].empty()) r.names[i] = ShortName(sideObject.get());
      if (team && lineup) Watch(*team, *lineup, r.names[i], r.played, r.minute, r.side[i], r.fault);
    }
  }
  r.ended = watcher.left();
  engine.Shutdown();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Settings s;
  if (!Parse(argc, argv, s)) {
    std::fprintf(stderr, "usage: tool_squad_run [--matches N] [--frames F] [--seed S] [--throw-ins T]\n");
    return 2;
  }
  eng::Log::SetQuiet(true);
  std::printf("%d matches of %ld frames, seeds %llu to %llu%s\n", s.matches, s.frames,
              static_cast<unsigned long long>(s.seed), static_cast<unsigned long long>(s.seed + s.matches - 1),
              s.throwInsEvery > 0 ? ", a throw-in made every few seconds of play" : "");
  int total = 0;
  bool fault = false;
  for (int i = 0; i < s.matches; ++i) {
    const int home = (17 * i) % kClubs;
    const int away = (home + 1 + (7 * i) % (kClubs - 1)) % kClubs;
    Result r;
    std::printf("%3d  --watch %d:%d --seed %llu\n", i + 1, home, away, static_cast<unsigned long long>(s.seed + i));
    if (!Play(home, away, s.seed + static_cast<std::uint64_t>(i), s, r)) return 1;
    for (int k = 0; k < 2; ++k) {
      const SideWatch& w = r.side[k];
      std::printf("     %-5s %d made (at most %d counted), first in minute %d, last in minute %d (%.1f s and %.1f s of "
                  "%.1f s played)\n",
                  r.names[k].c_str(), w.made, w.most, w.firstMinute, w.lastMinute, w.first, w.last, r.played);
      total += w.made;
    }
    if (!r.ended) std::printf("     (stopped in minute %d, before the end)\n", r.minute);
    fault = fault || r.fault;
  }
  std::printf("%d substitutions in all%s\n", total, fault ? "; A SIDE BROKE THE LIMIT OR REPLACED A SENT-OFF PLAYER" : "");
  return fault || total == 0 ? 1 : 0;
}
