#pragma once
// Pictures of the lineup screen: the pitch the cards stand on, and the small
// diagram of each formation shown beside its name.

#include "Formations.h"
#include "engine/render/Texture2D.h"

namespace genformations {

// A striped pitch seen from above, the side's own goal at the bottom.
eng::TexturePtr PaintPitch(int width, int height);

// A small pitch with one dot per spot, coloured by line (attack, midfield,
// defence, keeper).
eng::TexturePtr PaintFormation(const Formation& f, int width, int height);

}  // namespace genformations
