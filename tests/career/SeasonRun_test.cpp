// A whole league season of a new career through the career's screens:
// nineteen rounds, each watched and saved through the round's results with
// a scripted score for the user's match, and the cup weeks in between passed
// by (the cup's own screens advance them). The final table must hold every
// result once.

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "career/CareerRun.h"
#include "career/CareerWidgets.h"
#include "clubs/ChisoLeague.h"
#include "engine/ui/Text.h"

namespace {

using gametest::Game;

TEST(SeasonRun, NineteenRoundsFromTheMenuEndWithEveryFixtureInTheTableOnce) {
  Game g;
  g.store().SetInt("Gold", 0);
  g.engine.LoadSceneNow(scenes::SceneNames::kMainMenu);
  g.engine.RunFrames(1);
  g.engine.activeScene().Find("PLAY CAREER")->GetComponent<eng::Button>()->onClick.Invoke();
  g.engine.RunFrames(2);
  ASSERT_EQ(g.engine.activeScene().name(), scenes::SceneNames::kSeason);

  const std::pair<int, int> scores[] = {{2, 1}, {0, 0}, {1, 3}, {4, 4}, {1, 0}};
  std::set<std::pair<int, int>> pairs;
  int fixtures = 0, points = 0, goals = 0, rounds = 0, cupWeeks = 0;
  long gold = 0;
  while (g.store().GetInt("WeekOfLeague") <= 19) {
    if (!careertest::SeasonSaysLeague(g)) {
      // A cup week: what its screen's saving leaves.
      g.store().SetInt("WeekOfCup", g.store().GetInt("WeekOfCup") + 1);
      ++cupWeeks;
      continue;
    }
    const auto [g1, g2] = scores[rounds % 5];
    const careertest::PlayedRound r = careertest::PlayLeagueRound(g, g1, g2);
    ASSERT_EQ(r.round, rounds + 1);
    ASSERT_EQ(g.store().GetInt("WeekOfLeague"), rounds + 2) << "the round was saved";
    for (const careertest::Result& f : r.results) {
      EXPECT_TRUE(pairs.insert({std::min(f.home, f.away), std::max(f.home, f.away)}).second)
          << f.home << "-" << f.away << " twice";
      ++fixtures;
      points += f.homeGoals == f.awayGoals ? 2 : 3;
      goals += f.homeGoals + f.awayGoals;
    }
    gold += r.reward;
    ++rounds;
  }
  EXPECT_EQ(rounds, 19);
  EXPECT_EQ(cupWeeks, 6);
  EXPECT_EQ(fixtures, 190);
  EXPECT_EQ(pairs.size(), 190u);
  EXPECT_EQ(g.store().GetLong("Gold"), gold);

  // The final table, as the calendar shows it once the league is over.
  g.engine.LoadSceneNow(scenes::SceneNames::kLeagueCalendar);
  g.engine.RunFrames(1);
  const LCalendar& cal = *g.engine.activeScene().FindObjectOfType<LCalendar>();
  int tablePoints = 0, tableGoals = 0, games = 0;
  for (const auto& club : cal.tableTeam) {
    const ChisoLeague& rec = *club->GetComponent<ChisoLeague>();
    EXPECT_EQ(rec.win + rec.draw + rec.lose, 19) << club->name;
    tablePoints += rec.DiemSo;
    tableGoals += rec.GoalF;
    games += rec.win + rec.draw + rec.lose;
  }
  EXPECT_EQ(tablePoints, points);
  EXPECT_EQ(tableGoals, goals);
  EXPECT_EQ(games, 2 * 190);
  for (int b = 0; b + 1 < 20; ++b) {
    const ChisoLeague& above = *cal.tableTeam[static_cast<size_t>(b)]->GetComponent<ChisoLeague>();
    const ChisoLeague& below = *cal.tableTeam[static_cast<size_t>(b) + 1]->GetComponent<ChisoLeague>();
    EXPECT_GE(above.DiemSo, below.DiemSo) << "rank " << b + 1;
  }
  EXPECT_EQ(cal.tableChild->child(0)->child(CareerWidgets::TableRow::kPlayed)->GetComponent<eng::Text>()->text, "19");
}

}  // namespace
