#pragma once
// The one rule by which a side's lineup changes during a match: a player
// (`CauThu1`, the card dragged or the tired player) moved onto the slot of
// another (`CauThu2`). Both copies of `SwapCauThu` (the squad's own, and the
// in-match panel's for side A) run it; they differ only in how roles are
// moved (`checkRole`) and what is redrawn after every outcome (`redraw`).
//
// Slots 0-9 are outfield places, 10 the keeper's, 11-28 the bench (bought
// players included). The first case that applies:
// - bench onto pitch, or pitch onto bench, the two of the same kind (both
//   keepers or neither) and neither sent off: the pending pairs change
//   (OutCT[k] goes off for Subs[k] at the next restart). A new pair needs a
//   substitution left (subsNum <= 4) and swaps the slots while the live side
//   plays on; a pending-out player dropped back swaps with his replacement
//   or with another pitch player (cancel, merge, a new outgoing player); a
//   pending-in player gives his place to another bench player. A player
//   substituted off never comes back.
// - two pitch places of the same kind: the slots swap and the live side
//   follows at once (a pending-out player with his replacement's place);
//   two pending-in players swap only their pairs.
// - anything else changes nothing.
// Invariants kept: a pending-out player sits in a bench slot but plays live
// in his replacement's place; every other pitch place holds the same player
// in the lineup and on the pitch.

#include <cstddef>
#include <functional>

#include "engine/core/GameObject.h"

class SquadOnPitch;
class TeamLineUp;

namespace SwapRule {

struct Copy {
  std::function<void(int ro1, int ro2)> checkRole;  // the role rule after a move
  std::function<void()> redraw;                     // after every outcome, refused ones too
};

// `pitch` may be null (no match): then only the lineup lists change.
void Apply(TeamLineUp& squad, SquadOnPitch* pitch, eng::GameObject* CauThu1, eng::GameObject* CauThu2,
           const Copy& copy);

// Pending pair `k` undone: its two players swap their slots back (the
// outgoing one returns to his place, the substitute to the bench), the pair
// leaves both lists and its substitution is given back.
void CancelPair(TeamLineUp& squad, size_t k);

}  // namespace SwapRule
