#pragma once
// The store side of the four competition records (league and cup, club and
// player): the lazy season reset and the load of a record's int keys.
//
// A record read while its week counter ("WeekOfLeague", "WeekOfCup") is 1 or
// less writes 0 under all of its keys and yields zeros, on every such read;
// from week 2 on the stored values are read.

#include <initializer_list>
#include <vector>

#include "clubs/SaveKeys.h"

namespace eng {
class Store;
}

namespace SeasonRecord {

// True when the stored values of the competition count (week above 1).
bool Running(const eng::Store& store, SaveKeys::FixedKey weekCounter);

// Loads the int keys in order, or resets them all to 0 (and yields zeros)
// before the competition is running.
std::vector<int> LoadOrReset(eng::Store& store, SaveKeys::FixedKey weekCounter,
                             std::initializer_list<SaveKeys::StoreKey> keys);

// The keys of a group record (league table or cup group), in this order.
struct GroupKeys {
  SaveKeys::StoreKey win, draw, lose, goalF, goalA;
};

// Adds one result to a group record loaded as (win, draw, lose, goalF,
// goalA): one result key goes up by 1 and both goal totals grow.
void AddResult(eng::Store& store, const GroupKeys& keys, int win, int draw, int lose, int goalF, int goalA,
               int goalGhi, int goalBiGhi);

}  // namespace SeasonRecord
