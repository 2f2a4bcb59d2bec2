/*
 * Turns the constexpr width list into single-precision vectors, one as character pairs and one as
 * the full list.
 */
#include "lettering/CharacterWidths.h"

#include <string>

std::vector<PerCharacterKe> StandardCharacterWidthPairs() {
  std::vector<PerCharacterKe> pairs;
  pairs.reserve(kStandardWidthsWithQuotes.size());
  // Code 65, for example, becomes the pair "A" with 0.481, entry 33 of the list.
  for (int code = kStandardWidthFirstCode; code <= kStandardWidthLastCode; ++code)
    if (HasStandardWidthPair(code)) pairs.emplace_back(std::string(1, static_cast<char>(code)), StandardPairWidth(code));
  return pairs;
}

std::vector<float> StandardCharacterWidthsWithQuotes() {
  std::vector<float> widths;
  widths.reserve(kStandardWidthsWithQuotes.size());
  for (double w : kStandardWidthsWithQuotes) widths.push_back(static_cast<float>(w));
  return widths;
}
