// Counting heap allocations: the program's operator new (and new[]) and, when
// asked, the blocks Bullet takes from the heap (those its kept classes cannot
// hold, see engine/physics/BulletMemory.h) go through malloc and tell a hook
// first. The steady-play guards and the match benchmark count with it.
//
// It replaces the global operator new, so include it in exactly one source
// file of a binary.
#pragma once

#include <cstdlib>
#include <new>

#include "engine/core/Sanitizer.h"
#include "engine/physics/BulletMemory.h"

namespace countalloc {

enum class From { Cpp, Bullet };

// Called on every allocation once set (the binary sets it before anything
// it counts runs, and never again).
inline void (*onAllocate)(From) = nullptr;

// Under AddressSanitizer routine frames come from the heap by design (a
// frame used after it was freed is caught), so steady-play counts do not hold.
inline constexpr bool kSanitized = eng::kAddressSanitizer;

inline void* Allocate(std::size_t size, From from) {
  if (onAllocate) onAllocate(from);
  if (void* p = std::malloc(size ? size : 1)) return p;
  if (from == From::Bullet) return nullptr;
  throw std::bad_alloc();
}

inline void* BulletAlloc(size_t size) { return Allocate(size, From::Bullet); }

// Bullet's heap allocations through the hook (on) or straight to malloc (off).
inline void CountBullet(bool on) {
  eng::bulletmemory::Install();
  eng::bulletmemory::SetFallback(on ? BulletAlloc : nullptr);
}

}  // namespace countalloc

// new and delete stay a matched pair (GCC cannot tell that free() here undoes
// the malloc() above).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) { return countalloc::Allocate(size, countalloc::From::Cpp); }
void* operator new[](std::size_t size) { return countalloc::Allocate(size, countalloc::From::Cpp); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
