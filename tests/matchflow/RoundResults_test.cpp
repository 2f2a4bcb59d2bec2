// The round's results on the real clubs: the simulated fixtures of the
// user's round and the saving of the whole round, driven directly on a
// match manager object (the match itself is not played here: the score and
// the scorers are set as a finished match leaves them).

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "career/LCalendar.h"
#include "clubs/ChiSo.h"
#include "clubs/ChisoCup.h"
#include "clubs/ChisoLeague.h"
#include "clubs/TeamInfo.h"
#include "clubs/TeamLineUp.h"
#include "clubs/goalCup.h"
#include "clubs/goalLeague.h"
#include "engine/core/Log.h"
#include "engine/store/SqliteStore.h"
#include "engine/ui/Text.h"
#include "match/ATeam.h"
#include "match/MatchMa.h"
#include "matchflow/SelectTeam.h"
#include "scenes/GameFixture.h"
#include "store/StoreTestFiles.h"

namespace {

using gametest::Game;

// A match manager (MatchMa held disabled, SelectTeam) on the real registry.
struct Round {
  explicit Round(eng::Engine* engine = nullptr) : g(engine) { NewManager(); }
  // In the active scene. No frame runs while it is there: its set-up is not what is tested.
  void NewManager() {
    eng::GameObject* manager = g.engine.activeScene().CreateGameObject("Manager");
    match = manager->AddComponent<MatchMa>();
    match->SetEnabled(false);
    st = manager->AddComponent<SelectTeam>();
    st->AllT = g.registry->gameObject();
  }
  eng::Store& store() { return g.store(); }
  eng::GameObject* Place(int p) { return g.registry->Team[static_cast<size_t>(p)].get(); }
  const TeamInfo& Info(int p) { return *Place(p)->GetComponent<TeamInfo>(); }
  ATeam& Side(int p) { return *Place(p)->GetComponent<ATeam>(); }
  ChisoCup& Cup(int p) { return *Place(p)->GetComponent<ChisoCup>(); }
  int Key(int p, const char* suffix) { return store().GetInt(Info(p).tenSave + suffix, -1); }
  float FloatKey(int p, const char* suffix) { return store().GetFloat(Info(p).tenSave + suffix, -1); }
  static int PlayerKey(const eng::GameObject* player, const char* suffix) {
    const ChiSo& p = *player->GetComponent<ChiSo>();
    return player->scene().engine().store().GetInt(p.ten + p.soAo + suffix, -1);
  }

  // League round `round` stored as the calendar stores it, the user at place `user`.
  void League(int round, int user) {
    std::vector<int> order(20), home, away;
    std::iota(order.begin(), order.end(), 0);
    LCalendar::PairRound(order, 20, round, home, away);
    Fixtures(home, away);
    store().SetInt("WeekOfLeague", round);
    store().SetInt("trophy", 1);
    for (size_t i = 0; i < home.size(); ++i)
      if (home[i] == user || away[i] == user) Play(user, home[i] == user ? away[i] : home[i]);
  }
  void Fixtures(const std::vector<int>& home, const std::vector<int>& away) {
    for (size_t i = 0; i < home.size(); ++i) {
      store().SetInt("HomeLeague" + std::to_string(i), home[i]);
      store().SetInt("AwayLeague" + std::to_string(i), away[i]);
    }
  }
  // Side A the user at `a`, side B at `b`, as the set-up leaves them.
  void Play(int a, int b) {
    st->doi1 = a;
    st->doi2 = b;
    match->team1 = Place(a);
    match->team2 = Place(b);
  }
  // The final score and side A's scorers (player, goals).
  void Score(int g1, int g2, std::vector<std::pair<eng::GameObject*, int>> scorersA = {}, int pen1 = 0, int pen2 = 0) {
    match->goal1 = g1;
    match->goal2 = g2;
    match->goalPen1 = pen1;
    match->goalPen2 = pen2;
    auto& list = match->team1->GetComponent<TeamLineUp>()->cauthuGhiBan;
    list.clear();
    for (auto [p, n] : scorersA) {
      p->GetComponent<ChiSo>()->goal = n;
      list.emplace_back(p);
    }
  }

  Game g;
  MatchMa* match = nullptr;
  SelectTeam* st = nullptr;
};

TEST(RandomGoal, DrawsUpToTheRatingsBoundAndRoundsHalvesToEven) {
  Round r;
  struct Case {
    float rating;
    double drawn;  // scripted, clamped by the generator into the range asked
    int goals;
  };
  const Case cases[] = {
      {65, 3.0, 0},  {76, 2.5, 2}, {76, 1.5, 2}, {76, 0.5, 0}, {76, 2.49, 2}, {76, 9.0, 2},
      {87, 5.0, 5},  {87, 4.5, 4}, {87, 3.5, 4}, {70, 0.6, 1}, {60, 2.0, 0},  {40, -3.0, 0},
  };
  for (const Case& c : cases) {
    r.g.engine.random().Script({c.drawn});
    EXPECT_EQ(r.st->RandomGoal(c.rating), c.goals) << "rating " << c.rating << ", drawn " << c.drawn;
  }
  // Unscripted: 0 to 2 for a rating of 76, 0 to 5 for 87, never below 0.
  std::set<int> at76, at87, at60;
  for (int i = 0; i < 2000; ++i) {
    at76.insert(r.st->RandomGoal(76));
    at87.insert(r.st->RandomGoal(87));
    at60.insert(r.st->RandomGoal(60));
  }
  EXPECT_EQ(at76, (std::set<int>{0, 1, 2}));
  EXPECT_EQ(at87, (std::set<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(at60, (std::set<int>{0}));
}

TEST(SimulatedFixtures, ALeagueRoundSimulatesEveryFixtureButTheUsers) {
  Round r;
  r.League(5, 3);
  // Last round's score on the user's own opponent stays as it was.
  r.Side(r.st->doi2).goalF = 7;
  for (int p = 0; p < 20; ++p) r.Place(p)->GetComponent<TeamLineUp>()->CaT[20] = r.Place(p)->GetComponent<TeamInfo>()->CauThu[0];
  r.st->autoTisoLeague();
  ASSERT_EQ(r.st->Home.size(), 10u);
  ASSERT_EQ(r.st->Away.size(), 10u);
  int simulated = 0;
  for (size_t i = 0; i < 10; ++i) {
    const int h = r.st->Home[i], a = r.st->Away[i];
    const bool played = h == r.st->doi1 || h == r.st->doi2;
    ATeam& H = r.Side(h);
    ATeam& W = r.Side(a);
    if (played) {
      EXPECT_EQ(r.Side(r.st->doi2).goalF, 7);
      continue;
    }
    ++simulated;
    EXPECT_EQ(H.goalF, W.goalA);
    EXPECT_EQ(H.goalA, W.goalF);
    EXPECT_EQ(r.Cup(h).tisoHT, std::to_string(H.goalF));
    EXPECT_EQ(r.Cup(a).tisoHT, std::to_string(W.goalF));
    const std::string entry = "*   " + r.Info(h).ten + " " + std::to_string(H.goalF) + "-" + std::to_string(W.goalF) + " " +
                              r.Info(a).ten + "   *";
    EXPECT_NE(r.st->listTiso.find(entry), std::string::npos) << entry;
    // Simulated lineups: the default squad, no bought players' slots.
    EXPECT_FALSE(r.Place(h)->GetComponent<TeamLineUp>()->CaT[20]);
  }
  EXPECT_EQ(simulated, 9);
  EXPECT_TRUE(r.Place(r.st->doi1)->GetComponent<TeamLineUp>()->CaT[20]) << "the user's lineup is his own";
}

TEST(SimulatedFixtures, AKnockOutTieLevelAfterNinetyGoesToADrawnShootOut) {
  struct Case {
    int week;
    int shootOut;  // 1 the home club wins it, 2 the away club
    float ChisoCup::*score;
  };
  for (const Case& c : {Case{4, 1, &ChisoCup::goalTK}, Case{5, 2, &ChisoCup::goalBK}, Case{6, 1, &ChisoCup::goalCK}}) {
    Round r;
    r.store().SetInt("WeekOfCup", c.week);
    r.store().SetInt("trophy", 2);
    // The quarter-finals: the user's fixture first, then three others.
    r.Fixtures({0, 2, 4, 6}, {1, 3, 5, 7});
    r.Play(0, 1);
    const int count = c.week == 4 ? 4 : (c.week == 5 ? 2 : 1);
    // Fixture 1 (2 v 3) ends 1-1; any others 2-0.
    r.g.engine.random().Script({1.0, 1.0, static_cast<double>(c.shootOut), 2.0, 0.0, 2.0, 0.0});
    r.Side(2).goalF = r.Side(3).goalF = 9;
    r.st->autoTisoCup();
    ASSERT_EQ(r.st->Home.size(), static_cast<size_t>(count)) << "week " << c.week;
    if (count == 1) {
      EXPECT_EQ(r.Side(2).goalF, 9) << "the final is the user's own: nothing simulated";
      EXPECT_TRUE(r.st->listTiso.empty());
      continue;
    }
    const bool homeWon = c.shootOut == 1;
    EXPECT_FLOAT_EQ(r.Cup(2).*c.score, homeWon ? 1.3f : 1.0f) << "week " << c.week;
    EXPECT_FLOAT_EQ(r.Cup(3).*c.score, homeWon ? 1.0f : 1.3f) << "week " << c.week;
    EXPECT_EQ(r.Cup(2).tisoHT, homeWon ? "1(P)" : "1");
    EXPECT_EQ(r.Cup(3).tisoHT, homeWon ? "1" : "1(P)");
    const std::string entry = "*   " + r.Info(2).ten + " " + r.Cup(2).tisoHT + "-" + r.Cup(3).tisoHT + " " + r.Info(3).ten + "   *";
    EXPECT_EQ(r.st->listTiso.rfind(entry, 0), 0u) << r.st->listTiso;
    if (count == 4) {
      EXPECT_FLOAT_EQ(r.Cup(4).goalTK, 2.0f);
      EXPECT_EQ(r.Cup(4).tisoHT, "2");
      // Entries follow one another with nothing between them.
      EXPECT_NE(r.st->listTiso.find("   **   "), std::string::npos);
    }
  }
}

TEST(SimulatedFixtures, GroupWeeksMarkNothingAndAFinishedCupSimulatesNothing) {
  Round r;
  r.store().SetInt("WeekOfCup", 2);
  r.Fixtures({0, 2, 4, 6, 8, 10, 12, 14}, {1, 3, 5, 7, 9, 11, 13, 15});
  r.Play(0, 1);
  r.Cup(2).goalTK = 5.5f;
  r.g.engine.random().Script({0.0, 0.0});
  r.st->autoTisoCup();
  EXPECT_EQ(r.st->Home.size(), 8u);
  EXPECT_EQ(r.Cup(2).tisoHT, "0");
  EXPECT_EQ(r.Cup(3).tisoHT, "0");
  EXPECT_FLOAT_EQ(r.Cup(2).goalTK, 5.5f) << "no knock-out score in a group week";

  Round over;
  over.store().SetInt("WeekOfCup", 7);
  over.Fixtures({0, 2}, {1, 3});
  over.st->listTiso = "before";
  over.st->autoTisoCup();
  EXPECT_TRUE(over.st->Home.empty());
  EXPECT_EQ(over.st->listTiso, "before");
}

TEST(SimulatedFixtures, DamagedFixtureKeysAreNotUsedAndTheRoundIsSavedWithoutThem) {
  Round r;
  r.League(8, 0);
  r.store().SetInt("AwayLeague6", 57);
  eng::Log::Capture log;
  r.st->autoTisoLeague();
  EXPECT_TRUE(log.Contains("\"AwayLeague6\" holds 57"));
  EXPECT_TRUE(r.st->Home.empty());
  EXPECT_TRUE(r.st->listTiso.empty());
  r.Score(1, 0);
  r.st->SaveLeague();
  int written = 0;
  for (int p = 0; p < 20; ++p) written += r.Key(p, "Leaguewin") >= 0 || r.Key(p, "Leaguelose") >= 0 ? 1 : 0;
  EXPECT_EQ(written, 2) << "only the played match";
  EXPECT_EQ(r.store().GetInt("WeekOfLeague"), 9);
}


// Every player of the twenty clubs' squads: his stored league goals.
int StoredGoals(Round& r, const char* suffix) {
  int total = 0;
  for (int p = 0; p < 20; ++p) {
    const TeamInfo& info = r.Info(p);
    for (const auto* squad : {&info.CauThu, &info.DuBi})
      for (const auto& pl : *squad)
        if (pl) total += std::max(0, Round::PlayerKey(pl.get(), suffix));
  }
  return total;
}

TEST(RoundSaving, ALeagueRoundWritesEveryRecordAndScorerOnceTheRewardAndTheWeek) {
  Round r;
  r.store().SetInt("Gold", 1'000'000);
  r.League(6, 4);
  r.st->autoTisoLeague();
  int simulatedGoals = 0;
  for (size_t i = 0; i < 10; ++i)
    if (r.st->Home[i] != 4 && r.st->Away[i] != 4) simulatedGoals += r.Side(r.st->Home[i]).goalF + r.Side(r.st->Home[i]).goalA;
  eng::GameObject* striker = r.Info(4).CauThu[9].get();
  r.Score(2, 1, {{striker, 2}});
  r.st->SaveLeague();

  for (int p = 0; p < 20; ++p) {
    int played = 0;
    for (const char* result : {"Leaguewin", "Leaguedraw", "Leaguelose"}) played += std::max(0, r.Key(p, result));
    EXPECT_EQ(played, 1) << "place " << p << " has one result";
  }
  for (size_t i = 0; i < 10; ++i) {
    const int h = r.st->Home[i], a = r.st->Away[i];
    if (h == 4 || a == 4) continue;
    const ATeam& H = r.Side(h);
    EXPECT_EQ(r.Key(h, "LeagueGoalF"), H.goalF);
    EXPECT_EQ(r.Key(h, "LeagueGoalA"), H.goalA);
    EXPECT_EQ(r.Key(a, "LeagueGoalF"), H.goalA);
    EXPECT_EQ(r.Key(h, H.goalF > H.goalA ? "Leaguewin" : (H.goalF == H.goalA ? "Leaguedraw" : "Leaguelose")), 1);
  }
  EXPECT_EQ(r.Key(4, "Leaguewin"), 1);
  EXPECT_EQ(r.Key(4, "LeagueGoalF"), 2);
  EXPECT_EQ(r.Key(r.st->doi2, "Leaguelose"), 1);
  EXPECT_EQ(r.Key(r.st->doi2, "LeagueGoalF"), 1);
  // Each goal credited once: the simulated ones to drawn scorers, the played ones to theirs.
  EXPECT_EQ(StoredGoals(r, "Leaguegoal"), simulatedGoals + 2);
  EXPECT_EQ(Round::PlayerKey(striker, "Leaguegoal"), 2);
  EXPECT_EQ(r.store().GetLong("Gold"), 1'000'000 + 3'000'000);
  EXPECT_EQ(r.store().GetInt("WeekOfLeague"), 7);

  // A second save in the same match adds nothing.
  eng::Log::Capture log;
  r.st->SaveLeague();
  EXPECT_EQ(r.Key(4, "Leaguewin"), 1);
  EXPECT_EQ(r.store().GetInt("WeekOfLeague"), 7);
  EXPECT_EQ(r.store().GetLong("Gold"), 4'000'000);
  EXPECT_TRUE(log.Contains("saved once"));
}

TEST(RoundSaving, TheRewardFollowsTheResult) {
  struct Case {
    const char* what;
    int trophy, week, g1, g2, pen1, pen2;
    long reward;
  };
  const Case cases[] = {
      {"league draw", 1, 5, 2, 2, 0, 0, 2'000'000},
      {"league win", 1, 5, 3, 1, 0, 0, 3'000'000},
      {"league defeat", 1, 5, 0, 1, 0, 0, 1'500'000},
      {"league forfeit", 1, 5, 0, 3, 0, 0, 1'500'000},
      {"cup group draw", 2, 2, 0, 0, 0, 0, 3'000'000},
      {"cup group win", 2, 2, 1, 0, 0, 0, 4'000'000},
      {"quarter-final won on penalties", 2, 4, 1, 1, 4, 3, 4'000'000},
      {"quarter-final lost on penalties", 2, 4, 1, 1, 2, 4, 2'000'000},
  };
  for (const Case& c : cases) {
    Round r;
    r.store().SetInt("Gold", 500);
    r.store().SetInt(c.trophy == 1 ? "WeekOfLeague" : "WeekOfCup", c.week);
    r.Play(0, 1);
    r.Score(c.g1, c.g2, {}, c.pen1, c.pen2);
    if (c.trophy == 1)
      r.st->SaveLeague();
    else
      r.st->SaveCup();
    EXPECT_EQ(r.store().GetLong("Gold"), 500 + c.reward) << c.what;
    EXPECT_EQ(r.store().GetInt(c.trophy == 1 ? "WeekOfLeague" : "WeekOfCup"), c.week + 1) << c.what;
  }
}

TEST(RoundSaving, ACupWeekStoresGroupRecordsOrKnockOutScores) {
  {
    Round r;
    r.store().SetInt("WeekOfCup", 2);
    r.Play(0, 1);
    r.Score(0, 0);
    r.st->SaveCup();
    EXPECT_EQ(r.Key(0, "Cupdraw"), 1);
    EXPECT_EQ(r.Key(1, "Cupdraw"), 1);
  }
  {
    // Side A wins the quarter-final's shoot-out 4-3; a simulated tie went
    // the away club's way on penalties.
    Round r;
    r.store().SetInt("WeekOfCup", 4);
    r.Fixtures({0, 2, 4, 6}, {1, 3, 5, 7});
    r.Play(0, 1);
    // 2-2 then the away club's shoot-out; two goalless ties.
    r.g.engine.random().Script({2.0, 2.0, 2.0, 0.0, 0.0, 1.0, 0.0, 0.0, 2.0});
    r.st->autoTisoCup();
    ASSERT_FLOAT_EQ(r.Cup(3).goalTK, 2.3f);
    r.Score(1, 1, {}, 4, 3);
    r.st->SaveCup();
    EXPECT_FLOAT_EQ(r.FloatKey(0, "CupgoalTK"), 1.3f);
    EXPECT_FLOAT_EQ(r.FloatKey(1, "CupgoalTK"), 1.0f);
    EXPECT_FLOAT_EQ(r.FloatKey(2, "CupgoalTK"), 2.0f);
    EXPECT_FLOAT_EQ(r.FloatKey(3, "CupgoalTK"), 2.3f);
    EXPECT_FLOAT_EQ(r.FloatKey(4, "CupgoalTK"), 0.3f);
    EXPECT_FLOAT_EQ(r.FloatKey(7, "CupgoalTK"), 0.3f);
    EXPECT_FALSE(r.store().HasKey(r.Info(0).tenSave + "Cupwin")) << "no group record in a knock-out week";
    // The simulated tie's four goals are cup goals.
    EXPECT_EQ(StoredGoals(r, "Cupgoal"), 4);
  }
}

TEST(RoundSaving, GoalsOfTheFirstRoundCountInFullOverLastSeasonsTotals) {
  Round r;
  r.store().SetInt("WeekOfLeague", 1);
  r.Fixtures({2}, {3});
  r.st->Home = {2};
  r.st->Away = {3};
  r.Place(2)->GetComponent<TeamLineUp>()->SapAutoTiso();
  r.Side(2).goalF = 2;
  r.Side(2).goalA = 0;
  eng::GameObject* scorer = r.Place(2)->GetComponent<TeamLineUp>()->CaT[3].get();
  const ChiSo& p = *scorer->GetComponent<ChiSo>();
  r.store().SetInt(p.ten + p.soAo + "Leaguegoal", 5);  // last season
  // Both goals to slot 3: r1 of 5 or more picks slot r2.
  r.g.engine.random().Script({9, 3, 7, 3});
  r.Play(0, 1);
  // The played match's scorer: no calendar loaded his total in this run (his
  // object holds a stale 4); the stored one, reset for the new season, counts.
  eng::GameObject* own = r.Info(0).CauThu[9].get();
  own->GetComponent<goalLeague>()->goal = 4;
  const ChiSo& o = *own->GetComponent<ChiSo>();
  r.store().SetInt(o.ten + o.soAo + "Leaguegoal", 11);
  r.Score(1, 0, {{own, 1}});
  r.st->SaveLeague();
  EXPECT_EQ(Round::PlayerKey(scorer, "Leaguegoal"), 2);
  EXPECT_EQ(Round::PlayerKey(own, "Leaguegoal"), 1);
  EXPECT_EQ(r.Key(2, "Leaguewin"), 1);
  EXPECT_EQ(r.Key(2, "LeagueGoalF"), 2);
}

TEST(RoundSaving, AScorerNobodyCanBeIsSkippedWithALogLine) {
  Round r;
  r.store().SetInt("WeekOfLeague", 3);
  r.st->Home = {2};
  r.st->Away = {3};
  TeamLineUp& club = *r.Place(2)->GetComponent<TeamLineUp>();
  club.SapAutoTiso();
  club.ChuLucDefault.clear();
  club.CaT[4] = nullptr;
  r.Side(2).goalF = 3;
  r.Side(2).goalA = 0;
  eng::GameObject* scorer = club.CaT[1].get();
  // A usual scorer with none listed, an empty slot, then slot 1.
  r.g.engine.random().Script({0, 0, 9, 4, 9, 1});
  r.Play(0, 1);
  r.Score(0, 0);
  eng::Log::Capture log;
  r.st->SaveLeague();
  EXPECT_TRUE(log.Contains("has no usual scorers"));
  EXPECT_TRUE(log.Contains("slot 4"));
  EXPECT_EQ(Round::PlayerKey(scorer, "Leaguegoal"), 1);
  EXPECT_EQ(r.Key(2, "LeagueGoalF"), 3) << "the result itself is saved in full";
}

TEST(TitleCheck, TheLeaderIsTheFirstClubNoneBeatsAndAFullTieKeepsTheEarlierPlace) {
  struct Case {
    const char* what;
    int user;
    bool champion;
  };
  for (const Case& c : {Case{"level with an earlier club", 6, false}, Case{"the earlier of two level clubs", 2, true},
                        Case{"behind on goals for", 9, false}}) {
    Round r;
    r.store().SetInt("WeekOfLeague", 20);
    auto record = [&](int p, int win, int goalF, int goalA) {
      r.store().SetInt(r.Info(p).tenSave + "Leaguewin", win);
      r.store().SetInt(r.Info(p).tenSave + "LeagueGoalF", goalF);
      r.store().SetInt(r.Info(p).tenSave + "LeagueGoalA", goalA);
    };
    record(2, 12, 40, 20);
    record(6, 12, 40, 20);
    record(9, 12, 39, 19);
    r.Play(c.user, 0);
    EXPECT_EQ(r.st->checkLegueWin(), c.champion) << c.what;
  }
}


// What the league calendar shows: every table row and scorer row as text.
std::vector<std::string> CalendarText(Game& g) {
  g.engine.LoadSceneNow(scenes::SceneNames::kLeagueCalendar);
  g.engine.RunFrames(1);
  const LCalendar& cal = *g.engine.activeScene().FindObjectOfType<LCalendar>();
  std::vector<std::string> rows;
  for (eng::GameObject* list : {cal.tableChild.get(), cal.topGoal.get()})
    for (eng::GameObject* row : list->children()) {
      if (!row->activeSelf()) continue;
      std::string line;
      for (eng::GameObject* cell : row->children())
        if (auto* t = cell->GetComponent<eng::Text>()) line += t->text + "|";
      rows.push_back(line);
    }
  return rows;
}

TEST(RoundSaving, ASavedRoundReadsTheSameAfterTheStoreIsReopened) {
  storetest::TempDir dir;
  const std::string file = dir.File("save.db");
  std::vector<std::string> before;
  {
    eng::Engine engine(std::make_unique<eng::SqliteStore>(file));
    Round r(&engine);
    r.store().SetInt("TeamToPlay", 4);
    r.store().SetInt("WeekOfLeague", 3);
    r.store().SetInt("LeagueOrCup", 1);
    CalendarText(r.g);  // stores the round and loads the totals the saving adds to, as in play
    r.NewManager();
    r.League(3, 4);
    r.st->autoTisoLeague();
    r.Score(3, 2, {{r.Info(4).CauThu[9].get(), 2}, {r.Info(4).CauThu[8].get(), 1}});
    r.st->SaveLeague();
    before = CalendarText(r.g);
    ASSERT_TRUE(engine.store().Commit());
  }
  eng::Engine engine(std::make_unique<eng::SqliteStore>(file));
  Game g(&engine);
  EXPECT_EQ(g.store().GetInt("WeekOfLeague"), 4);
  const std::vector<std::string> after = CalendarText(g);
  EXPECT_EQ(after, before);
  EXPECT_EQ(after.size(), 20u + 10u) << "a full table and ten scorers";
}

}  // namespace
