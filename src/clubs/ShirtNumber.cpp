/*
 * Trims shirt text and accepts it only if a number fills the rest.
 */
#include "clubs/ShirtNumber.h"

#include <charconv>

std::optional<int> ParseShirtNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // from_chars accepts a leading '-' but not a '+'.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == ' ') return std::nullopt;
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "7a" parses as 7 without error; the end check rejects it.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}
