#include "lettering/CharacterWidths.h"

#include <cstddef>

std::vector<PerCharacterKe> StandardCharacterWidthPairs() {
  std::vector<PerCharacterKe> pairs;
  pairs.reserve(kStandardWidthCharacters.size());
  for (std::size_t i = 0; i < kStandardWidthCharacters.size(); ++i)
    pairs.emplace_back(kStandardWidthCharacters[i], kStandardWidths[i]);
  return pairs;
}

std::vector<float> StandardCharacterWidthsWithQuotes() {
  std::vector<float> widths;
  widths.reserve(kStandardWidthsWithQuotes.size());
  for (double w : kStandardWidthsWithQuotes) widths.push_back(static_cast<float>(w));
  return widths;
}
