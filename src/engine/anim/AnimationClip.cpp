#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// The value of a channel at `seconds`: the nearest key outside the keyed
// span, `interpolate` between the two keys around it inside; the channel's
// default value ({}: zero or the identity rotation) without keys.
// `interpolate` gets the index of the key before `seconds` (the next one is
// the key after it) and the fraction of the way between them.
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
  return interpolate(static_cast<std::size_t>(it - keys.begin()) - 1, t);
}

}  // namespace

void ClipTrack::PrepareArcs() {
  rotationArcs.clear();
  for (std::size_t i = 0; i + 1 < rotation.size(); ++i)
    rotationArcs.push_back(Quaternion::ArcTo(rotation[i].value, rotation[i + 1].value));
}

Vector3 ClipTrack::SampleVector(const std::vector<Vector3Key>& keys, float seconds) {
  return Sample(keys, seconds,
                [&](std::size_t i, float t) { return Vector3::LerpUnclamped(keys[i].value, keys[i + 1].value, t); });
}

Quaternion ClipTrack::SampleRotation(float seconds) const {
  const bool prepared = rotationArcs.size() + 1 == rotation.size();
  return Sample(rotation, seconds, [&](std::size_t i, float t) {
    return prepared ? Quaternion::SlerpAt(rotation[i].value, rotationArcs[i], t)
                    : Quaternion::Slerp(rotation[i].value, rotation[i + 1].value, t);
  });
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
