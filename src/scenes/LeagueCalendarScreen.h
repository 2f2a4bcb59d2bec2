#pragma once
// The league calendar ("LeagueCalendar"), built in code: the table of the
// user's league on the left; on the right the next match with the Play
// button, the round's fixtures and the ten best scorers. LCalendar fills it.

#include "engine/core/Scene.h"

namespace scenes {

struct LeagueCalendarLayout {
  static constexpr int kTableRows = 20;
  static constexpr int kFixtureRows = 10;
  static constexpr int kScorerRows = 10;
};

void BuildLeagueCalendar(eng::Scene& scene);

}  // namespace scenes
