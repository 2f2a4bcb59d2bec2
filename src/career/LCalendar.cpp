/*
 * Builds the league screen in one pass when the scene starts. The registry's Team list is set to
 * the user's block first, because the table, the scorers and the fixtures all look clubs up in it
 * by place. The round number then decides the rest: a finished league stops after table and
 * scorers, while a running one is paired by Scan, stored by SaveFixture and shown from the same
 * Home and Away lists.
 */
#include "career/LCalendar.h"

#include <algorithm>
#include <string>

#include "career/CalendarLists.h"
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
  // The lists are emptied before the guard below, so a call that cannot pair anything returns
  // empty lists instead of the last round's.
  Home.clear();
  Away.clear();
  DaXet.clear();
  const int N = k - 1;
  // With k below 2 the modulus would be zero or negative, and a list shorter than k would be read
  // past its end.
  if (N <= 0 || static_cast<int>(SoTT.size()) < k) return 0;
  // Round 5 of 20 clubs pairs on 5, round 19 on 0, and round 20 would pair on 1 again.
  const int sole = VongThu % N == 0 ? 0 : (VongThu < k - 1 ? VongThu : VongThu - (k - 1));
  const bool odd = VongThu % 2 != 0;
  // Small example with k = 4, N = 3, round 1: places 0 and 1 pair because 1 % 3 = 1, and 1 is at
  // home as the round is odd. Places 2 and 3 give 5 % 3 = 2 and stay over for the step below. The
  // scan order matters: the last place has the same residue as place 0, and place 0 gets the
  // partner because its row comes first.
  for (int i = 0; i < k; ++i)
    for (int j = 0; j < k; ++j) {
      const int a = SoTT[static_cast<size_t>(i)], b = SoTT[static_cast<size_t>(j)];
      // The test for i == j is needed because a place doubled can hit the residue: in round 5,
      // place 12 gives 24 % 19 = 5. That is the club left over.
      if (i == j || Contains(DaXet, a) || Contains(DaXet, b) || (a + b) % N != sole) continue;
      Home.push_back(odd ? b : a);
      Away.push_back(odd ? a : b);
      DaXet.push_back(a);
      DaXet.push_back(b);
    }
  // The two clubs the scan left over play each other, last in the list.
  if (static_cast<int>(DaXet.size()) < k) {
    // This walks the numbers 0 to k - 1 themselves, not the entries of SoTT, so it relies on SoTT
    // holding exactly those numbers. In the example of four clubs, 2 is found first and goes away,
    // then 3 is at home.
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

// Runs the same scan as SetRound with a working list of its own, so the pairing can be had without
// a calendar object and without storing anything.
void LCalendar::PairRound(const std::vector<int>& SoTT, int k, int VongThu, std::vector<int>& Home,
                          std::vector<int>& Away) {
  std::vector<int> DaXet;
  Scan(SoTT, k, VongThu, Home, Away, DaXet);
}

void LCalendar::Start() {
  eng::Store& s = store();
  // Without a stored career club, club 0 stands in, which still gives a block and a place.
  const int v = CareerStore::CareerClub(s).value_or(0);
  giaiDau = ALLTem::BlockOf(v);
  doiA = ALLTem::PlaceInBlock(v);
  ALLTem* registry = Registry(AllT);
  // Has to come before anything that reads Team: the table, the scorers, the fixtures and the
  // count of places below.
  if (registry) registry->ChonTeamChoLeague(giaiDau);
  if (static_cast<int>(SoTT.size()) < k) SoTT.resize(static_cast<size_t>(std::max(k, 0)));
  for (int i = 0; i < k; ++i) SoTT[static_cast<size_t>(i)] = i;
  N = k - 1;
  VongThu = static_cast<int>(SaveKeys::ReadInt(s, SaveKeys::Key(FixedKey::WeekOfLeague)));

  ShowTable();
  ShowTopGoal();
  const int LC = static_cast<int>(SaveKeys::ReadInt(s, SaveKeys::Key(FixedKey::LeagueOrCup)));

  const int places = registry ? static_cast<int>(registry->Team.size()) : k;
  // With 20 places round 19 still goes on and round 20 stops here, before SetRound could store
  // fixtures for it.
  if (VongThu > places - 1) {
    for (const auto& go : {fixChild, nextMat, buttonPlay})
      if (go) go->SetActive(false);
    return;
  }
  // SetRound must run first, since it fills the Home and Away lists that the next two calls show.
  SetRound();
  ShowFixtures();
  ShowNextMatch();
  if (buttonPlay) buttonPlay->SetActive(LC == 1);
}

// Pairs and stores in one step, so the fixtures on screen and those under the keys come from the
// same lists.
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
  // With 20 places the flag becomes 1 in round 19, the last round, and is written as 0 in the
  // rounds before it, so no old value stays behind.
  SaveKeys::WriteInt(s, SaveKeys::Key(FixedKey::MathIsFinal), VongThu >= places - 1 ? 1 : 0);
}

void LCalendar::ShowFixtures() {
  if (const ALLTem* registry = Registry(AllT)) CalendarLists::ShowFixtures(fixChild.get(), registry->Team, Home, Away);
}

void LCalendar::ShowNextMatch() {
  if (const ALLTem* registry = Registry(AllT))
    CalendarLists::ShowNextMatch(nextMat.get(), registry->Team, Home, Away, doiA, doiB);
}

void LCalendar::ShowTable() {
  const ALLTem* registry = Registry(AllT);
  if (!registry) return;
  // The clubs are copied to tableTeam and sorted there. Team itself has to keep its order, because
  // doiA and the fixture lists are positions in it.
  const size_t places = std::min(registry->Team.size(), tableTeam.size());
  for (size_t i = 0; i < places; ++i) {
    tableTeam[i] = registry->Team[i];
    // Each record is loaded before the sort, which compares the loaded figures.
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
  // The user's club is remembered as an object, because after the sort a row number is a rank and
  // no longer a place.
  const eng::GameObject* user =
      doiA >= 0 && doiA < static_cast<int>(registry->Team.size()) ? registry->Team[static_cast<size_t>(doiA)].get() : nullptr;
  for (int b = 0; b < tableChild->childCount(); ++b) {
    eng::GameObject* row = tableChild->child(b);
    const eng::Ref<eng::GameObject> club =
        b < static_cast<int>(tableTeam.size()) ? tableTeam[static_cast<size_t>(b)] : eng::Ref<eng::GameObject>();
    const TeamInfo* info = InfoOf(club);
    const ChisoLeague* record = recordOf(club);
    // Rows beyond the league's size, or whose club lacks either record, are hidden; the rows after
    // them keep their own rank numbers.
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
    // The matches played come from the round number, not from the club's record: in round 5 every
    // row shows 4.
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
  const TeamExtra* extra = ExtraTeam ? ExtraTeam->GetComponent<TeamExtra>() : nullptr;
  const TeamInfo* user = CalendarLists::InfoAt(registry->Team, doiA);
  // The bought players sit on an object of their own, so they are passed beside the clubs; without
  // a TeamExtra component a null pointer is passed for them.
  playerScore = CalendarLists::Scorers<goalLeague>(registry->Team, registry->Team.size(), extra ? &extra->cauthuE : nullptr,
                                                   user ? user->logo : nullptr);
  CalendarLists::ShowScorers<goalLeague>(topGoal.get(), playerScore);
}
