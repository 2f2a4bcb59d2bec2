#pragma once
// How clubs and scorers are ranked: the league and cup tables, the scorer
// lists, the title check and the final places all order records the same way.
//
// A club ranks above another with more points (`DiemSo`), or equal points and
// a greater goal difference (`HieuSo`), or both equal and more goals for
// (`GoalF`). Lists are put in order by the exchange sort below (position i
// against every later j, swapped when j ranks strictly higher). It is not
// stable, and the order it leaves among records equal in all three is part of
// what the tables show, so the procedure itself is kept, not just its result.

#include <cstddef>
#include <utility>
#include <vector>

namespace TableOrder {

// Any record with the group fields (ChisoLeague, ChisoCup).
template <class Record>
bool RanksAbove(const Record& a, const Record& b) {
  if (a.DiemSo != b.DiemSo) return a.DiemSo > b.DiemSo;
  if (a.HieuSo != b.HieuSo) return a.HieuSo > b.HieuSo;
  return a.GoalF > b.GoalF;
}

// For i from 0, for every later j: swap when `above(items[j], items[i])`.
template <class T, class Above>
void ExchangeSort(std::vector<T>& items, Above above) {
  for (std::size_t i = 0; i + 1 < items.size(); ++i)
    for (std::size_t j = i + 1; j < items.size(); ++j)
      if (above(items[j], items[i])) std::swap(items[i], items[j]);
}

}  // namespace TableOrder
