#include "engine/core/Routine.h"

#include <new>
#include <vector>

namespace eng::detail {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

// Frames are kept by size in steps of 64 bytes up to 4 KB; bigger ones (none
// in the game) go to the heap each time.
constexpr std::size_t kStep = 64;
constexpr std::size_t kClasses = 64;

// Trivially destructible, so it can still be read after the pool is gone (a
// frame freed during the thread's own teardown goes to the heap).
thread_local bool poolGone = false;

struct FramePool {
  std::vector<void*> free[kClasses];
  ~FramePool() {
    poolGone = true;
    for (auto& list : free)
      for (void* p : list) ::operator delete(p);
  }
};

FramePool* Pool() {
  if (poolGone) return nullptr;
  thread_local FramePool pool;
  return &pool;
}

std::size_t ClassOf(std::size_t size) { return (size + kStep - 1) / kStep; }

}  // namespace

void* AllocateRoutineFrame(std::size_t size) {
  const std::size_t c = ClassOf(size);
  FramePool* pool = kPooled && c < kClasses ? Pool() : nullptr;
  if (!pool) return ::operator new(size);
  std::vector<void*>& list = pool->free[c];
  if (list.empty()) return ::operator new(c * kStep);
  void* p = list.back();
  list.pop_back();
  return p;
}

void FreeRoutineFrame(void* p, std::size_t size) noexcept {
  const std::size_t c = ClassOf(size);
  FramePool* pool = kPooled && c < kClasses ? Pool() : nullptr;
  if (!pool) {
    ::operator delete(p);
    return;
  }
  std::vector<void*>& list = pool->free[c];
  try {
    list.push_back(p);
  } catch (...) {
    ::operator delete(p);
  }
}

}  // namespace eng::detail
