#pragma once
// The graphics settings ("Settings"), built in code: one panel with the
// resolution slider and the frame-rate and texture buttons, open from the
// start; BACK stores the choices and returns to the menu. SetFrame runs it.
//
// The stored settings take effect where a scene holds a SetFrame: this
// screen, and the main menu through AddGraphicsSettings, so they are applied
// when the game opens and whenever the player comes back to the menu.

#include "engine/core/Scene.h"

namespace scenes {

void BuildSettings(eng::Scene& scene);

// A SetFrame without a panel: applies the stored settings when `scene` starts.
void AddGraphicsSettings(eng::Scene& scene);

}  // namespace scenes
