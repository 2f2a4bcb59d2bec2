/*
 * Puts a week's fixtures and the user's next match on screen from two parallel lists: entry r of
 * Home and entry r of Away make fixture r, and both are places in the club list. Each place is
 * turned into a club record through InfoAt, whose null result decides what is hidden or left
 * alone.
 */
#include "career/CalendarLists.h"

namespace W = CareerWidgets;

namespace CalendarLists {

namespace {

void FillNextMatch(eng::GameObject* panel, const TeamInfo& home, const TeamInfo& away) {
  W::SetSprite(panel, W::NextMatch::kHomeCrest, home.logo);
  W::SetText(panel, W::NextMatch::kHomeName, home.ten);
  W::SetText(panel, W::NextMatch::kAwayName, away.ten);
  W::SetSprite(panel, W::NextMatch::kAwayCrest, away.logo);
}

}  // namespace

const TeamInfo* InfoAt(const Clubs& clubs, int place) {
  if (place < 0 || place >= static_cast<int>(clubs.size())) return nullptr;
  const eng::Ref<eng::GameObject>& club = clubs[static_cast<size_t>(place)];
  return club ? club->GetComponent<TeamInfo>() : nullptr;
}

void ShowFixtures(eng::GameObject* rows, const Clubs& clubs, const std::vector<int>& Home, const std::vector<int>& Away) {
  if (!rows) return;
  for (int r = 0; r < rows->childCount(); ++r) {
    eng::GameObject* row = rows->child(r);
    const TeamInfo* home = r < static_cast<int>(Home.size()) ? InfoAt(clubs, Home[static_cast<size_t>(r)]) : nullptr;
    const TeamInfo* away = r < static_cast<int>(Away.size()) ? InfoAt(clubs, Away[static_cast<size_t>(r)]) : nullptr;
    if (!home || !away) {
      row->SetActive(false);
      continue;
    }
    // An earlier call may have hidden this row, so it is switched on again before it is filled.
    row->SetActive(true);
    W::SetSprite(row, W::FixtureRow::kHomeCrest, home->logo);
    W::SetText(row, W::FixtureRow::kNames, home->tenShort + "   -   " + away->tenShort);
    W::SetSprite(row, W::FixtureRow::kAwayCrest, away->logo);
  }
}

bool ShowNextMatch(eng::GameObject* panel, const Clubs& clubs, const std::vector<int>& Home,
                   const std::vector<int>& Away, int doiA, int& doiB) {
  bool found = false;
  auto show = [&](size_t r, int opponent) {
    // The opponent is set before the clubs are looked up, so a fixture with an unknown club still
    // counts as found while the panel keeps its contents.
    doiB = opponent;
    found = true;
    const TeamInfo* home = InfoAt(clubs, Home[r]);
    const TeamInfo* away = InfoAt(clubs, Away[r]);
    if (panel && home && away) FillNextMatch(panel, *home, *away);
  };
  const size_t n = std::min(Home.size(), Away.size());
  for (size_t r = 0; r < n; ++r)
    if (Home[r] == doiA) {
      show(r, Away[r]);
      break;
    }
  // This pass runs even after a home match was found. With doiA 3, Home {3, 5} and Away {7, 3},
  // doiB becomes 7 and then 5.
  for (size_t r = 0; r < n; ++r)
    if (Away[r] == doiA) {
      show(r, Home[r]);
      break;
    }
  return found;
}

}  // namespace CalendarLists
