#include "clubs/trainning.h"

#include "clubs/CareerStore.h"
#include "clubs/SaveKeys.h"
#include "engine/core/Engine.h"
#include "engine/core/Store.h"

void trainning::SetThongTin() {
  using SaveKeys::FixedKey;
  eng::Store& s = store();
  // No career (or a damaged one): no club to train.
  const std::optional<int> club = CareerStore::CareerClub(s);
  if (!club) return;
  SaveKeys::WriteInt(s, SaveKeys::Key(FixedKey::select1), *club);
  SaveKeys::WriteInt(s, SaveKeys::Key(FixedKey::isTest), 1);
  // The scene manager logs a scene that is not there yet, and nothing changes.
  engine().LoadScene(ten);
}
