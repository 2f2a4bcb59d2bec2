#pragma once
// The cup's weeks ("WeekOfCup"): 1 to 3 the group rounds, 4 the
// quarter-finals, 5 the semi-finals, 6 the final; 7 and above the cup is
// over. The cup calendar stores each week's fixtures under the league's
// fixture keys, as many as the week has; every reader bounds itself by this.
//
// The rules of a simulated cup fixture that the match (the other fixtures of
// the user's week) and the cup calendar (whole weeks without the user) share:
// how a level knock-out tie is decided and where each week's result is kept.
// The goals themselves are drawn by each with its own formula.

#include <string>

#include "clubs/ChisoCup.h"
#include "engine/core/Random.h"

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

// What the week is called on the cup's screens.
inline std::string WeekName(int week) {
  if (week < kQuarterFinal) return "GROUP ROUND " + std::to_string(week < 1 ? 1 : week);
  if (week == kQuarterFinal) return "QUARTER-FINALS";
  if (week == kSemiFinal) return "SEMI-FINALS";
  if (week == kFinal) return "FINAL";
  return "THE CUP IS OVER";
}

// What a shoot-out win adds to the winner's knock-out score: enough to tell
// the winner of a level tie, never enough to round to another goal count.
inline constexpr float kShootOutWin = 0.3f;

// The knock-out score a cup week keeps on a club's record (quarter-final,
// semi-final, final); none in the other weeks.
inline float* KnockOutScore(ChisoCup& c, int week) {
  if (week == kQuarterFinal) return &c.goalTK;
  if (week == kSemiFinal) return &c.goalBK;
  if (week == kFinal) return &c.goalCK;
  return nullptr;
}

// Who won a simulated tie's shoot-out.
enum class ShootOut { None, Home, Away };

// A simulated fixture's knock-out scores in `week`, held on the two records
// until the week is saved: each club's goals, and a level tie decided by a
// drawn shoot-out (a uniform 1 or 2; 1: the home club wins it) whose winner
// gets kShootOutWin more. Outside the knock-out weeks nothing is drawn or set.
inline ShootOut SetSimulatedTie(ChisoCup& home, ChisoCup& away, int week, int homeGoals, int awayGoals,
                                eng::Random& rng) {
  float* hs = KnockOutScore(home, week);
  float* as = KnockOutScore(away, week);
  if (!hs || !as) return ShootOut::None;
  *hs = static_cast<float>(homeGoals);
  *as = static_cast<float>(awayGoals);
  if (homeGoals != awayGoals) return ShootOut::None;
  if (rng.Range(1, 3) == 1) {
    *hs += kShootOutWin;
    return ShootOut::Home;
  }
  *as += kShootOutWin;
  return ShootOut::Away;
}

// Stores a simulated fixture's result on the two clubs' cup records: a group
// result in the group weeks, each club's own knock-out score (as the
// simulation left it) in weeks 4 to 6, nothing once the cup is over.
inline void StoreSimulatedResult(ChisoCup& home, ChisoCup& away, int week, int homeGoals, int awayGoals) {
  if (week < kQuarterFinal) {
    home.SetChiso(homeGoals, awayGoals);
    away.SetChiso(awayGoals, homeGoals);
    return;
  }
  // Each club's score is taken before its own load (inside SetKnockOut)
  // replaces it with the stored one.
  if (const float* hs = KnockOutScore(home, week)) home.SetKnockOut(*hs);
  if (const float* as = KnockOutScore(away, week)) away.SetKnockOut(*as);
}

}  // namespace CupWeeks
