#include "clubs/ChisoCup.h"

#include "clubs/SeasonRecord.h"
#include "clubs/TeamInfo.h"
#include "clubs/goalCup.h"

using SaveKeys::ClubKey;
using SaveKeys::FixedKey;
using SaveKeys::Key;

TeamInfo* ChisoCup::info() const { return GetComponent<TeamInfo>(); }

void ChisoCup::GetChiso() {
  const TeamInfo* t = info();
  if (!t) return;
  const auto& s = t->tenSave;
  auto v = SeasonRecord::LoadOrReset(store(), FixedKey::WeekOfCup,
                                     {Key(s, ClubKey::Cupwin), Key(s, ClubKey::Cupdraw), Key(s, ClubKey::Cuplose),
                                      Key(s, ClubKey::CupGoalF), Key(s, ClubKey::CupGoalA)});
  win = v[0];
  draw = v[1];
  lose = v[2];
  GoalF = v[3];
  GoalA = v[4];
  HieuSo = GoalF - GoalA;
  DiemSo = 3 * win + draw;
  float* scores[] = {&goalTK, &goalBK, &goalCK};
  const ClubKey keys[] = {ClubKey::CupgoalTK, ClubKey::CupgoalBK, ClubKey::CupgoalCK};
  const bool running = SeasonRecord::Running(store(), FixedKey::WeekOfCup);
  for (int i = 0; i < 3; ++i) {
    if (running) {
      *scores[i] = SaveKeys::ReadFloat(store(), Key(s, keys[i]));
    } else {
      SaveKeys::WriteFloat(store(), Key(s, keys[i]), 0.0f);
      *scores[i] = 0.0f;
    }
  }
}

void ChisoCup::SetChiso(int goalGhi, int goalBiGhi) {
  GetChiso();
  const TeamInfo* t = info();
  if (!t) return;
  const auto& s = t->tenSave;
  SeasonRecord::AddResult(store(),
                          {Key(s, ClubKey::Cupwin), Key(s, ClubKey::Cupdraw), Key(s, ClubKey::Cuplose),
                           Key(s, ClubKey::CupGoalF), Key(s, ClubKey::CupGoalA)},
                          win, draw, lose, GoalF, GoalA, goalGhi, goalBiGhi);
}

void ChisoCup::SetKnockOut(float goalG) {
  GetChiso();
  const TeamInfo* t = info();
  if (!t) return;
  switch (SaveKeys::ReadInt(store(), Key(FixedKey::WeekOfCup))) {
    case 4: SaveKeys::WriteFloat(store(), Key(t->tenSave, ClubKey::CupgoalTK), goalG); break;
    case 5: SaveKeys::WriteFloat(store(), Key(t->tenSave, ClubKey::CupgoalBK), goalG); break;
    case 6: SaveKeys::WriteFloat(store(), Key(t->tenSave, ClubKey::CupgoalCK), goalG); break;
    default: break;
  }
}

void ChisoCup::GetALLGoalFromCT() {
  const TeamInfo* t = info();
  if (!t) return;
  for (const auto& p : t->CauThu)
    if (p)
      if (auto* g = p->GetComponent<goalCup>()) g->GetChiso();
  for (const auto& p : t->DuBi)
    if (p)
      if (auto* g = p->GetComponent<goalCup>()) g->GetChiso();
}
