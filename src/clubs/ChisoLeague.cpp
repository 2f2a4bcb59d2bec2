/*
 * Moves a club's league figures and final place between the save store and this component, with
 * keys formed from the club's `tenSave`. The season's record goes through SeasonRecord, whereas
 * the final place is written and read directly and so escapes the reset.
 */
#include "clubs/ChisoLeague.h"

#include "clubs/SeasonRecord.h"
#include "clubs/TeamInfo.h"
#include "clubs/goalLeague.h"

using SaveKeys::ClubKey;
using SaveKeys::Key;

TeamInfo* ChisoLeague::info() const { return GetComponent<TeamInfo>(); }

void ChisoLeague::GetChiso() {
  if (const TeamInfo* t = info()) SeasonRecord::LoadGroup(store(), SeasonRecord::kLeague, t->tenSave, *this);
}

void ChisoLeague::SetChiso(int goalGhi, int goalBiGhi) {
  // A reset due in round 1 must come before the addition, or it would wipe the new result at the
  // next load.
  GetChiso();
  if (const TeamInfo* t = info())
    SeasonRecord::AddResult(store(), SeasonRecord::kLeague, t->tenSave, *this, goalGhi, goalBiGhi);
}

void ChisoLeague::SetVitri(int vt) {
  if (const TeamInfo* t = info()) SaveKeys::WriteInt(store(), Key(t->tenSave, ClubKey::Leaguepos), vt);
}

void ChisoLeague::GetVitri() {
  if (const TeamInfo* t = info())
    pos = static_cast<int>(SaveKeys::ReadInt(store(), Key(t->tenSave, ClubKey::Leaguepos)));
}

void ChisoLeague::GetALLGoalFromCT() {
  const TeamInfo* t = info();
  if (!t) return;
  SeasonGoals::LoadAll<goalLeague>(t->CauThu);
  SeasonGoals::LoadAll<goalLeague>(t->DuBi);
}
