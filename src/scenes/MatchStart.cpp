#include "scenes/MatchStart.h"

#include <cmath>

#include "career/ListFriendly.h"
#include "clubs/ALLTem.h"
#include "clubs/TeamLineUp.h"

namespace scenes {

namespace {

// Two kit colours closer than this (summed over the channels) are told
// apart only by their lettering; the away side changes.
constexpr float kClash = 0.45f;

float Distance(eng::Color a, eng::Color b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b); }

}  // namespace

bool PrepareFriendly(eng::Store& store, ALLTem& registry, int home, int away, bool watch) {
  if (!ListFriendly::PrepareMatch(store, registry, home, away, watch)) return false;
  const auto* homeSquad = registry.AllClub[static_cast<size_t>(home)]->GetComponent<TeamLineUp>();
  auto* awaySquad = registry.AllClub[static_cast<size_t>(away)]->GetComponent<TeamLineUp>();
  if (homeSquad && awaySquad && Distance(homeSquad->colorA[0], awaySquad->colorA[0]) < kClash) awaySquad->kitt = 1;
  return true;
}

}  // namespace scenes
