/*
 * Renames a file and its companions to one unused, time-stamped name. The target is chosen first,
 * then the main file moves, then each companion that exists; `aside` is set only when every rename
 * has worked.
 */
#include "engine/store/DamagedFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace eng {

namespace {

namespace fs = std::filesystem;

constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &utc);
  return buf;
}

bool Exists(const std::string& p) {
  std::error_code ec;
  // Looks at the link itself, so a symlink to nothing still counts as present.
  return fs::exists(fs::symlink_status(p, ec));
}

// A lone companion also makes a name taken, because moving ours there would replace it.
bool ExistsWithCompanions(const std::string& p) {
  if (Exists(p)) return true;
  for (const char* c : kCompanions)
    if (Exists(p + c)) return true;
  return false;
}

}  // namespace

bool MoveDamagedFileAside(const std::string& path, std::string& aside, std::string& error) {
  const std::string base = path + ".damaged-" + UtcStamp();
  std::string target = base;
  // rename() replaces an existing target, which would delete an earlier copy.
  for (int n = 2; ExistsWithCompanions(target); ++n) target = base + "-" + std::to_string(n);
  // A failure here has moved nothing; one in the loop below leaves the main file under its new
  // name.
  if (std::rename(path.c_str(), target.c_str()) != 0) {
    error = "rename to " + target + ": " + std::strerror(errno);
    return false;
  }
  for (const char* c : kCompanions) {
    const std::string from = path + c;
    if (!Exists(from)) continue;
    if (std::rename(from.c_str(), (target + c).c_str()) != 0) {
      error = "rename " + from + " to " + target + c + ": " + std::strerror(errno);
      return false;
    }
  }
  aside = target;
  return true;
}

}  // namespace eng
