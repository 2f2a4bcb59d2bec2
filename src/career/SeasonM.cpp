/*
 * Turns the two stored week counters into the season screen's state and closes the season when the
 * league is over. Start loads the user's club, reads the counters, lets XepLich decide `le`, and
 * then LichThiDau derives the label and `seasonOver_` from it. Calend acts on those two values, so
 * they must be settled before the button is pressed. NextS stores new places for the clubs and
 * reloads the scene, which sends control back through Start with the new counters.
 */
#include "career/SeasonM.h"

#include "career/CareerWidgets.h"
#include "career/ChoseTeam.h"
#include "career/OpenScene.h"
#include "clubs/ALLTem.h"
#include "clubs/CareerStore.h"
#include "clubs/ChisoLeague.h"
#include "clubs/SaveKeys.h"
#include "clubs/TeamExtra.h"
#include "clubs/TeamInfo.h"
#include "clubs/TableOrder.h"
#include "clubs/TeamLineUp.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Log.h"

using SaveKeys::FixedKey;
namespace W = CareerWidgets;

namespace {

ALLTem* Registry(const eng::Ref<eng::GameObject>& allT) { return allT ? allT->GetComponent<ALLTem>() : nullptr; }

// Higher in the table; a club without a record (damaged data) sinks.
bool Above(const eng::Ref<eng::GameObject>& a, const eng::Ref<eng::GameObject>& b) {
  // With no record on either side the answer is false both ways round, so two damaged clubs never
  // each claim to stand above the other.
  const ChisoLeague* ra = a ? a->GetComponent<ChisoLeague>() : nullptr;
  const ChisoLeague* rb = b ? b->GetComponent<ChisoLeague>() : nullptr;
  if (!ra) return false;
  if (!rb) return true;
  return TableOrder::RanksAbove(*ra, *rb);
}

}  // namespace

// The order matters. LoadClub has the registry fill its competition list, whose length LichThiDau
// later uses as the number of rounds.
void SeasonM::Start() {
  eng::Store& s = store();
  if (std::optional<int> club = CareerStore::CareerClub(s))
    LoadClub(*club);
  else if (chose)
    chose->gameObject()->SetActive(true);  // the club picker takes over

  // The defaults go in before the two reads, so a new career reads week 1 from both counters.
  CareerStore::WriteSeasonDefaults(s);
  WeekLeague = static_cast<int>(SaveKeys::ReadInt(s, SaveKeys::Key(FixedKey::WeekOfLeague)));
  WeekCup = static_cast<int>(SaveKeys::ReadInt(s, SaveKeys::Key(FixedKey::WeekOfCup)));

  ALLTem* registry = Registry(AllT);
  if (TeamExtra* extra = ExtraTT ? ExtraTT->GetComponent<TeamExtra>() : nullptr)
    if (registry) extra->GetExtraTeam(registry->AllClub);
  // The label depends on `le`, so the decision has to come before it.
  XepLich();
  LichThiDau();
}

void SeasonM::LoadClub(int club) {
  ALLTem* registry = Registry(AllT);
  cho = club;
  // A position past the registry's end leaves `Team` as it was, and ShowTen then works with that
  // club or, with none, shows nothing.
  if (registry && club < static_cast<int>(registry->AllClub.size())) Team = registry->AllClub[static_cast<size_t>(club)];
  giaiDau = ALLTem::BlockOf(cho);
  if (registry) registry->ChonTeamChoLeague(giaiDau);
  ShowTen();
  SaveKeys::WriteInt(store(), SaveKeys::Key(FixedKey::trophy), 1);
}

void SeasonM::ShowTen() {
  const TeamInfo* info = Team ? Team->GetComponent<TeamInfo>() : nullptr;
  if (!info || !Calen) return;
  W::SetSprite(Calen.get(), W::SeasonPanel::kCrest, info->logo);
  W::SetText(Calen.get(), W::SeasonPanel::kName, info->ten);
}

// The cup week due is k, found by whole-number division: rounds 7, 8 and 9 give 6/3, 7/3 and 8/3,
// all 2. In round 7 with cup week 2 still to play the answer is 0, the cup; once the cup counter
// reads 3 it is 1, and the league goes on. A cup counter behind k, or a round from 20 on, returns
// `le` unchanged.
int SeasonM::NextMatch(int weekLeague, int weekCup, int le) {
  if (weekLeague <= 3) return 1;
  if (weekLeague >= 20) return le;
  // Rounds 4-6 pair with cup week 1, 7-9 with 2, ..., 16-18 with 5, 19 with 6.
  const int k = weekLeague == 19 ? 6 : (weekLeague - 1) / 3;
  if (weekCup == k) return 0;
  if (weekCup > k) return 1;
  return le;
}

// The stored choice is not read back here: where the rule is silent, the component's present `le`
// is kept and written.
void SeasonM::XepLich() {
  le = NextMatch(WeekLeague, WeekCup, le);
  SaveKeys::WriteInt(store(), SaveKeys::Key(FixedKey::LeagueOrCup), le);
}

// The end of the league is tested first, so it wins over whatever `le` says. With 19 rounds, week
// 20 gives "Next season"; in week 19 with `le` 0 and cup week 6 the label is "Cup - Final". A cup
// choice with week 7 or more has no label.
std::optional<std::string> SeasonM::Label(int weekLeague, int weekCup, int le, int rounds) {
  if (weekLeague > rounds) return "Next season";
  if (le == 1) return "league - Game " + std::to_string(weekLeague);
  if (weekCup <= 3) return "Cup - Game " + std::to_string(weekCup);
  if (weekCup == 4) return "Cup - QuaterFinal";
  if (weekCup == 5) return "Cup - SemiFinal";
  if (weekCup == 6) return "Cup - Final";
  return std::nullopt;
}

void SeasonM::LichThiDau() {
  const ALLTem* registry = Registry(AllT);
  // Each club meets one opponent per round, so a list of 20 clubs means 19 rounds. Without a
  // registry the block size stands in for the list's length.
  const int places = registry ? static_cast<int>(registry->Team.size()) : ALLTem::kBlockSize;
  const std::optional<std::string> label = Label(WeekLeague, WeekCup, le, places - 1);
  // With no label to show, the old text and `seasonOver_` both stay, so the button keeps matching
  // what is on screen.
  if (!label) return;
  seasonOver_ = WeekLeague > places - 1;
  if (Calen) W::SetText(Calen.get(), W::SeasonPanel::kLabel, *label);
}

void SeasonM::Calend() {
  if (seasonOver_) {
    if (resetSeason) resetSeason->SetActive(true);
    return;
  }
  // The scene switcher is looked up on this same object, and its own authored list must hold the
  // league calendar at 2 and the cup calendar at 3.
  if (OpenScene* open = GetComponent<OpenScene>()) open->OpennS(le == 1 ? kLeagueCalendar : kCupCalendar);
}

void SeasonM::Detaill(eng::GameObject* tenT) {
  const TeamInfo* info = Team ? Team->GetComponent<TeamInfo>() : nullptr;
  const TeamLineUp* lineup = Team ? Team->GetComponent<TeamLineUp>() : nullptr;
  if (!info || !tenT) return;
  W::SetSprite(W::ChildAt(tenT, W::ClubCard::kCrest), info->logo);
  W::SetText(W::ChildAt(tenT, W::ClubCard::kName), info->ten);
  // The picker is used here just for its list of formation names; an index outside that list
  // leaves the formation text alone.
  if (lineup && chose) {
    const int f = lineup->FormmMacDinh;
    if (f >= 0 && f < static_cast<int>(chose->tatics.size()))
      W::SetText(W::ChildAt(tenT, W::ClubCard::kFormation), chose->tatics[static_cast<size_t>(f)]);
  }
  W::SetText(W::ChildAt(tenT, W::ClubCard::kEleven), ChoseTeam::SquadLines(info->CauThu));
  W::SetText(W::ChildAt(tenT, W::ClubCard::kBench), ChoseTeam::SquadLines(info->DuBi));
  if (lineup) {
    eng::GameObject* kits = W::ChildAt(tenT, W::ClubCard::kKits);
    // At most three kits are shown, in children 1 to 3 of the kit row, so kit 0 goes to child 1.
    for (int k = 0; k < 3 && k < static_cast<int>(lineup->AoQuan.size()); ++k)
      W::SetSprite(kits, k + 1, lineup->AoQuan[static_cast<size_t>(k)]);
  }
  W::ScaleRatingBar(W::ChildAt(tenT, W::ClubCard::kRating), info->power, W::RatingBar::kLow, W::RatingBar::kSpan);
}

std::vector<int> SeasonM::RandomUCV(eng::Random& random, int KL) {
  std::vector<int> order;
  std::vector<bool> drawn(static_cast<size_t>(KL > 0 ? KL : 0), false);
  // A number that has already come up is thrown away and drawn again, so the count of draws
  // varies. For KL 3, the draws 2, 2, 0, 1 give the order 2, 0, 1. `Range` must stay below KL, as
  // its result indexes `drawn`.
  while (static_cast<int>(order.size()) < KL) {
    const int n = random.Range(0, KL);
    if (drawn[static_cast<size_t>(n)]) continue;
    drawn[static_cast<size_t>(n)] = true;
    order.push_back(n);
  }
  return order;
}

// Without a registry nothing is stored and the scene stays. The ranking is done on a copy, which
// leaves the registry's own competition list in its order.
void SeasonM::NextS() {
  ALLTem* registry = Registry(AllT);
  if (!registry) return;
  // The user's league, ranked by its records of the season just over.
  tableTeam.assign(registry->Team.begin(), registry->Team.end());
  for (const auto& club : tableTeam)
    if (ChisoLeague* record = club ? club->GetComponent<ChisoLeague>() : nullptr) record->GetChiso();
  TableOrder::ExchangeSort(tableTeam, Above);

  // Final places by registry position; a club no rule places gets 10, which
  // keeps it out of the next cup (the first four of each block).
  std::vector<int> places(registry->AllClub.size(), kUnplaced);
  // Clubs are matched by object identity, not by name, to turn a rank in the table into a registry
  // position.
  for (size_t p = 0; p < tableTeam.size(); ++p)
    for (size_t v = 0; v < registry->AllClub.size(); ++v)
      if (tableTeam[p] && registry->AllClub[v].get() == tableTeam[p].get()) places[v] = static_cast<int>(p);
  const int counts[4] = {registry->epl, registry->liga, registry->seri, registry->oth};
  for (int b = 0; b < 4; ++b) {
    // The user's block already has its places from the table; a draw here would overwrite them.
    if (b == giaiDau) continue;
    const std::vector<int> perm = RandomUCV(random(), counts[b]);
    for (int j = 0; j < ALLTem::kBlockSize; ++j) {
      const size_t v = static_cast<size_t>(ALLTem::kBlockSize * b + j);
      // If block 1 had a count of 18, positions 20 to 37 would share out places 0 to 17 and
      // positions 38 and 39 would get 10. The size test covers a registry shorter than four full
      // blocks.
      if (v < places.size()) places[v] = j < static_cast<int>(perm.size()) ? perm[static_cast<size_t>(j)] : kUnplaced;
    }
  }
  // The places must be stored before the load is asked for, because the reloaded scene starts from
  // what the store holds.
  CareerStore::NextSeason(*registry, places);
  engine().LoadScene(tenScen);
}
