/*
 * Checks the league calendar at two levels: the pairing of places into rounds as a plain function,
 * and the calendar scene opened on the real clubs. Scene tests write the career's keys and any
 * records or goals into the store first, then open the scene, which reads them, stores the round's
 * fixtures and fills the table and the scorers' list. Fixtures hold places 0 to 19 within a league
 * block, while clubs are looked up by registry position, so a place needs 20 times the block
 * added. Reopening the scene on the same Game keeps the store, which some tests rely on.
 */
#include "career/LCalendar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "career/CareerWidgets.h"
#include "clubs/ChiSo.h"
#include "clubs/TeamExtra.h"
#include "clubs/TeamInfo.h"
#include "clubs/goalLeague.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/GameFixture.h"

namespace {

using gametest::Game;
namespace N = scenes::SceneNames;
namespace W = CareerWidgets;

using Fixtures = std::vector<std::pair<int, int>>;  // home, away

// Pairs the places 0 to 19 in their natural order, so the numbers in the result are the places
// themselves. The fixtures keep the order in which PairRound lists them, which is also the order
// of the stored keys.
Fixtures Round(int round) {
  std::vector<int> order(20), home, away;
  std::iota(order.begin(), order.end(), 0);
  LCalendar::PairRound(order, 20, round, home, away);
  Fixtures f;
  for (size_t i = 0; i < home.size() && i < away.size(); ++i) f.emplace_back(home[i], away[i]);
  return f;
}

TEST(RoundRobin, TheRoundsOfTheLeagueInTheOrderTheyAreStored) {
  // Places 0 to 18 meet when they add up to the round number or to 19 more. In round 1 the sums
  // are 1 and 20; place 10 would need itself as its partner, so it meets place 19 instead.
  EXPECT_EQ(Round(1), (Fixtures{{1, 0}, {18, 2}, {17, 3}, {16, 4}, {15, 5}, {14, 6}, {13, 7}, {12, 8}, {11, 9}, {19, 10}}));
  EXPECT_EQ(Round(2), (Fixtures{{0, 2}, {3, 18}, {4, 17}, {5, 16}, {6, 15}, {7, 14}, {8, 13}, {9, 12}, {10, 11}, {1, 19}}));
  // In round 19 the place left over is 0, the first one scanned, so its match with 19 opens the
  // list instead of closing it.
  EXPECT_EQ(Round(19), (Fixtures{{19, 0}, {18, 1}, {17, 2}, {16, 3}, {15, 4}, {14, 5}, {13, 6}, {12, 7}, {11, 8}, {10, 9}}));
}

TEST(RoundRobin, OverNineteenRoundsEveryClubMeetsEveryOtherOnceAndPlaysOnceARound) {
  // Each pair is kept as smaller place, greater place, so a return match with home and away
  // exchanged would also count as a repeat.
  std::set<std::pair<int, int>> met;
  std::vector<int> homeGames(20, 0);
  for (int round = 1; round <= 19; ++round) {
    const Fixtures f = Round(round);
    ASSERT_EQ(f.size(), 10u) << "round " << round;
    std::vector<int> plays(20, 0);
    for (size_t i = 0; i < f.size(); ++i) {
      const auto [h, a] = f[i];
      ++plays[static_cast<size_t>(h)];
      ++plays[static_cast<size_t>(a)];
      ++homeGames[static_cast<size_t>(h)];
      EXPECT_TRUE(met.insert({std::min(h, a), std::max(h, a)}).second) << h << "-" << a << " twice, round " << round;
      // Odd rounds: the greater place at home; even rounds: the smaller.
      EXPECT_EQ(h > a, round % 2 == 1) << "round " << round << " fixture " << h << "-" << a;
    }
    // Counting the places that played exactly once catches both a club left out and a club paired
    // twice.
    EXPECT_EQ(std::count(plays.begin(), plays.end(), 1), 20) << "round " << round;
    // Place 19 meets the club the scan leaves over, last in the list.
    if (round <= 18) {
      // Round 19 is left out because its match with place 19 comes first.
      EXPECT_TRUE(f.back().first == 19 || f.back().second == 19) << "round " << round;
    }
  }
  // Twenty clubs make 20 * 19 / 2 = 190 pairs, which is also 19 rounds of 10 matches, so no pair
  // is missing.
  EXPECT_EQ(met.size(), 190u);
  // The home games follow from the odd and even rounds: place 19 is always the greater and is at
  // home in the 10 odd rounds, place 0 always the smaller and at home in the 9 even ones.
  for (int p = 0; p < 20; ++p) EXPECT_EQ(homeGames[static_cast<size_t>(p)], p % 2 == 1 ? 10 : 9) << "place " << p;
}

// The calendar scene on the real clubs, opened as the season screen leaves it.
struct Calendar {
  Game g;
  // Writes the three career keys and starts the scene. Other keys a test needs must be stored
  // before this call. The returned calendar belongs to the loaded scene, so a later call replaces
  // it.
  LCalendar& Open(int club, int round, int leagueOrCup = 1) {
    g.store().SetInt("TeamToPlay", club);
    g.store().SetInt("WeekOfLeague", round);
    g.store().SetInt("LeagueOrCup", leagueOrCup);
    g.engine.LoadSceneNow(N::kLeagueCalendar);
    g.engine.RunFrames(1);
    return *g.engine.activeScene().FindObjectOfType<LCalendar>();
  }
  // Takes a position among all clubs, not a place in the league: place 13 of block 1 is Club(33).
  TeamInfo& Club(int registryPosition) { return *g.registry->AllClub[static_cast<size_t>(registryPosition)]->GetComponent<TeamInfo>(); }
  static std::string TextAt(eng::GameObject* row, int child) { return row->child(child)->GetComponent<eng::Text>()->text; }
};

TEST(LeagueCalendar, TheRoundIsStoredAndShownWithTheUsersNextMatch) {
  Calendar c;
  LCalendar& cal = c.Open(33, 7);  // block 1, place 13
  EXPECT_EQ(cal.giaiDau, 1);
  EXPECT_EQ(cal.doiA, 13);
  eng::Store& s = c.g.store();
  const Fixtures want = Round(7);
  for (size_t i = 0; i < want.size(); ++i) {
    // The stored values are places in the block, not registry positions. The default -1 keeps a
    // missing key from passing as place 0.
    EXPECT_EQ(s.GetInt("HomeLeague" + std::to_string(i), -1), want[i].first) << i;
    EXPECT_EQ(s.GetInt("AwayLeague" + std::to_string(i), -1), want[i].second) << i;
  }
  // Ten fixtures use the numbers 0 to 9, so a key numbered 10 would mean a round that is too long.
  EXPECT_FALSE(s.HasKey("HomeLeague10"));
  EXPECT_EQ(s.GetInt("trophy", -1), 1);
  EXPECT_EQ(s.GetInt("MathIsKnockOut", -1), 0);
  EXPECT_EQ(s.GetInt("MathIsFinal", -1), 0);

  // Round 7 pairs places adding up to 7 or 26, which leaves 13 over to meet 19
  // (last in the list; an odd round puts the greater place at home).
  EXPECT_EQ(cal.doiB, 19);
  eng::GameObject* next = cal.nextMat.get();
  // Places 19 and 13 of block 1 are clubs 39 and 33; the user's club is the away side here.
  EXPECT_EQ(Calendar::TextAt(next, W::NextMatch::kHomeName), c.Club(39).ten);
  EXPECT_EQ(Calendar::TextAt(next, W::NextMatch::kAwayName), c.Club(33).ten);
  EXPECT_EQ(next->child(W::NextMatch::kAwayCrest)->GetComponent<eng::Image>()->sprite, c.Club(33).logo);
  eng::GameObject* row0 = cal.fixChild->child(0);
  // The first fixture of round 7 is 7 against 0, so the row names clubs 27 and 20 by their short
  // names.
  EXPECT_EQ(Calendar::TextAt(row0, W::FixtureRow::kNames),
            c.Club(20 + want[0].first).tenShort + "   -   " + c.Club(20 + want[0].second).tenShort);
  EXPECT_TRUE(cal.buttonPlay->activeSelf());

  // Reopened, the same round is stored again in the same order.
  const std::vector<int> home = cal.Home;
  // The earlier list was copied because Open loads the scene anew.
  EXPECT_EQ(c.Open(33, 7).Home, home);
}

TEST(LeagueCalendar, TheLastRoundIsTheFinalAndACupWeekHidesPlay) {
  Calendar c;
  c.Open(0, 19);
  EXPECT_EQ(c.g.store().GetInt("MathIsFinal", -1), 1);
  // The same store is used again, so the flag of the last round is still 1 when this scene opens;
  // the 0 expected below shows that it is written each time, not only set.
  LCalendar& cup = c.Open(0, 7, 0);
  EXPECT_FALSE(cup.buttonPlay->activeSelf());
  EXPECT_TRUE(cup.fixChild->activeSelf());
  EXPECT_EQ(c.g.store().GetInt("MathIsFinal", -1), 0);
}

TEST(LeagueCalendar, OnceTheLeagueIsOverOnlyTheTableShowsAndNothingIsStored) {
  Calendar c;
  // A value stored beforehand, which storing a new round would overwrite. Week 20 is the first one
  // past the 19 rounds.
  c.g.store().SetInt("HomeLeague0", 11);
  LCalendar& cal = c.Open(5, 20);
  EXPECT_FALSE(cal.fixChild->activeSelf());
  EXPECT_FALSE(cal.nextMat->activeSelf());
  EXPECT_FALSE(cal.buttonPlay->activeSelf());
  EXPECT_EQ(c.g.store().GetInt("HomeLeague0"), 11);
  EXPECT_FALSE(c.g.store().HasKey("MathIsFinal"));
  // No results are stored for these clubs, so the 19 comes from the week, 20 - 1, and not from
  // adding up wins, draws and losses.
  EXPECT_EQ(Calendar::TextAt(cal.tableChild->child(0), W::TableRow::kPlayed), "19");
}

// Stored league records of clubs of the first block (round 5).
void Record(Game& g, int club, int win, int draw, int lose, int goalF, int goalA) {
  // The keys begin with the club's tenSave. The table is built as the scene starts, so records
  // must be written before Open.
  const std::string& save = g.registry->AllClub[static_cast<size_t>(club)]->GetComponent<TeamInfo>()->tenSave;
  g.store().SetInt(save + "Leaguewin", win);
  g.store().SetInt(save + "Leaguedraw", draw);
  g.store().SetInt(save + "Leaguelose", lose);
  g.store().SetInt(save + "LeagueGoalF", goalF);
  g.store().SetInt(save + "LeagueGoalA", goalA);
}

TEST(LeagueTable, ClubsAreRankedByPointsThenGoalDifferenceThenGoalsForByExchanges) {
  struct Rec {
    int club, win, draw, lose, goalF, goalA;
  };
  struct Case {
    const char* what;
    std::vector<Rec> records;
    std::vector<int> order;  // the top of the table, by club
  };
  // The expected orders come from comparing each rank with all later ones and swapping whenever
  // the later club is better. In the first case club 2 beats club 0 and changes places with it,
  // giving 2, 1, 0; clubs 1 and 0 are equal and stay so. A stable sort would give 2, 0, 1 and
  // fail.
  const Case cases[] = {
      // Places 0 and 1 equal: the swap that lifts place 2 also puts 1 before 0.
      {"equal points", {{0, 1, 0, 0, 1, 0}, {1, 1, 0, 0, 1, 0}, {2, 2, 0, 0, 2, 0}}, {2, 1, 0}},
      {"ties on points, on difference",
       {{0, 1, 0, 3, 4, 6}, {1, 1, 0, 3, 4, 6}, {2, 2, 0, 2, 5, 5}, {3, 3, 1, 0, 6, 1}, {4, 3, 1, 0, 9, 2},
        {5, 3, 1, 0, 8, 1}},
       // 10 points +7 with 9 goals, 10 +7 with 8, 10 +5, 6, and the two equal
       // clubs left 0 before 1 by the exchanges that passed them.
       {4, 5, 3, 2, 0, 1}},
  };
  for (const Case& k : cases) {
    // Each case gets its own Game, so records of the case before cannot enter the table.
    Calendar c;
    for (const Rec& r : k.records) Record(c.g, r.club, r.win, r.draw, r.lose, r.goalF, r.goalA);
    LCalendar& cal = c.Open(5, 5);
    for (size_t b = 0; b < k.order.size(); ++b) {
      eng::GameObject* row = cal.tableChild->child(static_cast<int>(b));
      EXPECT_EQ(Calendar::TextAt(row, W::TableRow::kName), c.Club(k.order[b]).ten) << k.what << ", rank " << b + 1;
      EXPECT_EQ(Calendar::TextAt(row, W::TableRow::kRank), std::to_string(b + 1));
      // Four rounds lie behind round 5, whatever the stored results add up to: club 0 of the first
      // case has a single win and still shows 4.
      EXPECT_EQ(Calendar::TextAt(row, W::TableRow::kPlayed), "4");
    }
  }
  Calendar c;
  // Club 4 has 3 * 3 + 1 = 10 points and club 5, the user's, has 2 * 3 + 1 = 7, so their ranks are
  // known before the columns are read.
  Record(c.g, 4, 3, 1, 0, 9, 2);
  Record(c.g, 5, 2, 1, 0, 8, 1);
  LCalendar& cal = c.Open(5, 5);
  eng::GameObject* top = cal.tableChild->child(0);
  EXPECT_EQ(Calendar::TextAt(top, W::TableRow::kWin), "3");
  EXPECT_EQ(Calendar::TextAt(top, W::TableRow::kDraw), "1");
  EXPECT_EQ(Calendar::TextAt(top, W::TableRow::kLose), "0");
  EXPECT_EQ(Calendar::TextAt(top, W::TableRow::kGoalF), "9");
  EXPECT_EQ(Calendar::TextAt(top, W::TableRow::kGoalA), "2");
  EXPECT_EQ(Calendar::TextAt(top, W::TableRow::kPoints), "10");
  EXPECT_EQ(top->child(W::TableRow::kName)->child(W::TableRow::kCrestOfName)->GetComponent<eng::Image>()->sprite,
            c.Club(4).logo);
  // The user's row (place 5, second) carries the highlight as stored; drawing clamps it.
  const eng::Color highlight = cal.tableChild->child(1)->GetComponent<eng::Image>()->color;
  EXPECT_EQ(highlight, LCalendar::kUserRow);
  EXPECT_EQ(highlight.ToColor32(), (eng::Color32{255, 0, 0, 128}));
  EXPECT_NE(top->GetComponent<eng::Image>()->color, LCalendar::kUserRow);
}

TEST(LeagueTable, RoundOneResetsLastSeasonsRecordsAndScorers) {
  Calendar c;
  // A full season of 9 + 3 + 7 = 19 matches, left over when the new one begins.
  Record(c.g, 2, 9, 3, 7, 30, 20);
  const ChiSo& scorer = *c.Club(2).CauThu[9]->GetComponent<ChiSo>();
  const std::string goalKey = scorer.ten + scorer.soAo + "Leaguegoal";
  c.g.store().SetInt(goalKey, 14);
  LCalendar& cal = c.Open(0, 1);
  // The default -1 tells a record that was set to 0 from one that was removed.
  EXPECT_EQ(c.g.store().GetInt(c.Club(2).tenSave + "Leaguewin", -1), 0);
  EXPECT_EQ(c.g.store().GetInt(goalKey, -1), 0);
  // No club is moved: the table reads in the block's order.
  for (int b = 0; b < 20; ++b)
    EXPECT_EQ(Calendar::TextAt(cal.tableChild->child(b), W::TableRow::kName), c.Club(b).ten) << b;
  EXPECT_EQ(Calendar::TextAt(cal.tableChild->child(0), W::TableRow::kPlayed), "0");
  // A player without goals gets no row, so the whole list is hidden before the first match.
  for (int r = 0; r < 10; ++r) EXPECT_FALSE(cal.topGoal->child(r)->activeSelf()) << r;
  // Clubs outside the user's block are neither read nor reset.
  Record(c.g, 40, 1, 1, 1, 1, 1);
  // Opened in round 1 again so that the reset runs once more, now with a record for club 40, which
  // is in block 2 while the user's club 0 is in block 0.
  c.Open(0, 1);
  EXPECT_EQ(c.g.store().GetInt(c.Club(40).tenSave + "Leaguewin"), 1);
}

TEST(TopScorers, BestFirstABoughtPlayerOnceWithTheUsersCrest) {
  Calendar c;
  // Stores a player's league goals under his name, shirt number and the suffix, and returns him so
  // that he can also be put among the bought players.
  auto goals = [&](int club, int slot, int n) {
    const ChiSo& p = *c.Club(club).CauThu[static_cast<size_t>(slot)]->GetComponent<ChiSo>();
    c.g.store().SetInt(p.ten + p.soAo + "Leaguegoal", n);
    return c.Club(club).CauThu[static_cast<size_t>(slot)];
  };
  goals(1, 9, 2);
  goals(3, 8, 7);
  const eng::Ref<eng::GameObject> bought = goals(6, 9, 4);  // bought by the user (club 0) from a club of his league
  // He still stands in club 6, in the same league, so he can be met both there and in this list;
  // the three entries expected below show that he is counted once.
  c.g.extra->cauthuE = {bought};
  // Any round after the first will do for the goals; round 1 would set them to 0.
  LCalendar& cal = c.Open(0, 6);
  ASSERT_EQ(cal.playerScore.size(), 3u);
  const struct {
    int club, slot, goals;
  } want[] = {{3, 8, 7}, {6, 9, 4}, {1, 9, 2}};
  for (int r = 0; r < 3; ++r) {
    eng::GameObject* row = cal.topGoal->child(r);
    ASSERT_TRUE(row->activeSelf());
    const ChiSo& p = *c.Club(want[r].club).CauThu[static_cast<size_t>(want[r].slot)]->GetComponent<ChiSo>();
    EXPECT_EQ(Calendar::TextAt(row, W::ScorerRow::kName), "  " + p.ten);
    EXPECT_EQ(Calendar::TextAt(row, W::ScorerRow::kGoals), std::to_string(want[r].goals));
  }
  // Row 1 is the bought player: the crest is that of the user's club 0, not of club 6, in whose
  // squad he is also found.
  EXPECT_EQ(cal.topGoal->child(1)->child(W::ScorerRow::kCrest)->GetComponent<eng::Image>()->sprite, c.Club(0).logo);
  EXPECT_EQ(cal.topGoal->child(0)->child(W::ScorerRow::kCrest)->GetComponent<eng::Image>()->sprite, c.Club(3).logo);
  for (int r = 3; r < 10; ++r) EXPECT_FALSE(cal.topGoal->child(r)->activeSelf()) << r;
  // The totals are loaded onto the shared players: the match's saving adds to them.
  EXPECT_EQ(bought->GetComponent<goalLeague>()->goal, 4);
}

}  // namespace
