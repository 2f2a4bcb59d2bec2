#pragma once
// The pre-match screen of a league or cup match ("PreMatch"), built in code:
// the home club's card on the left and the away club's on the right, each
// with its preview shirt and a kit button; lineup, watch and play below.
// ListLeague runs it. Every button that leaves saves the choices first
// (`SaveChi`), so the lineup screen and the match read them fresh.

#include "engine/core/Scene.h"

namespace scenes {

struct PreMatchLayout {
  // The preview shirts' layers: each seen by its own card's camera only.
  static constexpr int kLeftShirtLayer = 20;
  static constexpr int kRightShirtLayer = 21;
};

void BuildPreMatch(eng::Scene& scene);

}  // namespace scenes
