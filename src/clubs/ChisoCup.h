#pragma once
// A club's cup record as last loaded from the save store, on every club
// object: the group record and the knock-out scores. Only this component
// reads and writes the club's cup keys; like the league record it resets the
// season lazily and does not update its fields when a result is added. A club
// object without `TeamInfo` reads and writes nothing.

#include <string>

#include "engine/core/Component.h"

class TeamInfo;

class ChisoCup : public eng::Component {
 public:
  ENG_COMPONENT(ChisoCup)

  int win = 0;     // cup group wins
  int draw = 0;    // group draws
  int lose = 0;    // group losses
  int GoalF = 0;   // group goals for
  int GoalA = 0;   // group goals against
  int HieuSo = 0;  // GoalF - GoalA
  int DiemSo = 0;  // 3 x win + draw
  std::string tisoHT;  // goals in the round's simulated fixture, as shown; "(P)" after a shoot-out win
  float goalTK = 0;    // quarter-final score: goals, + 0.3 for a shoot-out winner
  float goalBK = 0;    // semi-final score, likewise
  float goalCK = 0;    // final score, likewise

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(win, draw, lose, GoalF, GoalA, HieuSo, DiemSo, tisoHT, goalTK, goalBK, goalCK);
  }

  // Loads the record, or zeroes it (store and fields) before week 2.
  void GetChiso();
  // Adds one group result: goals scored, goals conceded.
  void SetChiso(int goalGhi, int goalBiGhi);
  // Stores the knock-out score of the current cup week (4 quarter-final,
  // 5 semi-final, 6 final); other weeks store nothing. The load it starts
  // with replaces goalTK, goalBK and goalCK, so pass the value, not a field.
  void SetKnockOut(float goalG);
  // Loads the cup goals of every player of the default squad.
  void GetALLGoalFromCT();

 private:
  TeamInfo* info() const;
};
