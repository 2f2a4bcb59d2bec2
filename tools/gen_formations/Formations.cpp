#include "Formations.h"

namespace genformations {

namespace {

// Row heights shared by the flat lines, as fractions of the pitch length.
constexpr double kKeeper = 0.075;
constexpr double kBack = 0.27;
constexpr double kMiddle = 0.52;
constexpr double kFront = 0.82;

// Four across: the outer pair near the touchlines, the inner pair either side
// of the middle.
constexpr double kLeftWide = 0.13, kLeftIn = 0.38, kRightIn = 0.62, kRightWide = 0.87;

constexpr Spot kBackFour[4] = {{kLeftWide, kBack + 0.02}, {kLeftIn, kBack}, {kRightIn, kBack}, {kRightWide, kBack + 0.02}};

Formation Make(std::string name, std::string slug, Spot st, Spot cf, Spot lm, Spot cm1, Spot cm2, Spot rm) {
  return {std::move(name),
          std::move(slug),
          {st, cf, lm, cm1, cm2, rm, kBackFour[0], kBackFour[1], kBackFour[2], kBackFour[3], {0.5, kKeeper}}};
}

}  // namespace

const std::vector<Formation>& AllFormations() {
  static const std::vector<Formation> all = {
      // Two flat banks of four.
      Make("4-4-2", "442", {0.37, kFront}, {0.63, kFront}, {kLeftWide, kMiddle + 0.02}, {kLeftIn, kMiddle},
           {kRightIn, kMiddle}, {kRightWide, kMiddle + 0.02}),
      // The first centre midfielder sits, the second plays behind the strikers.
      Make("4-4-2 DIAMOND", "442_diamond", {0.37, kFront + 0.02}, {0.63, kFront + 0.02}, {0.18, 0.55}, {0.5, 0.40},
           {0.5, 0.66}, {0.82, 0.55}),
      // The wide midfielders push up beside the strikers.
      Make("4-2-4", "424", {0.37, 0.84}, {0.63, 0.84}, {kLeftWide, 0.76}, {kLeftIn, 0.46}, {kRightIn, 0.46},
           {kRightWide, 0.76}),
      // One holding midfielder under a line of three.
      Make("4-1-3-2", "4132", {0.37, 0.84}, {0.63, 0.84}, {0.18, 0.60}, {0.5, 0.39}, {0.5, 0.62}, {0.82, 0.60}),
      // Two holding midfielders, two inside forwards.
      Make("4-2-2-2", "4222", {0.37, 0.85}, {0.63, 0.85}, {0.16, 0.64}, {0.35, 0.42}, {0.65, 0.42}, {0.84, 0.64}),
  };
  return all;
}

}  // namespace genformations
