#pragma once
// The cup calendar ("CupCalendar"), built in code: the four groups and the
// knock-out bracket on the left; on the right the user's next match with the
// Play button (or, in a week he does not play, the button that accepts the
// simulated week), the week's fixtures and the cup's ten best scorers.
// C_Calendar fills it. Accepting a week saves it and opens the screen again,
// which then shows the tables and the bracket with that week's results.

#include "engine/core/Scene.h"

namespace scenes {

struct CupCalendarLayout {
  static constexpr int kFixtureRows = 10;  // the cup uses 8 at most
  static constexpr int kShownFixtures = 8;
};

void BuildCupCalendar(eng::Scene& scene);

}  // namespace scenes
