#pragma once
// The fixed advance of every printable character, as a fraction of the scaled
// glyph width. The fonts' glyph images are drawn to these advances, so the
// pen and the art agree whatever face the images came from.

#include <array>
#include <cstddef>
#include <vector>

#include "lettering/PerCharacterKe.h"

// Widths of codes 32 to 126, by code − 32, as written. Every other width list
// is derived from this one, so each width is written down once.
inline constexpr std::array<double, 95> kStandardWidthsWithQuotes = {
    0.201, 0.201, 0.256, 0.401, 0.401, 0.641, 0.481, 0.138, 0.24, 0.24, 0.281, 0.421,
    0.201, 0.24, 0.201, 0.201, 0.401, 0.353, 0.401, 0.401, 0.401, 0.401, 0.401, 0.401,
    0.401, 0.401, 0.201, 0.201, 0.421, 0.421, 0.421, 0.401, 0.731, 0.481, 0.481, 0.52,
    0.481, 0.481, 0.44, 0.561, 0.52, 0.201, 0.36, 0.481, 0.401, 0.6, 0.52, 0.561,
    0.481, 0.561, 0.52, 0.481, 0.44, 0.52, 0.481, 0.68, 0.481, 0.481, 0.44, 0.201,
    0.201, 0.201, 0.338, 0.401, 0.24, 0.401, 0.401, 0.36, 0.401, 0.401, 0.189, 0.401,
    0.401, 0.16, 0.16, 0.36, 0.16, 0.6, 0.401, 0.401, 0.401, 0.401, 0.24, 0.36,
    0.201, 0.401, 0.36, 0.52, 0.36, 0.36, 0.36, 0.241, 0.188, 0.241, 0.421,
};

// The first and last code of the list.
inline constexpr int kStandardWidthFirstCode = 32;
inline constexpr int kStandardWidthLastCode = 126;
static_assert(kStandardWidthsWithQuotes.size() == kStandardWidthLastCode - kStandardWidthFirstCode + 1);

// The double quote and the backslash are left out of the pairs, so their
// table entries stay 0 and the glyph after either starts on the same pixel.
constexpr bool HasStandardWidthPair(int code) {
  return code >= kStandardWidthFirstCode && code <= kStandardWidthLastCode && code != '"' && code != '\\';
}

// The width the standard pairs give `code`, in single precision; 0 for a code
// without a pair.
constexpr float StandardPairWidth(int code) {
  return HasStandardWidthPair(code)
             ? static_cast<float>(kStandardWidthsWithQuotes[static_cast<std::size_t>(code - kStandardWidthFirstCode)])
             : 0.0f;
}

// The 93 pairs both lettering components rebuild when they start, in code
// order: every code of the list except the double quote and the backslash.
std::vector<PerCharacterKe> StandardCharacterWidthPairs();

// The whole list in single precision (95 entries), with 0.256 for the double
// quote and 0.201 for the backslash.
std::vector<float> StandardCharacterWidthsWithQuotes();
