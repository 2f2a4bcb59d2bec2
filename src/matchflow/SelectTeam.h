#pragma once
// Starts the match: on the manager object beside `MatchMa`, which the scene
// holds disabled. When the scene starts it reads the stored selection once
// (MatchRequest), picks side A and side B from the registry (all 80 clubs in
// a friendly or training match, the current competition's list otherwise),
// writes the match's mode flags, enables `MatchMa` and starts `DoiTi`, which
// 2 s later hands side A's copy to the in-match lineup panel. In league and
// cup matches it then simulates the round's other fixtures.
//
// The round's results (SelectTeamResults.cpp):
// - `autoTisoLeague` / `autoTisoCup` give every other stored fixture of the
//   round a random result (`RandomGoal` for each club), held on the registry's
//   club objects until the save: the scores on each club's `ATeam`, the score
//   texts and knock-out scores on its `ChisoCup` (a level knock-out tie goes
//   to a drawn shoot-out, +0.3 and "(P)" for the winner), the simulated
//   lineups in `CaT`, and one line of all the results in `listTiso`.
// - `SaveLeague` / `SaveCup` store the whole round when a finished league or
//   cup match is left: every fixture's records, the scorers (drawn for the
//   simulated goals, the match's own for the played one), side A's reward
//   and the week counter + 1. The round is saved once per match: a second
//   call, whatever leads to it, is logged and does nothing. Friendlies and
//   training matches are never saved.
// - `checkLegueWin` (after `SaveLeague`): side A's club heads the table.
// A stored fixture naming no club of the competition is not used: the
// round's other fixtures are then neither simulated nor saved (logged), and
// the played match is saved alone.
//
// A stored position outside its list is not used to index: the match falls
// back to a friendly between valid clubs (the stored one where it is a valid
// registry position, else the first; side B the next one) with one log line.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class ALLTem;

class SelectTeam : public eng::Component {
 public:
  ENG_COMPONENT(SelectTeam)

  int doi1 = 0;      // side A's position in the list the match uses
  int doi2 = 0;      // side B's
  int knockout = 0;  // "MathIsKnockOut" as stored
  int final = 0;     // "MathIsFinal" as stored
  int test = 0;      // "isTest": nonzero is a training match
  int cup = 0;       // "trophy": 0 friendly, 1 league, 2 cup
  std::string gd;    // "Friendly", "League" or "Cup"
  eng::Ref<eng::GameObject> AllT;      // carries the registry
  eng::Ref<eng::GameObject> BucGiai;   // podium template of the trophy ceremony
  std::vector<eng::Ref<eng::GameObject>> Trophies;  // trophy models by `cup`
  std::vector<int> Home;   // home club of each stored fixture of the round
  std::vector<int> Away;   // away club
  std::string listTiso;    // the round's other results as one line

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(doi1, doi2, knockout, final, test, cup, gd, AllT, BucGiai, Trophies, Home, Away, listTiso);
  }

  void Start() override;
  eng::Routine DoiTi();
  // The round's other league fixtures / the week's other cup fixtures.
  void autoTisoLeague();
  void autoTisoCup();
  // Goals of a simulated fixture for a club rated `gg`: uniform from 0 to
  // (gg - 65) x 5 / 22, rounded halves to even; 0 below a rating of 65.
  int RandomGoal(float gg);
  // The round saved when the user leaves a finished league / cup match.
  void SaveLeague();
  void SaveCup();
  // Whether side A's club heads the league as stored (call after SaveLeague).
  bool checkLegueWin();

 private:
  // Reads `count` stored fixtures into Home and Away; false (logged, lists
  // empty) when one names no place of the competition.
  bool ReadFixtures(int count);
  bool TakeTheSave(const char* operation);

  bool roundSaved_ = false;
};
