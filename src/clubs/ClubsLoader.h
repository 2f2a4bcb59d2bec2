#pragma once
// Start-up load of the club data (data/clubs.json) into the engine's shared
// world: the registry object with `ALLTem`, the bought-player object with
// `TeamExtra`, and one object per club (named by its `tenSave`) carrying
// `TeamInfo`, `TeamLineUp`, `ChisoLeague` and `ChisoCup`, whose children are
// its player objects with `ChiSo`, `goalLeague` and `goalCup`. The
// registry's competition starts as the first block.
//
// The whole file is read and checked before anything is created: a missing,
// unreadable or malformed file leaves the shared world untouched and returns
// one message (one line) naming the file and the first fault, with the club
// and the field where there is one (the program turns it into an exit, never
// a crash). Every number must lie in its range (a rating of 1e308 is a fault,
// not "inf"), shirt numbers are one or two digits and crest paths stay inside
// the data folder. A missing or unusable crest image is logged and leaves the
// club without a logo.
//
// Components of later layers (the match's side and player logic, the models)
// are added through the hooks, which run in the shared world right after each
// player object and each complete club object exist.

#include <functional>
#include <string>

namespace eng {
class Engine;
class GameObject;
}  // namespace eng
class ALLTem;
class TeamExtra;

namespace ClubsLoader {

struct Hooks {
  std::function<void(eng::GameObject& player)> onPlayer;
  std::function<void(eng::GameObject& club)> onClub;
};

struct Result {
  bool ok = false;
  std::string error;  // when not ok: "<path>: <fault>"
  ALLTem* registry = nullptr;
  TeamExtra* extra = nullptr;
};

// The data folder's clubs.json (see engine/core/DataFolder.h).
std::string DefaultPath();

Result Load(eng::Engine& engine, const std::string& path = DefaultPath(), const Hooks& hooks = {});

}  // namespace ClubsLoader
