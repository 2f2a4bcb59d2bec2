// Placeholders until the kick actions and the set pieces land.
#include "match/PlaA.h"

eng::Routine PlaA::ShotBong() { co_return; }
eng::Routine PlaA::ChuyenBong() { co_return; }
