// Room for many copies of one routine, made at set-up: a component that
// starts a copy every frame (a player's restores) must not allocate when its
// busiest moment comes in play.

#include <gtest/gtest.h>

#include "CountingAllocator.h"
#include "engine/core/Engine.h"

namespace {

long allocations = 0;
void Count(countalloc::From) { ++allocations; }

class Restorer : public eng::Component {
 public:
  ENG_COMPONENT(Restorer)
  int ended = 0;
  eng::Routine Restore(float wait) {
    co_await eng::Wait(wait);
    ++ended;
  }
};

// Allocations made while `n` copies are started on `c`.
long AllocationsStarting(Restorer& c, int n) {
  allocations = 0;
  countalloc::onAllocate = Count;
  for (int i = 0; i < n; ++i) c.StartRoutine(c.Restore(0.5f));
  countalloc::onAllocate = nullptr;
  return allocations;
}

TEST(RoutineReserve, ReservedCopiesStartWithoutAllocatingAndStillRunToTheirEnd) {
  if (countalloc::kSanitized) GTEST_SKIP() << "under AddressSanitizer routine frames come from the heap by design";
  // More than any other test of this binary leaves in the frame pool.
  constexpr int kCopies = 3000;
  eng::Engine e;
  auto& s = e.activeScene();
  Restorer* ready = s.CreateGameObject("ready")->AddComponent<Restorer>();
  Restorer* cold = s.CreateGameObject("cold")->AddComponent<Restorer>();
  ready->ReserveRoutines(kCopies);
  eng::ReserveRoutineFrames(ready->Restore(0), kCopies);

  EXPECT_EQ(AllocationsStarting(*ready, kCopies), 0);
  EXPECT_EQ(s.routines().liveCount(), static_cast<std::size_t>(kCopies));
  // Without room of its own an object's list grows as its copies start.
  EXPECT_GT(AllocationsStarting(*cold, 64), 0);

  e.RunFrames(60);
  EXPECT_EQ(ready->ended, kCopies);
  EXPECT_EQ(cold->ended, 64);
  EXPECT_EQ(s.routines().liveCount(), 0u);
  // Their frames went back to the pool: as many again start without allocating.
  EXPECT_EQ(AllocationsStarting(*ready, kCopies), 0);
}

}  // namespace
