#include "clubs/ChisoLeague.h"

#include "clubs/SeasonRecord.h"
#include "clubs/TeamInfo.h"
#include "clubs/goalLeague.h"

using SaveKeys::ClubKey;
using SaveKeys::Key;

TeamInfo* ChisoLeague::info() const { return GetComponent<TeamInfo>(); }

void ChisoLeague::GetChiso() {
  const TeamInfo* t = info();
  if (!t) return;
  const auto& s = t->tenSave;
  auto v = SeasonRecord::LoadOrReset(store(), SaveKeys::FixedKey::WeekOfLeague,
                                     {Key(s, ClubKey::Leaguewin), Key(s, ClubKey::Leaguedraw),
                                      Key(s, ClubKey::Leaguelose), Key(s, ClubKey::LeagueGoalF),
                                      Key(s, ClubKey::LeagueGoalA)});
  win = v[0];
  draw = v[1];
  lose = v[2];
  GoalF = v[3];
  GoalA = v[4];
  HieuSo = GoalF - GoalA;
  DiemSo = 3 * win + draw;
}

void ChisoLeague::SetChiso(int goalGhi, int goalBiGhi) {
  GetChiso();
  const TeamInfo* t = info();
  if (!t) return;
  const auto& s = t->tenSave;
  SeasonRecord::AddResult(store(),
                          {Key(s, ClubKey::Leaguewin), Key(s, ClubKey::Leaguedraw), Key(s, ClubKey::Leaguelose),
                           Key(s, ClubKey::LeagueGoalF), Key(s, ClubKey::LeagueGoalA)},
                          win, draw, lose, GoalF, GoalA, goalGhi, goalBiGhi);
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
  for (const auto& p : t->CauThu)
    if (p)
      if (auto* g = p->GetComponent<goalLeague>()) g->GetChiso();
  for (const auto& p : t->DuBi)
    if (p)
      if (auto* g = p->GetComponent<goalLeague>()) g->GetChiso();
}
