#pragma once
// Preparing a friendly the way the friendly screen leaves it, for the ways
// into the match that do not pass that screen yet (the main menu's friendly
// button, a watched match from the command line): the home club at registry
// position `home` is side A, `away` side B; both clubs are marked as the
// user's (`ATeam.AI` clear, the match marks side B itself), the home flag is
// set on the home club, `Autom` on it when the user only watches; each club
// wears its first kit, the away club its second when the two would look
// alike; and the friendly's keys are stored: "select1", "select2",
// "isTest" 0, "trophy" 0, "MathIsKnockOut" 1, "MathIsFinal" 1.
//
// False, changing nothing, when either position is not a club of the registry.

namespace eng {
class Store;
}
class ALLTem;

namespace scenes {

bool PrepareFriendly(eng::Store& store, ALLTem& registry, int home, int away, bool watch);

}  // namespace scenes
