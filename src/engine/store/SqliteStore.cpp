/*
 * Keeps a key-value save in one SQLite table, read whole at opening and written back in batches of
 * changes. The constructor goes through TryOpen, which runs CheckIsOurs, Configure and LoadAll on
 * one connection; their OpenResult decides whether the file is used, moved aside, left alone, read
 * without writing or given up for memory. Afterwards db_ is the switch: when set, Persist writes
 * one transaction with the statements Configure prepared; when null, it reports success and writes
 * nothing.
 */
#include "engine/store/SqliteStore.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "engine/store/DamagedFile.h"

namespace eng {

namespace {

namespace fs = std::filesystem;

// The whole schema. The file must hold exactly this table, with this text, or
// it is not ours; any change here needs a migration of existing saves.
constexpr const char* kCreateTable =
    "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";
// Marks the file as a save store of this game ("FBS1").
constexpr int kApplicationId = 0x46425331;

// Type codes in the file, fixed here rather than taken from Store::Type,
// because saves outlive any renumbering of the enum.
constexpr std::int64_t kIntCode = 0;
constexpr std::int64_t kFloatCode = 1;
constexpr std::int64_t kStringCode = 2;

// A one-off statement, finalized on every path out.
struct Query {
  sqlite3_stmt* s = nullptr;
  int rc;
  // On failure s stays null, which sqlite3_finalize accepts; the caller must check rc before
  // stepping.
  Query(sqlite3* db, const char* sql) { rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr); }
  ~Query() { sqlite3_finalize(s); }
  // A copy would finalize the same statement twice.
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;
};

std::string ColumnText(sqlite3_stmt* s, int column) {
  const unsigned char* text = sqlite3_column_text(s, column);
  if (!text) return {};
  // The byte count is asked after the text, because fetching the text may convert the value and
  // change its length. Using the count keeps zero bytes inside a string, and the copy outlives the
  // next step, which invalidates SQLite's pointer.
  return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(s, column)));
}

const char* KindName(int sqliteType) {
  switch (sqliteType) {
    case SQLITE_INTEGER: return "an integer";
    case SQLITE_FLOAT: return "a real number";
    case SQLITE_TEXT: return "text";
    case SQLITE_BLOB: return "a blob";
    default: return "NULL";
  }
}

}  // namespace

SqliteStore::SqliteStore(std::string path) : path_(std::move(path)) {
  if (path_.empty()) {
    FallBackToMemory("no save path");
    return;
  }
  const fs::path parent = fs::path(path_).parent_path();
  // A bare file name has no parent, and there is no folder to create.
  if (!parent.empty()) {
    std::error_code ec;
    fs::create_directories(parent, ec);
    if (ec) {
      FallBackToMemory("cannot create the folder " + parent.string() + ": " + ec.message());
      return;
    }
  }
  std::string why;
  OpenResult result = TryOpen(why);
  if (result == OpenResult::Damaged) {
    std::string aside;
    std::string moveError;
    if (!MoveDamagedFileAside(path_, aside, moveError)) {
      FallBackToMemory("the file is damaged (" + why + ") and could not be moved aside: " + moveError);
      return;
    }
    Log::Warning("store: " + path_ + " is damaged (" + why + "); moved it aside to " + aside +
                 " and started a fresh store");
    // The path is free now, so this open creates a new file. Its result passes through the checks
    // below, so a second Damaged ends in memory rather than in another move.
    result = TryOpen(why);
  }
  if (result == OpenResult::Foreign) {
    FallBackToMemory(why + "; left it untouched");
    return;
  }
  // Unusable is also what Configure returns for a write-protected file, whose entries can still be
  // read. Success here leaves db_ closed and the values loaded.
  if (result == OpenResult::Unusable && TryOpenReadOnly()) return;
  if (result != OpenResult::Ok) FallBackToMemory(why);
}

SqliteStore::~SqliteStore() { Close(); }

std::string SqliteStore::DefaultPath() {
  std::string base;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // The XDG rules say a relative value is to be ignored.
  if (xdg && xdg[0] == '/') {
    base = xdg;
  } else {
    std::string home;
    if (const char* h = std::getenv("HOME"); h && h[0]) {
      home = h;
    } else {
      std::vector<char> buf(16384);
      passwd pw{};
      passwd* found = nullptr;
      // A user without an entry gives return value 0 with found null, so both are tested. pw_dir
      // points into buf and has to be copied before buf goes.
      if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir)
        home = found->pw_dir;
    }
    // Given an empty path, the constructor falls back to memory.
    if (home.empty()) return {};
    base = home + "/.local/share";
  }
  return base + "/football/save.db";
}

SqliteStore::OpenResult SqliteStore::TryOpen(std::string& why) {
  // The constructor may call this twice, so each attempt starts without a connection or loaded
  // values.
  Close();
  ClearLoaded();
  const int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite normally hands back a handle even when opening fails; it holds the message and still
    // has to be closed. It is null only when there was no memory for it.
    why = std::string("cannot open the file: ") + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    Close();
    return OpenResult::Unusable;
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  // Until the file is known to be ours nothing may change it, and closing
  // would otherwise checkpoint a foreign WAL into the main file.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  bool fresh = false;
  OpenResult result = CheckIsOurs(fresh, why);
  // Configure is the first step that writes, so it waits for the ownership check; LoadAll comes
  // last because a fresh file has no table until Configure creates it.
  if (result == OpenResult::Ok) result = Configure(fresh, why);
  if (result == OpenResult::Ok) result = LoadAll(why);
  if (result != OpenResult::Ok) {
    Close();
    // LoadAll may have stored some entries before it failed; a half-read save must not be used.
    ClearLoaded();
    return result;
  }
  // Ours: a clean close may now fold the WAL back and remove it.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return OpenResult::Ok;
}

SqliteStore::OpenResult SqliteStore::CheckIsOurs(bool& fresh, std::string& why) {
  int objects = 0;
  bool ourTable = false;
  {
    Query q(db_, "SELECT type, name, sql FROM sqlite_schema");
    if (q.rc != SQLITE_OK) return Fail("reading the schema", why);
    int rc;
    while ((rc = sqlite3_step(q.s)) == SQLITE_ROW) {
      // Counts indexes, views and triggers as well as tables.
      ++objects;
      // SQLite keeps the text of the CREATE statement, so even a change of spacing in kCreateTable
      // would make existing saves fail this comparison.
      ourTable = ourTable || (ColumnText(q.s, 0) == "table" && ColumnText(q.s, 1) == "entries" &&
                              ColumnText(q.s, 2) == kCreateTable);
    }
    // Ending on anything but SQLITE_DONE is an error, not the end of the rows.
    if (rc != SQLITE_DONE) return Fail("reading the schema", why);
  }
  std::int64_t applicationId = 0;
  {
    Query q(db_, "PRAGMA application_id");
    if (q.rc != SQLITE_OK || sqlite3_step(q.s) != SQLITE_ROW) return Fail("reading the application id", why);
    applicationId = sqlite3_column_int64(q.s, 0);
  }
  // Both tests are needed: another program may have set its id before making a table, or made
  // tables and left the id at SQLite's default of 0.
  fresh = objects == 0 && applicationId == 0;
  if (fresh) return OpenResult::Ok;
  Query q(db_, "PRAGMA integrity_check");
  if (q.rc != SQLITE_OK) return Fail("integrity check", why);
  const int rc = sqlite3_step(q.s);
  if (rc != SQLITE_ROW) return Fail("integrity check", why);
  // A sound file yields the single row "ok"; otherwise the first row describes the first problem,
  // which is enough to decide.
  const std::string verdict = ColumnText(q.s, 0);
  if (verdict != "ok") {
    why = "integrity check: " + Quoted(verdict, 120);
    return OpenResult::Damaged;
  }
  // A sound database of another program was given by mistake: not ours to move.
  if (applicationId != kApplicationId) {
    why = "it is an SQLite database of another program (" + std::to_string(objects) +
          " schema objects, application id " + std::to_string(applicationId) + ")";
    return OpenResult::Foreign;
  }
  // WITHOUT ROWID stores the primary key in the table itself and adds no index to the schema, so a
  // save holds exactly one object.
  if (objects != 1 || !ourTable) {
    why = "marked as a save of this game but holding other tables (" + std::to_string(objects) + " schema objects)";
    return OpenResult::Damaged;
  }
  return OpenResult::Ok;
}

bool SqliteStore::TryOpenReadOnly() {
  std::error_code ec;
  if (!fs::is_regular_file(path_, ec)) return false;
  // A read-only folder cannot hold the WAL's index, so the plain read-only
  // open may fail; "immutable" reads the main file alone, without locks.
  std::string uri = "file:";
  // In a URI '?' and '#' end the path and '%' starts an escape, so these are percent-encoded:
  // "save?.db" becomes "save%3F.db".
  for (const char c : fs::absolute(path_, ec).string()) {
    if (c == '%' || c == '?' || c == '#') {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
      uri += buf;
    } else {
      uri += c;
    }
  }
  // The order matters: mode=ro can still see commits that are only in the WAL, so the main file
  // alone is the second choice.
  for (const char* query : {"?mode=ro", "?immutable=1"}) {
    Close();
    ClearLoaded();
    if (sqlite3_open_v2((uri + query).c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
      Close();
      continue;
    }
    bool fresh = false;
    std::string why;
    // Configure is left out because it writes. An empty file passes CheckIsOurs as fresh but has
    // no table to load, so it is refused.
    if (CheckIsOurs(fresh, why) == OpenResult::Ok && !fresh && LoadAll(why) == OpenResult::Ok) {
      // The values are in memory now, and with db_ null Persist will not try to write.
      Close();
      readOnly_ = true;
      Log::Warning("store: " + path_ + " is read-only; the saved game is loaded, but changes in this session will "
                   "not be kept");
      return true;
    }
  }
  Close();
  ClearLoaded();
  return false;
}

SqliteStore::OpenResult SqliteStore::Configure(bool fresh, std::string& why) {
  // Opening for read and write quietly falls back to reading when the file is write-protected, so
  // the outcome has to be asked for.
  if (sqlite3_db_readonly(db_, "main") == 1) {
    why = "the file is read-only";
    return OpenResult::Unusable;
  }
  {
    Query q(db_, "PRAGMA journal_mode=WAL");
    if (q.rc != SQLITE_OK || sqlite3_step(q.s) != SQLITE_ROW) return Fail("switching to WAL", why);
    const std::string mode = ColumnText(q.s, 0);
    // Some file systems cannot share the WAL index; the rollback journal with
    // FULL sync keeps every guarantee, only commits get slower.
    if (mode != "wal") Log::Warning("store: " + path_ + " runs with journal mode " + mode + " instead of WAL");
  }
  // In WAL mode FULL syncs the log at each commit; with NORMAL a power cut could lose the latest
  // ones.
  if (sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK)
    return Fail("setting synchronous", why);
  if (fresh) {
    // The table and the id are committed together. A crash between separate commits could leave
    // our table with id 0, which CheckIsOurs would report as Foreign at the next start.
    const std::string create = std::string("BEGIN IMMEDIATE; ") + kCreateTable + "; PRAGMA application_id=" +
                               std::to_string(kApplicationId) + "; COMMIT";
    if (sqlite3_exec(db_, create.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
      // The error is recorded before the ROLLBACK, which would replace it. Autocommit is off only
      // while a transaction is still open.
      const OpenResult r = Fail("creating the table", why);
      if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      return r;
    }
  }
  const std::pair<const char*, sqlite3_stmt**> statements[] = {
      {"BEGIN IMMEDIATE", &beginStmt_},
      {"COMMIT", &commitStmt_},
      {"ROLLBACK", &rollbackStmt_},
      {"DELETE FROM entries", &deleteAllStmt_},
      {"DELETE FROM entries WHERE key = ?1", &deleteOneStmt_},
      {"INSERT INTO entries (key, type, value) VALUES (?1, ?2, ?3) "
       "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
       &upsertStmt_},
  };
  // Preparing needs the entries table, so this follows its creation. If one fails, Close finalizes
  // those already made.
  for (const auto& [sql, statement] : statements)
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) != SQLITE_OK)
      return Fail("preparing statements", why);
  return OpenResult::Ok;
}

// An entry with a wrong type or value is logged and skipped, so one bad row does not cost the rest
// of the save; only an SQLite error fails the load.
SqliteStore::OpenResult SqliteStore::LoadAll(std::string& why) {
  Query q(db_, "SELECT key, type, value FROM entries");
  if (q.rc != SQLITE_OK) return Fail("reading the entries", why);
  int rc;
  while ((rc = sqlite3_step(q.s)) == SQLITE_ROW) {
    std::string key = ColumnText(q.s, 0);
    // The value's kind is asked before its content is fetched, because a fetch may convert the
    // value and leave the reported type undefined.
    const int valueKind = sqlite3_column_type(q.s, 2);
    std::string problem;
    Value v;
    if (sqlite3_column_type(q.s, 1) != SQLITE_INTEGER) {
      problem = std::string("its type code is ") + KindName(sqlite3_column_type(q.s, 1));
    } else {
      const std::int64_t code = sqlite3_column_int64(q.s, 1);
      if (code == kIntCode) {
        v.type = Type::Int;
        if (valueKind == SQLITE_INTEGER) v.i = sqlite3_column_int64(q.s, 2);
        else problem = std::string("an int holding ") + KindName(valueKind);
      } else if (code == kFloatCode) {
        v.type = Type::Float;
        // A float is stored as the integer of its bit pattern, so it returns exactly: 1.0f is
        // 0x3F800000, saved as 1065353216. Negative numbers and those above 0xFFFFFFFF cannot be
        // such a pattern.
        const std::int64_t bits = sqlite3_column_int64(q.s, 2);
        if (valueKind == SQLITE_INTEGER && bits >= 0 && bits <= 0xFFFFFFFFll)
          v.f = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        else
          problem = std::string("a float holding ") + KindName(valueKind) + " that is no 32-bit pattern";
      } else if (code == kStringCode) {
        v.type = Type::String;
        if (valueKind == SQLITE_TEXT) v.s = ColumnText(q.s, 2);
        else problem = std::string("a string holding ") + KindName(valueKind);
      } else {
        problem = "unknown type code " + std::to_string(code);
      }
    }
    if (problem.empty()) LoadValue(std::move(key), std::move(v));
    else Log::Warning("store: " + path_ + ": skipped the unreadable entry " + Quoted(key) + " (" + problem + ")");
  }
  if (rc != SQLITE_DONE) return Fail("reading the entries", why);
  return OpenResult::Ok;
}

// Reads the connection's latest error, so it must be called before any other SQLite call on db_.
SqliteStore::OpenResult SqliteStore::Fail(const std::string& what, std::string& why) {
  const int code = sqlite3_extended_errcode(db_);
  why = what + ": " + sqlite3_errmsg(db_) + " (SQLite code " + std::to_string(code) + ")";
  // The low byte of an extended code is its primary code: 267 & 0xff is 11, SQLITE_CORRUPT.
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? OpenResult::Damaged : OpenResult::Unusable;
}

void SqliteStore::FallBackToMemory(const std::string& why) {
  Close();
  ClearLoaded();
  Log::Error("store: cannot use " + (path_.empty() ? std::string("a save file") : path_) + " (" + why +
             "); this session keeps the save in memory only and nothing will be saved");
}

void SqliteStore::Close() {
  // Statements go before the connection, since sqlite3_close refuses while one is left. Finalizing
  // null does nothing, so a half-configured connection closes the same way.
  for (sqlite3_stmt** s : {&beginStmt_, &commitStmt_, &rollbackStmt_, &deleteAllStmt_, &deleteOneStmt_, &upsertStmt_}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

bool SqliteStore::Run(sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  // reset keeps the error message for the caller; bindings point into the
  // caller's strings, so they are dropped at once.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  // The statements run here return no rows, so SQLITE_DONE is the only success.
  return rc == SQLITE_DONE;
}

bool SqliteStore::Persist(bool deleteAll, const std::map<std::string, Change>& changes) {
  // Memory-only and read-only sessions have no connection and end here.
  if (!db_) return true;
  // Where it failed, named only when it did: commits run every frame.
  const char* stage = "BEGIN";
  const std::pair<const std::string, Change>* failedAt = nullptr;
  // BEGIN IMMEDIATE takes the write lock at once, so another writer is waited for here, up to the
  // busy timeout, and not halfway through the batch.
  bool ok = Run(beginStmt_);
  // The delete-all comes before the changes, so entries written by this batch survive it.
  if (ok && deleteAll) {
    stage = "deleting every entry";
    ok = Run(deleteAllStmt_);
  }
  // Stops at the first failure, so failedAt names the change that caused it.
  for (auto it = changes.begin(); ok && it != changes.end(); ++it) {
    const std::string& key = it->first;
    const Change& change = it->second;
    sqlite3_stmt* s = change.erased ? deleteOneStmt_ : upsertStmt_;
    // A failed bind would leave NULL in place of the value, so it fails the commit.
    ok = sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC) == SQLITE_OK;
    if (ok && !change.erased) {
      const Value& v = change.value;
      switch (v.type) {
        case Type::Int:
          ok = sqlite3_bind_int64(s, 2, kIntCode) == SQLITE_OK && sqlite3_bind_int64(s, 3, v.i) == SQLITE_OK;
          break;
        case Type::Float:
          ok = sqlite3_bind_int64(s, 2, kFloatCode) == SQLITE_OK &&
               sqlite3_bind_int64(s, 3, std::bit_cast<std::uint32_t>(v.f)) == SQLITE_OK;
          break;
        case Type::String:
          ok = sqlite3_bind_int64(s, 2, kStringCode) == SQLITE_OK &&
               sqlite3_bind_text(s, 3, v.s.data(), static_cast<int>(v.s.size()), SQLITE_STATIC) == SQLITE_OK;
          break;
      }
    }
    // After a failed bind the statement is not run, so the bindings Run would have dropped are
    // cleared here.
    if (ok) ok = Run(s);
    else sqlite3_clear_bindings(s);
    if (!ok) failedAt = &*it;
  }
  if (ok) {
    stage = "COMMIT";
    ok = Run(commitStmt_);
  }
  if (ok) return true;
  // Message and code are copied first, because the rollback replaces them.
  const std::string error = sqlite3_errmsg(db_);
  const int code = sqlite3_extended_errcode(db_);
  // No transaction is open if BEGIN failed, and SQLite ends one itself after some errors, such as
  // a full disk; a ROLLBACK would then fail.
  if (!sqlite3_get_autocommit(db_)) Run(rollbackStmt_);
  // failedAt is null when BEGIN, the delete-all or COMMIT failed, and stage names the step
  // instead.
  const std::string step = failedAt ? (failedAt->second.erased ? "deleting \"" : "writing \"") + failedAt->first + "\""
                                    : std::string(stage);
  Log::Error("store: saving " + std::to_string(changes.size()) +
             (deleteAll ? " changes and a delete-all" : " changes") + " to " + path_ + " failed at " + step + ": " +
             error + " (SQLite code " + std::to_string(code) + "); rolled back, they stay pending");
  return false;
}

}  // namespace eng
