// Frames of steady play allocate nothing. The benchmark (bench/match)
// reports heap allocations per frame; this guards the figure: a counting
// allocator stands in for the program's operator new (and Bullet's aligned
// allocator), a seeded watched friendly runs headless past its kick-off until
// play has gone on long enough for every list and pool to have reached its
// size, then each frame of play over the next stretch is counted. Frames of
// dead ball (restarts, goals, period ends) are not counted: they build
// banners, replays and set-ups.
//
// Events of play find their room made before: a routine's frame and id, a
// whistle sounding over more voices than before (the silent audio keeps room
// for as many as the mixer has), a celebration tagging a side over to the
// other's tag and back (tag lists keep their room, emptied or not). Bullet
// asks the heap for nothing: what it makes in play (a keeper's pair
// algorithms when he meets someone anew, a body taken out of its world and
// back, an array past its old peak) comes from the blocks it keeps (see
// engine/physics/BulletMemory.h), and volumes switched on and off wait in its
// world. So no counted frame may allocate at all (measured: none of 1,200
// here; 5 before the audio and the tag lists kept their room). Play is
// seeded, so the count is the same on every run: a list that first grows at
// some event shows up as one frame, and bench_match --where names the place.

#include <gtest/gtest.h>

#include <string>

#include "CountingAllocator.h"
#include "app/Watch.h"
#include "clubs/ALLTem.h"
#include "engine/core/Engine.h"
#include "match/MatchMa.h"
#include "scenes/MatchStart.h"

namespace {

// The test binary is single-threaded while it counts.
bool counting = false;
long allocations = 0;
long bulletAllocations = 0;

TEST(SteadyPlay, FramesOfPlayAllocateNothingOncePlayHasSettled) {
  if (countalloc::kSanitized) GTEST_SKIP() << "under AddressSanitizer routine frames come from the heap by design";
  constexpr double kFrame = 1.0 / 60.0;
  // Frames of play before counting starts (30 s), and frames counted (20 s).
  constexpr long kSettleFrames = 1800, kCountedFrames = 1200;
  constexpr long kLimit = 60L * 60 * 20;  // a match that has not got there in 20 minutes of game time is stuck

  eng::Engine engine(nullptr, 3);
  std::string error;
  ASSERT_TRUE(scenes::OpenHeadlessFriendly(engine, 63, 28, error)) << error;
  app::WatchedMatch watcher(*engine.sharedWorld().FindObjectOfType<ALLTem>(), 63, 28);
  countalloc::onAllocate = [](countalloc::From from) {
    if (!counting) return;
    ++allocations;
    if (from == countalloc::From::Bullet) ++bulletAllocations;
  };
  countalloc::CountBullet(true);

  eng::Ref<MatchMa> match;
  long playFrames = 0, counted = 0, allocatingFrames = 0, worst = 0, worstAt = -1, total = 0;
  for (long frame = 0; frame < kLimit && counted < kCountedFrames; ++frame) {
    const bool settled = playFrames >= kSettleFrames;
    const long before = allocations;
    counting = settled;
    engine.Frame(kFrame);
    counting = false;
    const long made = allocations - before;
    watcher.Observe(engine);
    if (watcher.left()) break;
    if (!match) match = engine.activeScene().FindObjectOfType<MatchMa>();
    if (!match || !match->isStart || !match->isPlay) continue;
    ++playFrames;
    if (!settled) continue;
    ++counted;
    total += made;
    if (made > 0) ++allocatingFrames;
    if (made > worst) {
      worst = made;
      worstAt = frame;
    }
  }
  countalloc::CountBullet(false);
  engine.Shutdown();

  ASSERT_EQ(counted, kCountedFrames) << "play did not go on long enough: " << playFrames << " frames of play";
  EXPECT_EQ(bulletAllocations, 0) << "Bullet took blocks from the heap in play; its kept blocks should serve it";
  EXPECT_EQ(allocatingFrames, 0)
      << allocatingFrames << " of " << counted << " frames of steady play allocated, " << total
                      << " allocations in all, at most " << worst << " in frame " << worstAt
                      << " (bench_match --where names the places)";
}

}  // namespace
