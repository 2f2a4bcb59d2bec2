#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/SqliteStore.h"
#include "store/StoreTestFiles.h"

namespace {

using eng::SqliteStore;
using storetest::RawDb;
using storetest::TempDir;

// What the file holds, read behind the store's back, as "key=value;" in key order.
std::string FileContents(RawDb& raw) {
  return raw.Text("SELECT group_concat(key || '=' || value, ';') FROM (SELECT * FROM entries ORDER BY key)");
}

struct FaultCase {
  const char* name;
  const char* logFragment;                   // the SQLite error the log line must name
  void (*inject)(RawDb& other);              // done through a second connection
  void (*clear)(RawDb& other);
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

const FaultCase kFaultCases[] = {
    {"LockedByAnotherConnection", "locked", [](RawDb& o) { o.Exec("BEGIN IMMEDIATE"); },
     [](RawDb& o) { o.Exec("ROLLBACK"); }},
    // The refusal comes at the second write, after the delete-all and the first
    // write already ran inside the transaction: both must be rolled back.
    {"RefusedHalfwayThrough", "refused",
     [](RawDb& o) {
       o.Exec("CREATE TRIGGER refuse BEFORE INSERT ON entries WHEN NEW.key = 'poison' "
              "BEGIN SELECT RAISE(ABORT, 'refused'); END");
     },
     [](RawDb& o) { o.Exec("DROP TRIGGER refuse"); }},
};

class FailedCommit : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FailedCommit, ReportsFalseChangesNothingAndStaysPending) {
  const FaultCase& c = GetParam();
  TempDir dir;
  const std::string path = dir.File("save.db");
  RawDb other(path);
  {
    SqliteStore store(path);
    store.SetInt("old", 1);
    ASSERT_TRUE(store.Commit());

    store.DeleteAll();
    store.SetInt("a", 2);
    store.SetString("poison", "x");
    c.inject(other);
    {
      eng::Log::Capture log;
      EXPECT_FALSE(store.Commit());
      ASSERT_EQ(log.lines().size(), 1u);
      EXPECT_TRUE(log.Contains(c.logFragment)) << log.lines()[0];
      EXPECT_TRUE(log.Contains(path)) << log.lines()[0];
    }
    EXPECT_TRUE(store.dirty());
    EXPECT_EQ(store.GetInt("a"), 2) << "memory keeps the writes";
    EXPECT_FALSE(store.HasKey("old"));
    c.clear(other);
    EXPECT_EQ(FileContents(other), "old=1") << "nothing of the failed commit reached the file";

    EXPECT_TRUE(store.Commit()) << "the next commit carries the pending changes";
    EXPECT_FALSE(store.dirty());
  }
  EXPECT_EQ(FileContents(other), "a=2;poison=x");
  SqliteStore reopened(path);
  EXPECT_EQ(reopened.GetInt("a"), 2);
  EXPECT_EQ(reopened.GetString("poison"), "x");
  EXPECT_FALSE(reopened.HasKey("old"));
}

INSTANTIATE_TEST_SUITE_P(Faults, FailedCommit, ::testing::ValuesIn(kFaultCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
