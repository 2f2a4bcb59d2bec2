// The trophy ceremony's templates (inactive until the flow clones them):
// the podium on the centre spot and one trophy for each competition
// (0 friendly, 1 league, 2 cup), handed to the match set-up.
//
// The podium's children are where the ceremony reads them: 0 and 7 take the
// winner's podium colour, 4/0 the title, 4/1/0 the winner's crest, 5 the
// standing places (one for each of the eleven), 6 the captain's place. Sizes
// follow the bodies (a player is about 0.72 tall): eleven places 0.25 apart
// on a low step, the captain in front on a higher one, a board behind them
// that the ceremony's camera (15 in front, a long lens) frames.

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "matchflow/SelectTeam.h"
#include "scenes/MatchHud.h"
#include "scenes/MatchSceneParts.h"

namespace scenes {

namespace {

using eng::Color;
using eng::GameObject;
using eng::MeshFactory;
using eng::Vector3;

constexpr int kPlaces = 11;
constexpr float kPlaceSpacing = 0.25f;
constexpr float kStepTop = 0.16f, kCaptainTop = 0.30f;
constexpr Color kBoard{0.06f, 0.09f, 0.18f, 1};
constexpr Color kStepWhite{0.92f, 0.92f, 0.90f, 1};
constexpr Color kGoldColour{0.95f, 0.76f, 0.22f, 1};
constexpr Color kSilverColour{0.82f, 0.84f, 0.88f, 1};

GameObject* Part(eng::Scene& s, GameObject* parent, const char* name, Vector3 at, Vector3 size, const eng::MaterialPtr& m) {
  return Visual(s, parent, name, at, MeshFactory::Box(size), m);
}

void BuildPodium(MatchBuild& b, SelectTeam& setup) {
  eng::Scene& s = b.scene;
  GameObject* podium = s.CreateGameObject("Podium");
  podium->SetActive(false);
  const eng::MaterialPtr winner = Plain("PodiumWinner", kGoldColour);
  const eng::MaterialPtr white = Plain("PodiumStep", kStepWhite);
  const eng::MaterialPtr board = Plain("PodiumBoard", kBoard);
  const eng::MaterialPtr gold = Plain("PodiumTrim", kGoldColour);
  const float width = kPlaces * kPlaceSpacing + 0.5f;

  Part(s, podium, "Base", {0, kStepTop * 0.5f, 0.12f}, {width, kStepTop, 0.5f}, winner);             // 0
  Part(s, podium, "Top", {0, kCaptainTop * 0.5f, -0.08f}, {0.5f, kCaptainTop, 0.34f}, white);        // 1
  Part(s, podium, "Board", {0, 0.62f, 0.46f}, {width + 0.2f, 1.24f, 0.06f}, board);                 // 2
  Part(s, podium, "Trim", {0, 1.25f, 0.44f}, {width + 0.2f, 0.04f, 0.08f}, gold);                   // 3
  GameObject* sign = Marker(s, podium, "Sign", {0, 0.98f, 0.42f});                                  // 4
  auto* title = s.CreateGameObject("Title", sign)->AddComponent<eng::TextMesh>();
  title->fontSize = 10;
  title->characterSize = 0.2f;
  title->anchor = eng::TextAnchor::MiddleCenter;
  title->color = kGoldColour;
  title->text = "CHAMPION";
  GameObject* crest = Marker(s, sign, "Crest", {-(width * 0.5f) + 0.32f, 0, 0});
  const eng::MaterialPtr crestMaterial = Plain("PodiumCrest", Color::white(), "Unlit");
  crestMaterial->transparent = true;  // the crest's own shape, not its square
  GameObject* logo = Visual(s, crest, "Logo", {}, MeshFactory::Plane(0.4f, 0.4f), crestMaterial);
  // The plane faces up; turned to face the camera (−z), its picture upright.
  logo->transform()->SetLocalRotation(eng::Quaternion::Euler(-90, 0, 0));
  GameObject* places = Marker(s, podium, "Places", {});                                             // 5
  for (int i = 0; i < kPlaces; ++i)
    Marker(s, places, ("Place" + std::to_string(i)).c_str(), {(i - (kPlaces - 1) * 0.5f) * kPlaceSpacing, kStepTop, 0.18f});
  Marker(s, podium, "Captain", {0, kCaptainTop, -0.08f});                                           // 6
  Part(s, podium, "Stripe", {0, 0.12f, 0.42f}, {width + 0.2f, 0.08f, 0.08f}, winner);               // 7
  setup.BucGiai = podium;
}

// A trophy whose cup shows above the captain's head: it is carried at his
// holding point, which sits low and in front of an outfield player.
GameObject* Trophy(MatchBuild& b, const char* name, const eng::MaterialPtr& metal, float bowl, float stem) {
  eng::Scene& s = b.scene;
  GameObject* trophy = s.CreateGameObject(name);
  trophy->SetActive(false);
  GameObject* model = Marker(s, trophy, "Model", {0, 0.80f, -0.18f});
  Visual(s, model, "Foot", {0, 0.015f, 0}, MeshFactory::Cylinder(0.045f, 0.03f), metal);
  Visual(s, model, "Stem", {0, 0.03f + stem * 0.5f, 0}, MeshFactory::Cylinder(0.012f, stem), metal);
  Visual(s, model, "Bowl", {0, 0.03f + stem + bowl * 0.8f, 0}, MeshFactory::Sphere(bowl, 14, 10), metal);
  for (float side : {-1.0f, 1.0f})
    Visual(s, model, "Handle", {side * bowl * 1.1f, 0.03f + stem + bowl * 0.9f, 0}, MeshFactory::Box({0.014f, bowl, 0.014f}),
           metal);
  return trophy;
}

}  // namespace

void BuildCeremony(MatchBuild& b) {
  SelectTeam* setup = b.manager->GetComponent<SelectTeam>();
  if (!setup) return;
  BuildPodium(b, *setup);
  const eng::MaterialPtr gold = Plain("TrophyGold", kGoldColour);
  const eng::MaterialPtr silver = Plain("TrophySilver", kSilverColour);
  setup->Trophies = {Trophy(b, "FriendlyTrophy", gold, 0.045f, 0.05f), Trophy(b, "LeagueTrophy", silver, 0.05f, 0.07f),
                     Trophy(b, "CupTrophy", gold, 0.06f, 0.06f)};
}

}  // namespace scenes
