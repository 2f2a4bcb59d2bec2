/*
 * Advances the registered animators by the frame's delta time; Add and Remove may run inside that
 * walk, so removals then leave nulls that are compacted once it ends.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"

namespace eng {

void AnimationSystem::BeforeLateUpdate() {
  float dt = scene_.engine().time().deltaTime();
  sampling_ = true;
  // Count taken up front: Add may grow the vector mid-walk, and indexing, unlike iterators,
  // survives the reallocation.
  std::size_t n = animators_.size();
  for (std::size_t i = 0; i < n; ++i)
    if (Animator* a = animators_[i]) a->Advance(dt);
  sampling_ = false;
  if (holes_) {
    animators_.erase(std::remove(animators_.begin(), animators_.end(), nullptr), animators_.end());
    holes_ = false;
  }
}

void AnimationSystem::Add(Animator* a) {
  // A second entry would advance the animator twice a frame.
  if (std::find(animators_.begin(), animators_.end(), a) == animators_.end()) animators_.push_back(a);
}

void AnimationSystem::Remove(Animator* a) {
  auto it = std::find(animators_.begin(), animators_.end(), a);
  if (it == animators_.end()) return;
  // Slots keep their places while sampling walks the list.
  if (sampling_) {
    *it = nullptr;
    holes_ = true;
  } else {
    animators_.erase(it);
  }
}

}  // namespace eng
