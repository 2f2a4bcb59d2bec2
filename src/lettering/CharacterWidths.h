#pragma once
// The fixed advance of every printable character, as a fraction of the scaled
// glyph width. The fonts' glyph images are drawn to these advances, so the
// pen and the art agree whatever face the images came from.

#include <array>
#include <vector>

#include "lettering/PerCharacterKe.h"

// Two lists paired by position: a slip in either shifts every later width, so
// the lettering tests check each character against its width.
inline constexpr std::array<const char*, 93> kStandardWidthCharacters = {
    " ", "!", "#", "$", "%", "&", "'", "(", ")", "*", "+", ",", "-", ".", "/", "0",
    "1", "2", "3", "4", "5", "6", "7", "8", "9", ":", ";", "<", "=", ">", "?", "@",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P",
    "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "[", "]", "^", "_", "`", "a",
    "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q",
    "r", "s", "t", "u", "v", "w", "x", "y", "z", "{", "|", "}", "~",
};

inline constexpr std::array<float, 93> kStandardWidths = {
    0.201f, 0.201f, 0.401f, 0.401f, 0.641f, 0.481f, 0.138f, 0.24f, 0.24f, 0.281f, 0.421f, 0.201f,
    0.24f, 0.201f, 0.201f, 0.401f, 0.353f, 0.401f, 0.401f, 0.401f, 0.401f, 0.401f, 0.401f, 0.401f,
    0.401f, 0.201f, 0.201f, 0.421f, 0.421f, 0.421f, 0.401f, 0.731f, 0.481f, 0.481f, 0.52f, 0.481f,
    0.481f, 0.44f, 0.561f, 0.52f, 0.201f, 0.36f, 0.481f, 0.401f, 0.6f, 0.52f, 0.561f, 0.481f,
    0.561f, 0.52f, 0.481f, 0.44f, 0.52f, 0.481f, 0.68f, 0.481f, 0.481f, 0.44f, 0.201f, 0.201f,
    0.338f, 0.401f, 0.24f, 0.401f, 0.401f, 0.36f, 0.401f, 0.401f, 0.189f, 0.401f, 0.401f, 0.16f,
    0.16f, 0.36f, 0.16f, 0.6f, 0.401f, 0.401f, 0.401f, 0.401f, 0.24f, 0.36f, 0.201f, 0.401f,
    0.36f, 0.52f, 0.36f, 0.36f, 0.36f, 0.241f, 0.188f, 0.241f, 0.421f,
};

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

// The 93 pairs both lettering components rebuild when they start, in code
// order: every printable character from space to tilde except the double quote
// and the backslash, which keep a width of 0.
std::vector<PerCharacterKe> StandardCharacterWidthPairs();

// Widths of codes 32 to 126 (95 entries), with 0.256 for the double quote and
// 0.201 for the backslash.
std::vector<float> StandardCharacterWidthsWithQuotes();
