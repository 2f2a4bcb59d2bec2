/*
 * Assembles the match scene in one pass and supplies the small object and material helpers that
 * the part builders share. BuildMatch fills a MatchBuild with the values, the body meshes and the
 * manager's components, then hands it to one part builder after another. Those builders write
 * their results back through it: the stands, ball and training keeper templates end up in fields
 * of the MatchMa component, so that component has to exist before they run. Layer collisions are
 * set before any collider is built, and scene switching is hooked up last.
 */
#include "scenes/MatchScene.h"

#include "career/OpenScene.h"
#include "clubs/ALLTem.h"
#include "clubs/LineUpInGame.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "lettering/ShirtLayout.h"
#include "lettering/themText.h"
#include "match/MatchMa.h"
#include "matchflow/MatchFlowHooks.h"
#include "matchflow/PausM.h"
#include "matchflow/QCfull.h"
#include "matchflow/Replayer.h"
#include "matchflow/RewardAd.h"
#include "matchflow/SelectTeam.h"
#include "scenes/MatchHud.h"
#include "scenes/MatchSceneParts.h"
#include "scenes/SceneNames.h"

namespace scenes {

// Each call makes a new material, even for a name already used, so a caller that wants several
// objects to share one must keep the returned pointer and pass it on.
eng::MaterialPtr Plain(const char* name, eng::Color colour, const char* shader) {
  auto m = std::make_shared<eng::Material>(shader);
  m->name = name;
  m->SetColor(colour);
  return m;
}

eng::GameObject* Visual(eng::Scene& scene, eng::GameObject* parent, const char* name, eng::Vector3 at,
                        const eng::MeshPtr& mesh, const eng::MaterialPtr& material) {
  eng::GameObject* go = scene.CreateGameObject(name, parent);
  go->transform()->SetLocalPosition(at);
  auto* r = go->AddComponent<eng::MeshRenderer>();
  r->mesh = mesh;
  r->sharedMaterials = {material};
  return go;
}

eng::GameObject* Marker(eng::Scene& scene, eng::GameObject* parent, const char* name, eng::Vector3 at) {
  eng::GameObject* go = scene.CreateGameObject(name, parent);
  go->transform()->SetLocalPosition(at);
  return go;
}

namespace {

// The match scene's switch list; a name the engine has no scene for is
// replaced by the menu, so leaving a match is never a dead end.
void SceneSwitcher(eng::Scene& scene, eng::GameObject& manager) {
  auto* open = manager.AddComponent<OpenScene>();
  open->open = SceneNames::OpenList(SceneNames::kMatch);
  // A missing scene's entry is overwritten where it stands rather than erased, so the list keeps
  // its length and the other entries keep their positions.
  for (std::string& name : open->open)
    if (!scene.engine().scenes().Has(name)) name = std::string(SceneNames::kMainMenu);
  // The hook is stored in a scene system, apart from the component it calls, so it holds a Ref and
  // tests it on each call instead of keeping the raw pointer.
  const eng::Ref<OpenScene> switcher(open);
  scene.System<MatchFlowHooks>().openScene = [switcher](int position) {
    if (switcher) switcher->OpennS(position);
  };
}

// Only the listed pairs of the match's layers meet: feet never kick feet,
// officials pass through players.
void LayerMatrix(eng::PhysicsWorld& world) {
  // Every pair is switched off first and the meeting pairs on afterwards; in the reverse order the
  // clearing would wipe them out.
  for (int a : MatchLayers::kAll)
    for (int c : MatchLayers::kAll) world.SetLayerCollision(a, c, false);
  for (const MatchLayers::Pair& p : MatchLayers::kMeeting) world.SetLayerCollision(p.a, p.b, true);
}

}  // namespace

void BuildMatch(eng::Scene& scene) {
  eng::Engine& engine = scene.engine();
  // This lives on the stack until the function returns, so a callback that runs later must not
  // capture it; the side-dressing hook captures the scene and a shared kit instead.
  MatchBuild b(scene, MatchValues::Of(engine));
  b.humanoid = eng::HumanoidMeshes::Create(ShirtLayout::Panels());
  LayerMatrix(scene.System<eng::PhysicsWorld>());

  // The manager object: the set-up first, so it starts before everything
  // the match clones.
  eng::GameObject* manager = scene.CreateGameObject("MatchManager");
  b.manager = manager;
  auto* select = manager->AddComponent<SelectTeam>();
  // With no registry in the shared world, AllT is left as the component set it.
  if (ALLTem* registry = engine.sharedWorld().FindObjectOfType<ALLTem>()) select->AllT = registry->gameObject();
  b.match = manager->AddComponent<MatchMa>();
  b.match->SetEnabled(false);
  auto* flow = manager->AddComponent<PausM>();
  flow->SetEnabled(false);
  flow->TimeOfGame = b[MatchValue::ClockGameMinutes];
  flow->RealTime = b[MatchValue::ClockRealMinutes];
  manager->AddComponent<QCfull>();
  manager->AddComponent<RewardAd>();
  manager->AddComponent<Replayer>();
  manager->AddComponent<LineUpInGame>()->SetEnabled(false);
  auto* lettering = manager->AddComponent<themText>();
  ApplyShirtLayout(*lettering, FOOTBALL_DATA_DIR);

  BuildCamerasLightAndSound(b);
  BuildPitchAndGoals(b);
  BuildStandsAndBoards(b);
  BuildMarkersAndVolumes(b);
  BuildBall(b);
  BuildSides(b);
  BuildOfficials(b);
  BuildCeremony(b);
  BuildIntro(b);
  BuildMinimap(b);
  BuildMatchHud(b, *flow);
  BuildMatchPause(b, *flow);
  BuildLineUpPanel(b);
  SceneSwitcher(scene, *manager);
}

}  // namespace scenes
