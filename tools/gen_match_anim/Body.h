#pragma once
// The real eng::HumanoidRig, built in a scene of its own, posed by Pose values:
// the clips are written from its bone rotations, and its meshes tell where the
// ground is and where a hand or a foot ends up.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "Pose.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace genanim {

// The bones the clips drive, as paths below the rig's root. The hands follow
// their forearms and keep their rest turn.
enum Bone {
  kPelvis,
  kTorso,
  kHead,
  kUpperArmL,
  kLowerArmL,
  kUpperArmR,
  kLowerArmR,
  kUpperLegL,
  kLowerLegL,
  kFootL,
  kUpperLegR,
  kLowerLegR,
  kFootR,
  kBoneCount
};
std::string_view BonePath(Bone b);

// What a pose sets on the rig: the pelvis position and every driven bone's
// local rotation.
struct Frame {
  eng::Vector3 pelvis;
  std::array<eng::Quaternion, kBoneCount> rotation;
};

class Body {
 public:
  Body();
  ~Body();
  Body(const Body&) = delete;
  Body& operator=(const Body&) = delete;

  // Poses the rig: a grounded pose stands on the ground, an airborne one
  // keeps its height unless that would put part of it under the ground.
  Frame Solve(const Pose& p);
  // Poses the rig with the frame as given.
  void Apply(const Frame& f);

  // Height of the lowest mesh vertex of the posed rig, and the name of the
  // part it belongs to.
  float Lowest(std::string* part = nullptr) const;
  // A point given in a bone's own frame, in the model's frame (the rig's
  // parent, whose origin is on the ground under the body).
  eng::Vector3 Point(Bone b, eng::Vector3 local = {}) const;
  float restPelvisHeight() const { return restPelvis_.y; }

 private:
  eng::Transform* bone(Bone b) const { return bones_[b]; }

  std::unique_ptr<eng::Engine> engine_;
  eng::Transform* model_ = nullptr;
  std::array<eng::Transform*, kBoneCount> bones_{};
  eng::Vector3 restPelvis_;
};

}  // namespace genanim
