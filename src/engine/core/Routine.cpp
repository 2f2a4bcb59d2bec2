#include "engine/core/Routine.h"

#include <new>
#include <utility>
#include <vector>

#include "engine/core/Sanitizer.h"

namespace eng::detail {

namespace {

constexpr bool kPooled = !kAddressSanitizer;

// Frames are kept by size in steps of 64 bytes up to 4 KB; bigger ones (none
// in the game) go to the heap each time.
constexpr std::size_t kStep = 64;
constexpr std::size_t kClasses = 64;

// Trivially destructible, so it can still be read after the pool is gone (a
// frame freed during the thread's own teardown goes to the heap).
thread_local bool poolGone = false;

struct FramePool {
  std::vector<void*> free[kClasses];
  std::size_t made[kClasses] = {};  // frames of each size the pool owns, free or not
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

thread_local std::size_t lastSize = 0;

}  // namespace

std::size_t TakeFrameSize() noexcept { return std::exchange(lastSize, 0); }

void* AllocateRoutineFrame(std::size_t size) {
  lastSize = size;
  const std::size_t c = ClassOf(size);
  FramePool* pool = kPooled && c < kClasses ? Pool() : nullptr;
  if (!pool) return ::operator new(size);
  std::vector<void*>& list = pool->free[c];
  if (list.empty()) {
    ++pool->made[c];
    return ::operator new(c * kStep);
  }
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

namespace eng {

void ReserveRoutineFrames(const Routine& sample, std::size_t copies) {
  const std::size_t c = detail::ClassOf(sample.frameSize());
  detail::FramePool* pool = detail::kPooled && c > 0 && c < detail::kClasses ? detail::Pool() : nullptr;
  if (!pool) return;
  std::vector<void*>& list = pool->free[c];
  // The list holds every frame of its size once they are all back: room for
  // them now, so giving them back never grows it.
  pool->made[c] += copies;
  list.reserve(pool->made[c]);
  for (std::size_t i = 0; i < copies; ++i) list.push_back(::operator new(c * detail::kStep));
}

}  // namespace eng
