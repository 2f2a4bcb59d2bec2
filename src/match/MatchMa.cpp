#include "match/MatchMa.h"

void MatchMa::OnEnable() {
  if (setUp_) return;
  setUp_ = true;
  SetUp();
}

void MatchMa::Update() {}

void MatchMa::SetUp() {}

void MatchMa::SpawnSides(bool) {}

void MatchMa::SpawnOfficials() {}

eng::Routine MatchMa::KickOff() { co_return; }
eng::Routine MatchMa::CornerFalse() { co_return; }
eng::Routine MatchMa::PhatFalse() { co_return; }
eng::Routine MatchMa::PenFalse() { co_return; }
