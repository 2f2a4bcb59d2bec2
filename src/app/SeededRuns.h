#pragma once
// What the seeded match tools (statistics run, restart soak) share: their
// run options and the club names they print.

#include <cstdint>
#include <string>

class ALLTem;

namespace app {

struct SeededRuns {
  int matches = 20;
  int from = 1;  // the first match played, from 1, with its own clubs and seed
  long frames = 3600;
  std::uint64_t seed = 1;
};

// One "--matches N", "--from I", "--frames F" or "--seed S" (each at least
// 1); false when `name` is none of them or `value` is not a number in range.
bool TakeSeededRunOption(const std::string& name, const std::string& value, SeededRuns& runs);

// The short name of the club at registry position i, or the position itself.
std::string ClubShortName(const ALLTem& registry, int i);

}  // namespace app
