#pragma once
// The transfer market ("Transfers"), built in code: the league page of club
// buttons on the left, the list of a club's players (or of the bought ones)
// in the middle, the card of the player pressed on the right with its buy
// and sell buttons, and the balance in the top bar. Transferr runs it.

#include "engine/core/Scene.h"

namespace scenes {

void BuildTransfers(eng::Scene& scene);

}  // namespace scenes
