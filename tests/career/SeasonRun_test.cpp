// A whole season of a new career through the career's screens: nineteen
// league rounds, each watched and saved through the round's results with a
// scripted score for the user's match, and the six cup weeks between them.
// The user's club wins its group, loses its quarter-final and passes the
// semi-finals and the final through the cup calendar's Auto button. The
// final table must hold every result once, and the cup must have a winner.

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "career/CareerRun.h"
#include "career/CareerWidgets.h"
#include "clubs/ChisoCup.h"
#include "clubs/ChisoLeague.h"
#include "engine/ui/Text.h"

namespace {

using gametest::Game;

TEST(SeasonRun, NineteenRoundsAndSixCupWeeksFromTheMenuReachTheNextSeasonWithEveryResultKept) {
  Game g;
  g.store().SetInt("Gold", 0);
  g.engine.LoadSceneNow(scenes::SceneNames::kMainMenu);
  g.engine.RunFrames(1);
  g.engine.activeScene().Find("PLAY CAREER")->GetComponent<eng::Button>()->onClick.Invoke();
  g.engine.RunFrames(2);
  ASSERT_EQ(g.engine.activeScene().name(), scenes::SceneNames::kSeason);
  // No career yet: the club picker opens on the first club, and starts with it.
  g.engine.activeScene().Find("START THE CAREER")->GetComponent<eng::Button>()->onClick.Invoke();
  g.engine.RunFrames(2);
  ASSERT_EQ(g.store().GetInt("TeamToPlay", -1), 0);

  const std::pair<int, int> scores[] = {{2, 1}, {0, 0}, {1, 3}, {4, 4}, {1, 0}};
  std::set<std::pair<int, int>> pairs;
  int fixtures = 0, points = 0, goals = 0, rounds = 0;
  long gold = 0;
  std::vector<int> cupWeeks, userCupWeeks;  // in the order played
  while (g.store().GetInt("WeekOfLeague") <= 19) {
    if (!careertest::SeasonSaysLeague(g)) {
      // Group wins by five clear goals top the group; the quarter-final is lost.
      const bool group = g.store().GetInt("WeekOfCup") <= 3;
      const careertest::PlayedCupWeek w = careertest::PlayCupWeek(g, group ? 5 : 0, group ? 0 : 2);
      ASSERT_EQ(g.store().GetInt("WeekOfCup"), w.week + 1) << "cup week " << w.week << " was saved";
      EXPECT_EQ(g.store().GetInt("LeagueOrCup"), 1) << "a league round follows cup week " << w.week;
      cupWeeks.push_back(w.week);
      if (w.userPlayed) userCupWeeks.push_back(w.week);
      gold += w.reward;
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
  EXPECT_EQ(cupWeeks, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(userCupWeeks, (std::vector<int>{1, 2, 3, 4})) << "out in the quarter-final, the rest passes through Auto";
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

  // The cup as its calendar shows it once it is over: the groups' records
  // add up, the user's club went out in its quarter-final, and the final has
  // a winner.
  C_Calendar& cup = careertest::OpenCup(g);
  EXPECT_TRUE(cup.Home.empty());
  EXPECT_TRUE(cup.CoMyTeam);
  int wins = 0, losses = 0, goalsFor = 0, goalsAgainst = 0, cupGames = 0;
  for (int p = 0; p < C_Calendar::kClubs; ++p) {
    const ChisoCup& rec = *g.registry->Team[static_cast<size_t>(p)]->GetComponent<ChisoCup>();
    wins += rec.win;
    losses += rec.lose;
    goalsFor += rec.GoalF;
    goalsAgainst += rec.GoalA;
    cupGames += rec.win + rec.draw + rec.lose;
  }
  EXPECT_EQ(cupGames, 16 * 3);
  EXPECT_EQ(wins, losses);
  EXPECT_EQ(goalsFor, goalsAgainst);
  const ChisoCup& user = *g.registry->Team[static_cast<size_t>(cup.doiA)]->GetComponent<ChisoCup>();
  EXPECT_EQ(user.DiemSo, 9);
  EXPECT_EQ(cup.teamTKSeats()[0], 0) << "the user's club (seat 0) won group A";
  EXPECT_FLOAT_EQ(user.goalTK, 0.0f);
  ASSERT_EQ(cup.teamBKSeats().size(), 4u);
  EXPECT_NE(cup.teamBKSeats()[0], 0) << "and lost its quarter-final";
  ASSERT_EQ(cup.teamCKSeats().size(), 2u);
  const ChisoCup& home = *g.registry->Team[static_cast<size_t>(cup.TeamDcChon[static_cast<size_t>(cup.teamCKSeats()[0])])]
                              ->GetComponent<ChisoCup>();
  const ChisoCup& away = *g.registry->Team[static_cast<size_t>(cup.TeamDcChon[static_cast<size_t>(cup.teamCKSeats()[1])])]
                              ->GetComponent<ChisoCup>();
  EXPECT_NE(home.goalCK, away.goalCK) << "a level final is decided on penalties";
  EXPECT_FALSE(cup.buttonPlay->activeSelf());
  EXPECT_FALSE(cup.buttonAuto->activeSelf());

  // The season screen now offers the next season.
  g.engine.LoadSceneNow(scenes::SceneNames::kSeason);
  g.engine.RunFrames(1);
  SeasonM& season = *g.engine.activeScene().FindObjectOfType<SeasonM>();
  EXPECT_EQ(season.Calen->child(CareerWidgets::SeasonPanel::kLabel)->GetComponent<eng::Text>()->text, "Next season");
  season.Calend();
  EXPECT_TRUE(season.resetSeason->activeSelf());
}

}  // namespace
