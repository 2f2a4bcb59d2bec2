#pragma once
// Moving a damaged save file out of the way without losing it.
//
// MoveDamagedFileAside renames `path` to "<path>.damaged-<UTC time>" (with
// "-2", "-3"... when that name is taken, so an earlier copy is never
// overwritten), and its SQLite companions (-wal, -shm, -journal) to the same
// new name plus their suffix. Nothing is ever deleted. On success `aside` is
// the new path; on failure `error` says which rename failed and why, and the
// caller must not start a fresh store at `path`, since a companion left
// behind would be replayed into it.

#include <string>

namespace eng {

bool MoveDamagedFileAside(const std::string& path, std::string& aside, std::string& error);

}  // namespace eng
