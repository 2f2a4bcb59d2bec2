/*
 * Fills a `MatchRequest` from the store, one integer per key.
 */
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
  // The leading `::` reaches the helper above; a plain `Read` would find the static member of the
  // same name, which takes no key.
  r.select1 = ::Read(store, K::select1);
  r.select2 = ::Read(store, K::select2);
  r.MathIsKnockOut = ::Read(store, K::MathIsKnockOut);
  r.MathIsFinal = ::Read(store, K::MathIsFinal);
  r.isTest = ::Read(store, K::isTest);
  r.trophy = ::Read(store, K::trophy);
  return r;
}
