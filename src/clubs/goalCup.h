#pragma once
// A player's cup goals this season, on every player object; keyed, loaded
// and added exactly like goalLeague (SeasonGoals.h), on the cup's week
// counter and keys.

#include <string>

#include "clubs/SeasonGoals.h"

class goalCup : public SeasonGoals {
 public:
  ENG_COMPONENT(goalCup)

  std::string goalTK;  // not used
  std::string goalBK;  // not used
  std::string goalCK;  // not used

  goalCup() : SeasonGoals(SeasonRecord::kCup) {}

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(goal, red, goalTK, goalBK, goalCK, spite);
  }
};
