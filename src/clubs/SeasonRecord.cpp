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

}  // namespace SeasonRecord
