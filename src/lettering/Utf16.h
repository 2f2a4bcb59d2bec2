#pragma once
// Lettering works on 16-bit character codes, as the width table and the font
// grids are indexed by them; names arrive as UTF-8.

#include <string>
#include <string_view>

// Malformed UTF-8 bytes become U+FFFD; characters above U+FFFF become a
// surrogate pair (two codes, neither of which a lettering font defines).
std::u16string ToUtf16(std::string_view utf8);
// A lone surrogate becomes U+FFFD.
std::string ToUtf8(std::u16string_view units);
std::string ToUtf8(char16_t unit);
