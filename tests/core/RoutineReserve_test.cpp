// Room made before play: a component that starts a copy of a routine every
// frame (a player's restores) must not allocate when its busiest moment comes
// in play, nor may tagging a side over to the other's tag and back.

#include <gtest/gtest.h>

#include <vector>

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

// A celebration tags every player of a side with the other side's tag and
// back, and a keeper's tag list empties and fills again. None of it may
// allocate once the lists exist, and the lookups follow every move; a whole
// side destroyed at once leaves its tag's lookups empty.
TEST(TagRoom, ReTaggingASideBackAndForthAllocatesNothingAndLookupsFollow) {
  eng::Engine e;
  auto& s = e.activeScene();
  std::vector<eng::GameObject*> sideA, sideB, everyone;
  auto make = [&](const char* tag, std::vector<eng::GameObject*>& side, int n) {
    for (int i = 0; i < n; ++i) {
      eng::GameObject* g = s.CreateGameObject(tag);
      g->tag = tag;
      side.push_back(g);
      everyone.push_back(g);
    }
  };
  make("SideA", sideA, 11);
  make("SideB", sideB, 11);
  eng::GameObject* keeperA = s.CreateGameObject("KeeperA");
  keeperA->tag = "KeeperA";
  s.CreateGameObject("KeeperB")->tag = "KeeperB";
  // Allocations made while everyone in `who` takes `tag`.
  auto retag = [](const std::vector<eng::GameObject*>& who, const char* tag) {
    allocations = 0;
    countalloc::onAllocate = Count;
    for (eng::GameObject* g : who) g->tag = tag;
    countalloc::onAllocate = nullptr;
    return allocations;
  };
  const std::vector<eng::GameObject*> none;
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(retag(sideA, "SideB") + retag({keeperA}, "KeeperB"), 0) << "round " << round;
    EXPECT_EQ(s.FindGameObjectsWithTag("SideB"), everyone);  // creation order, not tagging order
    EXPECT_EQ(s.FindGameObjectsWithTag("SideA"), none);
    EXPECT_EQ(s.FindWithTag("SideA"), nullptr);
    EXPECT_EQ(s.FindWithTag("KeeperA"), nullptr);
    EXPECT_EQ(retag(sideA, "SideA") + retag({keeperA}, "KeeperA"), 0) << "round " << round;
    EXPECT_EQ(s.FindGameObjectsWithTag("SideA"), sideA);
    EXPECT_EQ(s.FindGameObjectsWithTag("SideB"), sideB);
    EXPECT_EQ(s.FindWithTag("KeeperA"), keeperA);
  }
  for (eng::GameObject* g : sideB) s.Destroy(g);
  s.Destroy(keeperA);
  e.RunFrames(1);
  EXPECT_EQ(s.FindGameObjectsWithTag("SideB"), none);
  EXPECT_EQ(s.FindWithTag("KeeperA"), nullptr);
  EXPECT_EQ(s.FindGameObjectsWithTag("SideA"), sideA);
  EXPECT_NE(s.FindWithTag("KeeperB"), nullptr);
}

}  // namespace
