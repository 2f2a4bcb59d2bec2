/*
 * Expands a 64-bit seed into four words of state and turns successive outputs into bounded ints or
 * floats. Both ranges count a draw, then use up a scripted value if one is queued, leaving the
 * generator state untouched. Seeding drops queued values but keeps the draw count.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace eng {

namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void Random::Seed(std::uint64_t seed) {
  seed_ = seed;
  std::uint64_t x = seed;
  for (int i = 0; i < 4; i += 2) {
    std::uint64_t v = SplitMix(x);
    s_[i] = static_cast<std::uint32_t>(v);
    s_[i + 1] = static_cast<std::uint32_t>(v >> 32);
  }
  scripted_.clear();
}

std::uint32_t Random::NextU32() {
  std::uint32_t result = Rotl(s_[1] * 5, 7) * 9;
  std::uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

int Random::Range(int lo, int hi) {
  ++draws_;
  if (!scripted_.empty()) {
    double v = scripted_.front();
    scripted_.pop_front();
    if (hi <= lo) return lo;
    // A scripted 7.9 for [0, 5) floors to 7, then clamps to 4 because hi is exclusive.
    long long r = static_cast<long long>(std::floor(v));
    if (r < lo) r = lo;
    if (r > hi - 1) r = hi - 1;
    return static_cast<int>(r);
  }
  if (hi <= lo) {
    NextU32();  // keep the stream aligned with a non-empty range
    return lo;
  }
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<long long>(hi) - lo);
  // The high half of the 64-bit product scales the output to the span: with lo 2 and hi 6,
  // 0x80000000 gives 2 + 2 = 4.
  return static_cast<int>(lo + static_cast<long long>((static_cast<std::uint64_t>(NextU32()) * span) >> 32));
}

float Random::Range(float lo, float hi) {
  ++draws_;
  if (!scripted_.empty()) {
    double v = scripted_.front();
    scripted_.pop_front();
    // The bounds may come reversed, so they are ordered before clamping.
    float a = lo < hi ? lo : hi, b = lo < hi ? hi : lo;
    float f = static_cast<float>(v);
    return f < a ? a : (f > b ? b : f);
  }
  // 2^24 + 1 evenly spaced values in [0, 1], both ends reachable.
  std::uint32_t r = NextU32() % (16777216u + 1u);
  float u = static_cast<float>(r) / 16777216.0f;
  return lo + (hi - lo) * u;
}

}  // namespace eng
