#pragma once
// A player's goals and red cards of one competition this season, as last
// loaded or added: what `goalLeague` and `goalCup` share, each on its own
// competition's week counter and keys. The keys are his name and his authored
// number (`ChiSo::KeyNumber`), so a bought player renumbered in memory keeps
// his goals from one run to the next. Adding goals does not read the store first: the player's
// record must have been loaded earlier in the run (the calendar's scorer list
// does). A player object without `ChiSo` reads and writes nothing.

#include <vector>

#include "clubs/SeasonRecord.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture2D.h"

class ChiSo;

class SeasonGoals : public eng::Component {
 public:
  int goal = 0;          // goals this season
  int red = 0;           // red cards: only ever loaded or zeroed
  eng::SpritePtr spite;  // his club's crest, shown in scorer lists

  // Loads goal and red, or zeroes them (store and fields) before the
  // competition's week 2.
  void GetChiso();
  // goal += goalGhi, then stores goal.
  void SetChiso(int goalGhi);
  // Stores a red-card count.
  void SetRed(int redNhan);

  // Loads the `Goals` record of every player in `players`.
  template <class Goals>
  static void LoadAll(const std::vector<eng::Ref<eng::GameObject>>& players) {
    for (const auto& p : players)
      if (p)
        if (auto* g = p->GetComponent<Goals>()) g->GetChiso();
  }

 protected:
  explicit SeasonGoals(const SeasonRecord::Competition& c) : competition_(&c) {}

 private:
  ChiSo* player() const;

  const SeasonRecord::Competition* competition_;
};
