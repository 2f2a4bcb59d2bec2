#include "engine/physics/BulletMemory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>

#include "engine/core/Sanitizer.h"

namespace eng::bulletmemory {

namespace {

constexpr bool kKeepBlocks = !kAddressSanitizer;

// Classes of 32, 48, 64, 96, 128 ... bytes up to the largest: two a doubling,
// so a block wastes at most a third of itself. (Bullet asks for its size plus
// room to align, so few requests are below 32.)
constexpr std::size_t kSmallestClass = 32;
constexpr int kClassCount = 2 * (std::bit_width(kLargestClass) - std::bit_width(kSmallestClass)) + 1;
static_assert(std::has_single_bit(kLargestClass) && kLargestClass <= kRoomPerClass);

constexpr std::size_t ClassSize(int c) {
  return (c % 2 == 0 ? kSmallestClass : kSmallestClass + kSmallestClass / 2) << (c / 2);
}
static_assert(ClassSize(kClassCount - 1) == kLargestClass);

// The smallest class that holds `size` (at most the largest).
int ClassOf(std::size_t size) {
  if (size <= kSmallestClass) return 0;
  const int p = std::bit_width(size - 1);  // 2^(p-1) < size <= 2^p
  const int fromSmallest = p - std::bit_width(kSmallestClass - 1);
  return size <= (std::size_t{3} << (p - 2)) ? 2 * fromSmallest - 1 : 2 * fromSmallest;
}

struct FreeBlock {
  FreeBlock* next;
};

struct Pool {
  char* room = nullptr;  // kClassCount regions of kRoomPerClass, class by class
  std::array<FreeBlock*, kClassCount> freed{};
  std::array<std::size_t, kClassCount> used{};  // bytes of each region handed out so far
  Fallback fallback = nullptr;
  bool installed = false;
};

// Bullet's hook is one for the process, so this is too.
Pool pool;

void* FromFallback(std::size_t size) {
  if (pool.fallback) return pool.fallback(size);
  return std::malloc(size ? size : 1);
}

}  // namespace

void Install() {
  if (pool.installed) return;
  pool.installed = true;
  // Address space only: the pages nobody writes to never become memory.
  if (kKeepBlocks) pool.room = static_cast<char*>(std::malloc(kClassCount * kRoomPerClass));
  btAlignedAllocSetCustom(Allocate, Free);
}

void SetFallback(Fallback allocate) { pool.fallback = allocate; }

bool KeepsBlocks() { return pool.room != nullptr; }

void* Allocate(std::size_t size) {
  if (!pool.room || size > kLargestClass) return FromFallback(size);
  const int c = ClassOf(size);
  if (FreeBlock* b = pool.freed[static_cast<std::size_t>(c)]) {
    pool.freed[static_cast<std::size_t>(c)] = b->next;
    return b;
  }
  std::size_t& used = pool.used[static_cast<std::size_t>(c)];
  if (used + ClassSize(c) > kRoomPerClass) return FromFallback(size);
  void* b = pool.room + static_cast<std::size_t>(c) * kRoomPerClass + used;
  used += ClassSize(c);
  return b;
}

void Free(void* block) {
  if (!block) return;
  const auto at = reinterpret_cast<std::uintptr_t>(block);
  const auto start = reinterpret_cast<std::uintptr_t>(pool.room);
  if (!pool.room || at < start || at >= start + kClassCount * kRoomPerClass) {
    std::free(block);
    return;
  }
  const std::size_t c = (at - start) / kRoomPerClass;
  auto* b = static_cast<FreeBlock*>(block);
  b->next = pool.freed[c];
  pool.freed[c] = b;
}

}  // namespace eng::bulletmemory
