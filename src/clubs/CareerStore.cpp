/*
 * Carries out the career's store writes through SaveKeys, so the screens never name a key
 * themselves. Starting a career and moving to the next season both end by setting the week
 * counters to 1, and that is what makes the league and cup records zero themselves at their next
 * load. The chosen club is read back with a test for absent and damaged values.
 */
#include "clubs/CareerStore.h"

#include "clubs/ALLTem.h"
#include "clubs/Gold.h"
#include "clubs/TeamExtra.h"
#include "clubs/SaveKeys.h"
#include "clubs/TeamInfo.h"
#include "engine/core/Store.h"

using SaveKeys::FixedKey;

namespace CareerStore {

namespace {

// Both week counters back to 1: league and cup start over.
void RestartWeeks(eng::Store& store) {
  SaveKeys::WriteInt(store, SaveKeys::Key(FixedKey::WeekOfLeague), 1);
  SaveKeys::WriteInt(store, SaveKeys::Key(FixedKey::WeekOfCup), 1);
}

}  // namespace

std::optional<int> CareerClub(const eng::Store& store) {
  const SaveKeys::StoreKey key = SaveKeys::Key(FixedKey::TeamToPlay);
  // Tested first because an absent key reads as 0, which is also the position of the registry's
  // first club.
  if (!SaveKeys::Has(store, key)) return std::nullopt;
  const std::int64_t club = SaveKeys::ReadInt(store, key);
  // The reader reads a damaged value as absent (0); the raw value tells them apart.
  if (club != store.GetLong(key.name, -1)) return std::nullopt;
  return static_cast<int>(club);
}

void WriteSeasonDefaults(eng::Store& store) {
  SaveKeys::WriteDefaultIfAbsent(store, FixedKey::WeekOfLeague);
  SaveKeys::WriteDefaultIfAbsent(store, FixedKey::WeekOfCup);
}

void WriteGraphicsDefaults(eng::Store& store) {
  SaveKeys::WriteDefaultIfAbsent(store, FixedKey::Quality_Game);
  SaveKeys::WriteDefaultIfAbsent(store, FixedKey::Fps_Game);
  SaveKeys::WriteDefaultIfAbsent(store, FixedKey::AA_Game);
}

void NewCareer(ALLTem& registry, TeamExtra& extra, Gold* money) {
  eng::Store& store = registry.store();
  for (const auto& club : registry.AllClub)
    if (club)
      if (auto* info = club->GetComponent<TeamInfo>()) info->XoaSaveTatic();
  extra.Reset();
  if (money) money->ResetGold();
  // Without this key CareerClub answers none until a club is chosen again.
  store.DeleteKey(SaveKeys::Key(FixedKey::TeamToPlay).name);
  RestartWeeks(store);
}

void NextSeason(ALLTem& registry, const std::vector<int>& places) {
  eng::Store& store = registry.store();
  // Stops at the shorter of the two lists: with 78 places, clubs 78 and 79 are left alone.
  for (size_t v = 0; v < registry.AllClub.size() && v < places.size(); ++v) {
    const auto& club = registry.AllClub[v];
    auto* info = club ? club->GetComponent<TeamInfo>() : nullptr;
    if (!info) continue;
    SaveKeys::WriteInt(store, SaveKeys::Key(info->tenSave, SaveKeys::ClubKey::Leaguepos), places[v]);
  }
  RestartWeeks(store);
}

void WipeSave(eng::Store& store) { store.DeleteAll(); }

}  // namespace CareerStore
