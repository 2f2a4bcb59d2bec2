#pragma once
// The low-poly humanoid: a rig of child transforms, one MeshRenderer per body
// part, so animation clips move the parts by turning the bones.
//
// Proportions at scale 1 (scale the rig's root for other heights): 0.80 tall,
// feet on y 0, facing +z, head centre 0.74 (radius 0.055), shoulder joints at
// 0.66 and x ±0.09, hip joints at 0.42, knees at 0.22, feet 0.11 long. Every
// bone's origin is its joint, so rotating a bone swings the part and its
// children around that joint. Left is -x (the body's own left).
//
// The shirt is the "Shirt" object under the torso: a mesh with two sub-meshes,
// 0 the sleeves, shoulders and sides, 1 the front and back panels, both drawn
// with the "Shirt" shader; main and decal textures share its texture
// coordinates, laid out by `ShirtUvLayout`. The rest of the body together is
// about 1,500 triangles.
//
// Building touches no GPU, so headless scenes can have bodies. Meshes are made
// once per `HumanoidMeshes` and shared by every rig built from it, which is
// what lets the renderer instance a team's players.

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace eng {

class Scene;

// Object names and paths below the rig's root, for animation clips and game
// code (GameObject::FindChild takes the paths).
namespace HumanoidBones {
inline constexpr const char* kRoot = "Humanoid";
inline constexpr const char* kPelvis = "Pelvis";
inline constexpr const char* kTorso = "Pelvis/Torso";
inline constexpr const char* kShirt = "Pelvis/Torso/Shirt";
inline constexpr const char* kHead = "Pelvis/Torso/Head";
inline constexpr const char* kUpperArmL = "Pelvis/Torso/UpperArmL";
inline constexpr const char* kLowerArmL = "Pelvis/Torso/UpperArmL/LowerArmL";
inline constexpr const char* kHandL = "Pelvis/Torso/UpperArmL/LowerArmL/HandL";
inline constexpr const char* kUpperArmR = "Pelvis/Torso/UpperArmR";
inline constexpr const char* kLowerArmR = "Pelvis/Torso/UpperArmR/LowerArmR";
inline constexpr const char* kHandR = "Pelvis/Torso/UpperArmR/LowerArmR/HandR";
inline constexpr const char* kUpperLegL = "Pelvis/UpperLegL";
inline constexpr const char* kLowerLegL = "Pelvis/UpperLegL/LowerLegL";
inline constexpr const char* kFootL = "Pelvis/UpperLegL/LowerLegL/FootL";
inline constexpr const char* kUpperLegR = "Pelvis/UpperLegR";
inline constexpr const char* kLowerLegR = "Pelvis/UpperLegR/LowerLegR";
inline constexpr const char* kFootR = "Pelvis/UpperLegR/LowerLegR/FootR";
// The fifteen bones (the shirt rides on the torso and is not one).
inline constexpr const char* kAll[] = {kPelvis,    kTorso,     kHead,      kUpperArmL, kLowerArmL,
                                       kHandL,     kUpperArmR, kLowerArmR, kHandR,     kUpperLegL,
                                       kLowerLegL, kFootL,     kUpperLegR, kLowerLegR, kFootR};
}  // namespace HumanoidBones

// Where the shirt's panels sit in texture space. Each rectangle is mapped as
// seen from outside the shirt: u left to right, v bottom to top. With
// `mirrorBackU` the back panel's u runs right to left instead. Sides and
// sleeves take the texels of the panels' outer columns, the shoulders and
// collar those of their top row.
struct ShirtUvLayout {
  struct Rect {
    float u = 0, v = 0, width = 1, height = 1;
    bool operator==(const Rect&) const = default;
  };
  Rect front{0.0f, 0.5f, 1.0f, 0.5f};
  Rect back{0.0f, 0.0f, 1.0f, 0.5f};
  bool mirrorBackU = true;
  bool operator==(const ShirtUvLayout&) const = default;
};

// The body-part meshes of one shirt layout, shared by every rig built with them.
struct HumanoidMeshes {
  MeshPtr shirt, pelvis, head, upperArm, lowerArm, hand, upperLeg, lowerLeg, foot;
  ShirtUvLayout layout;
  static std::shared_ptr<const HumanoidMeshes> Create(const ShirtUvLayout& layout = {});
};

// Materials of a rig. Null entries get plain "Lit" defaults; the shirt's two
// sub-meshes default to one "Shirt" material.
struct HumanoidLook {
  MaterialPtr skin, shorts, socks, boots;
  MaterialPtr shirtSides, shirtPanels;  // sub-meshes 0 and 1 of the shirt
};

class HumanoidRig {
 public:
  // Builds the rig under `parent` (null: a root object) and returns its root,
  // named HumanoidBones::kRoot. Null `meshes` makes fresh ones for this rig.
  static GameObject* Build(Scene& scene, GameObject* parent, const HumanoidLook& look = {},
                           std::shared_ptr<const HumanoidMeshes> meshes = nullptr);
};

}  // namespace eng
