#pragma once
// A player's league goals this season, on every player object; loaded and
// added as SeasonGoals.h describes, on the league's week counter and keys.

#include "clubs/SeasonGoals.h"

class goalLeague : public SeasonGoals {
 public:
  ENG_COMPONENT(goalLeague)

  goalLeague() : SeasonGoals(SeasonRecord::kLeague) {}

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(goal, red, spite);
  }
};
