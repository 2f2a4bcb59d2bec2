#pragma once
// What the league and cup calendars show alike: the week's fixture rows, the
// user's next match and the ten best scorers of the competition. Each
// calendar decides which clubs take part; the lists here only read them.
//
// Rows are filled by the positions of CareerWidgets (FixtureRow, NextMatch,
// ScorerRow). A place naming no club, or a club without its records, is
// skipped: its fixture row is hidden, its players are not listed.

#include <algorithm>
#include <string>
#include <vector>

#include "career/CareerWidgets.h"
#include "clubs/ChiSo.h"
#include "clubs/TableOrder.h"
#include "clubs/TeamInfo.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture2D.h"

namespace CalendarLists {

using Clubs = std::vector<eng::Ref<eng::GameObject>>;

// The record of the club at `place`, or null when the place is outside the
// list or holds no club.
const TeamInfo* InfoAt(const Clubs& clubs, int place);

// Row r of `rows` shows fixture r (home crest, "HOM   -   AWY", away crest);
// rows past the week's fixtures are hidden.
void ShowFixtures(eng::GameObject* rows, const Clubs& clubs, const std::vector<int>& Home, const std::vector<int>& Away);

// The user's fixture on the next-match panel: the first fixture with `doiA`
// at home, then the first with `doiA` away (which wins where both exist);
// `doiB` becomes the opponent. Returns whether one was found; without one the
// panel and `doiB` are left as they were.
bool ShowNextMatch(eng::GameObject* panel, const Clubs& clubs, const std::vector<int>& Home,
                   const std::vector<int>& Away, int doiA, int& doiB);

// The scorers of the first `count` clubs of `clubs` (each club's eleven, then
// its bench), each shown with his club's crest, then the `bought` players
// with `boughtCrest` (a bought player still sits in his old club's squad, so
// he may be listed already; he then keeps his place and takes the user's
// crest). Every player's `Goals` record is loaded on the way, which is what
// the match's saving adds to. Best first, by the exchange sort: players level
// on goals may change places through a swap with a third.
template <class Goals>
Clubs Scorers(const Clubs& clubs, size_t count, const Clubs* bought, const eng::SpritePtr& boughtCrest) {
  Clubs list;
  auto load = [](const eng::Ref<eng::GameObject>& player, const eng::SpritePtr& crest) -> Goals* {
    Goals* g = player ? player->GetComponent<Goals>() : nullptr;
    if (!g) return nullptr;
    g->GetChiso();
    g->spite = crest;
    return g;
  };
  for (size_t c = 0; c < count && c < clubs.size(); ++c) {
    const TeamInfo* info = clubs[c] ? clubs[c]->GetComponent<TeamInfo>() : nullptr;
    if (!info) continue;
    for (const auto* squad : {&info->CauThu, &info->DuBi})
      for (const auto& p : *squad)
        if (Goals* g = load(p, info->logo); g && g->goal > 0) list.push_back(p);
  }
  if (bought)
    for (const auto& p : *bought)
      if (Goals* g = load(p, boughtCrest); g && g->goal > 0 && std::find(list.begin(), list.end(), p) == list.end())
        list.push_back(p);
  auto goals = [](const eng::Ref<eng::GameObject>& p) { return p->GetComponent<Goals>()->goal; };
  TableOrder::ExchangeSort(list, [&](const eng::Ref<eng::GameObject>& a, const eng::Ref<eng::GameObject>& b) {
    return goals(a) > goals(b);
  });
  return list;
}

// Row r of `rows` shows scorer r ("  " + name, crest, goals); the rest are hidden.
template <class Goals>
void ShowScorers(eng::GameObject* rows, const Clubs& scorers) {
  namespace W = CareerWidgets;
  if (!rows) return;
  for (int r = 0; r < rows->childCount(); ++r) {
    eng::GameObject* row = rows->child(r);
    if (r >= static_cast<int>(scorers.size())) {
      row->SetActive(false);
      continue;
    }
    const eng::Ref<eng::GameObject>& p = scorers[static_cast<size_t>(r)];
    const ChiSo* cs = p->GetComponent<ChiSo>();
    const Goals* g = p->GetComponent<Goals>();
    row->SetActive(true);
    W::SetText(row, W::ScorerRow::kName, "  " + (cs ? cs->ten : std::string()));
    W::SetSprite(row, W::ScorerRow::kCrest, g->spite);
    W::SetText(row, W::ScorerRow::kGoals, std::to_string(g->goal));
  }
}

}  // namespace CalendarLists
