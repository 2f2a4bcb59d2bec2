// The three officials' templates: one body each, four kits to draw from and
// the material every kit shares.

#include "match/MatchMa.h"
#include "scenes/MatchBodies.h"
#include "scenes/MatchSceneParts.h"

namespace scenes {

namespace {

using MV = MatchValue;

// Shirt fronts and backs of the four kits; the sleeves, sides and shorts
// wear the shared black.
constexpr eng::Color kKits[] = {
    {0.10f, 0.10f, 0.12f, 1}, {0.95f, 0.85f, 0.15f, 1}, {0.85f, 0.20f, 0.25f, 1}, {0.15f, 0.65f, 0.65f, 1}};

}  // namespace

void BuildOfficials(MatchBuild& b) {
  std::vector<eng::MaterialPtr> kits;
  for (const eng::Color& c : kKits) kits.push_back(Plain("OfficialKit", c));
  kits.push_back(Plain("OfficialShared", {0.06f, 0.06f, 0.07f, 1}));
  std::shared_ptr<const BodyKit> kit = BodyKit::Make(b.values, b.humanoid);
  MatchMa& m = *b.match;
  m.trongT = BuildOfficial(b.scene, "Referee", *kit, kits, b[MV::RefereeStats], false);
  m.trongTR = BuildOfficial(b.scene, "LinesmanRight", *kit, kits, b[MV::LinesmanStats], true);
  m.trongTL = BuildOfficial(b.scene, "LinesmanLeft", *kit, kits, b[MV::LinesmanStats], true);
}

}  // namespace scenes
