#include "Layouts.h"

#include <algorithm>
#include <cmath>

namespace genmatchformations {

namespace {

// The zone grid: markers 5.8 apart, columns from the own goal, row 0 along
// the left touchline.
constexpr double kColumnX[6] = {-14.5, -8.7, -2.9, 2.9, 8.7, 14.5};
constexpr double kRowZ[4] = {8.7, 2.9, -2.9, -8.7};

// Spots stay at least a unit inside the touchlines (10.6) so that a player
// who overshoots his spot is still on the pitch.
constexpr double kMaxZ = 9.6;

double Lerp(double a, double b, double t) { return a + (b - a) * t; }

// The two sides' spots sit on different z lattices: with the ball on half
// units, without it on whole units. Both lattices are symmetric under the
// 180° turn of the other end, so whatever the two formations and zones, an
// attacker's spot and a defender's spot are never closer than half a unit:
// teleported restarts cannot drop two bodies into each other.
double OnLattice(double z, bool withBall) {
  const double offset = withBall ? 0.5 : 0.0;
  const double edge = std::floor(kMaxZ - offset) + offset;
  return std::clamp(std::round(z - offset) + offset, -edge, edge);
}

// Progress of the ball up the pitch: 0 in the own goal's column, 1 in the
// attacked goal's.
double Progress(double ballX) { return (ballX - kColumnX[0]) / (kColumnX[5] - kColumnX[0]); }

bool IsFullBack(const Shape& s, int slot) { return slot >= 6 && std::fabs(s.side[slot]) > 0.5; }

// The outfield block between a back line and a front line, `width` the z of a
// player drawn at the picture's touchline, shifted across by `shiftZ`.
Layout Block(const Shape& s, double back, double front, double width, double shiftZ, double fullBackPush,
             bool withBall) {
  Layout l;
  for (int i = 0; i < 10; ++i) {
    double x = back + s.depth[i] * (front - back);
    if (IsFullBack(s, i)) x += fullBackPush;
    // The picture's left (side < 0) is the side's left, +z.
    l[i] = {x, OnLattice(shiftZ - s.side[i] * width, withBall)};
  }
  l[10] = kKeeperSpot;
  return l;
}

}  // namespace

Shape ShapeOf(const Diagram& d) {
  double low = 1e9, high = -1e9;
  for (int i = 0; i < 10; ++i) {
    low = std::min(low, d.places[i].z);
    high = std::max(high, d.places[i].z);
  }
  Shape s;
  for (int i = 0; i < 10; ++i) {
    s.depth[i] = high > low ? (d.places[i].z - low) / (high - low) : 0.5;
    s.side[i] = d.places[i].x / d.halfWidth;
  }
  return s;
}

Spot ZoneCentre(int zone) { return {kColumnX[zone % 6], kRowZ[zone / 6]}; }

Layout ZoneLayout(const Shape& s, int zone, bool withBall) {
  const Spot ball = ZoneCentre(zone);
  const double t = Progress(ball.x);
  if (withBall) {
    // In possession the side stretches: the back line climbs from the edge of
    // its own area to just past halfway as the ball goes up, the front line
    // from halfway into the attacked area, full backs overlap, wide players
    // hug the touchlines, and the block leans only a little to the ball.
    const double back = Lerp(-11.0, 2.0, t);
    const double front = Lerp(1.5, 12.8, t);
    return Block(s, back, front, 12.5, 0.25 * ball.z, 2.5 * t, true);
  }
  // Without it the side stays compact and goal-side: a block about 6 to 10
  // deep and 10 wide, its back line deep in the own area when the ball is
  // there and never past -2.5, sliding well across to the ball's side.
  const double back = Lerp(-13.6, -2.5, t);
  const double depth = Lerp(5.5, 10.0, t);
  return Block(s, back, back + depth, 7.0, 0.5 * ball.z, 0.0, false);
}

Layout KickOffLayout(const Shape& s, bool withBall) {
  if (withBall) {
    // Everyone in the own half, the kicker at the ball (0.12 behind the
    // centre, within his pick-up reach), the rest at least 1 from it.
    Layout l = Block(s, -9.5, -1.2, 11.0, 0.0, 0.0, true);
    for (int i = 0; i < 10; ++i) l[i].x = std::min(l[i].x, -0.6);
    l[0] = {-0.12, 0.0};
    return l;
  }
  // Outside the centre circle (2.85) and off the halfway line.
  return Block(s, -10.0, -3.3, 9.0, 0.0, 0.0, false);
}

Layout CornerLayout(bool withBall) {
  if (withBall) {
    // Two attackers at the posts' side of the goal area where the corner
    // comes down at heading height, three more round the penalty spot, one at
    // the edge for the rebound; a centre back goes up, three stay back.
    return {{{14.6, 2.5}, {14.9, -2.5}, {12.6, 3.5}, {13.2, 0.5}, {10.4, -0.5}, {12.4, -3.5},
             {1.5, 4.5}, {12.0, 1.5}, {-1.0, -0.5}, {1.5, -4.5}, kKeeperSpot}};
  }
  // The defenders' drawing, in the attackers' frame: a man on each of the
  // attackers in the goal area and at the spot, the back four across the goal
  // area, two forwards left up for the counter.
  return {{{1.0, -2.0}, {3.0, 2.0}, {12.8, -3.0}, {12.4, 0.0}, {11.0, 1.0}, {13.0, 4.0},
           {15.2, -2.0}, {14.0, -1.0}, {14.0, 1.0}, {15.0, 2.0}, {-kKeeperSpot.x, 0.0}}};
}

Layout PenaltyLayout(bool withBall) {
  // Outside the area (x < 11.2) and the arc (2.85 round the spot at 13):
  // along x = 10 at most, attackers and defenders alternating 1.5 apart.
  if (withBall) {
    return {{{10.0, 1.5}, {10.0, -1.5}, {9.6, 4.5}, {8.5, 0.5}, {8.5, -2.5}, {9.6, -4.5},
             {3.0, 5.5}, {1.0, 1.5}, {1.0, -2.5}, {3.0, -5.5}, kKeeperPenaltySpot}};
  }
  return {{{2.0, -1.0}, {2.0, 3.0}, {8.0, -5.0}, {8.0, -1.0}, {8.0, 2.0}, {10.0, 6.0},
           {10.0, -6.0}, {10.0, -3.0}, {10.0, 0.0}, {10.0, 3.0}, {-kKeeperPenaltySpot.x, 0.0}}};
}

Layout ShootoutLayout(bool withBall) {
  // Both sides in the centre circle, two rows each side of the halfway line,
  // a unit apart; the kicker of each turn is put at the spot by the set-up.
  if (withBall) {
    return {{{-0.6, 1.0}, {-0.6, -1.0}, {-0.6, 2.0}, {-0.6, 0.0}, {-1.6, 0.0}, {-0.6, -2.0},
             {-1.6, 2.0}, {-1.6, 1.0}, {-1.6, -1.0}, {-1.6, -2.0}, kKeeperPenaltySpot}};
  }
  return {{{0.6, -1.0}, {0.6, 1.0}, {0.6, -2.0}, {0.6, 0.0}, {1.6, 0.0}, {0.6, 2.0},
           {1.6, -2.0}, {1.6, -1.0}, {1.6, 1.0}, {1.6, 2.0}, {-kKeeperPenaltySpot.x, 0.0}}};
}

Layout Mirrored(const Layout& l) {
  Layout m;
  for (size_t i = 0; i < l.size(); ++i) m[i] = {-l[i].x, -l[i].z};
  return m;
}

}  // namespace genmatchformations
