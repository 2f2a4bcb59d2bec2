#pragma once
// The store side of the four competition records (league and cup, club and
// player): the lazy season reset, the loads and the added results.
//
// A record read while its week counter ("WeekOfLeague", "WeekOfCup") is 1 or
// less writes 0 under all of its keys and yields zeros, on every such read;
// from week 2 on the stored values are read.

#include <initializer_list>
#include <string_view>
#include <vector>

#include "clubs/SaveKeys.h"

namespace eng {
class Store;
}

namespace SeasonRecord {

// One competition's keys: its week counter, a club's group record (league
// table or cup group) and a player's goals and red cards.
struct Competition {
  SaveKeys::FixedKey week;
  SaveKeys::ClubKey win, draw, lose, goalF, goalA;
  SaveKeys::PlayerKey goal, red;
};

inline constexpr Competition kLeague{SaveKeys::FixedKey::WeekOfLeague, SaveKeys::ClubKey::Leaguewin,
                                     SaveKeys::ClubKey::Leaguedraw,    SaveKeys::ClubKey::Leaguelose,
                                     SaveKeys::ClubKey::LeagueGoalF,   SaveKeys::ClubKey::LeagueGoalA,
                                     SaveKeys::PlayerKey::Leaguegoal,  SaveKeys::PlayerKey::Leaguered};
inline constexpr Competition kCup{SaveKeys::FixedKey::WeekOfCup, SaveKeys::ClubKey::Cupwin,
                                  SaveKeys::ClubKey::Cupdraw,    SaveKeys::ClubKey::Cuplose,
                                  SaveKeys::ClubKey::CupGoalF,   SaveKeys::ClubKey::CupGoalA,
                                  SaveKeys::PlayerKey::Cupgoal,  SaveKeys::PlayerKey::Cupred};

// Loads the keys in order, or resets them all to 0 (and yields zeros) before
// the competition is running: int keys, and float keys.
std::vector<int> LoadOrReset(eng::Store& store, SaveKeys::FixedKey weekCounter,
                             std::initializer_list<SaveKeys::StoreKey> keys);
std::vector<float> LoadOrResetFloat(eng::Store& store, SaveKeys::FixedKey weekCounter,
                                    std::initializer_list<SaveKeys::StoreKey> keys);

// Loads a club's group record into `r` (win, draw, lose, GoalF, GoalA) and
// derives HieuSo = GoalF - GoalA and DiemSo = 3 x win + draw.
template <class Record>
void LoadGroup(eng::Store& store, const Competition& c, std::string_view tenSave, Record& r) {
  using SaveKeys::Key;
  const std::vector<int> v = LoadOrReset(store, c.week,
                                         {Key(tenSave, c.win), Key(tenSave, c.draw), Key(tenSave, c.lose),
                                          Key(tenSave, c.goalF), Key(tenSave, c.goalA)});
  r.win = v[0];
  r.draw = v[1];
  r.lose = v[2];
  r.GoalF = v[3];
  r.GoalA = v[4];
  r.HieuSo = r.GoalF - r.GoalA;
  r.DiemSo = 3 * r.win + r.draw;
}

// Adds one result to the group record `r` holds as loaded: one result key
// goes up by 1 and both goal totals grow. `r` itself is not changed.
template <class Record>
void AddResult(eng::Store& store, const Competition& c, std::string_view tenSave, const Record& r, int goalGhi,
               int goalBiGhi) {
  using SaveKeys::Key;
  if (goalGhi > goalBiGhi)
    SaveKeys::WriteInt(store, Key(tenSave, c.win), r.win + 1);
  else if (goalGhi == goalBiGhi)
    SaveKeys::WriteInt(store, Key(tenSave, c.draw), r.draw + 1);
  else
    SaveKeys::WriteInt(store, Key(tenSave, c.lose), r.lose + 1);
  SaveKeys::WriteInt(store, Key(tenSave, c.goalF), goalGhi + r.GoalF);
  SaveKeys::WriteInt(store, Key(tenSave, c.goalA), goalBiGhi + r.GoalA);
}

}  // namespace SeasonRecord
