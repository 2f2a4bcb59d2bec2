#pragma once
// A player's cup goals this season, as last loaded or added, on every player
// object; keyed, loaded and added exactly like goalLeague, on the cup's week
// counter and keys.

#include <string>

#include "engine/core/Component.h"
#include "engine/render/Texture2D.h"

class ChiSo;

class goalCup : public eng::Component {
 public:
  ENG_COMPONENT(goalCup)

  int goal = 0;         // cup goals this season
  int red = 0;          // cup red cards: only ever loaded or zeroed
  std::string goalTK;   // not used
  std::string goalBK;   // not used
  std::string goalCK;   // not used
  eng::SpritePtr spite;  // his club's crest, shown in scorer lists

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(goal, red, goalTK, goalBK, goalCK, spite);
  }

  // Loads goal and red, or zeroes them (store and fields) before week 2.
  void GetChiso();
  // goal += goalGhi, then stores goal.
  void SetChiso(int goalGhi);
  // Stores a red-card count.
  void SetRed(int redNhan);

 private:
  ChiSo* player() const;
};
