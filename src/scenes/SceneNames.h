#pragma once
// The game's scene names and each scene's switch list (the `open` list of its
// OpenScene, or of the lineup screen's back button), written down once.
//
// Positions the code relies on:
//   Season    2 the league calendar, 3 the cup calendar (the next-match button)
//   Match     0 the season screen (after a league, cup or training match),
//             1 the friendly set-up (after a friendly)
//   MainMenu  2 the scene loaded after the save is wiped
//   LineUp    min("trophy", 1): 0 back to the friendly set-up, 1 back to the
//             pre-match screen of a league or cup match
// Every other position is used only by buttons built for it, through the
// named positions below.

#include <string>
#include <string_view>
#include <vector>

#include "career/SeasonM.h"

namespace scenes::SceneNames {

inline constexpr std::string_view kMainMenu = "MainMenu";
inline constexpr std::string_view kSeason = "Season";
inline constexpr std::string_view kLeagueCalendar = "LeagueCalendar";
inline constexpr std::string_view kCupCalendar = "CupCalendar";
inline constexpr std::string_view kPreMatch = "PreMatch";
inline constexpr std::string_view kFriendly = "Friendly";
inline constexpr std::string_view kTransfers = "Transfers";
inline constexpr std::string_view kSettings = "Settings";
inline constexpr std::string_view kLineUp = "LineUp";
inline constexpr std::string_view kMatch = "Match";

// Positions of the main menu's list.
enum MainMenuSlot { kMenuSeason = 0, kMenuFriendly = 1, kMenuAfterWipe = 2, kMenuTransfers = 3, kMenuSettings = 4, kMenuLineUp = 5 };
// The season screen's list; the two calendars are where its component opens them.
enum SeasonSlot {
  kSeasonMenu = 0,
  kSeasonTransfers = 1,
  kSeasonLeagueCalendar = SeasonM::kLeagueCalendar,
  kSeasonCupCalendar = SeasonM::kCupCalendar,
};
// The league calendar's list.
enum LeagueCalendarSlot { kCalendarSeason = 0, kCalendarPreMatch = 1 };
// The cup calendar's list: back to the season, on to the pre-match screen,
// and itself (after Auto, to show the saved week).
enum CupCalendarSlot { kCupSeason = 0, kCupPreMatch = 1, kCupAgain = 2 };
// The pre-match screen's list: back to the calendar it came from, on to the
// lineup or the match.
enum PreMatchSlot { kPreMatchLeagueCalendar = 0, kPreMatchCupCalendar = 1, kPreMatchLineUp = 2, kPreMatchMatch = 3 };

// The market's list: back to the menu or to the season screen.
enum TransfersSlot { kTransfersMenu = 0, kTransfersSeason = 1 };
// The friendly set-up's list: back to the menu, on to the lineup or the match.
enum FriendlySlot { kFriendlyMenu = 0, kFriendlyLineUp = 1, kFriendlyMatch = 2 };
// The graphics settings' list.
enum SettingsSlot { kSettingsMenu = 0 };

// The switch list of `scene`; empty for a scene that switches only through
// names of its own.
std::vector<std::string> OpenList(std::string_view scene);

}  // namespace scenes::SceneNames
