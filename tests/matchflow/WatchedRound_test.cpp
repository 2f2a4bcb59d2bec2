// A watched league match reached through the career's screens ends with its
// whole round saved. The match plays to its end by itself, but that is the
// match flow's own tests' business: here its final score is set on the match
// manager and the round is saved as leaving the finished match saves it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "career/CareerRun.h"
#include "clubs/TeamInfo.h"

namespace {

using gametest::Game;

TEST(WatchedRound, TheFirstRoundOfANewCareerIsSavedWholeWhenTheMatchEnds) {
  Game g;
  g.store().SetInt("Gold", 1'000'000);
  g.store().SetInt("TeamToPlay", 0);  // what confirming the club picker on its first page stores
  const careertest::PlayedRound r = careertest::PlayLeagueRound(g, 2, 0);
  ASSERT_EQ(r.round, 1);
  ASSERT_EQ(r.results.size(), 10u);
  auto key = [&](int place, const char* suffix) {
    return g.store().GetInt(g.registry->Team[static_cast<size_t>(place)]->GetComponent<TeamInfo>()->tenSave + suffix, -1);
  };
  for (const careertest::Result& f : r.results) {
    const char* homeResult = f.homeGoals > f.awayGoals ? "Leaguewin" : (f.homeGoals == f.awayGoals ? "Leaguedraw" : "Leaguelose");
    const char* awayResult = f.homeGoals < f.awayGoals ? "Leaguewin" : (f.homeGoals == f.awayGoals ? "Leaguedraw" : "Leaguelose");
    EXPECT_EQ(key(f.home, homeResult), 1) << f.home << "-" << f.away;
    EXPECT_EQ(key(f.away, awayResult), 1) << f.home << "-" << f.away;
    EXPECT_EQ(key(f.home, "LeagueGoalF"), f.homeGoals);
    EXPECT_EQ(key(f.home, "LeagueGoalA"), f.awayGoals);
    EXPECT_EQ(key(f.away, "LeagueGoalF"), f.awayGoals);
  }
  EXPECT_EQ(g.store().GetLong("Gold"), 1'000'000 + 3'000'000);
  EXPECT_EQ(g.store().GetInt("WeekOfLeague"), 2);
  // Back on the season screen, the next match is round 2.
  EXPECT_EQ(g.engine.activeScene().name(), scenes::SceneNames::kSeason);
  EXPECT_EQ(g.store().GetInt("LeagueOrCup"), 1);
}

}  // namespace
