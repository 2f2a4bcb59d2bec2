#pragma once
// Implemented by a component that wants the clip events of the Animator on
// its own object. Called during animation sampling (after Update and the
// routines, before LateUpdate), after that frame's pose is written, and only
// while the component is enabled on an active object. The handler may play
// states, set parameters, replace the controller or destroy objects; changes
// to the animator show from the next frame's sampling.

#include <string>

namespace eng {

class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;
  virtual void OnAnimationEvent(const std::string& name) = 0;
};

}  // namespace eng
