#include "clubs/SeasonRecord.h"

#include "engine/core/Store.h"

namespace SeasonRecord {

bool Running(const eng::Store& store, SaveKeys::FixedKey weekCounter) {
  return SaveKeys::ReadInt(store, SaveKeys::Key(weekCounter)) > 1;
}

std::vector<int> LoadOrReset(eng::Store& store, SaveKeys::FixedKey weekCounter,
                             std::initializer_list<SaveKeys::StoreKey> keys) {
  std::vector<int> values;
  values.reserve(keys.size());
  const bool running = Running(store, weekCounter);
  for (const SaveKeys::StoreKey& k : keys) {
    if (running) {
      // The range check keeps every record value within an int.
      values.push_back(static_cast<int>(SaveKeys::ReadInt(store, k)));
    } else {
      SaveKeys::WriteInt(store, k, 0);
      values.push_back(0);
    }
  }
  return values;
}

void AddResult(eng::Store& store, const GroupKeys& keys, int win, int draw, int lose, int goalF, int goalA,
               int goalGhi, int goalBiGhi) {
  if (goalGhi > goalBiGhi)
    SaveKeys::WriteInt(store, keys.win, win + 1);
  else if (goalGhi == goalBiGhi)
    SaveKeys::WriteInt(store, keys.draw, draw + 1);
  else
    SaveKeys::WriteInt(store, keys.lose, lose + 1);
  SaveKeys::WriteInt(store, keys.goalF, goalGhi + goalF);
  SaveKeys::WriteInt(store, keys.goalA, goalBiGhi + goalA);
}

}  // namespace SeasonRecord
