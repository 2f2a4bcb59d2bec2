#pragma once
// The lineup screen ("LineUp"), built in code: the club header and the back
// button across the top; the pitch picture with the formation layout and the
// cards of slots 0 to 10 on the left; the formation chooser and the four role
// cards in the middle; the bench (or, in league and cup matches, the bought
// players) with the tactic and training buttons on the right; the message
// panel over everything. LineUpFriend fills it when the scene starts.
//
// BACK returns to the screen the lineup was opened from, or to the menu while
// that screen is not built yet. START TRAINING is greyed out while there is
// no match scene; with no career it trains the club shown.
//
// Everything sits in a 1280×720 frame centred on the canvas, so positions are
// the reference screen's at any window shape.

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "scenes/LineUpWidgets.h"

namespace scenes {

struct LineUpLayout {
  static constexpr eng::Vector2 kCardSize = LineUpWidgets::kCardSize;
  static constexpr eng::Vector2 kPitchCorner = LineUpWidgets::kPitchCorner;
};

void BuildLineUp(eng::Scene& scene);

}  // namespace scenes
