#pragma once
// The engine's one seedable generator for everything that changes play.
//
// `Range(int a, int b)` draws from [a, b) (a when b <= a); `Range(float a,
// float b)` from [a, b], both ends included; `value()` from [0, 1]. The engine
// itself never draws, so a seed gives the same numbers headless and rendered.
// Tests can script draws: scripted values are returned, in order, before the
// generator is used again (an int draw takes the scripted value as the result;
// values outside the asked range are clamped into it).

#include <cstdint>
#include <deque>

namespace eng {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Seed(seed); }
  void Seed(std::uint64_t seed);
  std::uint64_t seed() const { return seed_; }

  int Range(int minInclusive, int maxExclusive);
  float Range(float minInclusive, float maxInclusive);
  float value() { return Range(0.0f, 1.0f); }

  void Script(std::initializer_list<double> values) { scripted_.insert(scripted_.end(), values); }
  void ClearScript() { scripted_.clear(); }
  std::size_t scriptedLeft() const { return scripted_.size(); }
  std::uint64_t drawCount() const { return draws_; }

  // Raw 32-bit output (xoshiro128**), exposed for generators of our own.
  std::uint32_t NextU32();

 private:
  std::uint32_t s_[4];
  std::uint64_t seed_ = 1;
  std::uint64_t draws_ = 0;
  std::deque<double> scripted_;
};

}  // namespace eng
