// League and cup records of clubs and players: lazy season reset, results,
// knock-out scores, final places and player goals.

#include <gtest/gtest.h>

#include "SmallClubs.h"

namespace {

using clubtest::P;
using clubtest::SmallWorld;

// Drives the club and player record components against a store whose raw keys the tests write
// themselves. A test sets a week counter, stores a stale or loaded record, calls GetChiso or
// SetChiso, then compares both the component's fields and the stored values, since the two can
// differ. The counter decides the path: a read at week 1 or below zeroes the record in both
// places, a later one loads it. WeekOfLeague steers the league components and WeekOfCup the cup
// ones, so the counter has to be written before the call under test.
class Records : public ::testing::Test {
 protected:
  void SetUp() override {
    // AddClub drops the family letter and hands out numbers from 1, so this first starter is
    // Ashwick with number 1 and his keys begin with Ashwick1.
    club = world.AddClub("ENGAAA", {{"aAshwick", "ST"}});
    league = club->GetComponent<ChisoLeague>();
    cup = club->GetComponent<ChisoCup>();
    striker = world.Player("Ashwick");
  }
  eng::Store& store() { return world.engine.store(); }
  // Writes past the component, so its fields stay as they were until the next read.
  void StoreLeague(int w, int d, int l, int f, int a) {
    store().SetInt("ENGAAALeaguewin", w);
    store().SetInt("ENGAAALeaguedraw", d);
    store().SetInt("ENGAAALeaguelose", l);
    store().SetInt("ENGAAALeagueGoalF", f);
    store().SetInt("ENGAAALeagueGoalA", a);
  }
  SmallWorld world;
  eng::GameObject* club = nullptr;
  eng::GameObject* striker = nullptr;
  ChisoLeague* league = nullptr;
  ChisoCup* cup = nullptr;
};

TEST_F(Records, EveryReadInRoundOneOrEarlierResetsTheSeasonAndLaterReadsLoad) {
  struct Case {
    std::optional<int> week;  // nullopt: the counter was never written
    bool loads;
  };
  for (const Case& c : {Case{std::nullopt, false}, Case{0, false}, Case{1, false}, Case{2, true}, Case{5, true}}) {
    SCOPED_TRACE(c.week ? *c.week : -1);
    // With nullopt the counter stays absent, which has to act like week 0.
    if (c.week) store().SetInt("WeekOfLeague", *c.week);
    // Two reads with a stale record written before each: a reset happens
    // on every read, not only the first.
    for (int read = 0; read < 2; ++read) {
      StoreLeague(3, 2, 1, 10, 7);
      league->GetChiso();
      if (c.loads) {
        EXPECT_EQ(league->win, 3);
        // Three points a win and one a draw: 3 * 3 + 2 = 11. The goal difference is 10 - 7 = 3.
        EXPECT_EQ(league->DiemSo, 11);
        EXPECT_EQ(league->HieuSo, 3);
        EXPECT_EQ(store().GetInt("ENGAAALeagueGoalF"), 10);
      } else {
        EXPECT_EQ(league->win + league->draw + league->lose + league->GoalF + league->GoalA, 0);
        EXPECT_EQ(league->DiemSo, 0);
        EXPECT_EQ(league->HieuSo, 0);
        for (const char* k : {"ENGAAALeaguewin", "ENGAAALeaguedraw", "ENGAAALeaguelose", "ENGAAALeagueGoalF",
                              "ENGAAALeagueGoalA"}) {
          // GetInt gives 0 for an absent key too, so HasKey is what shows that the reset writes
          // zeros instead of deleting.
          EXPECT_TRUE(store().HasKey(k));
          EXPECT_EQ(store().GetInt(k), 0) << k;
        }
      }
    }
    store().DeleteAll();
  }
}

TEST_F(Records, TheCupRecordResetsOnItsOwnCounterFloatsIncluded) {
  // A cup record that looked at this counter would load at week 9. The zeros below show that only
  // WeekOfCup counts.
  store().SetInt("WeekOfLeague", 9);
  store().SetInt("ENGAAACupwin", 2);
  store().SetFloat("ENGAAACupgoalTK", 2.3f);
  store().SetInt("WeekOfCup", 1);
  cup->GetChiso();
  EXPECT_EQ(cup->win, 0);
  EXPECT_EQ(cup->goalTK, 0.0f);
  EXPECT_EQ(store().GetFloat("ENGAAACupgoalTK"), 0.0f);
  // The test never wrote this key, so the reset must have created it.
  EXPECT_TRUE(store().HasKey("ENGAAACupgoalCK"));

  store().SetInt("WeekOfCup", 5);
  store().SetInt("ENGAAACupwin", 2);
  store().SetInt("ENGAAACupdraw", 1);
  store().SetInt("ENGAAACupGoalA", 4);
  store().SetFloat("ENGAAACupgoalTK", 2.3f);
  cup->tisoHT = "2(P)";
  cup->GetChiso();
  // 2 wins and 1 draw give 2 * 3 + 1 = 7. The goals for were zeroed by the reset above and not
  // stored again, so the difference is 0 - 4 = -4.
  EXPECT_EQ(cup->DiemSo, 7);
  EXPECT_EQ(cup->HieuSo, -4);
  EXPECT_FLOAT_EQ(cup->goalTK, 2.3f);
  EXPECT_EQ(cup->tisoHT, "2(P)") << "the shown score is not the record's";
}

TEST_F(Records, AResultAddsToTheLoadedRecordAndLeavesTheFieldsAsLoaded) {
  struct Case {
    int week;
    int scored, conceded;
    int win, draw, lose, goalsFor, goalsAgainst;  // stored afterwards
  };
  const Case cases[] = {
      {5, 2, 2, 3, 3, 1, 12, 9},  // a draw: 2 more each way
      {5, 3, 1, 4, 2, 1, 13, 8},
      {5, 0, 4, 3, 2, 2, 10, 11},
      {1, 1, 0, 1, 0, 0, 1, 0},   // round 1: the stale season is wiped first
  };
  for (const Case& c : cases) {
    store().SetInt("WeekOfLeague", c.week);
    StoreLeague(3, 2, 1, 10, 7);
    // No GetChiso comes first because SetChiso loads the record itself and stores the loaded
    // values plus the result. A 3-1 in week 5 makes 3 + 1 = 4 wins and goals of 10 + 3 = 13 and 7
    // + 1 = 8.
    league->SetChiso(c.scored, c.conceded);
    EXPECT_EQ(store().GetInt("ENGAAALeaguewin"), c.win) << c.scored << "-" << c.conceded;
    EXPECT_EQ(store().GetInt("ENGAAALeaguedraw"), c.draw);
    EXPECT_EQ(store().GetInt("ENGAAALeaguelose"), c.lose);
    EXPECT_EQ(store().GetInt("ENGAAALeagueGoalF"), c.goalsFor);
    EXPECT_EQ(store().GetInt("ENGAAALeagueGoalA"), c.goalsAgainst);
    EXPECT_EQ(league->GoalF, c.week > 1 ? 10 : 0) << "fields keep the values loaded before the result";
  }

  store().SetInt("WeekOfCup", 2);
  // Week 2 loads instead of resetting, and absent keys count as 0, so one draw and one goal are
  // stored.
  cup->SetChiso(1, 1);
  EXPECT_EQ(store().GetInt("ENGAAACupdraw"), 1);
  EXPECT_EQ(store().GetInt("ENGAAACupGoalF"), 1);
}

TEST_F(Records, KnockOutScoresGoUnderTheirWeeksKeyOnly) {
  struct Case {
    int week;
    const char* key;  // null: nothing stored
  };
  const Case cases[] = {{4, "ENGAAACupgoalTK"}, {5, "ENGAAACupgoalBK"}, {6, "ENGAAACupgoalCK"}, {3, nullptr}, {7, nullptr}};
  for (const Case& c : cases) {
    // Without this, the score stored for week 4 would still be there when week 5 is checked.
    store().DeleteAll();
    store().SetInt("WeekOfCup", c.week);
    cup->SetKnockOut(3.3f);
    // c.key is tested before the comparison because comparing a std::string with a null pointer is
    // undefined.
    for (const char* k : {"ENGAAACupgoalTK", "ENGAAACupgoalBK", "ENGAAACupgoalCK"})
      EXPECT_EQ(store().GetFloat(k), c.key && std::string(k) == c.key ? 3.3f : 0.0f) << "week " << c.week << " " << k;
  }
}

TEST_F(Records, FinalPlaceIsStoredAndReadBack) {
  league->GetVitri();
  EXPECT_EQ(league->pos, 0) << "never written: first";
  league->SetVitri(7);
  // SetVitri writes the store alone; the field follows at the next GetVitri. Places count from 0,
  // so 7 is eighth.
  EXPECT_EQ(league->pos, 0);
  league->GetVitri();
  EXPECT_EQ(league->pos, 7);
  store().SetInt("WeekOfLeague", 1);
  league->GetChiso();
  EXPECT_EQ(store().GetInt("ENGAAALeaguepos"), 7) << "the season reset leaves last season's place";
}

TEST_F(Records, PlayerGoalsAddToTheLoadedTotalWithoutReadingTheStore) {
  auto* goals = striker->GetComponent<goalLeague>();
  store().SetInt("WeekOfLeague", 6);
  store().SetInt("Ashwick1Leaguegoal", 4);
  goals->GetChiso();
  EXPECT_EQ(goals->goal, 4);
  store().SetInt("Ashwick1Leaguegoal", 40);  // changed behind the loaded copy
  // Adds to the loaded 4 and stores 5; a fresh read of the store would have given 41.
  goals->SetChiso(1);
  EXPECT_EQ(store().GetInt("Ashwick1Leaguegoal"), 5);
  // The second goal makes 6, so the loaded total moves on with each call, unlike the fields of the
  // club records.
  goals->SetChiso(1);
  EXPECT_EQ(store().GetInt("Ashwick1Leaguegoal"), 6);

  auto* cupGoals = striker->GetComponent<goalCup>();
  store().SetInt("WeekOfCup", 1);
  store().SetInt("Ashwick1Cupgoal", 9);
  store().SetInt("Ashwick1Cupred", 1);
  cupGoals->GetChiso();
  EXPECT_EQ(cupGoals->goal, 0);
  EXPECT_EQ(store().GetInt("Ashwick1Cupgoal"), 0) << "an earlier season's total is wiped";
  EXPECT_EQ(store().GetInt("Ashwick1Cupred"), 0);
  cupGoals->SetChiso(2);
  EXPECT_EQ(store().GetInt("Ashwick1Cupgoal"), 2);
}

TEST_F(Records, ARenumberedPlayerKeepsHisGoalsUnderHisAuthoredNumber) {
  // A bought player wears another number in the user's club, renumbered
  // afresh in every run; his goals must not move with the shirt.
  store().SetInt("WeekOfLeague", 3);
  store().SetInt("Ashwick1Leaguegoal", 5);
  // Changes the worn number only. AddClub also set authoredNumber to 1, and the key is formed from
  // that.
  striker->GetComponent<ChiSo>()->soAo = "19";
  auto* goals = striker->GetComponent<goalLeague>();
  goals->GetChiso();
  EXPECT_EQ(goals->goal, 5);
  goals->SetChiso(2);
  EXPECT_EQ(store().GetInt("Ashwick1Leaguegoal"), 7);
  EXPECT_FALSE(store().HasKey("Ashwick19Leaguegoal"));
}

TEST_F(Records, SquadLoadsReachEveryPlayerOfTheDefaultSquad) {
  // The padded eleven takes numbers 1 to 11, so Benchman gets 12. The nullopt leaves a null bench
  // entry that the squad loads have to pass over.
  eng::GameObject* other = world.AddClub("ENGBBB", {}, {P{"dBenchman", "CB"}, std::nullopt});
  store().SetInt("WeekOfLeague", 4);
  store().SetInt("WeekOfCup", 4);
  store().SetInt("Benchman12Leaguegoal", 3);
  store().SetInt("Benchman12Cupgoal", 1);
  other->GetComponent<ChisoLeague>()->GetALLGoalFromCT();
  other->GetComponent<ChisoCup>()->GetALLGoalFromCT();
  EXPECT_EQ(world.Player("Benchman")->GetComponent<goalLeague>()->goal, 3);
  EXPECT_EQ(world.Player("Benchman")->GetComponent<goalCup>()->goal, 1);
}

}  // namespace
