#include "scenes/SceneNames.h"

namespace scenes::SceneNames {

namespace {

std::vector<std::string> List(std::initializer_list<std::string_view> names) {
  return std::vector<std::string>(names.begin(), names.end());
}

}  // namespace

std::vector<std::string> OpenList(std::string_view scene) {
  // A wipe returns to the menu itself: the menu then shows a game with no
  // career, and the season screen opens its club picker when next visited.
  if (scene == kMainMenu) return List({kSeason, kFriendly, kMainMenu, kTransfers, kSettings, kLineUp});
  if (scene == kSeason) return List({kMainMenu, kTransfers, kLeagueCalendar, kCupCalendar});
  if (scene == kLeagueCalendar) return List({kSeason, kPreMatch});
  if (scene == kCupCalendar) return List({kSeason, kPreMatch, kCupCalendar});
  if (scene == kPreMatch) return List({kLeagueCalendar, kCupCalendar, kLineUp, kMatch});
  if (scene == kMatch) return List({kSeason, kFriendly});
  if (scene == kLineUp) return List({kFriendly, kPreMatch});
  if (scene == kTransfers) return List({kMainMenu, kSeason});
  if (scene == kFriendly) return List({kMainMenu, kLineUp, kMatch});
  if (scene == kSettings) return List({kMainMenu});
  return {};
}

}  // namespace scenes::SceneNames
