/*
 * Fills the current competition from one block of the registry and maps a club index to its block.
 * The size of `Team` decides how many places are filled, so an empty `Team` stays empty.
 */
#include "clubs/ALLTem.h"

#include <string>

#include "engine/core/Log.h"

int ALLTem::BlockOf(int v) {
  if (v <= 19) return 0;
  if (v <= 39) return 1;
  if (v <= 59) return 2;
  return 3;
}

void ALLTem::ChonTeamChoLeague(int t) {
  int missing = 0;
  for (size_t i = 0; i < Team.size(); ++i) {
    // Block 2, place 5 takes club 20 * 2 + 5 = 45.
    const long source = static_cast<long>(kBlockSize) * t + static_cast<long>(i);
    // A block past the last club would read beyond the registry; such places
    // keep their clubs.
    if (source < 0 || source >= static_cast<long>(AllClub.size())) {
      ++missing;
      continue;
    }
    Team[i] = AllClub[static_cast<size_t>(source)];
  }
  if (missing > 0)
    eng::Log::Warning("registry: block " + std::to_string(t) + " has no club for " + std::to_string(missing) +
                      " of the competition's places; those places keep their clubs");
}

void ALLTem::ChonTeamChoCup(int t) { ChonTeamChoLeague(t); }
