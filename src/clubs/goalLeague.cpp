/*
 * Loads a player's league goal and red counts from the save store and writes them back under keys
 * built from his ChiSo; with no ChiSo nothing is read or written.
 */
#include "clubs/goalLeague.h"

#include "clubs/ChiSo.h"
#include "clubs/SeasonRecord.h"

using SaveKeys::Key;
using SaveKeys::PlayerKey;

ChiSo* goalLeague::player() const { return GetComponent<ChiSo>(); }

void goalLeague::GetChiso() {
  const ChiSo* p = player();
  if (!p) return;
  auto v = SeasonRecord::LoadOrReset(store(), SaveKeys::FixedKey::WeekOfLeague,
                                     {Key(p->ten, p->soAo, PlayerKey::Leaguegoal), Key(p->ten, p->soAo, PlayerKey::Leaguered)});
  goal = v[0];
  red = v[1];
}

void goalLeague::SetChiso(int goalGhi) {
  const ChiSo* p = player();
  if (!p) return;
  // The sum replaces the stored total, so GetChiso must have loaded goal.
  goal += goalGhi;
  SaveKeys::WriteInt(store(), Key(p->ten, p->soAo, PlayerKey::Leaguegoal), goal);
}

void goalLeague::SetRed(int redNhan) {
  if (const ChiSo* p = player()) SaveKeys::WriteInt(store(), Key(p->ten, p->soAo, PlayerKey::Leaguered), redNhan);
}
