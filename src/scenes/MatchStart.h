#pragma once
// A friendly prepared without its screen (a watched match from the command
// line, tests and benchmarks of the match): what the friendly screen leaves
// once the two clubs are chosen and watch (`watch`) or play is pressed
// (ListFriendly::PrepareMatch: "select1" = `home`, "select2" = `away`,
// "isTest" 0, "trophy" 0, "MathIsKnockOut" 1, "MathIsFinal" 1, the home and
// control flags on both clubs, both in their first kits). Then, as a user
// would on the screen's kit button, the away club changes to its second kit
// when the two first kits look alike.
//
// False, changing nothing, when either position is not a club of the
// registry or both are the same club.

namespace eng {
class Store;
}
class ALLTem;

namespace scenes {

bool PrepareFriendly(eng::Store& store, ALLTem& registry, int home, int away, bool watch);

}  // namespace scenes
