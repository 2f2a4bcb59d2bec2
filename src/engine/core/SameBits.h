#pragma once
// Two values compared by their bytes: == would let a zero's sign (or a NaN's
// payload) pass, and the caches that skip work on unchanged inputs must see
// exactly what the skipped sums would have seen.

#include <cstring>
#include <type_traits>

namespace eng {

template <class T>
bool SameBits(const T& a, const T& b) {
  static_assert(std::is_trivially_copyable_v<T>, "compared by its bytes");
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace eng
