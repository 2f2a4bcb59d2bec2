#pragma once
// The cup calendar: sixteen clubs, four groups of four (three group weeks),
// then quarter-finals, semi-finals and the final (cup weeks 4, 5 and 6; from
// week 7 the cup is over). Its weeks come between league rounds, as the
// season screen decides.
//
// Nothing is kept between visits: every time the scene starts the whole cup
// is rebuilt from the save store, in this order:
//   1. qualification (`ChonTeam`): the first four of each block by last
//      season's final places ("Leaguepos"), into places 0 to 15 of the
//      registry's competition list, and the seats of the groups;
//   2. the group tables (`XepVaoCacBang`), drawn every week, which also loads
//      every cup club's record (and in week 1 resets it);
//   3. the week's fixtures: group rounds (`LichDauVongBang`) or the bracket
//      (`XepVaoKnockOut`), stored for the pre-match screen and the match
//      (`SaveFixture`);
//   4. the cup's scorers and the fixture list;
//   5. the user's week: when his club has a fixture, the next match and
//      (when a cup week is next) the Play button; otherwise the week is
//      simulated at once (`autoTisoCup`) and the Auto button (when a cup
//      week is next) stores it (`SaveCup`).
// The code is split by concern: C_CalendarGroups.cpp (start, qualification,
// groups), C_CalendarBracket.cpp (the knock-out ties), C_CalendarWeeks.cpp
// (lists, the stored keys, simulation and saving).
//
// Seats: seat p (0 to 15) holds the club at place `TeamDcChon[p]`; group g
// is seats g, g + 4, g + 8 and g + 12 (its slots 0 to 3), so each group has
// one club of each block. After qualification `TeamDcChon` is
// [0, 1, 2, 3, 5, 4, 6, 7, 10, 9, 8, 11, 15, 13, 14, 12]: the swaps keep two
// clubs that finished alike from meeting in every group.
//
// The user's week is played only when his club has a fixture in it; a
// qualified club that has been knocked out passes the rest of the cup's weeks
// through Auto, like a club outside the cup. Qualification itself
// (`CoMyTeam`) still marks his group row and lists his bought players.
// A shown week is saved at most once: Auto hides itself, and a second
// `SaveCup` in the same visit is logged and does nothing.
//
// Widgets by child position: CareerWidgets::GroupPanel/GroupRow (`BangDau`),
// Bracket/BracketSlot (`KnockOutTable`), FixtureRow (`fixChild`), ScorerRow
// (`topGoal`), NextMatch (`nextMat`).

#include <string>
#include <vector>

#include "career/CareerWidgets.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class ALLTem;
class ChisoCup;
class TeamInfo;

class C_Calendar : public eng::Component {
 public:
  ENG_COMPONENT(C_Calendar)

  static constexpr int kClubs = 16;   // cup clubs, places 0 to 15
  static constexpr int kGroups = 4;
  // The group row of the user's club (CareerWidgets::kUserRow).
  static constexpr eng::Color kUserRow = CareerWidgets::kUserRow;

  bool CoMyTeam = false;  // the user's club qualified (only ever set true)
  int vong = 0;           // the cup week ("WeekOfCup")
  int doiA = 0;           // the user's club: its place when qualified, else its registry position
  int doiB = 0;           // his opponent's place this week
  eng::Ref<eng::GameObject> fixChild;       // the fixture rows
  eng::Ref<eng::GameObject> topGoal;        // the scorer rows
  eng::Ref<eng::GameObject> nextMat;        // the next-match panel
  eng::Ref<eng::GameObject> buttonPlay;     // on to the pre-match screen
  eng::Ref<eng::GameObject> buttonAuto;     // accepts the simulated week (SaveCup)
  eng::Ref<eng::GameObject> KnockOutTable;  // the bracket
  std::vector<eng::Ref<eng::GameObject>> BangDau;  // the four group panels
  std::vector<int> Home;  // home place of each fixture of the week
  std::vector<int> Away;  // away place; Away[i] plays at Home[i]
  std::vector<int> TeamDcChon = std::vector<int>(kClubs);  // seat to place
  eng::Ref<eng::GameObject> AllT;       // carries the registry
  eng::Ref<eng::GameObject> ExtraTeam;  // carries the bought players (TeamExtra)
  std::vector<eng::Ref<eng::GameObject>> playerScore;  // the cup's scorers, best first
  int k = 0;               // not read
  bool ChamP = false;      // not read
  int giaiDau = 0;         // not read
  std::vector<int> DaXet;  // not read

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(CoMyTeam, vong, doiA, doiB, fixChild, topGoal, nextMat, buttonPlay, buttonAuto, KnockOutTable, BangDau,
      TeamDcChon, AllT, ExtraTeam, k, ChamP, giaiDau);
  }

  void Start() override;

  // Simulates every fixture of the week in memory: goals, the lineups the
  // scorers come from, knock-out scores. Nothing is stored.
  void autoTisoCup();
  // Stores the simulated week: records, scorers, "WeekOfCup" + 1 and
  // "LeagueOrCup" = 1 (a league round comes next). Once per visit.
  void SaveCup();
  // Goals of a simulated fixture for a club rated `gg`: uniform from 0 to
  // gg / 10 - 5 (integer division), rounded halves to even.
  int RandomGoal(int gg);

  // Whether the user's club has a fixture this week (it is then played).
  bool userPlays() const { return userPlays_; }
  // Whether this visit's week has been saved.
  bool weekSaved() const { return weekSaved_; }
  // Seats of the group winners and runners-up: A1, A2, B1, B2, C1, C2, D1, D2.
  const std::vector<int>& teamTKSeats() const { return teamTK; }
  // Seats of the quarter-final winners (weeks 5 on) and the semi-final
  // winners (weeks 6 on).
  const std::vector<int>& teamBKSeats() const { return teamBK; }
  const std::vector<int>& teamCKSeats() const { return teamCK; }

  // A bracket slot's score: the goals rounded (halves to even), then "(P)"
  // when the score carries a shoot-out win.
  static std::string ScoreText(float s);
  // A tie's home club goes through only with the strictly greater score.
  static bool HomeAdvances(float homeScore, float awayScore) { return homeScore > awayScore; }

 private:
  void ChonTeam();
  void XepVaoCacBang();
  void LichDauVongBang();
  void XepVB(eng::GameObject* Teame, int b, int tt);
  void XepVaoKnockOut();
  void ShowTopGoal();
  void ShowFixture();
  void ShowNextMatch();
  void SaveFixture();

  ALLTem* registry() const;
  // The club at place `place` of the competition list, or null; the same by seat.
  eng::GameObject* ClubAt(int place) const;
  eng::GameObject* ClubAtSeat(int seat) const;

  std::vector<int> teamTK;  // group winners and runners-up, by seat
  std::vector<int> teamBK;  // quarter-final winners, by seat
  std::vector<int> teamCK;  // semi-final winners, by seat
  bool userPlays_ = false;
  bool weekSaved_ = false;
};
