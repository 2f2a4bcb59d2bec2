// The sides: what every side object is given when the match clones it (end
// frames with the formation rig and goal markers, restart markers, the
// touch-control template, a body for each player it may bring on), the
// touch-control template itself and the training keeper.

#include <vector>

#include "clubs/ChiSo.h"
#include "clubs/TeamLineUp.h"
#include "engine/core/Transform.h"
#include "match/ATeam.h"
#include "match/FormationRig.h"
#include "match/GKA.h"
#include "match/MatchSceneHooks.h"
#include "match/PlaA.h"
#include "scenes/MatchBodies.h"
#include "scenes/MatchSceneParts.h"

namespace scenes {

namespace {

using MV = MatchValue;
using eng::GameObject;

eng::Color Darker(eng::Color c, float f) { return {c.r * f, c.g * f, c.b * f, 1}; }

SideLook LookOf(const TeamLineUp* lineup, bool keeper) {
  SideLook look;
  if (!lineup) return look;
  const size_t kit = lineup->KitOf(keeper);
  const size_t first = kit * 2;
  if (first + 1 < lineup->Kits.size()) {
    look.shirtSides = lineup->Kits[first + 1];
    look.shirtPanels = lineup->Kits[first];
  }
  const eng::Color colour = kit < lineup->colorA.size() ? lineup->colorA[kit] : eng::Color::white();
  look.shorts = Plain("Shorts", Darker(colour, 0.45f));
  look.socks = Plain("Socks", Darker(colour, 0.8f));
  return look;
}

bool InsideOf(const GameObject* g, const GameObject* side) { return g == side || g->IsChildOf(side); }

void DressSide(eng::Scene& scene, GameObject& side, const BodyKit& kit, const eng::Ref<GameObject>& controls) {
  ATeam* team = side.GetComponent<ATeam>();
  TeamLineUp* lineup = side.GetComponent<TeamLineUp>();
  const MatchValues& v = kit.values;

  // Children 0 and 1 turn with the ends; what the club brought moves after them.
  const std::vector<GameObject*> brought = side.children();
  GameObject* layout = scene.CreateGameObject("EndLayout", &side);
  GameObject* goals = scene.CreateGameObject("EndMarkers", &side);
  for (GameObject* c : brought) {
    c->SetParent(nullptr, false);
    c->SetParent(&side, false);
  }
  BuildFormationRig(*layout, *layout, &side);
  const float gx = v[MV::GoalLineX];
  if (team) {
    team->YouGoal = Marker(scene, goals, "YouGoal", {gx, 0, 0});
    team->MyGoal = Marker(scene, goals, "MyGoal", {-gx, 0, 0});
    team->PenIN = Marker(scene, goals, "PenIN", {v[MV::PenaltySpotX], 0, 0});
    team->Celeb = Marker(scene, goals, "Celeb", {v[MV::CelebrationX], 0, 0});
    team->throwIn = Marker(scene, &side, "throwIn", {});
    team->cornerIn = Marker(scene, &side, "cornerIn", {});
    team->FreeIn = Marker(scene, &side, "FreeIn", {});
    team->OffS = Marker(scene, &side, "OffS", {});
    team->Control = controls;
  }
  if (!lineup) return;

  const SideLook outfield = LookOf(lineup, false), keeper = LookOf(lineup, true);
  for (eng::Ref<GameObject>& slot : lineup->CaT) {
    if (!slot) continue;
    // A bought player belongs to another club's object: the side takes a
    // copy of its own, so the shared records are never dressed.
    if (!InsideOf(slot.get(), &side)) slot = scene.Instantiate(*slot, &side);
    GameObject* player = slot.get();
    player->SetActive(false);
    if (player->GetComponent<PlaA>() || player->GetComponent<GKA>()) continue;
    const ChiSo* record = player->GetComponent<ChiSo>();
    if (record && record->vitri == "GK")
      DressKeeper(scene, *player, kit, keeper);
    else
      DressOutfield(scene, *player, kit, outfield);
  }
}

}  // namespace

void BuildSides(MatchBuild& b) {
  eng::Scene& s = b.scene;
  std::shared_ptr<const BodyKit> kit = BodyKit::Make(b.values, b.humanoid);

  GameObject* controls = BuildTouchControls(b);

  // The lone keeper of a training match: a keeper of no club in plain grey.
  GameObject* keeper = s.CreateGameObject("TrainingKeeper");
  auto* record = keeper->AddComponent<ChiSo>();
  record->ten = "Keeper";
  record->soAo = "1";
  record->vitri = "GK";
  record->stats = 70;
  record->height = 85;
  record->weight = 80;
  keeper->SetActive(false);
  SideLook grey;
  grey.shirtSides = grey.shirtPanels = Plain("TrainingKit", {0.55f, 0.57f, 0.60f, 1});
  grey.shorts = grey.socks = Plain("TrainingShorts", {0.2f, 0.2f, 0.22f, 1});
  DressKeeper(s, *keeper, *kit, grey);
  b.match->GK2 = keeper;

  const eng::Ref<GameObject> controlRef(controls);
  s.System<MatchSceneHooks>().dressSide = [&s, kit, controlRef](GameObject& side) {
    DressSide(s, side, *kit, controlRef);
  };
}

}  // namespace scenes
