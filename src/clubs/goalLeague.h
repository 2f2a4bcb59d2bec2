#pragma once
// A player's league goals this season, as last loaded or added, on every
// player object. The keys are his name and his current shirt text, so a
// bought player renumbered in memory reads and writes under his new number.
// Adding goals does not read the store first: the player's record must have
// been loaded earlier in the run (the calendar's scorer list does). A player
// object without `ChiSo` reads and writes nothing.

#include "engine/core/Component.h"
#include "engine/render/Texture2D.h"

class ChiSo;

class goalLeague : public eng::Component {
 public:
  ENG_COMPONENT(goalLeague)

  int goal = 0;         // league goals this season
  int red = 0;          // league red cards: only ever loaded or zeroed
  eng::SpritePtr spite;  // his club's crest, shown in scorer lists

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(goal, red, spite);
  }

  // Loads goal and red, or zeroes them (store and fields) before round 2.
  void GetChiso();
  // goal += goalGhi, then stores goal.
  void SetChiso(int goalGhi);
  // Stores a red-card count.
  void SetRed(int redNhan);

 private:
  ChiSo* player() const;
};
