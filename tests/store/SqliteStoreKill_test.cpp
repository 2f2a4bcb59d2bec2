#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/store/SqliteStore.h"
#include "store/StoreTestFiles.h"

namespace {

using eng::SqliteStore;

std::string Key(std::int64_t round, const char* what) { return "r" + std::to_string(round) + "." + what; }

// The child: continues from the last round in the store, commits a few keys per
// round and reports each round number through the pipe once its Commit returned
// true. It runs until it is killed.
[[noreturn]] void WriteRoundsForever(const std::string& path, int reportFd) {
  eng::Log::SetQuiet(true);
  SqliteStore store(path);
  if (!store.persistent()) _exit(2);
  std::int64_t round = store.GetLong("round");
  for (;;) {
    ++round;
    store.SetInt("round", round);
    store.SetInt(Key(round, "int"), round * 7);
    store.SetFloat(Key(round, "float"), static_cast<float>(round) / 3.0f);
    store.SetString(Key(round, "text"), "round " + std::to_string(round));
    if (!store.Commit()) _exit(3);
    if (write(reportFd, &round, sizeof round) != static_cast<ssize_t>(sizeof round)) _exit(4);
  }
}

TEST(SqliteStoreKill, EveryReportedRoundSurvivesSigkill) {
  constexpr int kKills = 30;
  std::random_device rd;
  const unsigned seed = rd();
  SCOPED_TRACE("delay seed " + std::to_string(seed));
  std::mt19937 gen(seed);
  // Up to 60 ms: long enough for the child to commit rounds, short enough that
  // some kills land while it is still opening or recovering the file.
  std::uniform_int_distribution<int> delayUs(0, 60000);

  storetest::TempDir dir;
  const std::string path = dir.File("save.db");
  std::int64_t reported = 0;  // highest round any child reported committed
  std::int64_t stored = 0;    // the round the store held after the last kill
  int killsAfterARound = 0;

  for (int kill = 0; kill < kKills; ++kill) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      WriteRoundsForever(path, fds[1]);
    }
    close(fds[1]);
    const std::int64_t before = reported;
    std::int64_t round = 0;
    // Every other kill waits for the child's first committed round, so that on
    // a loaded machine (a slow open or recovery) half the kills still land
    // among commits; the rest fall anywhere, opening and recovery included.
    if (kill % 2 == 0 && read(fds[0], &round, sizeof round) == static_cast<ssize_t>(sizeof round)) reported = round;
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(gen)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child stopped by itself, exit code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);

    while (read(fds[0], &round, sizeof round) == static_cast<ssize_t>(sizeof round)) reported = round;
    close(fds[0]);
    if (reported > before) ++killsAfterARound;
    // The child went on from the stored round; it may have died between a
    // commit and its report, so one round past its last report may be stored,
    // never more and never fewer.
    const std::int64_t last = reported > before ? reported : stored;

    SCOPED_TRACE("kill " + std::to_string(kill) + ", rounds reported " + std::to_string(reported));
    {
      storetest::RawDb raw(path);
      ASSERT_EQ(raw.Text("PRAGMA integrity_check"), "ok");
    }
    eng::Log::Capture log;
    SqliteStore store(path);
    ASSERT_TRUE(store.persistent());
    ASSERT_TRUE(log.lines().empty()) << log.lines().front();
    stored = store.GetLong("round");
    ASSERT_TRUE(stored == last || stored == last + 1) << "stored round " << stored << ", expected " << last;
    for (std::int64_t r = 1; r <= stored; ++r) {
      ASSERT_EQ(store.GetLong(Key(r, "int")), r * 7) << "round " << r;
      ASSERT_EQ(store.GetFloat(Key(r, "float")), static_cast<float>(r) / 3.0f) << "round " << r;
      ASSERT_EQ(store.GetString(Key(r, "text")), "round " + std::to_string(r)) << "round " << r;
    }
    EXPECT_EQ(store.size(), static_cast<std::size_t>(stored == 0 ? 0 : 1 + 3 * stored));
  }
  EXPECT_TRUE(dir.Matching("save.db.damaged-").empty());
  EXPECT_GE(killsAfterARound, kKills / 2) << "most kills should land while rounds are being committed";
}

}  // namespace
