#include "clubs/trainning.h"

#include "clubs/SaveKeys.h"
#include "engine/core/Engine.h"
#include "engine/core/Store.h"

void trainning::SetThongTin() {
  using SaveKeys::FixedKey;
  eng::Store& s = store();
  const SaveKeys::StoreKey career = SaveKeys::Key(FixedKey::TeamToPlay);
  if (!SaveKeys::Has(s, career)) return;
  const std::int64_t club = SaveKeys::ReadInt(s, career);
  // The reader logs a damaged value and reads it as absent: no club to train.
  if (club != s.GetLong(career.name, -1)) return;
  SaveKeys::WriteInt(s, SaveKeys::Key(FixedKey::select1), club);
  SaveKeys::WriteInt(s, SaveKeys::Key(FixedKey::isTest), 1);
  // The scene manager logs a scene that is not there yet, and nothing changes.
  engine().LoadScene(ten);
}
