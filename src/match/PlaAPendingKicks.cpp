// Placeholder until the kick actions land.
#include "match/PlaA.h"

eng::Routine PlaA::ShotBong() { co_return; }
