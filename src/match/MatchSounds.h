#pragma once
// The match's sounds: sources on the children of the sound object (the
// object tagged "audio"), addressed by child index, some one level deeper.
// Playing one that is missing, or with no sound object, does nothing else.

namespace eng {
class Scene;
}

namespace MatchSounds {

struct Sound {
  int child;
  int sub;  // -1: the child itself
};

inline constexpr Sound kGoal{0, 0};
inline constexpr Sound kFoulWhistle{1, -1};
inline constexpr Sound kPeriodWhistle{2, -1};
inline constexpr Sound kCorner{3, 0};
inline constexpr Sound kPenalty{3, 1};
inline constexpr Sound kFreeKick{3, 2};
inline constexpr Sound kThrowIn{3, 3};
inline constexpr Sound kOffside{3, 4};
inline constexpr Sound kGoalKick{3, 5};

void Play(eng::Scene& scene, Sound sound);

}  // namespace MatchSounds
