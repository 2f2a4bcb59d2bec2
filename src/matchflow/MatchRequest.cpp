#include "matchflow/MatchRequest.h"

#include "clubs/SaveKeys.h"

namespace {

int Read(const eng::Store& store, SaveKeys::FixedKey k) {
  return static_cast<int>(SaveKeys::ReadInt(store, SaveKeys::Key(k)));
}

}  // namespace

MatchRequest MatchRequest::Read(const eng::Store& store) {
  using K = SaveKeys::FixedKey;
  MatchRequest r;
  r.select1 = ::Read(store, K::select1);
  r.select2 = ::Read(store, K::select2);
  r.MathIsKnockOut = ::Read(store, K::MathIsKnockOut);
  r.MathIsFinal = ::Read(store, K::MathIsFinal);
  r.isTest = ::Read(store, K::isTest);
  r.trophy = ::Read(store, K::trophy);
  return r;
}

void MatchRequest::WriteFriendly(eng::Store& store, int home, int away) {
  using K = SaveKeys::FixedKey;
  // A friendly is prepared as a knock-out final: level after 90 minutes it
  // goes to extra time and a shoot-out, and the winner lifts the trophy.
  SaveKeys::WriteInt(store, SaveKeys::Key(K::trophy), 0);
  SaveKeys::WriteInt(store, SaveKeys::Key(K::MathIsKnockOut), 1);
  SaveKeys::WriteInt(store, SaveKeys::Key(K::MathIsFinal), 1);
  SaveKeys::WriteInt(store, SaveKeys::Key(K::isTest), 0);
  SaveKeys::WriteInt(store, SaveKeys::Key(K::select1), home);
  SaveKeys::WriteInt(store, SaveKeys::Key(K::select2), away);
}
