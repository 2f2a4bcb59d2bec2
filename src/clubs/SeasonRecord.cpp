#include "clubs/SeasonRecord.h"

#include "engine/core/Store.h"

namespace SeasonRecord {

namespace {

// The stored values of the competition count from week 2 on.
bool Running(const eng::Store& store, SaveKeys::FixedKey weekCounter) {
  return SaveKeys::ReadInt(store, SaveKeys::Key(weekCounter)) > 1;
}

// The record's values are ints, and the knock-out scores floats.
void Get(const eng::Store& store, const SaveKeys::StoreKey& k, int& v) {
  // The range check keeps every record value within an int.
  v = static_cast<int>(SaveKeys::ReadInt(store, k));
}
void Get(const eng::Store& store, const SaveKeys::StoreKey& k, float& v) { v = SaveKeys::ReadFloat(store, k); }
void Put(eng::Store& store, const SaveKeys::StoreKey& k, int v) { SaveKeys::WriteInt(store, k, v); }
void Put(eng::Store& store, const SaveKeys::StoreKey& k, float v) { SaveKeys::WriteFloat(store, k, v); }

template <class V>
std::vector<V> Load(eng::Store& store, SaveKeys::FixedKey weekCounter, std::initializer_list<SaveKeys::StoreKey> keys) {
  std::vector<V> values;
  values.reserve(keys.size());
  const bool running = Running(store, weekCounter);
  for (const SaveKeys::StoreKey& k : keys) {
    V v{};
    if (running)
      Get(store, k, v);
    else
      Put(store, k, v);
    values.push_back(v);
  }
  return values;
}

}  // namespace

std::vector<int> LoadOrReset(eng::Store& store, SaveKeys::FixedKey weekCounter,
                             std::initializer_list<SaveKeys::StoreKey> keys) {
  return Load<int>(store, weekCounter, keys);
}

std::vector<float> LoadOrResetFloat(eng::Store& store, SaveKeys::FixedKey weekCounter,
                                    std::initializer_list<SaveKeys::StoreKey> keys) {
  return Load<float>(store, weekCounter, keys);
}

}  // namespace SeasonRecord
