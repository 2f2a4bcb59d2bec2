#pragma once
// Shirt numbers are text (`ChiSo.soAo`) and form part of the per-player save
// keys; where numbers are compared they are read as decimal integers.

#include <optional>
#include <string_view>

// The number of a shirt text: decimal digits, with surrounding spaces and a
// leading '+' or '-' allowed. Anything else ("", "7a", a number past the int
// range) is no number.
std::optional<int> ParseShirtNumber(std::string_view text);
