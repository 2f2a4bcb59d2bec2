#pragma once
// A club's league record as last loaded from the save store, on every club
// object. Only this component reads and writes the club's league keys.
// Loads reset the season lazily (SeasonRecord.h); adding a result does not
// update the loaded fields: load again to see the new table. It does nothing
// when its object is created; a club object without `TeamInfo` reads and
// writes nothing.

#include "engine/core/Component.h"

class TeamInfo;

class ChisoLeague : public eng::Component {
 public:
  ENG_COMPONENT(ChisoLeague)

  int win = 0;     // league wins this season
  int draw = 0;    // league draws
  int lose = 0;    // league losses
  int GoalF = 0;   // goals for
  int GoalA = 0;   // goals against
  int HieuSo = 0;  // goal difference, GoalF - GoalA
  int DiemSo = 0;  // points, 3 x win + draw
  int pos = 0;     // final place in the block last season (0 = first)

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(win, draw, lose, GoalF, GoalA, HieuSo, DiemSo, pos);
  }

  // Loads the record, or zeroes it (store and fields) before round 2.
  void GetChiso();
  // Adds one result: goals scored, goals conceded.
  void SetChiso(int goalGhi, int goalBiGhi);
  // Stores the season's final place; `pos` is not changed.
  void SetVitri(int vt);
  // pos = the stored final place (0 when absent).
  void GetVitri();
  // Loads the league goals of every player of the default squad.
  void GetALLGoalFromCT();

 private:
  TeamInfo* info() const;
};
