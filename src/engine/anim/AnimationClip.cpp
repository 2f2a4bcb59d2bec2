#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// The value of a channel at `seconds`: the nearest key outside the keyed
// span, `interpolate` between the two keys around it inside; the channel's
// default value ({}: zero or the identity rotation) without keys.
template <class Key, class Interpolate>
auto Sample(const std::vector<Key>& keys, float seconds, Interpolate interpolate) -> decltype(Key::value) {
  if (keys.empty()) return {};
  auto it = std::upper_bound(keys.begin(), keys.end(), seconds, [](float s, const Key& k) { return s < k.time; });
  if (it == keys.begin()) return keys.front().value;
  if (it == keys.end()) return keys.back().value;
  const Key& a = *(it - 1);
  const Key& b = *it;
  float span = b.time - a.time;
  float t = span > 0.0f ? (seconds - a.time) / span : 1.0f;
  return interpolate(a.value, b.value, t);
}

}  // namespace

Vector3 ClipTrack::SampleVector(const std::vector<Vector3Key>& keys, float seconds) {
  return Sample(keys, seconds, [](Vector3 a, Vector3 b, float t) { return Vector3::LerpUnclamped(a, b, t); });
}

Quaternion ClipTrack::SampleRotation(float seconds) const {
  return Sample(rotation, seconds, [](Quaternion a, Quaternion b, float t) { return Quaternion::Slerp(a, b, t); });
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
