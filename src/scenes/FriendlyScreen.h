#pragma once
// The friendly set-up ("Friendly"), built in code: club 1's card on the
// left and club 2's on the right, each with its preview shirt and a kit
// button, the league page of club buttons between them with the confirm
// button, and, once both clubs are chosen, lineup, watch and play. Every
// button that leaves for the lineup or the match saves the choices first
// (`SaveChi`). ListFriendly runs it.

#include "engine/core/Scene.h"

namespace scenes {

struct FriendlyLayout {
  // The preview shirts' layers, as on the pre-match screen.
  static constexpr int kLeftShirtLayer = 20;
  static constexpr int kRightShirtLayer = 21;
};

void BuildFriendly(eng::Scene& scene);

}  // namespace scenes
