#pragma once
// The few number-to-text rules the match's displays share.

#include <string>

namespace MatchText {

// To the nearest whole number, halves to even (59.5 gives 60, 58.5 gives 58).
int RoundHalfEven(float v);
// The shortest decimal text that reads back as `v`: 8 gives "8", 0.3f gives
// "0.3", 60 gives "60" (never "8.000000").
std::string ShortestDecimal(float v);
// One field of the match clock: the shortest text, with a "0" in front below
// 10 (7 gives "07", 45 gives "45", 105 gives "105").
std::string ClockField(float v);

}  // namespace MatchText
