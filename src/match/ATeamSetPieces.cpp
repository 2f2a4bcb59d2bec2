// Free kicks and penalties.

#include "match/ATeam.h"

void ATeam::DaPen(eng::Vector3) {
  // The penalty set-up (layouts, the ball on the spot, the kicker beside it,
  // the keeper made active) comes with the set-pieces issue; the shoot-out's
  // turn already calls it for both sides.
}
