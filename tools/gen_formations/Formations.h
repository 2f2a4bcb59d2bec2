#pragma once
// The formations of the lineup screen as the designers drew them: a name and
// the eleven spots, in lineup-slot order.
//
// Spots are fractions of the pitch picture: x from the left touchline (0) to
// the right one (1), y from the side's own goal line (0) to the far one (1).
// The club data fills the slots as 0-1 attackers, 2-5 midfielders (left to
// right), 6-9 defenders (left to right) and 10 the keeper, so every formation
// keeps that order.

#include <array>
#include <string>
#include <vector>

namespace genformations {

struct Spot {
  double x, y;
};

struct Formation {
  std::string name;  // shown on the screen; also the layout's animation state
  std::string slug;  // file and clip name
  std::array<Spot, 11> spots;
};

const std::vector<Formation>& AllFormations();

}  // namespace genformations
