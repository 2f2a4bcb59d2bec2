#pragma once
// Whether this build runs under AddressSanitizer. The engine's pools that keep
// freed memory (routine frames, Bullet's blocks) step aside then, so the
// sanitizer sees every block's use; counts of heap allocations do not hold.

namespace eng {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif

}  // namespace eng
