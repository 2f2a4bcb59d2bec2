#pragma once
// The cup's weeks ("WeekOfCup"): 1 to 3 the group rounds, 4 the
// quarter-finals, 5 the semi-finals, 6 the final; 7 and above the cup is
// over. The cup calendar stores each week's fixtures under the league's
// fixture keys, as many as the week has; every reader bounds itself by this.

namespace CupWeeks {

inline constexpr int kQuarterFinal = 4, kSemiFinal = 5, kFinal = 6;

// Fixtures of a cup week: 8 in a group week, 4, 2 and 1 in the knock-out
// weeks, none once the cup is over.
constexpr int Fixtures(int week) {
  if (week < kQuarterFinal) return 8;
  if (week == kQuarterFinal) return 4;
  if (week == kSemiFinal) return 2;
  if (week == kFinal) return 1;
  return 0;
}

}  // namespace CupWeeks
