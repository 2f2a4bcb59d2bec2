#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Index of the first key later than `seconds`; keys.size() when none is.
template <class Key>
std::size_t UpperKey(const std::vector<Key>& keys, float seconds) {
  auto it = std::upper_bound(keys.begin(), keys.end(), seconds,
                             [](float s, const Key& k) { return s < k.time; });
  return static_cast<std::size_t>(it - keys.begin());
}

}  // namespace

Vector3 ClipTrack::SampleVector(const std::vector<Vector3Key>& keys, float seconds) {
  if (keys.empty()) return {};
  std::size_t hi = UpperKey(keys, seconds);
  if (hi == 0) return keys.front().value;
  if (hi == keys.size()) return keys.back().value;
  const Vector3Key& a = keys[hi - 1];
  const Vector3Key& b = keys[hi];
  float span = b.time - a.time;
  float t = span > 0.0f ? (seconds - a.time) / span : 1.0f;
  return Vector3::LerpUnclamped(a.value, b.value, t);
}

Quaternion ClipTrack::SampleRotation(float seconds) const {
  if (rotation.empty()) return Quaternion::identity();
  std::size_t hi = UpperKey(rotation, seconds);
  if (hi == 0) return rotation.front().value;
  if (hi == rotation.size()) return rotation.back().value;
  const RotationKey& a = rotation[hi - 1];
  const RotationKey& b = rotation[hi];
  float span = b.time - a.time;
  float t = span > 0.0f ? (seconds - a.time) / span : 1.0f;
  return Quaternion::Slerp(a.value, b.value, t);
}

float AnimationClip::SecondsAt(double normalizedTime) const {
  double n = normalizedTime;
  if (loop) {
    n -= std::floor(n);
  } else {
    n = std::clamp(n, 0.0, 1.0);
  }
  return static_cast<float>(n) * length;
}

}  // namespace eng
