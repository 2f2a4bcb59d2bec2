#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/SqliteStore.h"
#include "store/StoreTestFiles.h"

namespace {

using eng::SqliteStore;
using storetest::RawDb;
using storetest::ReadBytes;
using storetest::TempDir;
using storetest::WriteBytes;

std::string Noise(std::size_t n, std::uint32_t seed) {
  std::mt19937 gen(seed);
  std::string out(n, '\0');
  for (char& c : out) c = static_cast<char>(gen());
  return out;
}

// A real save with enough entries to span many pages.
void WriteGoodStore(const std::string& path) {
  SqliteStore store(path);
  for (int i = 0; i < 2000; ++i) store.SetString("player." + std::to_string(i), std::string(40, 'a' + i % 26));
  ASSERT_TRUE(store.Commit());
}

struct DamageCase {
  const char* name;
  void (*make)(const std::string& path);
  bool hasWal;  // the damaged file comes with a -wal that must move with it
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

const DamageCase kDamageCases[] = {
    {"GarbageBytes", [](const std::string& p) { WriteBytes(p, Noise(8192, 1)); }, false},
    {"SqliteHeaderThenGarbage",
     [](const std::string& p) { WriteBytes(p, std::string("SQLite format 3", 16) + Noise(8176, 2)); }, false},
    {"TruncatedStore",
     [](const std::string& p) {
       WriteGoodStore(p);
       const std::string bytes = ReadBytes(p);
       WriteBytes(p, bytes.substr(0, bytes.size() / 2 + 100));
     },
     false},
    {"PageOverwritten",
     [](const std::string& p) {
       WriteGoodStore(p);
       std::string bytes = ReadBytes(p);
       // Page 1 (the schema) stays intact, so only the integrity check finds it.
       bytes.replace(bytes.size() - 4096, 4096, Noise(4096, 3));
       WriteBytes(p, bytes);
     },
     false},
    {"OurMarkOnOtherTables",
     [](const std::string& p) {
       RawDb raw(p);
       raw.Exec("PRAGMA application_id=1178751793; CREATE TABLE players (name TEXT)");
     },
     false},
};

// Sound databases of other programs, handed to --store by mistake.
const DamageCase kForeignCases[] = {
    {"AnotherProgramsDatabase",
     [](const std::string& p) {
       RawDb raw(p);
       raw.Exec("CREATE TABLE players (name TEXT, rating INTEGER); INSERT INTO players VALUES ('Ada', 80)");
     },
     false},
    {"OurTableWithoutOurMark",
     [](const std::string& p) {
       RawDb raw(p);
       raw.Exec(
           "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
           "INSERT INTO entries VALUES ('goals', 0, 3)");
     },
     false},
    {"AnotherProgramsDatabaseWithItsWal",
     [](const std::string& p) {
       RawDb raw(p);
       // Keep the WAL on close, as a crashed program would leave it.
       sqlite3_db_config(raw.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
       raw.Exec("PRAGMA journal_mode=WAL; CREATE TABLE notes (t TEXT); INSERT INTO notes VALUES ('hello')");
     },
     true},
};

class DamagedFile : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedFile, IsMovedAsideAndAFreshStoreStarts) {
  const DamageCase& c = GetParam();
  TempDir dir;
  const std::string path = dir.File("save.db");
  c.make(path);
  const std::string original = ReadBytes(path);
  const std::string originalWal = ReadBytes(path + "-wal");
  ASSERT_FALSE(original.empty());
  ASSERT_EQ(c.hasWal, !originalWal.empty());

  eng::Log::Capture log;
  {
    SqliteStore store(path);
    EXPECT_TRUE(store.persistent());
    EXPECT_EQ(store.size(), 0u);

    // Its companions (-wal, -shm) move with it under the same new name.
    const auto aside = dir.Matching("save.db.damaged-");
    std::vector<std::string> mains;
    for (const std::string& n : aside)
      if (!n.ends_with("-wal") && !n.ends_with("-shm")) mains.push_back(n);
    ASSERT_EQ(mains.size(), 1u);
    const std::string asidePath = dir.File(mains.front());
    for (const std::string& n : aside) EXPECT_EQ(n.rfind(mains.front(), 0), 0u) << n;
    EXPECT_EQ(ReadBytes(asidePath), original) << "the damaged copy is kept byte for byte";
    if (c.hasWal) {
      EXPECT_EQ(ReadBytes(asidePath + "-wal"), originalWal);
    }
    ASSERT_EQ(log.Count("damaged"), 1);
    EXPECT_TRUE(log.Contains(path + " is damaged"));
    EXPECT_TRUE(log.Contains(asidePath));

    store.SetInt("goals", 3);
    ASSERT_TRUE(store.Commit());
  }
  log.Clear();
  SqliteStore reopened(path);
  EXPECT_EQ(reopened.GetInt("goals"), 3);
  EXPECT_EQ(reopened.size(), 1u);
  EXPECT_TRUE(log.lines().empty()) << "the fresh store is sound";
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedFile, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

class ForeignDatabase : public ::testing::TestWithParam<DamageCase> {};

TEST_P(ForeignDatabase, IsLeftUntouchedAndTheGameRunsOnMemory) {
  const DamageCase& c = GetParam();
  TempDir dir;
  const std::string path = dir.File("other.db");
  c.make(path);
  const std::string original = ReadBytes(path);
  const std::string originalWal = ReadBytes(path + "-wal");
  ASSERT_EQ(c.hasWal, !originalWal.empty());

  eng::Log::Capture log;
  {
    SqliteStore store(path);
    EXPECT_FALSE(store.persistent());
    EXPECT_EQ(store.size(), 0u);
    store.SetInt("goals", 9);
    EXPECT_TRUE(store.Commit()) << "commits succeed without saving";
  }
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.Contains(path));
  EXPECT_TRUE(log.Contains("another program"));
  EXPECT_TRUE(log.Contains("memory only"));
  EXPECT_TRUE(dir.Matching("other.db.damaged").empty());
  EXPECT_EQ(ReadBytes(path), original) << "not a byte changed";
  EXPECT_EQ(ReadBytes(path + "-wal"), originalWal);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ForeignDatabase, ::testing::ValuesIn(kForeignCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A second damage in the same second must not overwrite the first copy.
TEST(DamagedFileTwice, KeepsBothCopies) {
  TempDir dir;
  const std::string path = dir.File("save.db");
  eng::Log::Capture log;
  for (std::uint32_t seed : {10u, 11u}) {
    WriteBytes(path, Noise(4096, seed));
    SqliteStore store(path);
    ASSERT_TRUE(store.persistent());
  }
  const auto aside = dir.Matching("save.db.damaged-");
  ASSERT_EQ(aside.size(), 2u);
  std::string contents[2] = {ReadBytes(dir.File(aside[0])), ReadBytes(dir.File(aside[1]))};
  EXPECT_NE(contents[0], contents[1]);
  for (std::uint32_t seed : {10u, 11u})
    EXPECT_TRUE(contents[0] == Noise(4096, seed) || contents[1] == Noise(4096, seed)) << seed;
}

TEST(EmptyFile, IsAFreshStoreNotADamagedOne) {
  TempDir dir;
  const std::string path = dir.File("save.db");
  WriteBytes(path, "");
  eng::Log::Capture log;
  SqliteStore store(path);
  EXPECT_TRUE(store.persistent());
  EXPECT_TRUE(dir.Matching("save.db.damaged-").empty());
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
