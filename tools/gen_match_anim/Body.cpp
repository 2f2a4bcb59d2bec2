/*
 * Turns the angles of a Pose into local bone rotations and finds the pelvis height that sets the
 * posed body on the ground. Solve applies a trial frame, measures the meshes through Lowest, then
 * applies the corrected frame. Lowest and Point read whatever pose was applied last, so their
 * results depend on the preceding Solve or Apply.
 */
#include "Body.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/render/HumanoidRig.h"
#include "engine/render/MeshRenderer.h"

namespace genanim {

namespace B = eng::HumanoidBones;
using eng::Quaternion;
using eng::Vector3;

std::string_view BonePath(Bone b) {
  // Indexed by Bone, so the order must match the enum.
  static constexpr const char* kPaths[kBoneCount] = {
      B::kPelvis,    B::kTorso,     B::kHead,  B::kUpperArmL, B::kLowerArmL, B::kUpperArmR, B::kLowerArmR,
      B::kUpperLegL, B::kLowerLegL, B::kFootL, B::kUpperLegR, B::kLowerLegR, B::kFootR};
  return kPaths[b];
}

namespace {

Quaternion TurnRotation(const Turn& t) { return Quaternion::Euler(t.pitch, t.yaw, -t.tilt); }

// side: -1 left, +1 right. A hanging limb turned about +x swings back and
// about +z swings toward +x, so forward and outward carry these signs.
Quaternion UpperLimb(const Limb& l, float side) {
  // The twist is the right-hand factor: it turns the limb about its own length before swing and
  // spread tip it.
  return Quaternion::Euler(-l.swing, 0, side * l.spread) * Quaternion::AngleAxis(side * l.twist, Vector3::up());
}

}  // namespace

Body::Body() : engine_(std::make_unique<eng::Engine>()) {
  eng::Scene& scene = engine_->activeScene();
  eng::GameObject* model = scene.CreateGameObject("PlaCon");
  model_ = model->transform();
  eng::HumanoidRig::Build(scene, model);
  for (int b = 0; b < kBoneCount; ++b) {
    std::string path = std::string(B::kRoot) + "/" + std::string(BonePath(static_cast<Bone>(b)));
    bones_[b] = model_->Find(path);
    // Stopping here lets the other methods use bones_ without null checks.
    if (!bones_[b]) {
      std::fprintf(stderr, "gen_match_anim: the rig has no bone %s\n", path.c_str());
      std::exit(1);
    }
  }
  // Read before any Apply moves the pelvis; Solve measures its shifts and lift from here.
  restPelvis_ = bone(kPelvis)->localPosition();
}

Body::~Body() = default;

void Body::Apply(const Frame& f) {
  bone(kPelvis)->SetLocalPosition(f.pelvis);
  for (int b = 0; b < kBoneCount; ++b) bones_[b]->SetLocalRotation(f.rotation[b]);
}

Frame Body::Solve(const Pose& p) {
  Frame f;
  f.rotation[kPelvis] = TurnRotation(p.pelvis);
  f.rotation[kTorso] = TurnRotation(p.torso);
  f.rotation[kHead] = TurnRotation(p.head);
  f.rotation[kUpperArmL] = UpperLimb(p.armL, -1);
  f.rotation[kUpperArmR] = UpperLimb(p.armR, 1);
  // Elbows fold forward, hence the minus; knees below fold back with a plus.
  f.rotation[kLowerArmL] = Quaternion::Euler(-p.armL.bend, 0, 0);
  f.rotation[kLowerArmR] = Quaternion::Euler(-p.armR.bend, 0, 0);
  f.rotation[kUpperLegL] = UpperLimb(p.legL, -1);
  f.rotation[kUpperLegR] = UpperLimb(p.legR, 1);
  f.rotation[kLowerLegL] = Quaternion::Euler(p.legL.bend, 0, 0);
  f.rotation[kLowerLegR] = Quaternion::Euler(p.legR.bend, 0, 0);
  f.rotation[kFootL] = Quaternion::Euler(p.legL.end, 0, 0);
  f.rotation[kFootR] = Quaternion::Euler(p.legR.end, 0, 0);
  f.pelvis = {restPelvis_.x + p.shiftX, restPelvis_.y, restPelvis_.z + p.shiftZ};
  Apply(f);
  // The height at which the lowest point of the body touches the ground; an
  // airborne pose may rise above it but never sinks below.
  const float touching = f.pelvis.y - Lowest();
  // With a rest height of 1.0 and a lowest point at -0.1, touching is 1.1. An airborne lift of 0.3
  // gives 1.3, while 0.05 would give 1.05 and is held at 1.1.
  f.pelvis.y = p.grounded ? touching + p.lift : std::max(touching, restPelvis_.y + p.lift);
  Apply(f);
  return f;
}

float Body::Lowest(std::string* part) const {
  float lowest = std::numeric_limits<float>::max();
  for (eng::MeshRenderer* mr : model_->gameObject()->GetComponentsInChildren<eng::MeshRenderer>()) {
    const eng::Transform* t = mr->transform();
    for (const Vector3& v : mr->mesh->vertices) {
      const float y = t->TransformPoint(v).y;
      // Must run before lowest is updated; on a tie the first part found keeps its name.
      if (y < lowest && part) *part = mr->gameObject()->name;
      lowest = std::min(lowest, y);
    }
  }
  return lowest;
}

Vector3 Body::Point(Bone b, Vector3 local) const { return bone(b)->TransformPoint(local); }

}  // namespace genanim
