#include "career/LCalendar.h"

#include <algorithm>
#include <string>

#include "career/CareerWidgets.h"
#include "clubs/ALLTem.h"
#include "clubs/CareerStore.h"
#include "clubs/ChiSo.h"
#include "clubs/ChisoLeague.h"
#include "clubs/SaveKeys.h"
#include "clubs/TableOrder.h"
#include "clubs/TeamExtra.h"
#include "clubs/TeamInfo.h"
#include "clubs/goalLeague.h"
#include "engine/core/Log.h"

using SaveKeys::FixedKey;
using SaveKeys::IndexedKey;
namespace W = CareerWidgets;

namespace {

bool Contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

// The pairing scan of one round; returns the residue it paired on.
int Scan(const std::vector<int>& SoTT, int k, int VongThu, std::vector<int>& Home, std::vector<int>& Away,
         std::vector<int>& DaXet) {
  Home.clear();
  Away.clear();
  DaXet.clear();
  const int N = k - 1;
  if (N <= 0 || static_cast<int>(SoTT.size()) < k) return 0;
  const int sole = VongThu % N == 0 ? 0 : (VongThu < k - 1 ? VongThu : VongThu - (k - 1));
  const bool odd = VongThu % 2 != 0;
  for (int i = 0; i < k; ++i)
    for (int j = 0; j < k; ++j) {
      const int a = SoTT[static_cast<size_t>(i)], b = SoTT[static_cast<size_t>(j)];
      if (i == j || Contains(DaXet, a) || Contains(DaXet, b) || (a + b) % N != sole) continue;
      Home.push_back(odd ? b : a);
      Away.push_back(odd ? a : b);
      DaXet.push_back(a);
      DaXet.push_back(b);
    }
  // The two clubs the scan left over play each other, last in the list.
  if (static_cast<int>(DaXet.size()) < k) {
    int found = 0;
    for (int p = 0; p < k && found < 2; ++p) {
      if (Contains(DaXet, p)) continue;
      const bool first = found == 0;
      (first == odd ? Away : Home).push_back(p);  // odd rounds: the first one away
      DaXet.push_back(p);
      ++found;
    }
  }
  return sole;
}

const TeamInfo* InfoOf(const eng::Ref<eng::GameObject>& club) { return club ? club->GetComponent<TeamInfo>() : nullptr; }

ALLTem* Registry(const eng::Ref<eng::GameObject>& allT) { return allT ? allT->GetComponent<ALLTem>() : nullptr; }

}  // namespace

void LCalendar::PairRound(const std::vector<int>& SoTT, int k, int VongThu, std::vector<int>& Home,
                          std::vector<int>& Away) {
  std::vector<int> DaXet;
  Scan(SoTT, k, VongThu, Home, Away, DaXet);
}

void LCalendar::Start() {
  eng::Store& s = store();
  const int v = CareerStore::CareerClub(s).value_or(0);
  giaiDau = ALLTem::BlockOf(v);
  doiA = ALLTem::PlaceInBlock(v);
  ALLTem* registry = Registry(AllT);
  if (registry) registry->ChonTeamChoLeague(giaiDau);
  if (static_cast<int>(SoTT.size()) < k) SoTT.resize(static_cast<size_t>(std::max(k, 0)));
  for (int i = 0; i < k; ++i) SoTT[static_cast<size_t>(i)] = i;
  N = k - 1;
  VongThu = static_cast<int>(SaveKeys::ReadInt(s, SaveKeys::Key(FixedKey::WeekOfLeague)));

  ShowTable();
  ShowTopGoal();
  const int LC = static_cast<int>(SaveKeys::ReadInt(s, SaveKeys::Key(FixedKey::LeagueOrCup)));

  const int places = registry ? static_cast<int>(registry->Team.size()) : k;
  if (VongThu > places - 1) {
    for (const auto& go : {fixChild, nextMat, buttonPlay})
      if (go) go->SetActive(false);
    return;
  }
  SetRound();
  ShowFixtures();
  ShowNextMatch();
  if (buttonPlay) buttonPlay->SetActive(LC == 1);
}

void LCalendar::SetRound() {
  sole = Scan(SoTT, k, VongThu, Home, Away, DaXet);
  SaveFixture();
}

void LCalendar::SaveFixture() {
  eng::Store& s = store();
  for (size_t i = 0; i < Home.size(); ++i) SaveKeys::WriteInt(s, SaveKeys::Key(IndexedKey::HomeLeague, static_cast<int>(i)), Home[i]);
  for (size_t i = 0; i < Home.size() && i < Away.size(); ++i)
    SaveKeys::WriteInt(s, SaveKeys::Key(IndexedKey::AwayLeague, static_cast<int>(i)), Away[i]);
  SaveKeys::WriteInt(s, SaveKeys::Key(FixedKey::trophy), 1);
  SaveKeys::WriteInt(s, SaveKeys::Key(FixedKey::MathIsKnockOut), 0);
  const ALLTem* registry = Registry(AllT);
  const int places = registry ? static_cast<int>(registry->Team.size()) : k;
  SaveKeys::WriteInt(s, SaveKeys::Key(FixedKey::MathIsFinal), VongThu >= places - 1 ? 1 : 0);
}

void LCalendar::ShowFixtures() {
  const ALLTem* registry = Registry(AllT);
  if (!fixChild || !registry) return;
  auto club = [&](int place) {
    return place >= 0 && place < static_cast<int>(registry->Team.size()) ? InfoOf(registry->Team[static_cast<size_t>(place)])
                                                                        : nullptr;
  };
  for (int r = 0; r < fixChild->childCount(); ++r) {
    eng::GameObject* row = fixChild->child(r);
    const TeamInfo* home = r < static_cast<int>(Home.size()) ? club(Home[static_cast<size_t>(r)]) : nullptr;
    const TeamInfo* away = r < static_cast<int>(Away.size()) ? club(Away[static_cast<size_t>(r)]) : nullptr;
    if (!home || !away) {
      row->SetActive(false);
      continue;
    }
    row->SetActive(true);
    W::SetSprite(row, W::FixtureRow::kHomeCrest, home->logo);
    W::SetText(row, W::FixtureRow::kNames, home->tenShort + "   -   " + away->tenShort);
    W::SetSprite(row, W::FixtureRow::kAwayCrest, away->logo);
  }
}

void LCalendar::ShowNextMatch() {
  for (size_t r = 0; r < Home.size() && r < Away.size(); ++r)
    if (Home[r] == doiA) {
      doiB = Away[r];
      FillNextMatch(static_cast<int>(r));
      break;
    }
  for (size_t r = 0; r < Away.size() && r < Home.size(); ++r)
    if (Away[r] == doiA) {
      doiB = Home[r];
      FillNextMatch(static_cast<int>(r));
      break;
    }
}

void LCalendar::FillNextMatch(int fixture) {
  const ALLTem* registry = Registry(AllT);
  if (!registry || !nextMat) return;
  const int h = Home[static_cast<size_t>(fixture)], a = Away[static_cast<size_t>(fixture)];
  const int places = static_cast<int>(registry->Team.size());
  if (h < 0 || h >= places || a < 0 || a >= places) return;
  const TeamInfo* home = InfoOf(registry->Team[static_cast<size_t>(h)]);
  const TeamInfo* away = InfoOf(registry->Team[static_cast<size_t>(a)]);
  if (!home || !away) return;
  W::SetSprite(nextMat.get(), W::NextMatch::kHomeCrest, home->logo);
  W::SetText(nextMat.get(), W::NextMatch::kHomeName, home->ten);
  W::SetText(nextMat.get(), W::NextMatch::kAwayName, away->ten);
  W::SetSprite(nextMat.get(), W::NextMatch::kAwayCrest, away->logo);
}

void LCalendar::ShowTable() {
  const ALLTem* registry = Registry(AllT);
  if (!registry) return;
  const size_t places = std::min(registry->Team.size(), tableTeam.size());
  for (size_t i = 0; i < places; ++i) {
    tableTeam[i] = registry->Team[i];
    if (auto* record = tableTeam[i] ? tableTeam[i]->GetComponent<ChisoLeague>() : nullptr) record->GetChiso();
  }
  auto recordOf = [](const eng::Ref<eng::GameObject>& club) {
    return club ? club->GetComponent<ChisoLeague>() : nullptr;
  };
  // A place without a club record (damaged data) sinks to the bottom.
  TableOrder::ExchangeSort(tableTeam, [&](const eng::Ref<eng::GameObject>& a, const eng::Ref<eng::GameObject>& b) {
    const ChisoLeague *ra = recordOf(a), *rb = recordOf(b);
    return ra && (!rb || TableOrder::RanksAbove(*ra, *rb));
  });

  if (!tableChild) return;
  const eng::GameObject* user =
      doiA >= 0 && doiA < static_cast<int>(registry->Team.size()) ? registry->Team[static_cast<size_t>(doiA)].get() : nullptr;
  for (int b = 0; b < tableChild->childCount(); ++b) {
    eng::GameObject* row = tableChild->child(b);
    const eng::Ref<eng::GameObject> club =
        b < static_cast<int>(tableTeam.size()) ? tableTeam[static_cast<size_t>(b)] : eng::Ref<eng::GameObject>();
    const TeamInfo* info = InfoOf(club);
    const ChisoLeague* record = recordOf(club);
    if (b >= k || !info || !record) {
      row->SetActive(false);
      continue;
    }
    if (club.get() == user) W::SetColour(row, kUserRow);
    const ChisoLeague& r = *record;
    using namespace W::TableRow;
    W::SetText(row, kRank, std::to_string(b + 1));
    W::SetText(row, kName, info->ten);
    W::SetSprite(row->child(kName), kCrestOfName, info->logo);
    W::SetText(row, kPlayed, std::to_string(VongThu - 1));
    W::SetText(row, kWin, std::to_string(r.win));
    W::SetText(row, kDraw, std::to_string(r.draw));
    W::SetText(row, kLose, std::to_string(r.lose));
    W::SetText(row, kGoalF, std::to_string(r.GoalF));
    W::SetText(row, kGoalA, std::to_string(r.GoalA));
    W::SetText(row, kPoints, std::to_string(r.DiemSo));
  }
}

void LCalendar::ShowTopGoal() {
  const ALLTem* registry = Registry(AllT);
  if (!registry) return;
  playerScore.clear();
  auto load = [](const eng::Ref<eng::GameObject>& player, const eng::SpritePtr& crest) -> goalLeague* {
    goalLeague* g = player ? player->GetComponent<goalLeague>() : nullptr;
    if (!g) return nullptr;
    g->GetChiso();
    g->spite = crest;
    return g;
  };
  for (const auto& club : registry->Team) {
    const TeamInfo* info = InfoOf(club);
    if (!info) continue;
    for (const auto* squad : {&info->CauThu, &info->DuBi})
      for (const auto& p : *squad)
        if (goalLeague* g = load(p, info->logo); g && g->goal > 0) playerScore.push_back(p);
  }
  const TeamExtra* extra = ExtraTeam ? ExtraTeam->GetComponent<TeamExtra>() : nullptr;
  const TeamInfo* user =
      doiA >= 0 && doiA < static_cast<int>(registry->Team.size()) ? InfoOf(registry->Team[static_cast<size_t>(doiA)]) : nullptr;
  if (extra) {
    // A bought player still belongs to his old club's squad: when that club
    // is in this league he is listed already, and now wears the user's crest.
    for (const auto& p : extra->cauthuE) {
      goalLeague* g = load(p, user ? user->logo : nullptr);
      if (g && g->goal > 0 && std::find(playerScore.begin(), playerScore.end(), p) == playerScore.end())
        playerScore.push_back(p);
    }
  }
  auto goals = [](const eng::Ref<eng::GameObject>& p) { return p->GetComponent<goalLeague>()->goal; };
  TableOrder::ExchangeSort(playerScore, [&](const eng::Ref<eng::GameObject>& a, const eng::Ref<eng::GameObject>& b) {
    return goals(a) > goals(b);
  });

  if (!topGoal) return;
  for (int r = 0; r < topGoal->childCount(); ++r) {
    eng::GameObject* row = topGoal->child(r);
    if (r >= static_cast<int>(playerScore.size())) {
      row->SetActive(false);
      continue;
    }
    const eng::Ref<eng::GameObject>& p = playerScore[static_cast<size_t>(r)];
    const ChiSo* cs = p->GetComponent<ChiSo>();
    const goalLeague* g = p->GetComponent<goalLeague>();
    row->SetActive(true);
    W::SetText(row, W::ScorerRow::kName, "  " + (cs ? cs->ten : std::string()));
    W::SetSprite(row, W::ScorerRow::kCrest, g->spite);
    W::SetText(row, W::ScorerRow::kGoals, std::to_string(g->goal));
  }
}
