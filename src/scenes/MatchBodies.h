#pragma once
// The match bodies: the renderer's humanoid under the model child `PlaCon`,
// the body capsule and rigid body, and the child volumes and markers the
// match components read, placed at scale 1 (the record's height scales the
// whole player) from the match values. Volumes that only act inside a clip's
// strike window start parked two units under the pitch, where they touch
// nothing.
//
// Outfield player (`PlaA`): root children PlaCon (Animator; Humanoid, Shot
// "pass" FootShot, Heading, Tackle "tackle", Go), Hold (getBall) with BoBall,
// Att, Aro (0 shaft, 1 tip), Poin, tenDo, the name texts and the armband.
// Keeper (`GKA`): child 0 PlaCon (Humanoid first, whose child 0 is the facing
// marker; Shot "pass" GkShoot, Fro, Go), then TT, checkB, NhanBall with
// BoBall, ArowBB, poin, tenDo, texts, armband.
// Official (`TrongTai`): PlaCon (Animator; Humanoid), the linesman's flag.
//
// One kit of meshes and materials serves every body of a match, so the
// renderer draws a side's players together; each side brings its shirt,
// shorts and socks.

#include <memory>
#include <string>

#include "common/MatchValues.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/HumanoidRig.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace scenes {

struct BodyKit {
  MatchValues values;
  std::shared_ptr<const eng::HumanoidMeshes> humanoid;
  eng::MaterialPtr skin, boots, trim, marker, ring, armband, flag;
  eng::MeshPtr shaft, pointer, disc, band, collar, flagCloth;
  // Controller files; "" when the file is not shipped (the body then stands in its rest pose).
  std::string playerAnimation, keeperAnimation, refereeAnimation, linesmanAnimation;

  static std::shared_ptr<const BodyKit> Make(const MatchValues& values,
                                             std::shared_ptr<const eng::HumanoidMeshes> humanoid);
};

// What one side wears on the parts the kit's shirt materials do not cover.
struct SideLook {
  eng::MaterialPtr shirtSides, shirtPanels, shorts, socks;
};

// Gives an inactive player record its outfield body and `PlaA`.
void DressOutfield(eng::Scene& scene, eng::GameObject& player, const BodyKit& kit, const SideLook& look);
// Gives an inactive player record its keeper body and `GKA`.
void DressKeeper(eng::Scene& scene, eng::GameObject& player, const BodyKit& kit, const SideLook& look);
// A new official (inactive template) with `TrongTai` wearing `kits` (four
// kits and the shared material), rated `stats`, animated as a linesman or
// the referee.
eng::GameObject* BuildOfficial(eng::Scene& scene, const char* name, const BodyKit& kit,
                               const std::vector<eng::MaterialPtr>& kits, float stats, bool linesman);

}  // namespace scenes
