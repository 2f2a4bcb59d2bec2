/*
 * Moves a club's cup figures between the save store and this component, using the club's `tenSave`
 * to form the keys. Group figures go through SeasonRecord, while the knock-out scores have one key
 * per round, picked by the cup week.
 */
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
  SeasonRecord::LoadGroup(store(), SeasonRecord::kCup, s, *this);
  // The scores come back in the order of the keys, so the indexes below must follow this list.
  const std::vector<float> scores = SeasonRecord::LoadOrResetFloat(
      store(), SeasonRecord::kCup.week, {Key(s, ClubKey::CupgoalTK), Key(s, ClubKey::CupgoalBK), Key(s, ClubKey::CupgoalCK)});
  goalTK = scores[0];
  goalBK = scores[1];
  goalCK = scores[2];
}

void ChisoCup::SetChiso(int goalGhi, int goalBiGhi) {
  // Loading first lets a reset that is due happen before the result is added, so last season's
  // figures are not carried on.
  GetChiso();
  if (const TeamInfo* t = info())
    SeasonRecord::AddResult(store(), SeasonRecord::kCup, t->tenSave, *this, goalGhi, goalBiGhi);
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
  SeasonGoals::LoadAll<goalCup>(t->CauThu);
  SeasonGoals::LoadAll<goalCup>(t->DuBi);
}
