#pragma once
// The store operations of the career screens: defaults written when absent,
// a new career, the next season and wiping the save. The screens decide when;
// what each one writes is fixed here, on the keys of SaveKeys.

#include <optional>
#include <vector>

namespace eng {
class Store;
}
class ALLTem;
class Gold;
class TeamExtra;

namespace CareerStore {

// The season screen: "WeekOfLeague" and "WeekOfCup" = 1 where absent.
void WriteSeasonDefaults(eng::Store& store);
// The graphics panel: "Quality_Game" 8, "Fps_Game" 60, "AA_Game" 1 where absent.
void WriteGraphicsDefaults(eng::Store& store);

// A new career: no saved tactic for any club, no bought players (keys and
// the in-memory list), the money back to `money`'s default unless the career
// keeps it (`money` null), no chosen club, both week counters at 1. Records
// and final places stay; they are reset lazily or overwritten.
void NewCareer(ALLTem& registry, TeamExtra& extra, Gold* money);

// The next season: each club's final place ("Leaguepos"; `places[v]` for
// club v of the registry), then both week counters at 1. Clubs beyond the
// list keep their stored place.
void NextSeason(ALLTem& registry, const std::vector<int>& places);

// The user's club ("TeamToPlay", a registry position), or none when no career
// has been started or the stored value is damaged (logged by the reader).
std::optional<int> CareerClub(const eng::Store& store);

// Wiping the save: every key, settings included, is deleted.
void WipeSave(eng::Store& store);

}  // namespace CareerStore
