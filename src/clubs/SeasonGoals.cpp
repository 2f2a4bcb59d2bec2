/*
 * Moves one player's goals and red cards between fields and store, looking up his `ChiSo` afresh
 * on every call.
 */
#include "clubs/SeasonGoals.h"

#include "clubs/ChiSo.h"

using SaveKeys::Key;

ChiSo* SeasonGoals::player() const { return GetComponent<ChiSo>(); }

void SeasonGoals::GetChiso() {
  const ChiSo* p = player();
  if (!p) return;
  auto v = SeasonRecord::LoadOrReset(store(), competition_->week,
                                     {Key(p->ten, p->KeyNumber(), competition_->goal), Key(p->ten, p->KeyNumber(), competition_->red)});
  // Values follow the order of the keys passed above: goals, then reds.
  goal = v[0];
  red = v[1];
}

void SeasonGoals::SetChiso(int goalGhi) {
  const ChiSo* p = player();
  if (!p) return;
  goal += goalGhi;
  SaveKeys::WriteInt(store(), Key(p->ten, p->KeyNumber(), competition_->goal), goal);
}

// The field `red` keeps its old value until the next load.
void SeasonGoals::SetRed(int redNhan) {
  if (const ChiSo* p = player()) SaveKeys::WriteInt(store(), Key(p->ten, p->KeyNumber(), competition_->red), redNhan);
}
