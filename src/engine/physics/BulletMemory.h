#pragma once
// Bullet's heap, kept for the life of the process.
//
// Every block Bullet asks for (its objects, shapes, tree nodes and proxies,
// pair algorithms, the arrays its islands and solver grow) comes from a size
// class that keeps what was freed, in room reserved once: a match's step that
// meets a new pair, takes a body out of the world and back (a switch to
// kinematic, a layer change) or grows an array past its old peak draws from
// blocks Bullet had before, or from the reserve, and never asks the heap.
// The reserve is address space: only pages Bullet writes to cost memory.
//
// The first PhysicsWorld installs it; it then stays, because Bullet's hook is
// one for the process and blocks outlive worlds. A block too big for the
// largest class, or one asked for when its class's room is used up, comes
// from the fallback (malloc unless set), and so did every block Bullet took
// before the install: freeing one of those gives it back to the heap, so when
// the install happens does not matter. Bullet runs on the game's thread only;
// none of this is thread-safe. Under AddressSanitizer every block comes from
// malloc, so the sanitizer still checks Bullet's use of its memory.

#include <cstddef>

namespace eng::bulletmemory {

// Routes Bullet's allocations here; later calls do nothing.
void Install();

// Where blocks the classes cannot hold come from (null: malloc). They are
// given back with free(), so `allocate` must hand out malloc's memory; the
// steady-play guards count through it.
using Fallback = void* (*)(std::size_t size);
void SetFallback(Fallback allocate);

// False under AddressSanitizer: every block is then the fallback's.
bool KeepsBlocks();

// What Install hands to Bullet, here for the tests.
void* Allocate(std::size_t size);
void Free(void* block);

// Largest block a class holds, and the room each class has.
inline constexpr std::size_t kLargestClass = 128 * 1024;
inline constexpr std::size_t kRoomPerClass = 2 * 1024 * 1024;

}  // namespace eng::bulletmemory
