/*
 * Turns numbers into display text without using the locale.
 */
#include "matchflow/MatchText.h"

#include <charconv>
#include <cmath>

namespace MatchText {

int RoundHalfEven(float v) {
  const float f = std::floor(v);
  // `floor` keeps this within 0 to 1 for negative input too: −2.5 gives −3 and 0.5, and as −3 is
  // odd the result is −2.
  const float d = v - f;
  const int n = static_cast<int>(f);
  if (d > 0.5f) return n + 1;
  if (d < 0.5f) return n;
  return n % 2 == 0 ? n : n + 1;
}

std::string ShortestDecimal(float v) {
  char buf[32];
  const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, v);
  // `to_chars` writes no terminator, so the length comes from `r.ptr`.
  return std::string(buf, r.ptr);
}

std::string ClockField(float v) { return (v < 10.0f ? "0" : "") + ShortestDecimal(v); }

}  // namespace MatchText
