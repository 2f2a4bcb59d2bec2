/*
 * Keeps the stored balance and its copy in `vang` in step, and formats it for the display. Changes
 * go to the store and `vang` but not to the screen, so a caller that wants them seen calls
 * ShowGold afterwards.
 */
#include "clubs/Gold.h"

#include "clubs/SaveKeys.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

using SaveKeys::FixedKey;

void Gold::Start() {
  SaveKeys::WriteGivenIfAbsent(store(), FixedKey::Gold, static_cast<double>(DefaultGold));
  vang = SaveKeys::ReadInt(store(), SaveKeys::Key(FixedKey::Gold));
  ShowGold();
}

void Gold::ShowGold() {
  eng::GameObject* display = sGold ? sGold->child(0) : nullptr;
  if (!display) return;
  if (auto* text = display->GetComponent<eng::Text>()) text->text = "$ " + GoldToString(vang);
  eng::Log::Info(display->name);
}

void Gold::SetGold(std::int64_t vv) {
  // Starts from the stored balance, not `vang`, so a change stored elsewhere since the last load
  // is kept.
  vang = SaveKeys::ReadInt(store(), SaveKeys::Key(FixedKey::Gold)) + vv;
  SaveKeys::WriteInt(store(), SaveKeys::Key(FixedKey::Gold), vang);
}

void Gold::ResetGold() {
  SaveKeys::WriteInt(store(), SaveKeys::Key(FixedKey::Gold), DefaultGold);
  vang = SaveKeys::ReadInt(store(), SaveKeys::Key(FixedKey::Gold));
}

std::string Gold::GoldToString(std::int64_t G) {
  std::string digits = std::to_string(G);
  std::string sign;
  // The sign is taken off before grouping; counted as a digit it would turn -950 into "-,950".
  if (!digits.empty() && digits[0] == '-') {
    sign = "-";
    digits.erase(0, 1);
  }
  std::string out;
  const size_t n = digits.size();
  for (size_t i = 0; i < n; ++i) {
    // A comma goes in wherever a multiple of three digits remains: 22500000 has eight, so before
    // indexes 2 and 5. The i > 0 test keeps 950 from starting with one.
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return sign + out;
}
