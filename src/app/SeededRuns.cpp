/*
 * Fills run settings from one option at a time and gives a registry position a printable name.
 */
#include "app/SeededRuns.h"

#include "app/Options.h"
#include "clubs/ALLTem.h"
#include "clubs/TeamInfo.h"
#include "engine/core/GameObject.h"

namespace app {

bool TakeSeededRunOption(const std::string& name, const std::string& value, SeededRuns& runs) {
  long long v = 0;
  if (!ParseNumber(value, v) || v < 1) return false;
  // A value over its cap matches no branch and leaves runs unchanged, and the caps keep the
  // narrowing casts from overflowing: "--matches 1001" ends in the final else.
  if (name == "--matches" && v <= 1000)
    runs.matches = static_cast<int>(v);
  else if (name == "--from" && v <= 1000)
    runs.from = static_cast<int>(v);
  else if (name == "--frames" && v <= 10'000'000)
    runs.frames = static_cast<long>(v);
  else if (name == "--seed")
    runs.seed = static_cast<std::uint64_t>(v);
  else
    return false;
  return true;
}

std::string ClubShortName(const ALLTem& registry, int i) {
  const eng::GameObject* club = registry.AllClub[static_cast<size_t>(i)].get();
  const TeamInfo* info = club ? club->GetComponent<TeamInfo>() : nullptr;
  return info ? info->tenShort : std::to_string(i);
}

}  // namespace app
