#pragma once
// Samples the scene's animators once a frame, in the gap between the routines
// and LateUpdate (so game code reading poses in LateUpdate sees this frame's).
// Animators join while enabled on an active object and leave when disabled,
// deactivated or destroyed; they are advanced in the order they joined. One
// that joins during sampling (from an event handler) starts next frame.

#include <vector>

#include "engine/core/Scene.h"

namespace eng {

class Animator;

class AnimationSystem : public SceneSystem {
 public:
  explicit AnimationSystem(Scene& scene) : scene_(scene) {}
  SystemOrder order() const override { return SystemOrder::Animation; }

  void BeforeLateUpdate() override;

  void Add(Animator* a);
  void Remove(Animator* a);

 private:
  Scene& scene_;
  std::vector<Animator*> animators_;  // null: left during sampling
  bool sampling_ = false;
  bool holes_ = false;  // some slot was left empty during sampling
};

}  // namespace eng
