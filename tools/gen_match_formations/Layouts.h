#pragma once
// The match's formation layouts: where a side's eleven spots stand in each
// situation, drawn from the lineup screen's diagram of the formation.
//
// Everything is in the side's own frame (pitch units): x runs from the side's
// own goal line (-16.4) to the goal it attacks (+16.4), z across the pitch
// with the side's left touchline at +10.6 (a side attacking +x has its left
// at +z). Spot i belongs to lineup slot i: 0-1 attackers, 2-5 midfielders,
// 6-9 defenders, 10 the keeper.

#include <array>
#include <string>
#include <vector>

namespace genmatchformations {

struct Spot {
  double x = 0, z = 0;
};
using Layout = std::array<Spot, 11>;

// A formation as the lineup screen draws it: places in canvas units from the
// pitch picture's centre, x to the right, y up the pitch (own goal at -y).
struct Diagram {
  std::string name;
  std::string slug;  // file names
  std::array<Spot, 11> places;  // Spot::x = canvas x, Spot::z = canvas y
  double halfWidth = 300;       // half the picture's width, canvas units
};

// The diagram reduced to what the layouts use: per outfield slot its depth
// (0 the deepest defender, 1 the highest attacker) and its side (-1 the left
// touchline of the picture, +1 the right one).
struct Shape {
  std::array<double, 10> depth{};
  std::array<double, 10> side{};
};
Shape ShapeOf(const Diagram& d);

// The 24 zone centres, marker k = 6 * row + column.
Spot ZoneCentre(int zone);

Layout ZoneLayout(const Shape& s, int zone, bool withBall);
Layout KickOffLayout(const Shape& s, bool withBall);
// The set pieces are one drawing each, the same for every formation: the
// attacking side's spots and the defending side's, both drawn in the
// attacking side's frame so that the two can be checked against each other.
Layout CornerLayout(bool withBall);
Layout PenaltyLayout(bool withBall);
Layout ShootoutLayout(bool withBall);

// The defending side's drawing turned into that side's own frame.
Layout Mirrored(const Layout& l);

// Fixed keeper spots.
inline constexpr Spot kKeeperSpot{-15.9, 0};
inline constexpr Spot kKeeperPenaltySpot{-16.2, 0};

}  // namespace genmatchformations
