#pragma once
// The save store kept in an SQLite file (see Store.h for the reading and
// writing rules every store follows).
//
// - Construction never fails and never throws. The parent folders of the path
//   are created. Every value in the file is loaded into memory at once; reads
//   never touch the file.
// - Each Commit is one transaction: all of its changes reach the file, or none
//   do. The file runs in WAL mode with synchronous=FULL, so every commit is on
//   the disk when Commit returns: a killed process, an OS crash or a power cut
//   loses at most the changes of the frame not yet committed, and never leaves
//   a half-written commit behind. (synchronous=NORMAL would survive a killed
//   process but could lose the last few commits on a power cut.) The cost is
//   one fsync per frame that changed something.
// - A failed commit (the file locked by another program for longer than
//   kBusyTimeoutMs, a full disk, an I/O error) is rolled back, logged with the
//   SQLite error and reported as false; the changes stay pending for the next
//   Commit.
// - Floats are stored as their 32-bit IEEE pattern, so every float reads back
//   bit for bit: negative zero, subnormals, infinities, and NaN too (with its
//   payload; a store does not judge values, readers that cannot use a NaN must
//   check). Integers are 64-bit; strings are stored byte for byte.
// - A damaged file (not SQLite at all, truncated, failing `PRAGMA
//   integrity_check`, or marked as ours with other tables) is renamed to
//   "<path>.damaged-<UTC time>" together with its -wal, -shm and -journal files,
//   never deleted, and a fresh store starts in its place; the log names both
//   paths.
// - A sound SQLite database that is not a save of this game (another
//   program's, given by mistake) is left exactly as it is: the store starts
//   empty, in memory only, and says so in one line.
// - An entry that cannot be read (an unknown type code, a NULL or a value of
//   the wrong kind) is skipped with a log line naming its key and left in the
//   file; writing that key again, or DeleteAll, replaces it.
// - A save that can be read but not written (a read-only file or folder) is
//   opened read-only: its values are loaded, the file is left untouched, one
//   line says that changes will not be kept, readOnly() is true and
//   persistent() false, and commits succeed without saving.
// - When the file cannot be used at all (the folder cannot be created, the
//   file cannot be read or is held by another program at open) the file is
//   left untouched and the store starts empty, in memory only: it logs that
//   once, persistent() is false, and commits succeed without saving.
// - The destructor does not commit; the engine commits at exit.
// - One thread only. Do not fork while a store is open (SQLite forbids using a
//   connection across fork).

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class SqliteStore : public Store {
 public:
  // How long a commit waits for a lock held by another program (a second copy
  // of the game, a tool) before it fails. The frame waits with it, so it stays
  // well under a frame; such locks last about a millisecond, and a commit that
  // still fails stays pending and goes with the next frame's commit.
  static constexpr int kBusyTimeoutMs = 5;

  explicit SqliteStore(std::string path);
  ~SqliteStore() override;

  // The save file in the user's data folder: $XDG_DATA_HOME/football/save.db,
  // or ~/.local/share/football/save.db when XDG_DATA_HOME is unset or not an
  // absolute path. Empty when no home folder can be found.
  static std::string DefaultPath();

  const std::string& path() const { return path_; }
  // False when the store fell back to memory only, or is read-only.
  bool persistent() const { return db_ != nullptr; }
  // The save was loaded from a file that cannot be written.
  bool readOnly() const { return readOnly_; }

 protected:
  bool Persist(bool deleteAll, const std::map<std::string, Change>& changes) override;

 private:
  enum class OpenResult { Ok, Damaged, Foreign, Unusable };

  OpenResult TryOpen(std::string& why);
  // Loads a save that cannot be written, then closes it; true when it is ours.
  bool TryOpenReadOnly();
  OpenResult CheckIsOurs(bool& fresh, std::string& why);
  OpenResult Configure(bool fresh, std::string& why);
  OpenResult LoadAll(std::string& why);
  OpenResult Fail(const std::string& what, std::string& why);
  void FallBackToMemory(const std::string& why);
  void Close();
  bool Run(sqlite3_stmt* statement);

  std::string path_;
  sqlite3* db_ = nullptr;
  bool readOnly_ = false;
  // Prepared once at open and reused by every commit.
  sqlite3_stmt* beginStmt_ = nullptr;
  sqlite3_stmt* commitStmt_ = nullptr;
  sqlite3_stmt* rollbackStmt_ = nullptr;
  sqlite3_stmt* deleteAllStmt_ = nullptr;
  sqlite3_stmt* deleteOneStmt_ = nullptr;
  sqlite3_stmt* upsertStmt_ = nullptr;
};

}  // namespace eng
