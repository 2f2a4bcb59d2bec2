// The round's results: the simulated fixtures of the user's round (when the
// match scene starts) and the saving of the whole round (when the user
// leaves a finished league or cup match).

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "clubs/ALLTem.h"
#include "clubs/ChiSo.h"
#include "clubs/ChisoCup.h"
#include "clubs/ChisoLeague.h"
#include "clubs/CupWeeks.h"
#include "clubs/SaveKeys.h"
#include "clubs/TableOrder.h"
#include "clubs/TeamInfo.h"
#include "clubs/TeamLineUp.h"
#include "clubs/goalCup.h"
#include "clubs/goalLeague.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Store.h"
#include "match/ATeam.h"
#include "match/MatchMa.h"
#include "matchflow/SelectTeam.h"
#include "matchflow/SimulatedClub.h"

using SaveKeys::FixedKey;
using SaveKeys::IndexedKey;

namespace {

// Rewards added to "Gold", judged from side A.
constexpr std::int64_t kLeagueLoss = 1'500'000, kLeagueDraw = 2'000'000, kLeagueWinExtra = 1'500'000;
constexpr std::int64_t kCupLoss = 2'000'000, kCupDraw = 3'000'000, kCupWinExtra = 2'000'000;
using Club = SimulatedClub;

Club At(const ALLTem& registry, int place) { return SimulatedClub::At(registry, place); }

// The goal draw: uniform between 0 and (rating - 65) x 5 / 22, rounded.
// Below a rating of 65 the bound would be negative and so could the goals:
// such a club scores nothing.
int DrawGoals(eng::Random& rng, float rating) {
  const float bound = std::max(0.0f, (rating - 65.0f) * 5.0f / 22.0f);
  return eng::Mathf::RoundToInt(rng.Range(0.0f, bound));
}

// One simulated fixture, held on the two club objects until the round is saved.
void Simulate(const Club& H, const Club& W, int cupWeek, eng::Random& rng, std::string& listTiso) {
  if (!H || !W) {
    eng::Log::Warning("round results: a club of a stored fixture lacks its records; that fixture is not simulated");
    return;
  }
  const int h = DrawGoals(rng, static_cast<float>(H.info->power));
  const int w = DrawGoals(rng, static_cast<float>(W.info->power));
  SimulatedClub::HoldResult(H, W, h, w);
  std::string homeText = std::to_string(h), awayText = std::to_string(w);
  const CupWeeks::ShootOut shootOut = CupWeeks::SetSimulatedTie(*H.cup, *W.cup, cupWeek, h, w, rng);
  if (shootOut == CupWeeks::ShootOut::Home) homeText += "(P)";
  if (shootOut == CupWeeks::ShootOut::Away) awayText += "(P)";
  H.cup->tisoHT = homeText;
  W.cup->tisoHT = awayText;
  listTiso += "*   " + H.info->ten + " " + homeText + "-" + awayText + " " + W.info->ten + "   *";
}

}  // namespace

int SelectTeam::RandomGoal(float gg) { return DrawGoals(random(), gg); }

bool SelectTeam::ReadFixtures(int count) {
  Home.clear();
  Away.clear();
  const ALLTem* registry = AllT ? AllT->GetComponent<ALLTem>() : nullptr;
  const int places = registry ? static_cast<int>(registry->Team.size()) : 0;
  std::vector<int> home, away;
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < count; ++i) {
      const SaveKeys::StoreKey key = SaveKeys::Key(pass == 0 ? IndexedKey::HomeLeague : IndexedKey::AwayLeague, i);
      // The raw value: the key table would read a damaged one as place 0,
      // which is a club of the round too.
      const std::int64_t v = store().GetLong(key.name);
      if (v < 0 || v >= places) {
        eng::Log::Warning("round results: \"" + key.name + "\" holds " + std::to_string(v) + ", not one of the " +
                          std::to_string(places) + " places of the competition; the round's other fixtures are " +
                          "neither simulated nor saved");
        return false;
      }
      (pass == 0 ? home : away).push_back(static_cast<int>(v));
    }
  Home = std::move(home);
  Away = std::move(away);
  return true;
}

void SelectTeam::autoTisoLeague() {
  const ALLTem* registry = AllT ? AllT->GetComponent<ALLTem>() : nullptr;
  if (!registry || !ReadFixtures(static_cast<int>(registry->Team.size()) / 2)) return;
  for (size_t i = 0; i < Home.size(); ++i) {
    if (Home[i] == doi1 || Home[i] == doi2) continue;  // the match being played
    Simulate(At(*registry, Home[i]), At(*registry, Away[i]), 0, random(), listTiso);
  }
}

void SelectTeam::autoTisoCup() {
  const ALLTem* registry = AllT ? AllT->GetComponent<ALLTem>() : nullptr;
  const int week = static_cast<int>(SaveKeys::ReadInt(store(), SaveKeys::Key(FixedKey::WeekOfCup)));
  const int count = CupWeeks::Fixtures(week);
  if (!registry || count == 0 || !ReadFixtures(count)) return;
  for (size_t i = 0; i < Home.size(); ++i) {
    if (Home[i] == doi1 || Home[i] == doi2) continue;
    Simulate(At(*registry, Home[i]), At(*registry, Away[i]), week, random(), listTiso);
  }
}


namespace {

// Goal credits of one save: each player's total is brought up to date from
// the store once, before his first credit, then added to. (Loading before
// every credit would, in the competition's first week, reset him to 0 each
// time: two goals would count one.)
template <class Goals>
class Credits {
 public:
  void Add(eng::GameObject* player, int goals) {
    Goals* g = player ? player->GetComponent<Goals>() : nullptr;
    if (!g || goals == 0) return;
    if (std::find(loaded_.begin(), loaded_.end(), player) == loaded_.end()) {
      g->GetChiso();
      loaded_.push_back(player);
    }
    g->SetChiso(goals);
  }

  // `goals` simulated goals of `club`, one scorer drawn per goal: half the
  // time one of the club's usual scorers, otherwise one of slots 0 to 5.
  void AddSimulated(const Club& club, int goals, eng::Random& rng) {
    for (int n = 0; n < goals; ++n) {
      const int r1 = rng.Range(0, 10);
      const int r2 = rng.Range(0, 6);
      const std::vector<int>& usual = club.lineup->ChuLucDefault;
      int slot = r2;
      if (r1 < 5) {
        if (usual.empty()) {
          eng::Log::Warning("round results: '" + club.info->ten + "' has no usual scorers; a simulated goal is not credited");
          continue;
        }
        slot = usual[static_cast<size_t>(rng.Range(0, static_cast<int>(usual.size())))];
      }
      eng::GameObject* scorer = slot >= 0 && slot < static_cast<int>(club.lineup->CaT.size())
                                    ? club.lineup->CaT[static_cast<size_t>(slot)].get()
                                    : nullptr;
      if (!scorer) {
        eng::Log::Warning("round results: slot " + std::to_string(slot) + " of '" + club.info->ten +
                          "' holds no player; a simulated goal is not credited");
        continue;
      }
      Add(scorer, 1);
    }
  }

  // The played match's scorers, each with his goals of this match.
  void AddPlayed(eng::GameObject* side) {
    const TeamLineUp* lineup = side ? side->GetComponent<TeamLineUp>() : nullptr;
    if (!lineup) return;
    for (const auto& p : lineup->cauthuGhiBan)
      if (const ChiSo* cs = p ? p->GetComponent<ChiSo>() : nullptr) Add(p.get(), cs->goal);
  }

 private:
  std::vector<const eng::GameObject*> loaded_;
};

void AddGold(eng::Store& store, std::int64_t reward) {
  const SaveKeys::StoreKey key = SaveKeys::Key(FixedKey::Gold);
  SaveKeys::WriteInt(store, key, SaveKeys::ReadInt(store, key) + reward);
}

}  // namespace

bool SelectTeam::TakeTheSave(const char* what) {
  if (roundSaved_) {
    eng::Log::Warning(std::string("round results: ") + what + " called again in the same match; the round is saved once");
    return false;
  }
  roundSaved_ = true;
  return true;
}

void SelectTeam::SaveLeague() {
  const ALLTem* registry = AllT ? AllT->GetComponent<ALLTem>() : nullptr;
  const MatchMa* match = GetComponent<MatchMa>();
  if (!registry || !match || !TakeTheSave("SaveLeague")) return;
  eng::Store& s = store();
  const std::int64_t a = SaveKeys::ReadInt(s, SaveKeys::Key(FixedKey::WeekOfLeague));

  Credits<goalLeague> credits;
  for (size_t i = 0; i < Home.size() && i < Away.size(); ++i) {
    if (Home[i] == doi1 || Home[i] == doi2) continue;  // the played match, saved below
    const Club H = At(*registry, Home[i]), W = At(*registry, Away[i]);
    if (!H || !W) continue;
    const int g = H.side->goalF, b = H.side->goalA;
    H.league->SetChiso(g, b);
    W.league->SetChiso(b, g);
    credits.AddSimulated(H, g, random());
    credits.AddSimulated(W, b, random());
  }

  const int g1 = match->goal1, g2 = match->goal2;
  for (auto [side, f, a2] : {std::tuple{match->team1.get(), g1, g2}, std::tuple{match->team2.get(), g2, g1}}) {
    if (ChisoLeague* record = side ? side->GetComponent<ChisoLeague>() : nullptr) record->SetChiso(f, a2);
    credits.AddPlayed(side);
  }

  AddGold(s, (g1 == g2 ? kLeagueDraw : kLeagueLoss) + (g1 > g2 ? kLeagueWinExtra : 0));
  SaveKeys::WriteInt(s, SaveKeys::Key(FixedKey::WeekOfLeague), a + 1);
}

void SelectTeam::SaveCup() {
  const ALLTem* registry = AllT ? AllT->GetComponent<ALLTem>() : nullptr;
  const MatchMa* match = GetComponent<MatchMa>();
  if (!registry || !match || !TakeTheSave("SaveCup")) return;
  eng::Store& s = store();
  const int a = static_cast<int>(SaveKeys::ReadInt(s, SaveKeys::Key(FixedKey::WeekOfCup)));

  Credits<goalCup> credits;
  for (size_t i = 0; i < Home.size() && i < Away.size(); ++i) {
    if (Home[i] == doi1 || Home[i] == doi2) continue;
    const Club H = At(*registry, Home[i]), W = At(*registry, Away[i]);
    if (!H || !W) continue;
    const int g = H.side->goalF, b = H.side->goalA;
    CupWeeks::StoreSimulatedResult(*H.cup, *W.cup, a, g, b);
    credits.AddSimulated(H, g, random());
    credits.AddSimulated(W, b, random());
  }

  const int g1 = match->goal1, g2 = match->goal2;
  ChisoCup* cupA = match->team1 ? match->team1->GetComponent<ChisoCup>() : nullptr;
  ChisoCup* cupB = match->team2 ? match->team2->GetComponent<ChisoCup>() : nullptr;
  if (a < CupWeeks::kQuarterFinal) {
    if (cupA) cupA->SetChiso(g1, g2);
    if (cupB) cupB->SetChiso(g2, g1);
  } else {
    float sA = static_cast<float>(g1), sB = static_cast<float>(g2);
    if (g1 == g2) (match->goalPen1 > match->goalPen2 ? sA : sB) += CupWeeks::kShootOutWin;
    if (cupA) cupA->SetKnockOut(sA);
    if (cupB) cupB->SetKnockOut(sB);
  }
  credits.AddPlayed(match->team1.get());
  credits.AddPlayed(match->team2.get());

  const int t1 = g1 + match->goalPen1, t2 = g2 + match->goalPen2;
  AddGold(s, (t1 == t2 ? kCupDraw : kCupLoss) + (t1 > t2 ? kCupWinExtra : 0));
  SaveKeys::WriteInt(s, SaveKeys::Key(FixedKey::WeekOfCup), a + 1);
}

bool SelectTeam::checkLegueWin() {
  const ALLTem* registry = AllT ? AllT->GetComponent<ALLTem>() : nullptr;
  if (!registry || registry->Team.empty()) return false;
  std::vector<ChisoLeague*> records;
  for (const auto& club : registry->Team) {
    ChisoLeague* r = club ? club->GetComponent<ChisoLeague>() : nullptr;
    if (r) r->GetChiso();
    records.push_back(r);
  }
  // The first strictly better club takes the lead: on a full tie the earlier place keeps it.
  size_t leader = 0;
  for (size_t i = 1; i < records.size(); ++i)
    if (records[i] && (!records[leader] || TableOrder::RanksAbove(*records[i], *records[leader]))) leader = i;
  return doi1 >= 0 && doi1 < static_cast<int>(registry->Team.size()) &&
         registry->Team[leader].get() == registry->Team[static_cast<size_t>(doi1)].get();
}
