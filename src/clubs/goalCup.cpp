/*
 * Keeps one player's cup goal and red counts in the save store, under keys built from his ChiSo
 * component; without a ChiSo each call does nothing.
 */
#include "clubs/goalCup.h"

#include "clubs/ChiSo.h"
#include "clubs/SeasonRecord.h"

using SaveKeys::Key;
using SaveKeys::PlayerKey;

ChiSo* goalCup::player() const { return GetComponent<ChiSo>(); }

void goalCup::GetChiso() {
  const ChiSo* p = player();
  if (!p) return;
  auto v = SeasonRecord::LoadOrReset(store(), SaveKeys::FixedKey::WeekOfCup,
                                     {Key(p->ten, p->soAo, PlayerKey::Cupgoal), Key(p->ten, p->soAo, PlayerKey::Cupred)});
  goal = v[0];
  red = v[1];
}

void goalCup::SetChiso(int goalGhi) {
  const ChiSo* p = player();
  if (!p) return;
  goal += goalGhi;
  SaveKeys::WriteInt(store(), Key(p->ten, p->soAo, PlayerKey::Cupgoal), goal);
}

// Overwrites the stored count and leaves the field red unchanged.
void goalCup::SetRed(int redNhan) {
  if (const ChiSo* p = player()) SaveKeys::WriteInt(store(), Key(p->ten, p->soAo, PlayerKey::Cupred), redNhan);
}
