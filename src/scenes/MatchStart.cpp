#include "scenes/MatchStart.h"

#include <cmath>

#include "clubs/ALLTem.h"
#include "clubs/TeamLineUp.h"
#include "match/ATeam.h"
#include "matchflow/MatchRequest.h"

namespace scenes {

namespace {

// Two kit colours closer than this (summed over the channels) are told
// apart only by their lettering; the away side changes.
constexpr float kClash = 0.45f;

float Distance(eng::Color a, eng::Color b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b); }

}  // namespace

bool PrepareFriendly(eng::Store& store, ALLTem& registry, int home, int away, bool watch) {
  const auto club = [&](int i) -> eng::GameObject* {
    return i >= 0 && i < static_cast<int>(registry.AllClub.size()) ? registry.AllClub[static_cast<size_t>(i)].get()
                                                                   : nullptr;
  };
  eng::GameObject* h = club(home);
  eng::GameObject* a = club(away);
  if (!h || !a) return false;
  ATeam* homeSide = h->GetComponent<ATeam>();
  ATeam* awaySide = a->GetComponent<ATeam>();
  TeamLineUp* homeSquad = h->GetComponent<TeamLineUp>();
  TeamLineUp* awaySquad = a->GetComponent<TeamLineUp>();
  if (homeSide) {
    homeSide->AI = false;
    homeSide->Autom = watch;
  }
  if (awaySide) {
    awaySide->AI = false;
    awaySide->Autom = false;
  }
  if (homeSquad) {
    homeSquad->Home = true;
    homeSquad->kitt = 0;
  }
  if (awaySquad && awaySquad != homeSquad) {
    awaySquad->Home = false;
    awaySquad->kitt = 0;
    if (homeSquad && Distance(homeSquad->colorA[0], awaySquad->colorA[0]) < kClash) awaySquad->kitt = 1;
  }
  MatchRequest::WriteFriendly(store, home, away);
  return true;
}

}  // namespace scenes
