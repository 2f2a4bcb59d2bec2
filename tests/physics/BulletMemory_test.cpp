// Bullet's kept heap: freed blocks come back for the next request of their
// class, blocks it never handed out go back to the heap, and what no class
// can hold comes from the fallback.

#include <gtest/gtest.h>

#include <LinearMath/btAlignedAllocator.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/physics/BulletMemory.h"

namespace {

namespace mem = eng::bulletmemory;

long heapBlocks = 0;

void* FromHeap(std::size_t size) {
  ++heapBlocks;
  return std::malloc(size);
}

class BulletMemory : public ::testing::Test {
 protected:
  void SetUp() override {
    mem::Install();
    if (!mem::KeepsBlocks()) GTEST_SKIP() << "under AddressSanitizer every block is malloc's";
    heapBlocks = 0;
    mem::SetFallback(FromHeap);
  }
  void TearDown() override { mem::SetFallback(nullptr); }
};

TEST_F(BulletMemory, AFreedBlockServesTheNextRequestOfItsClassAndKeepsItsNeighbours) {
  // Sizes as Bullet asks for them (its object plus room to align), from the
  // smallest class to the largest.
  for (std::size_t size : {1u, 32u, 33u, 100u, 700u, 4097u, 98305u, 131072u}) {
    SCOPED_TRACE(size);
    auto* a = static_cast<unsigned char*>(mem::Allocate(size));
    auto* b = static_cast<unsigned char*>(mem::Allocate(size));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a) % 16, 0u);
    std::memset(a, 0xA5, size);
    std::memset(b, 0x5A, size);
    EXPECT_EQ(a[size - 1], 0xA5) << "two blocks of a class overlap";
    mem::Free(a);
    EXPECT_EQ(mem::Allocate(size), a);
    EXPECT_EQ(b[0], 0x5A);
    mem::Free(a);
    mem::Free(b);
  }
  EXPECT_EQ(heapBlocks, 0);

  // Through Bullet's aligned allocator, as Bullet's objects and arrays use it.
  void* p = btAlignedAlloc(200, 16);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u);
  btAlignedFree(p);
  EXPECT_EQ(btAlignedAlloc(200, 16), p);
  btAlignedFree(p);
  EXPECT_EQ(heapBlocks, 0);
}

TEST_F(BulletMemory, BlocksNoClassHoldsComeFromTheFallbackAndGoBackToTheHeap) {
  // Too big for any class.
  void* big = mem::Allocate(mem::kLargestClass + 1);
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(heapBlocks, 1);
  mem::Free(big);

  // A class whose room is used up: the largest holds a handful.
  std::vector<void*> blocks;
  const long before = heapBlocks;
  for (std::size_t i = 0; i < mem::kRoomPerClass / mem::kLargestClass + 1; ++i)
    blocks.push_back(mem::Allocate(mem::kLargestClass));
  EXPECT_GE(heapBlocks, before + 1);
  for (void* b : blocks) mem::Free(b);

  // A block Bullet took from the heap before the install is freed to it, not
  // kept: the next request does not get it.
  void* foreign = std::malloc(64);
  mem::Free(foreign);
  void* next = mem::Allocate(64);
  EXPECT_NE(next, foreign);
  mem::Free(next);
}

}  // namespace
