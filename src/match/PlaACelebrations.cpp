// The outfield player's celebration run and its closing pose.

#include "match/PlaA.h"

void PlaA::ChayAnMung() {
  // The celebration run comes with the celebrations issue.
}
