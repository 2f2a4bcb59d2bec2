#pragma once
// Keyframed motion of the transforms below an animated object.
//
// - A clip is immutable once loaded and shared (by ClipPtr) between every
//   controller and animator that uses it; sampling never allocates.
// - Each track addresses one transform by a '/'-separated path of child names
//   below the animator's object ("" is the object itself) and may carry
//   position, rotation and scale keys (local values). A channel without keys
//   is left to whoever else moves that transform.
// - Keys are sorted by time, in seconds within [0, length]. Between keys values
//   are interpolated linearly (rotations by slerp); before the first key and
//   after the last the nearest key holds. A single key is a fixed pose.
// - Events carry a name and a normalised time in [0, 1], sorted by time.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

struct AnimationEvent {
  std::string name;
  float normalizedTime = 0.0f;
};

struct Vector3Key {
  float time = 0.0f;  // seconds
  Vector3 value;
};

struct RotationKey {
  float time = 0.0f;  // seconds
  Quaternion value;   // unit length
};

// Which local channels a track (or a controller's path) drives.
enum Channel : std::uint8_t {
  kChannelPosition = 1,
  kChannelRotation = 2,
  kChannelScale = 4,
};

struct ClipTrack {
  std::string path;
  std::vector<Vector3Key> position;
  std::vector<RotationKey> rotation;
  std::vector<Vector3Key> scale;
  // Per pair of neighbouring rotation keys, the arc between them, so that
  // sampling does not work it out again each frame (the loader fills it in
  // with PrepareArcs; without it sampling works it out each time, with the
  // same result).
  std::vector<QuaternionArc> rotationArcs;

  void PrepareArcs();
  std::uint8_t channels() const {
    return static_cast<std::uint8_t>((position.empty() ? 0 : kChannelPosition) |
                                     (rotation.empty() ? 0 : kChannelRotation) |
                                     (scale.empty() ? 0 : kChannelScale));
  }
  // Callers check the channel first; an empty channel has no value.
  Vector3 SamplePosition(float seconds) const { return SampleVector(position, seconds); }
  Quaternion SampleRotation(float seconds) const;
  Vector3 SampleScale(float seconds) const { return SampleVector(scale, seconds); }

 private:
  static Vector3 SampleVector(const std::vector<Vector3Key>& keys, float seconds);
};

class AnimationClip {
 public:
  std::string name;
  float length = 1.0f;  // seconds, > 0
  bool loop = false;
  std::vector<ClipTrack> tracks;
  std::vector<AnimationEvent> events;

  // Seconds into the clip shown at a state's normalised time: looping clips
  // wrap (the fraction of the loop), others hold their ends.
  float SecondsAt(double normalizedTime) const;
};

using ClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace eng
