// The cup screen's start, the qualification of the sixteen clubs and the
// group stage: tables and the fixtures of the three group weeks.

#include <algorithm>
#include <array>
#include <string>

#include "career/C_Calendar.h"
#include "clubs/ALLTem.h"
#include "clubs/ChisoCup.h"
#include "clubs/ChisoLeague.h"
#include "clubs/CupWeeks.h"
#include "clubs/SaveKeys.h"
#include "clubs/TableOrder.h"
#include "clubs/TeamInfo.h"
#include "engine/core/Log.h"

using SaveKeys::FixedKey;
namespace W = CareerWidgets;

ALLTem* C_Calendar::registry() const { return AllT ? AllT->GetComponent<ALLTem>() : nullptr; }

eng::GameObject* C_Calendar::ClubAt(int place) const {
  const ALLTem* r = registry();
  if (!r || place < 0 || place >= static_cast<int>(r->Team.size())) return nullptr;
  return r->Team[static_cast<size_t>(place)].get();
}

eng::GameObject* C_Calendar::ClubAtSeat(int seat) const {
  if (seat < 0 || seat >= static_cast<int>(TeamDcChon.size())) return nullptr;
  return ClubAt(TeamDcChon[static_cast<size_t>(seat)]);
}

void C_Calendar::Start() {
  eng::Store& s = store();
  doiA = static_cast<int>(SaveKeys::ReadInt(s, SaveKeys::Key(FixedKey::TeamToPlay)));
  ChonTeam();
  vong = static_cast<int>(SaveKeys::ReadInt(s, SaveKeys::Key(FixedKey::WeekOfCup)));
  if (vong == 0) {
    SaveKeys::WriteInt(s, SaveKeys::Key(FixedKey::WeekOfCup), 1);
    vong = 1;
  }
  // The tables are drawn in every week, the knock-out weeks and after the
  // cup too: they load (and in week 1 reset) every cup club's record.
  XepVaoCacBang();
  if (vong <= 3)
    LichDauVongBang();
  else
    XepVaoKnockOut();
  ShowTopGoal();
  ShowFixture();

  const bool cupWeekNext = SaveKeys::ReadInt(s, SaveKeys::Key(FixedKey::LeagueOrCup)) == 0;
  const bool hasFixture = std::find(Home.begin(), Home.end(), doiA) != Home.end() ||
                          std::find(Away.begin(), Away.end(), doiA) != Away.end();
  // Play only with a fixture to play: a qualified club knocked out of the
  // cup has none, and its week must pass through Auto like anyone else's.
  userPlays_ = CoMyTeam && hasFixture;
  if (userPlays_) {
    ShowNextMatch();
    if (nextMat) nextMat->SetActive(true);
    if (buttonPlay) buttonPlay->SetActive(cupWeekNext);
    if (buttonAuto) buttonAuto->SetActive(false);
    return;
  }
  if (nextMat) nextMat->SetActive(false);
  if (buttonPlay) buttonPlay->SetActive(false);
  autoTisoCup();
  if (vong > CupWeeks::kFinal) return;  // nothing to save: Auto stays as the scene has it
  if (buttonAuto) buttonAuto->SetActive(cupWeekNext);
}

void C_Calendar::ChonTeam() {
  ALLTem* r = registry();
  if (!r) return;
  if (static_cast<int>(TeamDcChon.size()) < kClubs) TeamDcChon.resize(kClubs);
  const int user = doiA;
  int c = 0;
  for (int b = 0; b < 4; ++b) {
    // Cumulative: a block with fewer than four qualifiers leaves its room to the next.
    const int limit = 4 * b + 3;
    for (int j = 0; j < ALLTem::kBlockSize; ++j) {
      const int index = ALLTem::kBlockSize * b + j;
      if (index >= static_cast<int>(r->AllClub.size())) break;
      const eng::Ref<eng::GameObject>& club = r->AllClub[static_cast<size_t>(index)];
      ChisoLeague* league = club ? club->GetComponent<ChisoLeague>() : nullptr;
      if (!league) continue;
      league->GetVitri();
      if (c > limit || league->pos > 3) continue;
      if (c < static_cast<int>(r->Team.size())) r->Team[static_cast<size_t>(c)] = club;
      TeamDcChon[static_cast<size_t>(c)] = c;
      if (index == user) {
        CoMyTeam = true;
        doiA = c;
      }
      ++c;
    }
  }
  TeamDcChon[4] = 5;
  TeamDcChon[5] = 4;
  TeamDcChon[8] = 10;
  TeamDcChon[10] = 8;
  TeamDcChon[12] = 15;
  TeamDcChon[15] = 12;
  if (c < kClubs)
    eng::Log::Warning("cup: only " + std::to_string(c) + " clubs have a final place of 1st to 4th in their block; " +
                      "the cup's other places keep the clubs they held");
}

void C_Calendar::XepVaoCacBang() {
  const int groups = std::min(static_cast<int>(BangDau.size()), kGroups);
  for (int g = 0; g < groups; ++g) {
    std::array<ChisoCup*, 4> record{};
    for (int slot = 0; slot < 4; ++slot) {
      eng::GameObject* club = ClubAtSeat(g + 4 * slot);
      record[static_cast<size_t>(slot)] = club ? club->GetComponent<ChisoCup>() : nullptr;
      if (record[static_cast<size_t>(slot)]) record[static_cast<size_t>(slot)]->GetChiso();
    }
    std::vector<int> rank = {0, 1, 2, 3};  // slots, best first
    // A club without a record (damaged data) sinks.
    TableOrder::ExchangeSort(rank, [&](int a, int b) {
      const ChisoCup *ra = record[static_cast<size_t>(a)], *rb = record[static_cast<size_t>(b)];
      return ra && (!rb || TableOrder::RanksAbove(*ra, *rb));
    });
    teamTK.push_back(g + 4 * rank[0]);
    teamTK.push_back(g + 4 * rank[1]);
    for (int row = 1; row <= 4; ++row) XepVB(ClubAtSeat(g + 4 * rank[static_cast<size_t>(row - 1)]), g, row);
  }
}

void C_Calendar::XepVB(eng::GameObject* Teame, int b, int tt) {
  eng::GameObject* panel = b >= 0 && b < static_cast<int>(BangDau.size()) ? BangDau[static_cast<size_t>(b)].get() : nullptr;
  eng::GameObject* row = panel ? panel->child(tt) : nullptr;
  const TeamInfo* info = Teame ? Teame->GetComponent<TeamInfo>() : nullptr;
  const ChisoCup* record = Teame ? Teame->GetComponent<ChisoCup>() : nullptr;
  if (!row || !info || !record) return;
  using namespace W::GroupRow;
  eng::GameObject* club = row->child(kClub);
  if (CoMyTeam && Teame == ClubAt(doiA)) {
    for (int cell = 0; cell < kCount; ++cell) W::SetColour(row->child(cell), kUserRow);
    W::SetTextColour(club ? club->child(kName) : nullptr, eng::Color::white());
    for (int cell = kGoalF; cell < kCount; ++cell)
      W::SetTextColour(row->child(cell) ? row->child(cell)->child(kValue) : nullptr, eng::Color::white());
  }
  W::SetSprite(club, kCrest, info->logo);
  W::SetText(club, kName, info->ten);
  W::SetText(row->child(kGoalF), kValue, std::to_string(record->GoalF));
  W::SetText(row->child(kGoalA), kValue, std::to_string(record->GoalA));
  W::SetText(row->child(kPoints), kValue, std::to_string(record->DiemSo));
}

void C_Calendar::LichDauVongBang() {
  // Pairs of slots (home, away) of each group, by group week: over the three
  // weeks every pair meets once.
  static constexpr int kPairs[3][2][2] = {{{0, 1}, {2, 3}}, {{2, 0}, {3, 1}}, {{3, 0}, {1, 2}}};
  if (vong >= 1 && vong <= 3) {
    const int groups = std::min(static_cast<int>(BangDau.size()), kGroups);
    for (int g = 0; g < groups; ++g)
      for (const auto& pair : kPairs[vong - 1]) {
        Home.push_back(TeamDcChon[static_cast<size_t>(g + 4 * pair[0])]);
        Away.push_back(TeamDcChon[static_cast<size_t>(g + 4 * pair[1])]);
      }
  }
  SaveFixture();
}
