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

#include <string>

namespace eng {
class Engine;
class Store;
}
class ALLTem;

namespace scenes {

bool PrepareFriendly(eng::Store& store, ALLTem& registry, int home, int away, bool watch);

// A watched friendly on an engine made for it alone, with no window (the
// tools that play whole matches): the null renderer at 1280×720, null audio
// and the platform's stand-ins, the game's data, the friendly prepared as
// above and the match scene loaded. False with `error` set when the data do
// not load or the clubs cannot play.
bool OpenHeadlessFriendly(eng::Engine& engine, int home, int away, std::string& error);

}  // namespace scenes
