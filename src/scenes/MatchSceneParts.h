#pragma once
// What the parts of the match scene's builder share while they build.

#include <memory>

#include "common/MatchValues.h"
#include "common/PitchFrame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/HumanoidRig.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

class MatchMa;

namespace scenes {

struct MatchBuild {
  MatchBuild(eng::Scene& s, const MatchValues& v) : scene(s), values(v), frame(v) {}
  eng::Scene& scene;
  const MatchValues& values;
  PitchFrame frame;
  MatchMa* match = nullptr;                       // on the manager object
  eng::GameObject* manager = nullptr;
  std::shared_ptr<const eng::HumanoidMeshes> humanoid;  // one set: every body instances it

  float operator[](MatchValue v) const { return values[v]; }
  eng::Vector3 Vec(MatchValue v) const { return values.Vec(v); }
};

// A plain lit material of one colour.
eng::MaterialPtr Plain(const char* name, eng::Color colour, const char* shader = "Lit");
// An object with a mesh drawn in `material`, under `parent` at local `at`.
eng::GameObject* Visual(eng::Scene& scene, eng::GameObject* parent, const char* name, eng::Vector3 at,
                        const eng::MeshPtr& mesh, const eng::MaterialPtr& material);
// An invisible object at local `at`: a marker the match reads.
eng::GameObject* Marker(eng::Scene& scene, eng::GameObject* parent, const char* name, eng::Vector3 at);

void BuildPitchAndGoals(MatchBuild& b);
void BuildBall(MatchBuild& b);
void BuildStandsAndBoards(MatchBuild& b);
void BuildMarkersAndVolumes(MatchBuild& b);
void BuildSides(MatchBuild& b);
// The touch controls' template (inactive), which the user's side clones.
eng::GameObject* BuildTouchControls(MatchBuild& b);
void BuildOfficials(MatchBuild& b);
void BuildCamerasLightAndSound(MatchBuild& b);
// Presentation: the boards' solid runs and scrolling faces, the intro's
// lineups, the minimap.
void BuildBoards(MatchBuild& b);
void BuildIntro(MatchBuild& b);
void BuildMinimap(MatchBuild& b);
// The in-match lineup panel's widgets, handed to the manager's LineUpInGame.
void BuildLineUpPanel(MatchBuild& b);

}  // namespace scenes
