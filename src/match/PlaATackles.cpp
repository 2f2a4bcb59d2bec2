// Slide tackles and the offside call of the outfield player.

#include "match/PlaA.h"

void PlaA::TacBong() {
  // The slide tackle comes with the tackles issue.
}

void PlaA::BiOffside(eng::Vector3) {
  // The offside call comes with the tackles issue.
}
