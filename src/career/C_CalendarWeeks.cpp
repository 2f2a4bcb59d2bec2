// A cup week's lists and keys: the scorers, the fixture list, the user's next
// match, the keys the pre-match screen and the match read, and for a week
// the user does not play, its simulation and its saving.

#include <algorithm>
#include <array>
#include <string>

#include "career/C_Calendar.h"
#include "career/CalendarLists.h"
#include "clubs/ALLTem.h"
#include "clubs/ChisoCup.h"
#include "clubs/CupWeeks.h"
#include "clubs/SaveKeys.h"
#include "clubs/TeamExtra.h"
#include "clubs/TeamInfo.h"
#include "clubs/TeamLineUp.h"
#include "clubs/goalCup.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "match/ATeam.h"
#include "matchflow/SimulatedClub.h"

using SaveKeys::FixedKey;
using SaveKeys::IndexedKey;

namespace {

using Club = SimulatedClub;

// The cup calendar's goal draw: uniform from 0 to rating / 10 - 5 (integer
// division), rounded halves to even. A rating under 50 would make the range
// negative and so the goals; such a club scores nothing.
int DrawGoals(eng::Random& rng, int rating) {
  const float bound = static_cast<float>(std::max(rating / 10 - 5, 0));
  return eng::Mathf::RoundToInt(rng.Range(0.0f, bound));
}

// A simulated club's goals go to its three usual scorers (the lineup slots
// `ChuLucDefault[0..2]` of its simulated lineup): shares of p0, p1, p2.
std::array<int, 3> Shares(int goals) {
  if (goals <= 0) return {0, 0, 0};
  if (goals == 1) return {1, 0, 0};
  if (goals == 2) return {1, 1, 0};
  if (goals == 3) return {2, 1, 0};
  return {goals - 2, 1, 1};
}

void CreditScorers(const Club& club, int goals) {
  const std::vector<int>& usual = club.lineup->ChuLucDefault;
  std::array<goalCup*, 3> scorer{};
  for (size_t k = 0; k < scorer.size() && k < usual.size(); ++k) {
    const int slot = usual[k];
    eng::GameObject* p = slot >= 0 && slot < static_cast<int>(club.lineup->CaT.size())
                             ? club.lineup->CaT[static_cast<size_t>(slot)].get()
                             : nullptr;
    scorer[k] = p ? p->GetComponent<goalCup>() : nullptr;
  }
  // Each total is loaded afresh (in week 1: reset) before the fixture's goals
  // are added to it in one step.
  for (goalCup* g : scorer)
    if (g) g->GetChiso();
  const std::array<int, 3> shares = Shares(goals);
  for (size_t k = 0; k < scorer.size(); ++k) {
    if (scorer[k]) {
      // p1 of a one-goal club is written again with his total unchanged.
      if (shares[k] > 0 || (k == 1 && goals == 1)) scorer[k]->SetChiso(shares[k]);
    } else if (shares[k] > 0) {
      eng::Log::Warning("cup: usual scorer " + std::to_string(k) + " of '" + club.info->ten + "' is no player; " +
                        std::to_string(shares[k]) + " simulated goal(s) not credited");
    }
  }
}

}  // namespace

int C_Calendar::RandomGoal(int gg) { return DrawGoals(random(), gg); }

void C_Calendar::ShowTopGoal() {
  const ALLTem* r = registry();
  if (!r) return;
  // The bought players play for the user's club only when it is in the cup.
  const TeamExtra* extra = CoMyTeam && ExtraTeam ? ExtraTeam->GetComponent<TeamExtra>() : nullptr;
  const TeamInfo* user = CoMyTeam ? CalendarLists::InfoAt(r->Team, doiA) : nullptr;
  playerScore = CalendarLists::Scorers<goalCup>(r->Team, kClubs, extra ? &extra->cauthuE : nullptr,
                                                user ? user->logo : nullptr);
  CalendarLists::ShowScorers<goalCup>(topGoal.get(), playerScore);
}

void C_Calendar::ShowFixture() {
  if (const ALLTem* r = registry()) CalendarLists::ShowFixtures(fixChild.get(), r->Team, Home, Away);
}

void C_Calendar::ShowNextMatch() {
  if (const ALLTem* r = registry()) CalendarLists::ShowNextMatch(nextMat.get(), r->Team, Home, Away, doiA, doiB);
}

void C_Calendar::SaveFixture() {
  eng::Store& s = store();
  for (size_t i = 0; i < Home.size(); ++i)
    SaveKeys::WriteInt(s, SaveKeys::Key(IndexedKey::HomeLeague, static_cast<int>(i)), Home[i]);
  for (size_t i = 0; i < Home.size() && i < Away.size(); ++i)
    SaveKeys::WriteInt(s, SaveKeys::Key(IndexedKey::AwayLeague, static_cast<int>(i)), Away[i]);
  SaveKeys::WriteInt(s, SaveKeys::Key(FixedKey::trophy), 2);
  SaveKeys::WriteInt(s, SaveKeys::Key(FixedKey::doiACup), doiA);
  if (vong < CupWeeks::kQuarterFinal) {
    SaveKeys::WriteInt(s, SaveKeys::Key(FixedKey::MathIsKnockOut), 0);
    SaveKeys::WriteInt(s, SaveKeys::Key(FixedKey::MathIsFinal), 0);
    return;
  }
  SaveKeys::WriteInt(s, SaveKeys::Key(FixedKey::MathIsKnockOut), 1);
  if (vong <= CupWeeks::kFinal) SaveKeys::WriteInt(s, SaveKeys::Key(FixedKey::MathIsFinal), vong == CupWeeks::kFinal ? 1 : 0);
}

void C_Calendar::autoTisoCup() {
  const int a = static_cast<int>(SaveKeys::ReadInt(store(), SaveKeys::Key(FixedKey::WeekOfCup)));
  for (size_t i = 0; i < Home.size() && i < Away.size(); ++i) {
    const Club H = SimulatedClub::Of(ClubAt(Home[i])), A = SimulatedClub::Of(ClubAt(Away[i]));
    if (!H || !A) {
      eng::Log::Warning("cup: fixture " + std::to_string(i) + " names a place without a club and its records; " +
                        "it is not simulated");
      continue;
    }
    const int b = DrawGoals(random(), H.info->power);
    const int c = DrawGoals(random(), A.info->power);
    SimulatedClub::HoldResult(H, A, b, c);
    CupWeeks::SetSimulatedTie(*H.cup, *A.cup, a, b, c, random());
  }
}

void C_Calendar::SaveCup() {
  if (weekSaved_) {
    // A second save would store the same results again under the next week.
    eng::Log::Warning("cup: the week shown has been saved already; it is saved once");
    return;
  }
  weekSaved_ = true;
  if (buttonAuto) buttonAuto->SetActive(false);
  eng::Store& s = store();
  const int a = static_cast<int>(SaveKeys::ReadInt(s, SaveKeys::Key(FixedKey::WeekOfCup)));
  for (size_t i = 0; i < Home.size() && i < Away.size(); ++i) {
    const Club H = SimulatedClub::Of(ClubAt(Home[i])), A = SimulatedClub::Of(ClubAt(Away[i]));
    if (!H || !A) continue;
    // The away club's goals are the home club's goals against.
    const int g1 = H.side->goalF, g2 = H.side->goalA;
    CupWeeks::StoreSimulatedResult(*H.cup, *A.cup, a, g1, g2);
    CreditScorers(H, g1);
    CreditScorers(A, g2);
  }
  SaveKeys::WriteInt(s, SaveKeys::Key(FixedKey::WeekOfCup), a + 1);
  SaveKeys::WriteInt(s, SaveKeys::Key(FixedKey::LeagueOrCup), 1);
}
