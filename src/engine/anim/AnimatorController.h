#pragma once
// A state machine of clips: parameters, states, transitions. Built by the
// loader (AnimationLoader.h), immutable afterwards and shared (ControllerPtr)
// by every animator that plays it; all names are resolved to indices at load,
// so nothing here is looked up by string while playing.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace eng {

enum class ParameterType { Float, Bool };

struct AnimatorParameter {
  std::string name;
  ParameterType type = ParameterType::Float;
  float defaultValue = 0.0f;  // bools: 0 or 1
};

enum class ConditionMode { Greater, Less, True, False };

struct TransitionCondition {
  int parameter = -1;  // index into parameters
  ConditionMode mode = ConditionMode::Greater;
  float threshold = 0.0f;  // Greater / Less only
};

struct AnimatorTransition {
  int to = -1;  // state index
  std::vector<TransitionCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 0.0f;  // normalised time of the source state
  float duration = 0.0f;  // crossfade, scaled seconds; 0 switches at once
};

// One clip of a state. `trackTargets[i]` is the controller path index that
// track i of the clip drives.
struct StateMotion {
  ClipPtr clip;
  float threshold = 0.0f;  // position on the blend parameter (blend states)
  std::vector<int> trackTargets;
};

struct AnimatorState {
  std::string name;
  float speed = 1.0f;       // playback rate, >= 0
  int blendParameter = -1;  // float parameter index for a 1D blend, else -1
  // One motion, or (blend states) two or more sorted by strictly increasing
  // threshold.
  std::vector<StateMotion> motions;
  std::vector<AnimatorTransition> transitions;  // checked in file order

  const AnimationClip& firstClip() const { return *motions.front().clip; }
};

// A transform path that some clip of the controller drives, with the union of
// the channels driven there.
struct AnimatedPath {
  std::string path;
  std::uint8_t channels = 0;
};

class AnimatorController {
 public:
  std::string file;  // the file it was loaded from (for log lines)
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> anyStateTransitions;  // checked before the state's own
  std::vector<AnimatedPath> paths;
  int entryState = 0;

  // -1 when missing.
  int FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
      if (states[i].name == name) return static_cast<int>(i);
    return -1;
  }
  // Game code sets parameters by name every frame: the length and the last
  // letter turn most names away before the letters are compared.
  int FindParameter(std::string_view name) const {
    if (name.empty()) {
      for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name.empty()) return static_cast<int>(i);
      return -1;
    }
    for (std::size_t i = 0; i < parameters.size(); ++i) {
      const std::string& n = parameters[i].name;
      if (n.size() == name.size() && n.back() == name.back() && n == name) return static_cast<int>(i);
    }
    return -1;
  }
};

using ControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace eng
