#pragma once
// The season screen ("Season"), built in code: the next-match panel on the
// left (the user's crest and club, the next match, the button that goes on),
// the squad card of the user's club on the right, the next-season panel over
// everything once the league is over. SeasonM runs it.

#include "engine/core/Scene.h"

namespace scenes {

void BuildSeason(eng::Scene& scene);

}  // namespace scenes
