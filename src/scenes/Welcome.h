#pragma once
// A plain scene that says what the game holds so far.

#include "engine/core/Scene.h"

namespace scenes {

void BuildWelcome(eng::Scene& scene);

}  // namespace scenes
