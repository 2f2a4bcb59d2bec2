#include "career/C_Calendar.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "career/CareerRun.h"
#include "career/CareerWidgets.h"
#include "career/ListLeague.h"
#include "clubs/ChiSo.h"
#include "clubs/ChisoCup.h"
#include "clubs/TeamExtra.h"
#include "clubs/TeamInfo.h"
#include "clubs/TeamLineUp.h"
#include "clubs/goalCup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/ATeam.h"
#include "scenes/GameFixture.h"

namespace {

using gametest::Game;
namespace N = scenes::SceneNames;
namespace W = CareerWidgets;

using Fixtures = std::vector<std::pair<int, int>>;  // home, away places

// The cup calendar on the real clubs, opened as the season screen leaves it.
struct Cup {
  Game g;
  eng::Store& s() { return g.store(); }
  C_Calendar& Open(int club, int week, int leagueOrCup = 0) {
    s().SetInt("TeamToPlay", club);
    s().SetInt("WeekOfCup", week);
    s().SetInt("LeagueOrCup", leagueOrCup);
    return careertest::OpenCup(g);
  }
  TeamInfo& Club(int registryPosition) {
    return *g.registry->AllClub[static_cast<size_t>(registryPosition)]->GetComponent<TeamInfo>();
  }
  eng::GameObject* At(int place) { return g.registry->Team[static_cast<size_t>(place)].get(); }
  const std::string& Save(int registryPosition) { return Club(registryPosition).tenSave; }
  void Pos(int club, int pos) { s().SetInt(Save(club) + "Leaguepos", pos); }
  // A stored group record (points come from wins and draws).
  void Group(int club, int win, int draw, int lose, int goalF, int goalA) {
    s().SetInt(Save(club) + "Cupwin", win);
    s().SetInt(Save(club) + "Cupdraw", draw);
    s().SetInt(Save(club) + "Cuplose", lose);
    s().SetInt(Save(club) + "CupGoalF", goalF);
    s().SetInt(Save(club) + "CupGoalA", goalA);
  }
  static std::string Text(eng::GameObject* go) { return go->GetComponent<eng::Text>()->text; }
  // The club name on row r (1 to 4) of group g.
  static std::string RowName(C_Calendar& cal, int g, int r) {
    return Text(cal.BangDau[static_cast<size_t>(g)]->child(r)->child(W::GroupRow::kClub)->child(W::GroupRow::kName));
  }
  static bool Highlighted(C_Calendar& cal, int g, int r) {
    return cal.BangDau[static_cast<size_t>(g)]->child(r)->child(W::GroupRow::kClub)->GetComponent<eng::Image>()->color ==
           C_Calendar::kUserRow;
  }
  static Fixtures Week(const C_Calendar& cal) {
    Fixtures f;
    for (size_t i = 0; i < cal.Home.size(); ++i) f.emplace_back(cal.Home[i], cal.Away[i]);
    return f;
  }
  std::string Slot(C_Calendar& cal, int half, int slot, int child) {
    return Text(cal.KnockOutTable->child(half)->child(slot)->child(child));
  }
};

// Registry positions of the cup's places in the first season.
constexpr std::array<int, 16> kFirstSeason = {0, 1, 2, 3, 20, 21, 22, 23, 40, 41, 42, 43, 60, 61, 62, 63};

TEST(CupQualification, TheFirstFourOfEachBlockAreSeatedWithTheSwaps) {
  Cup c;
  C_Calendar& cal = c.Open(0, 1);
  for (int p = 0; p < 16; ++p) EXPECT_EQ(c.At(p), c.g.registry->AllClub[kFirstSeason[static_cast<size_t>(p)]].get()) << p;
  EXPECT_EQ(cal.TeamDcChon, (std::vector<int>{0, 1, 2, 3, 5, 4, 6, 7, 10, 9, 8, 11, 15, 13, 14, 12}));
  // Week 1: every record is empty, so each group reads in slot order.
  const int groups[4][4] = {{0, 21, 42, 63}, {1, 20, 41, 61}, {2, 22, 40, 62}, {3, 23, 43, 60}};
  for (int g = 0; g < 4; ++g)
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(Cup::RowName(cal, g, r), c.Club(groups[g][r - 1]).ten) << g << " " << r;
}

TEST(CupQualification, LimitsAreCumulativeAndTheUsersClubTakesItsPlace) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> positions;  // club, final place; the rest as in a season without surprises
    int user;
    std::array<int, 16> places;  // registry positions at places 0 to 15
    bool qualified;
    int doiA;
  };
  const Case cases[] = {
      // Block 0 has three clubs in its top four and block 1 six: block 1 takes
      // the free place, then its limit stops it; block 2's fifth is too late.
      {"a short block leaves its place to the next",
       {{3, 10}, {24, 2}, {25, 3}, {44, 0}},
       24,
       {0, 1, 2, 20, 21, 22, 23, 24, 40, 41, 42, 43, 60, 61, 62, 63},
       true,
       7},
      // The second qualifier of block 1 (after four of block 0): place 5, seat 4, group A's slot 1.
      {"second of block 1", {}, 21, kFirstSeason, true, 5},
      {"fifth of block 0", {{4, 4}}, 4, kFirstSeason, false, 4},
  };
  for (const Case& k : cases) {
    Cup c;
    for (int club = 0; club < 80; ++club) c.Pos(club, club % 20 < 4 ? club % 20 : 10);
    for (auto [club, pos] : k.positions) c.Pos(club, pos);
    C_Calendar& cal = c.Open(k.user, 1);
    for (int p = 0; p < 16; ++p)
      EXPECT_EQ(c.At(p), c.g.registry->AllClub[static_cast<size_t>(k.places[static_cast<size_t>(p)])].get())
          << k.what << ", place " << p;
    EXPECT_EQ(cal.CoMyTeam, k.qualified) << k.what;
    EXPECT_EQ(cal.doiA, k.doiA) << k.what;
    EXPECT_EQ(c.s().GetInt("doiACup", -1), k.doiA) << k.what;
    int highlighted = 0;
    for (int g = 0; g < 4; ++g)
      for (int r = 1; r <= 4; ++r) highlighted += Cup::Highlighted(cal, g, r) ? 1 : 0;
    EXPECT_EQ(highlighted, k.qualified ? 1 : 0) << k.what;
  }
  // The second of block 1 sits in group A as slot 1: row 2 in week 1.
  Cup c;
  C_Calendar& cal = c.Open(21, 1);
  EXPECT_TRUE(Cup::Highlighted(cal, 0, 2));
  EXPECT_EQ(Cup::RowName(cal, 0, 2), c.Club(21).ten);
  // All four cells of his row and its texts.
  eng::GameObject* row = cal.BangDau[0]->child(2);
  for (int cell = 0; cell < W::GroupRow::kCount; ++cell)
    EXPECT_EQ(row->child(cell)->GetComponent<eng::Image>()->color, C_Calendar::kUserRow) << cell;
  EXPECT_EQ(row->child(W::GroupRow::kPoints)->child(0)->GetComponent<eng::Text>()->color, eng::Color::white());
}

TEST(CupGroups, TablesRankByPointsDifferenceAndGoalsForByExchanges) {
  // Group A is places 0, 5, 10, 15: registry positions 0, 21, 42, 63.
  struct Rec {
    int club, win, draw, lose, goalF, goalA;
  };
  struct Case {
    const char* what;
    std::vector<Rec> records;
    std::array<int, 4> order;  // registry positions, best first
    std::array<int, 2> seats;  // teamTK's A1, A2
  };
  const Case cases[] = {
      // Slots 0 and 1 level, slot 2 ahead of both: the swap that lifts slot 2 puts slot 1 first.
      {"level pair passed by a third", {{0, 1, 0, 0, 2, 1}, {21, 1, 0, 0, 2, 1}, {42, 2, 0, 0, 3, 0}},
       {42, 21, 0, 63}, {8, 4}},
      {"more goals for, worse difference",
       {{0, 1, 1, 0, 6, 4}, {21, 1, 1, 0, 3, 0}, {42, 1, 1, 0, 7, 6}, {63, 0, 0, 2, 0, 7}},
       {21, 0, 42, 63}, {4, 0}},
      {"equal difference: more goals for",
       {{0, 1, 0, 1, 3, 1}, {21, 1, 0, 1, 5, 3}, {42, 0, 3, 0, 2, 2}, {63, 0, 0, 2, 0, 4}},
       {21, 0, 42, 63}, {4, 0}},
  };
  for (const Case& k : cases) {
    Cup c;
    for (const Rec& r : k.records) c.Group(r.club, r.win, r.draw, r.lose, r.goalF, r.goalA);
    C_Calendar& cal = c.Open(70, 3);
    for (int r = 0; r < 4; ++r)
      EXPECT_EQ(Cup::RowName(cal, 0, r + 1), c.Club(k.order[static_cast<size_t>(r)]).ten) << k.what << ", rank " << r + 1;
    EXPECT_EQ(cal.teamTKSeats()[0], k.seats[0]) << k.what;
    EXPECT_EQ(cal.teamTKSeats()[1], k.seats[1]) << k.what;
  }
  // A row's figures: goals for, against and points.
  Cup c;
  c.Group(21, 2, 1, 0, 7, 2);
  C_Calendar& cal = c.Open(70, 4);
  eng::GameObject* top = cal.BangDau[0]->child(1);
  EXPECT_EQ(Cup::Text(top->child(W::GroupRow::kGoalF)->child(0)), "7");
  EXPECT_EQ(Cup::Text(top->child(W::GroupRow::kGoalA)->child(0)), "2");
  EXPECT_EQ(Cup::Text(top->child(W::GroupRow::kPoints)->child(0)), "7");
  EXPECT_EQ(top->child(W::GroupRow::kClub)->child(W::GroupRow::kCrest)->GetComponent<eng::Image>()->sprite, c.Club(21).logo);
  EXPECT_EQ(cal.teamTKSeats().size(), 8u);
}

TEST(CupGroups, WeekOneResetsLastSeasonsCupRecordsAndScorers) {
  Cup c;
  c.Group(42, 3, 0, 0, 9, 1);
  c.s().SetFloat(c.Save(42) + "CupgoalCK", 2.3f);
  const ChiSo& p = *c.Club(42).CauThu[9]->GetComponent<ChiSo>();
  c.s().SetInt(p.ten + p.soAo + "Cupgoal", 6);
  c.s().DeleteKey("WeekOfCup");
  c.s().SetInt("TeamToPlay", 70);
  c.s().SetInt("LeagueOrCup", 0);
  C_Calendar& cal = careertest::OpenCup(c.g);
  EXPECT_EQ(c.s().GetInt("WeekOfCup", -1), 1) << "an absent week is the first";
  EXPECT_EQ(cal.vong, 1);
  EXPECT_EQ(c.s().GetInt(c.Save(42) + "Cupwin", -1), 0);
  EXPECT_FLOAT_EQ(c.s().GetFloat(c.Save(42) + "CupgoalCK", -1), 0.0f);
  EXPECT_EQ(c.s().GetInt(p.ten + p.soAo + "Cupgoal", -1), 0);
  EXPECT_TRUE(cal.playerScore.empty());
}

TEST(CupGroups, EachGroupWeekPairsTheSlotsSoEveryPairMeetsOnce) {
  Cup c;
  // Group A's places are 0, 5, 10, 15 (slots 0 to 3); B's 1, 4, 9, 13.
  const Fixtures weeks[3] = {Cup::Week(c.Open(70, 1)), Cup::Week(c.Open(70, 2)), Cup::Week(c.Open(70, 3))};
  EXPECT_EQ(weeks[0][0], std::make_pair(0, 5));
  EXPECT_EQ(weeks[0][1], std::make_pair(10, 15));
  EXPECT_EQ(weeks[1][0], std::make_pair(10, 0));
  EXPECT_EQ(weeks[1][1], std::make_pair(15, 5));
  EXPECT_EQ(weeks[1][2], std::make_pair(9, 1));
  EXPECT_EQ(weeks[1][3], std::make_pair(13, 4));
  EXPECT_EQ(weeks[2][0], std::make_pair(15, 0));
  EXPECT_EQ(weeks[2][1], std::make_pair(5, 10));
  std::set<std::pair<int, int>> met;
  std::vector<int> homeGames(16, 0);
  for (const Fixtures& w : weeks) {
    ASSERT_EQ(w.size(), 8u);
    std::vector<int> plays(16, 0);
    for (auto [h, a] : w) {
      ++plays[static_cast<size_t>(h)];
      ++plays[static_cast<size_t>(a)];
      ++homeGames[static_cast<size_t>(h)];
      EXPECT_TRUE(met.insert({std::min(h, a), std::max(h, a)}).second) << h << "-" << a;
    }
    EXPECT_EQ(plays, std::vector<int>(16, 1));
  }
  EXPECT_EQ(met.size(), 24u);
  // Slots 2 and 3 (seats 8 to 15) are at home twice.
  const C_Calendar& cal = c.Open(70, 3);
  for (int seat = 0; seat < 16; ++seat)
    EXPECT_EQ(homeGames[static_cast<size_t>(cal.TeamDcChon[static_cast<size_t>(seat)])], seat >= 8 ? 2 : 1) << seat;
}

TEST(CupWeekKeys, EachWeekStoresItsFixturesAndTheMatchKeys) {
  struct Case {
    int week, fixtures, knockOut, final;  // final -1: not written
  };
  const Case cases[] = {{1, 8, 0, 0}, {3, 8, 0, 0}, {4, 4, 1, 0}, {5, 2, 1, 0}, {6, 1, 1, 1}, {7, 0, 1, -1}};
  for (const Case& k : cases) {
    Cup c;
    for (int i = 0; i < 10; ++i) {
      c.s().SetInt("HomeLeague" + std::to_string(i), 19);
      c.s().SetInt("AwayLeague" + std::to_string(i), 19);
    }
    c.s().SetInt("MathIsFinal", 7);
    C_Calendar& cal = c.Open(21, k.week);
    ASSERT_EQ(static_cast<int>(cal.Home.size()), k.fixtures) << "week " << k.week;
    for (int i = 0; i < 10; ++i) {
      const bool written = i < k.fixtures;
      EXPECT_EQ(c.s().GetInt("HomeLeague" + std::to_string(i)), written ? cal.Home[static_cast<size_t>(i)] : 19)
          << "week " << k.week << " fixture " << i;
      EXPECT_EQ(c.s().GetInt("AwayLeague" + std::to_string(i)), written ? cal.Away[static_cast<size_t>(i)] : 19)
          << "week " << k.week << " fixture " << i;
    }
    EXPECT_EQ(c.s().GetInt("trophy"), 2);
    EXPECT_EQ(c.s().GetInt("doiACup", -1), 5) << "the user's place";
    EXPECT_EQ(c.s().GetInt("MathIsKnockOut", -1), k.knockOut) << "week " << k.week;
    EXPECT_EQ(c.s().GetInt("MathIsFinal"), k.final < 0 ? 7 : k.final) << "week " << k.week;
  }
}

// Scores of a whole group stage in which each group's slot s ends with
// 9 - 3s points, so the tables read in slot order: A1 is seat g, A2 seat g + 4.
void GroupsInSlotOrder(Cup& c) {
  constexpr std::array<int, 16> kSeatPlace = {0, 1, 2, 3, 5, 4, 6, 7, 10, 9, 8, 11, 15, 13, 14, 12};
  for (int seat = 0; seat < 16; ++seat) {
    const int slot = seat / 4;
    c.Group(kFirstSeason[static_cast<size_t>(kSeatPlace[static_cast<size_t>(seat)])], 3 - slot, 0, slot, 3 - slot, slot);
  }
}

TEST(CupBracket, QuarterFinalsPairTheGroupsWinnersAtHomeWithTheOtherGroupsRunnersUp) {
  Cup c;
  GroupsInSlotOrder(c);
  C_Calendar& cal = c.Open(70, 4);
  // A1 = seat 0 (place 0), A2 = seat 4 (place 5), B1 = seat 1, B2 = seat 5 (place 4),
  // C1 = seat 2, C2 = seat 6, D1 = seat 3, D2 = seat 7.
  EXPECT_EQ(cal.teamTKSeats(), (std::vector<int>{0, 4, 1, 5, 2, 6, 3, 7}));
  EXPECT_EQ(Cup::Week(cal), (Fixtures{{0, 4}, {1, 5}, {2, 7}, {3, 6}}));
  namespace B = W::BracketSlot;
  EXPECT_EQ(c.Slot(cal, W::Bracket::kLeftHalf, 0, B::kName), c.Club(0).tenShort);
  EXPECT_EQ(c.Slot(cal, W::Bracket::kLeftHalf, 1, B::kName), c.Club(20).tenShort);
  EXPECT_EQ(c.Slot(cal, W::Bracket::kRightHalf, 1, B::kName), c.Club(21).tenShort);
  EXPECT_EQ(c.Slot(cal, W::Bracket::kLeftHalf, 0, B::kScore), "");
  // Semi-final and final slots keep what the screen shows before they are drawn.
  EXPECT_EQ(c.Slot(cal, W::Bracket::kLeftHalf, 4, B::kName), "");
  EXPECT_EQ(c.Slot(cal, W::Bracket::kRightHalf, W::Bracket::kFinalist, B::kName), "");
  EXPECT_EQ(cal.KnockOutTable->child(W::Bracket::kLeftHalf)->child(0)->child(B::kCrest)->GetComponent<eng::Image>()->sprite,
            c.Club(0).logo);
}

TEST(CupBracket, TheStrictlyGreaterScoreGoesThroughAndAShootOutWinShowsP) {
  Cup c;
  GroupsInSlotOrder(c);
  auto ko = [&](int place, const char* key, float v) { c.s().SetFloat(c.Save(kFirstSeason[static_cast<size_t>(place)]) + key, v); };
  // QF1 (places 0 v 4): 2 against 2.3, the away club on penalties. QF2 (1 v 5): 3-1.
  // QF3 (2 v 7) never stored: 0-0, the away club. QF4 (3 v 6): 0.3 against 0.
  ko(0, "CupgoalTK", 2.0f);
  ko(4, "CupgoalTK", 2.3f);
  ko(1, "CupgoalTK", 3.0f);
  ko(5, "CupgoalTK", 1.0f);
  ko(3, "CupgoalTK", 0.3f);
  C_Calendar& week5 = c.Open(70, 5);
  EXPECT_EQ(week5.teamBKSeats(), (std::vector<int>{5, 1, 7, 3}));
  EXPECT_EQ(Cup::Week(week5), (Fixtures{{4, 7}, {1, 3}})) << "SF1: winners of QF1 and QF3; SF2: of QF2 and QF4";
  namespace B = W::BracketSlot;
  const int L = W::Bracket::kLeftHalf, R = W::Bracket::kRightHalf;
  EXPECT_EQ(c.Slot(week5, L, 0, B::kScore), "2");
  EXPECT_EQ(c.Slot(week5, L, 1, B::kScore), "2(P)");
  EXPECT_EQ(c.Slot(week5, R, 0, B::kScore), "3");
  EXPECT_EQ(c.Slot(week5, L, 2, B::kScore), "0");
  EXPECT_EQ(c.Slot(week5, R, 2, B::kScore), "0(P)");
  EXPECT_EQ(c.Slot(week5, L, 4, B::kName), c.Club(kFirstSeason[4]).tenShort);
  EXPECT_EQ(c.Slot(week5, L, 4, B::kScore), "");
  EXPECT_EQ(c.Slot(week5, R, 5, B::kName), c.Club(kFirstSeason[3]).tenShort);

  // SF1 4 v 7: 1-1, place 7 on penalties; SF2 1 v 3: 2-0.
  ko(4, "CupgoalBK", 1.0f);
  ko(7, "CupgoalBK", 1.3f);
  ko(1, "CupgoalBK", 2.0f);
  C_Calendar& week6 = c.Open(70, 6);
  EXPECT_EQ(week6.teamCKSeats(), (std::vector<int>{7, 1}));
  EXPECT_EQ(Cup::Week(week6), (Fixtures{{7, 1}}));
  EXPECT_EQ(c.Slot(week6, L, W::Bracket::kFinalist, B::kScore), "");
  EXPECT_EQ(c.Slot(week6, L, 5, B::kScore), "1(P)");

  ko(7, "CupgoalCK", 3.0f);
  ko(1, "CupgoalCK", 1.0f);
  C_Calendar& over = c.Open(70, 7);
  EXPECT_TRUE(over.Home.empty());
  EXPECT_EQ(c.Slot(over, L, W::Bracket::kFinalist, B::kName), c.Club(kFirstSeason[7]).tenShort);
  EXPECT_EQ(c.Slot(over, L, W::Bracket::kFinalist, B::kScore), "3");
  EXPECT_EQ(c.Slot(over, R, W::Bracket::kFinalist, B::kScore), "1");
  int scores = 0;
  for (int half : {L, R})
    for (int s = 0; s < W::Bracket::kSlots; ++s) scores += c.Slot(over, half, s, B::kScore).empty() ? 0 : 1;
  EXPECT_EQ(scores, 14);
}

TEST(CupBracket, ScoreTexts) {
  const std::pair<float, const char*> cases[] = {{0, "0"}, {2, "2"}, {3, "3"}, {1.3f, "1(P)"}, {0.3f, "0(P)"}, {4.3f, "4(P)"}};
  for (auto [s, text] : cases) EXPECT_EQ(C_Calendar::ScoreText(s), text) << s;
  EXPECT_TRUE(C_Calendar::HomeAdvances(1.3f, 1.0f));
  EXPECT_FALSE(C_Calendar::HomeAdvances(1.0f, 1.0f));
  EXPECT_FALSE(C_Calendar::HomeAdvances(0.0f, 0.0f));
}

TEST(CupSimulation, GoalsFollowTheRatingAndALevelKnockOutTieGoesToTheCoin) {
  Cup c;
  eng::Random& rng = c.g.engine.random();
  // Rating / 10 - 5 bounds the draw (integer division); halves round to even.
  const struct {
    int rating;
    double drawn;
    int goals;
  } goals[] = {{65, 0.6, 1}, {65, 3.0, 1}, {69, 0.5, 0}, {87, 2.5, 2}, {87, 9.0, 3}, {90, 3.5, 4}, {55, 2.0, 0}, {40, 1.0, 0}};
  C_Calendar& cal = c.Open(70, 1);
  for (const auto& k : goals) {
    rng.Script({k.drawn});
    EXPECT_EQ(cal.RandomGoal(k.rating), k.goals) << k.rating << " drawn " << k.drawn;
    EXPECT_EQ(rng.scriptedLeft(), 0u) << "one draw per club";
  }

  // Quarter-finals with the user outside the cup: QF1 1-1 and the coin at
  // `coin`, the others 2-0. Group weeks draw no coin.
  for (int coin : {1, 2}) {
    Cup q;
    q.g.engine.random().Script({1.0, 1.0, static_cast<double>(coin), 2.0, 0.0, 2.0, 0.0, 2.0, 0.0});
    GroupsInSlotOrder(q);
    C_Calendar& k = q.Open(70, 4);
    EXPECT_EQ(q.g.engine.random().scriptedLeft(), 0u);
    const ChisoCup& home = *q.At(k.Home[0])->GetComponent<ChisoCup>();
    const ChisoCup& away = *q.At(k.Away[0])->GetComponent<ChisoCup>();
    EXPECT_FLOAT_EQ(home.goalTK, coin == 1 ? 1.3f : 1.0f);
    EXPECT_FLOAT_EQ(away.goalTK, coin == 1 ? 1.0f : 1.3f);
    EXPECT_FLOAT_EQ(q.At(k.Home[1])->GetComponent<ChisoCup>()->goalTK, 2.0f);
    EXPECT_EQ(q.At(k.Home[0])->GetComponent<ATeam>()->goalF, 1);
    EXPECT_EQ(q.At(k.Away[1])->GetComponent<ATeam>()->goalA, 2);
    EXPECT_FALSE(q.s().HasKey(q.Save(kFirstSeason[static_cast<size_t>(k.Home[0])]) + "CupgoalTK"))
        << "nothing is stored before Auto";
  }
  Cup group;
  group.g.engine.random().Script(std::initializer_list<double>{1, 1, 2, 0});
  C_Calendar& g1 = group.Open(70, 2);
  EXPECT_EQ(group.At(g1.Home[1])->GetComponent<ATeam>()->goalF, 2) << "the second fixture's draws follow the first's two";
}

// A group week shown without the user's club, with the given results set on
// the clubs as the simulation leaves them.
struct SavedWeek {
  Cup c;
  C_Calendar* cal = nullptr;
  void Show(int week, int user = 70) { cal = &c.Open(user, week); }
  void Result(size_t fixture, int home, int away) {
    c.At(cal->Home[fixture])->GetComponent<ATeam>()->goalF = home;
    c.At(cal->Home[fixture])->GetComponent<ATeam>()->goalA = away;
  }
  // The usual scorer k of the club at `place`, in its simulated lineup.
  eng::GameObject* Scorer(int place, int k) {
    const TeamLineUp& l = *c.At(place)->GetComponent<TeamLineUp>();
    return l.CaT[static_cast<size_t>(l.ChuLucDefault[static_cast<size_t>(k)])].get();
  }
  std::string GoalKey(eng::GameObject* p) {
    const ChiSo& cs = *p->GetComponent<ChiSo>();
    return cs.ten + cs.soAo + "Cupgoal";
  }
  int Stored(const std::string& key) { return c.s().GetInt(key, -1); }
  const std::string& SaveOf(int place) { return c.At(place)->GetComponent<TeamInfo>()->tenSave; }
};

TEST(CupSaving, AGroupWeekStoresRecordsScorersAndTheWeekOnce) {
  SavedWeek w;
  w.Show(2);
  const int home = w.cal->Home[0], away = w.cal->Away[0];
  w.c.Group(kFirstSeason[static_cast<size_t>(home)], 1, 0, 0, 3, 1);
  w.Result(0, 2, 1);
  const std::string p0 = w.GoalKey(w.Scorer(home, 0)), p1 = w.GoalKey(w.Scorer(home, 1)), a0 = w.GoalKey(w.Scorer(away, 0));
  w.c.s().SetInt(p0, 4);
  ASSERT_TRUE(w.cal->buttonAuto->activeSelf());
  careertest::Press(w.c.g, w.cal->buttonAuto.get());
  EXPECT_EQ(w.Stored(w.SaveOf(home) + "Cupwin"), 2);
  EXPECT_EQ(w.Stored(w.SaveOf(home) + "CupGoalF"), 5);
  EXPECT_EQ(w.Stored(w.SaveOf(home) + "CupGoalA"), 2);
  EXPECT_EQ(w.Stored(w.SaveOf(away) + "Cuplose"), 1);
  EXPECT_EQ(w.Stored(w.SaveOf(away) + "CupGoalF"), 1);
  EXPECT_EQ(w.Stored(w.SaveOf(away) + "CupGoalA"), 2);
  EXPECT_EQ(w.Stored(p0), 5) << "added to the stored total";
  EXPECT_EQ(w.Stored(p1), 1);
  EXPECT_EQ(w.Stored(a0), 1);
  EXPECT_EQ(w.Stored("WeekOfCup"), 3);
  EXPECT_EQ(w.Stored("LeagueOrCup"), 1);
  // The screen opened again on the next week, with nothing left to accept.
  C_Calendar& again = *w.c.g.engine.activeScene().FindObjectOfType<C_Calendar>();
  EXPECT_EQ(again.vong, 3);
  EXPECT_FALSE(again.buttonAuto->activeSelf());
}

TEST(CupSaving, ASecondAutoPressInOneVisitSavesNothing) {
  SavedWeek w;
  w.Show(2);
  w.Result(0, 1, 0);
  const int home = w.cal->Home[0];
  eng::Button* autoButton = w.cal->buttonAuto->GetComponent<eng::Button>();
  autoButton->onClick.Invoke();
  EXPECT_FALSE(w.cal->buttonAuto->activeSelf()) << "Auto is hidden once the week is saved";
  autoButton->onClick.Invoke();
  w.cal->SaveCup();
  EXPECT_EQ(w.Stored("WeekOfCup"), 3);
  EXPECT_EQ(w.Stored(w.SaveOf(home) + "Cupwin"), 1);
  EXPECT_EQ(w.Stored(w.GoalKey(w.Scorer(home, 0))), 1);
}

TEST(CupSaving, SimulatedGoalsGoToTheUsualScorers) {
  // Goals of a club: what its usual scorers p0, p1, p2 get.
  const struct {
    int goals;
    std::array<int, 3> shares;
  } cases[] = {{0, {0, 0, 0}}, {1, {1, 0, 0}}, {2, {1, 1, 0}}, {3, {2, 1, 0}}, {4, {2, 1, 1}}, {5, {3, 1, 1}}, {7, {5, 1, 1}}};
  SavedWeek w;
  w.Show(2);
  // Home clubs of fixtures 0 to 6 score the case's goals; their opponents none.
  std::vector<std::array<std::string, 3>> keys;
  for (size_t i = 0; i < 7; ++i) {
    w.Result(i, cases[i].goals, 0);
    std::array<std::string, 3> k;
    for (int s = 0; s < 3; ++s) {
      k[static_cast<size_t>(s)] = w.GoalKey(w.Scorer(w.cal->Home[i], s));
      w.c.s().SetInt(k[static_cast<size_t>(s)], 10);
    }
    keys.push_back(k);
  }
  w.Result(7, 0, 0);
  const std::string untouched = w.GoalKey(w.Scorer(w.cal->Home[0], 1));
  w.c.s().DeleteKey(untouched);
  const std::string rewritten = w.GoalKey(w.Scorer(w.cal->Home[1], 1));
  w.c.s().DeleteKey(rewritten);
  w.cal->SaveCup();
  for (size_t i = 0; i < 7; ++i)
    for (int s = 0; s < 3; ++s) {
      const std::string& key = keys[i][static_cast<size_t>(s)];
      if (key == untouched || key == rewritten) continue;
      EXPECT_EQ(w.Stored(key), 10 + cases[i].shares[static_cast<size_t>(s)]) << cases[i].goals << " goals, p" << s;
    }
  EXPECT_FALSE(w.c.s().HasKey(untouched)) << "p1 of a goalless club is not written";
  EXPECT_EQ(w.Stored(rewritten), 0) << "p1 of a one-goal club is written with his total unchanged";
}

TEST(CupSaving, KnockOutWeeksStoreEachClubsScoreAndTheFirstWeekStartsAfresh) {
  // A quarter-final week: the scores the simulation left, +0.3 on the coin's side.
  Cup q;
  GroupsInSlotOrder(q);
  q.g.engine.random().Script({2.0, 2.0, 2.0, 1.0, 0.0, 0.0, 1.0, 3.0, 3.0, 1.0});
  C_Calendar& k = q.Open(70, 4);
  k.SaveCup();
  auto tk = [&](int place) { return q.s().GetFloat(q.Save(kFirstSeason[static_cast<size_t>(place)]) + "CupgoalTK", -1); };
  EXPECT_FLOAT_EQ(tk(k.Home[0]), 2.0f);
  EXPECT_FLOAT_EQ(tk(k.Away[0]), 2.3f);
  EXPECT_FLOAT_EQ(tk(k.Home[1]), 1.0f);
  EXPECT_FLOAT_EQ(tk(k.Away[1]), 0.0f);
  EXPECT_FLOAT_EQ(tk(k.Home[3]), 3.3f);
  EXPECT_EQ(q.s().GetInt(q.Save(kFirstSeason[static_cast<size_t>(k.Home[1])]) + "Cupwin"), 3)
      << "no group record is written in a knock-out week";
  EXPECT_EQ(q.s().GetInt("WeekOfCup"), 5);

  // Week 1 with last season's keys: each record and scorer is the week's alone.
  SavedWeek w;
  const int club = kFirstSeason[0];
  w.c.Group(club, 3, 1, 2, 11, 8);
  w.Show(1);
  w.c.Group(club, 3, 1, 2, 11, 8);  // stale again after the screen's own reset
  w.Result(0, 3, 1);
  eng::GameObject* p0 = w.Scorer(w.cal->Home[0], 0);
  w.c.s().SetInt(w.GoalKey(p0), 9);
  w.cal->SaveCup();
  EXPECT_EQ(w.Stored(w.SaveOf(w.cal->Home[0]) + "Cupwin"), 1);
  EXPECT_EQ(w.Stored(w.SaveOf(w.cal->Home[0]) + "Cupdraw"), 0);
  EXPECT_EQ(w.Stored(w.SaveOf(w.cal->Home[0]) + "CupGoalF"), 3);
  EXPECT_EQ(w.Stored(w.GoalKey(p0)), 2);

  // After the final: nothing to store but the week.
  SavedWeek over;
  over.Show(7);
  EXPECT_FALSE(over.cal->buttonAuto->activeSelf()) << "nothing to accept once the cup is over";
  over.c.s().SetInt("LeagueOrCup", 0);
  over.cal->SaveCup();
  EXPECT_EQ(over.Stored("WeekOfCup"), 8);
  EXPECT_EQ(over.Stored("LeagueOrCup"), 1);
}

TEST(CupWeek, TheUsersTieIsPlayedThroughThePreMatchScreen) {
  Cup c;
  C_Calendar& cal = c.Open(21, 2);  // place 5: group A's slot 1, week 2 away at slot 3 (place 15)
  ASSERT_TRUE(cal.userPlays());
  EXPECT_EQ(cal.doiB, 15);
  EXPECT_EQ(Cup::Text(cal.nextMat->child(W::NextMatch::kHomeName)), c.Club(63).ten);
  EXPECT_EQ(Cup::Text(cal.nextMat->child(W::NextMatch::kAwayName)), c.Club(21).ten);
  EXPECT_TRUE(cal.buttonPlay->activeSelf());
  EXPECT_FALSE(cal.buttonAuto->activeSelf());
  careertest::Press(c.g, cal.buttonPlay.get());
  ASSERT_EQ(c.g.engine.activeScene().name(), N::kPreMatch);
  const ListLeague& pre = *c.g.engine.activeScene().FindObjectOfType<ListLeague>();
  EXPECT_EQ(pre.te1.get(), c.Club(21).gameObject());
  EXPECT_EQ(pre.te2.get(), c.Club(63).gameObject());
  EXPECT_FALSE(pre.HomePlay);
  EXPECT_EQ(c.s().GetInt("select1"), 5);
  EXPECT_EQ(c.s().GetInt("select2"), 15);

  // A league round next: the match is shown, not offered.
  EXPECT_FALSE(c.Open(21, 2, 1).buttonPlay->activeSelf());
}

TEST(CupWeek, AQualifiedClubKnockedOutPassesItsWeeksThroughAuto) {
  Cup c;
  GroupsInSlotOrder(c);
  // The user's club (place 0, A1) lost its quarter-final 0-1 to place 4.
  c.s().SetFloat(c.Save(kFirstSeason[4]) + "CupgoalTK", 1.0f);
  const eng::Ref<eng::GameObject> bought = c.Club(42).CauThu[9];
  c.g.extra->cauthuE = {bought};
  const ChiSo& b = *bought->GetComponent<ChiSo>();
  c.s().SetInt(b.ten + b.soAo + "Cupgoal", 3);
  C_Calendar& cal = c.Open(0, 5);
  EXPECT_TRUE(cal.CoMyTeam);
  EXPECT_FALSE(cal.userPlays());
  EXPECT_FALSE(cal.nextMat->activeSelf());
  EXPECT_FALSE(cal.buttonPlay->activeSelf());
  EXPECT_TRUE(cal.buttonAuto->activeSelf());
  EXPECT_TRUE(Cup::Highlighted(cal, 0, 1)) << "still marked in its group";
  ASSERT_EQ(cal.playerScore.size(), 1u);
  EXPECT_EQ(cal.topGoal->child(0)->child(W::ScorerRow::kCrest)->GetComponent<eng::Image>()->sprite, c.Club(0).logo)
      << "a bought player scores for the user's club";
  EXPECT_EQ(c.s().GetInt("doiACup", -1), 0);
  careertest::AcceptCupWeek(c.g);
  EXPECT_EQ(c.s().GetInt("WeekOfCup"), 6);

  // Outside the cup, a bought player is not the user's club's scorer.
  Cup outside;
  outside.g.extra->cauthuE = {outside.Club(5).CauThu[9]};
  const ChiSo& o = *outside.Club(5).CauThu[9]->GetComponent<ChiSo>();
  outside.s().SetInt(o.ten + o.soAo + "Cupgoal", 2);
  C_Calendar& out = outside.Open(5, 2);
  EXPECT_FALSE(out.CoMyTeam);
  EXPECT_TRUE(out.playerScore.empty());
  EXPECT_FALSE(outside.Open(5, 2, 1).buttonAuto->activeSelf()) << "a league round comes next";
}

}  // namespace
