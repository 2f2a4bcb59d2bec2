#include "engine/store/SqliteStore.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "ScopedEnv.h"
#include "engine/core/Log.h"
#include "store/StoreTestFiles.h"

namespace {

using eng::SqliteStore;
using eng::Store;
using storetest::RawDb;
using storetest::TempDir;

// One value as comparable text; floats by their bits so -0 and NaN compare exactly.
std::string Describe(const Store::Value& v) {
  switch (v.type) {
    case Store::Type::Int: return "int " + std::to_string(v.i);
    case Store::Type::Float: return "float bits " + std::to_string(std::bit_cast<std::uint32_t>(v.f));
    case Store::Type::String: return "string \"" + v.s + "\"";
  }
  return "?";
}

std::map<std::string, std::string> Snapshot(const Store& store) {
  std::map<std::string, std::string> out;
  for (const auto& [k, v] : store.values()) out[k] = Describe(v);
  return out;
}

std::string Int(std::int64_t i) { return "int " + std::to_string(i); }
std::string Float(float f) { return "float bits " + std::to_string(std::bit_cast<std::uint32_t>(f)); }
std::string Str(const std::string& s) { return "string \"" + s + "\""; }

const std::string kAwkward = "it's \"quoted\"; DROP TABLE entries; --\n\tÜnïcødé ⚽ \x01\x7f\xff\xfe";

struct SemanticsCase {
  const char* name;
  std::function<void(Store&)> seed;  // committed, then the store is reopened
  std::function<void(Store&)> act;
  std::map<std::string, std::string> expected;
};

void PrintTo(const SemanticsCase& c, std::ostream* os) { *os << c.name; }

class StoreSemantics : public ::testing::TestWithParam<SemanticsCase> {};

// Every case must hold twice: in memory right after the writes, and after a
// commit and a reopen, so the file and memory can never drift apart.
TEST_P(StoreSemantics, MemoryAndReopenedFileAgree) {
  const SemanticsCase& c = GetParam();
  TempDir dir;
  const std::string path = dir.File("nested/folders/save.db");
  {
    SqliteStore store(path);
    ASSERT_TRUE(store.persistent());
    if (c.seed) c.seed(store);
    ASSERT_TRUE(store.Commit());
  }
  {
    SqliteStore store(path);
    c.act(store);
    EXPECT_EQ(Snapshot(store), c.expected) << "in memory";
    ASSERT_TRUE(store.Commit());
    EXPECT_FALSE(store.dirty());
  }
  SqliteStore reopened(path);
  EXPECT_EQ(Snapshot(reopened), c.expected) << "after reopening";
}

const SemanticsCase kSemanticsCases[] = {
    {"IntsFloatsAndStrings", nullptr,
     [](Store& s) {
       s.SetInt("goals", 3);
       s.SetInt("min", std::numeric_limits<std::int64_t>::min());
       s.SetInt("max", std::numeric_limits<std::int64_t>::max());
       s.SetFloat("speed", 7.25f);
       s.SetString("club", "Lumen Rovers");
       s.SetString("empty", "");
     },
     {{"goals", Int(3)},
      {"min", Int(std::numeric_limits<std::int64_t>::min())},
      {"max", Int(std::numeric_limits<std::int64_t>::max())},
      {"speed", Float(7.25f)},
      {"club", Str("Lumen Rovers")},
      {"empty", Str("")}}},
    {"AwkwardKeysAndStrings", nullptr,
     [](Store& s) {
       s.SetString(kAwkward, kAwkward);
       s.SetInt("", 1);
       s.SetString("long", std::string(200000, 'x'));
     },
     {{kAwkward, Str(kAwkward)}, {"", Int(1)}, {"long", Str(std::string(200000, 'x'))}}},
    {"AKeyKeepsTheTypeLastWritten", [](Store& s) { s.SetInt("k", 1); },
     [](Store& s) {
       s.SetString("k", "one");
       s.SetFloat("j", 1.0f);
       s.SetInt("j", 2);
     },
     {{"k", Str("one")}, {"j", Int(2)}}},
    {"OverwriteKeepsTheLastValue", [](Store& s) { s.SetInt("a", 1); },
     [](Store& s) {
       s.SetInt("a", 2);
       s.SetInt("a", 3);
     },
     {{"a", Int(3)}}},
    {"DeleteOneLeavesTheRest",
     [](Store& s) {
       s.SetInt("a", 1);
       s.SetString("b", "bee");
     },
     [](Store& s) { s.DeleteKey("a"); }, {{"b", Str("bee")}}},
    {"DeleteThenWriteAgain", [](Store& s) { s.SetInt("a", 1); },
     [](Store& s) {
       s.DeleteKey("a");
       s.SetFloat("a", 0.5f);
     },
     {{"a", Float(0.5f)}}},
    {"WriteThenDeleteBeforeCommit", [](Store& s) { s.SetInt("kept", 1); },
     [](Store& s) {
       s.SetInt("tmp", 1);
       s.DeleteKey("tmp");
     },
     {{"kept", Int(1)}}},
    {"DeletingAnAbsentKeyChangesNothing", [](Store& s) { s.SetInt("a", 1); },
     [](Store& s) { s.DeleteKey("never"); }, {{"a", Int(1)}}},
    {"DeleteAllAlone",
     [](Store& s) {
       s.SetInt("a", 1);
       s.SetString("b", "x");
     },
     [](Store& s) { s.DeleteAll(); }, {}},
    {"DeleteAllThenWrite",
     [](Store& s) {
       s.SetInt("a", 1);
       s.SetInt("c", 2);
     },
     [](Store& s) {
       s.SetInt("a", 5);
       s.DeleteAll();
       s.SetInt("c", 9);
       s.SetString("d", "x");
     },
     {{"c", Int(9)}, {"d", Str("x")}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, StoreSemantics, ::testing::ValuesIn(kSemanticsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SqliteStore, FloatsReadBackBitForBit) {
  const std::uint32_t patterns[] = {
      0x00000000u,  // +0
      0x80000000u,  // -0
      0x00000001u,  // smallest subnormal
      0x807FFFFFu,  // largest negative subnormal
      0x00800000u,  // smallest normal
      0x7F7FFFFFu,  // largest finite
      0xFF7FFFFFu,  // lowest finite
      0x7F800000u,  // +inf
      0xFF800000u,  // -inf
      0x3DCCCCCDu,  // 0.1f, not exact in binary
      0x3EAAAAABu,  // 1/3
      0x4B800001u,  // 16777218, past the exact-integer range
      0x7FC00000u,  // quiet NaN
      0xFFC00123u,  // negative NaN with a payload
      0x7F800001u,  // signalling NaN
  };
  TempDir dir;
  const std::string path = dir.File("save.db");
  {
    SqliteStore store(path);
    for (std::uint32_t p : patterns) store.SetFloat(std::to_string(p), std::bit_cast<float>(p));
    ASSERT_TRUE(store.Commit());
  }
  SqliteStore store(path);
  for (std::uint32_t p : patterns)
    EXPECT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat(std::to_string(p), 1.0f)), p) << std::hex << p;
}

TEST(SqliteStore, AbsentAndMistypedReadsGiveTheDefault) {
  TempDir dir;
  const std::string path = dir.File("save.db");
  {
    SqliteStore store(path);
    store.SetString("name", "Ada");
    store.SetInt("goals", 4);
    store.SetFloat("speed", 2.5f);
    ASSERT_TRUE(store.Commit());
  }
  SqliteStore store(path);
  {
    eng::Log::Capture log;
    EXPECT_EQ(store.GetInt("absent"), 0);
    EXPECT_EQ(store.GetInt("absent", 7), 7);
    EXPECT_EQ(store.GetLong("absent"), 0);
    EXPECT_EQ(store.GetFloat("absent"), 0.0f);
    EXPECT_EQ(store.GetString("absent"), "");
    EXPECT_EQ(store.GetString("absent", "none"), "none");
    EXPECT_FALSE(store.HasKey("absent"));
    EXPECT_TRUE(log.lines().empty()) << "an absent key is not an error";
  }
  struct Mistyped {
    std::function<bool()> readsDefault;
    const char* key;
  };
  const Mistyped reads[] = {
      {[&] { return store.GetInt("name", 5) == 5; }, "name"},
      {[&] { return store.GetFloat("name") == 0.0f; }, "name"},
      {[&] { return store.GetString("goals") == ""; }, "goals"},
      {[&] { return store.GetLong("speed", -1) == -1; }, "speed"},
  };
  for (const Mistyped& r : reads) {
    eng::Log::Capture log;
    EXPECT_TRUE(r.readsDefault()) << r.key;
    EXPECT_EQ(log.Count(std::string("\"") + r.key + "\""), 1) << r.key;
  }
  EXPECT_EQ(store.GetString("name"), "Ada") << "a mistyped read leaves the value alone";
}

// A save file holding what `fill` writes.
void WriteSave(const std::string& path, const std::function<void(Store&)>& fill) {
  SqliteStore store(path);
  fill(store);
  ASSERT_TRUE(store.Commit());
}

TEST(SqliteStore, UnreadableEntriesAreSkippedAndLogged) {
  TempDir dir;
  const std::string path = dir.File("save.db");
  WriteSave(path, [](Store& s) {
    s.SetInt("good", 1);
    s.SetString("name", "Ada");
  });
  {
    RawDb raw(path);
    raw.Exec(
        "INSERT INTO entries VALUES ('bad.code', 7, 1), ('bad.nullint', 0, NULL), ('bad.textint', 0, 'twelve'),"
        " ('bad.bigfloat', 1, 4294967296), ('bad.realfloat', 1, 1.5), ('bad.blobstring', 2, x'41'),"
        " ('bad.typetext', 'int', 3), ('bad.nullstring', 2, NULL)");
  }
  const char* bad[] = {"bad.code",     "bad.nullint",    "bad.textint",  "bad.bigfloat",
                       "bad.realfloat", "bad.blobstring", "bad.typetext", "bad.nullstring"};
  eng::Log::Capture log;
  {
    SqliteStore store(path);
    ASSERT_TRUE(store.persistent());
    EXPECT_EQ(Snapshot(store), (std::map<std::string, std::string>{{"good", Int(1)}, {"name", Str("Ada")}}));
    for (const char* key : bad) EXPECT_EQ(log.Count(std::string("\"") + key + "\""), 1) << key;
    EXPECT_EQ(log.Count("damaged"), 0) << "bad entries do not make the file damaged";
    // Writing the key replaces the unreadable entry.
    store.SetInt("bad.code", 5);
    ASSERT_TRUE(store.Commit());
  }
  log.Clear();
  SqliteStore store(path);
  EXPECT_EQ(store.GetInt("bad.code"), 5);
  EXPECT_EQ(log.Count("\"bad.code\""), 0);
  EXPECT_EQ(log.Count("unreadable"), 7) << "the other entries stay in the file untouched";
}

TEST(SqliteStore, FallsBackToMemoryWhenTheFolderCannotBeMade) {
  TempDir dir;
  storetest::WriteBytes(dir.File("plain-file"), "not a folder");
  const std::string path = dir.File("plain-file") + "/save.db";
  eng::Log::Capture log;
  SqliteStore store(path);
  EXPECT_FALSE(store.persistent());
  EXPECT_EQ(store.path(), path);
  EXPECT_EQ(log.Count("memory only"), 1);
  EXPECT_TRUE(log.Contains(path));
  store.SetInt("goals", 2);
  EXPECT_TRUE(store.Commit());
  EXPECT_EQ(store.GetInt("goals"), 2);
  EXPECT_EQ(storetest::ReadBytes(dir.File("plain-file")), "not a folder");
}

// A key the file holds under any bytes at all is named in a short, escaped
// line: one bad save once logged 100,000 characters with NUL bytes.
TEST(SqliteStore, AnUnreadableEntryWithAHugeBinaryKeyIsLoggedInOneShortLine) {
  TempDir dir;
  const std::string path = dir.File("save.db");
  WriteSave(path, [](Store& s) { s.SetInt("good", 1); });
  RawDb(path).Exec("INSERT INTO entries VALUES (printf('%.*c', 100000, 'k') || char(0) || char(10) || 'z', 7, 1)");
  eng::Log::Capture log;
  SqliteStore store(path);
  ASSERT_EQ(log.lines().size(), 1u);
  const std::string& line = log.lines()[0];
  EXPECT_LT(line.size(), 300u);
  EXPECT_EQ(line.find('\0'), std::string::npos);
  EXPECT_EQ(line.find('\n'), std::string::npos);
  EXPECT_NE(line.find("(100003 bytes)"), std::string::npos) << line;
  EXPECT_EQ(store.GetInt("good"), 1);
}

// A save the player may read but not write (a read-only folder: a copy on a
// mounted disc, a shared machine) still shows the career.
TEST(SqliteStore, AReadOnlySaveIsLoadedAndLeftUntouched) {
  TempDir dir;
  const std::string path = dir.File("save.db");
  WriteSave(path, [](Store& s) {
    s.SetInt("TeamToPlay", 23);
    s.SetString("name", "Ada");
  });
  const std::string original = storetest::ReadBytes(path);
  ASSERT_TRUE(dir.Matching("save.db-").empty()) << "a clean close leaves no -wal or -shm";
  namespace fs = std::filesystem;
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  const std::string failure = storetest::AsUserWhoCannotWrite([&]() -> std::string {
    eng::Log::Capture log;
    SqliteStore store(path);
    if (store.GetInt("TeamToPlay") != 23 || store.GetString("name") != "Ada") return "the save was not loaded";
    if (!store.readOnly() || store.persistent()) return "not marked read-only";
    if (log.lines().size() != 1 || !log.Contains("will not be kept") || !log.Contains(path))
      return "expected one line saying changes are not kept, got " + std::to_string(log.lines().size());
    store.SetInt("TeamToPlay", 5);
    if (!store.Commit()) return "a commit failed";
    if (store.GetInt("TeamToPlay") != 5) return "the change is not seen in this session";
    return "";
  });
  EXPECT_EQ(failure, "");
  EXPECT_EQ(storetest::ReadBytes(path), original);
  EXPECT_TRUE(dir.Matching("save.db.damaged").empty());
}

using testfiles::ScopedEnv;

TEST(SqliteStore, DefaultPathFollowsXdgDataHome) {
  struct Case {
    std::optional<std::string> xdg;
    std::string expected;
  };
  const Case cases[] = {
      {"/data/games", "/data/games/football/save.db"},
      {std::nullopt, "/home/ada/.local/share/football/save.db"},
      {"", "/home/ada/.local/share/football/save.db"},
      {"relative/dir", "/home/ada/.local/share/football/save.db"},
  };
  ScopedEnv home("HOME", "/home/ada");
  for (const Case& c : cases) {
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(SqliteStore::DefaultPath(), c.expected) << c.xdg.value_or("(unset)");
  }
}

}  // namespace
