#include "engine/core/DataFolder.h"

#include <cstdlib>

namespace eng {

std::string DataFolder() {
  const char* env = std::getenv("FOOTBALL_DATA_DIR");
  return env && *env ? std::string(env) : std::string(FOOTBALL_DATA_DIR);
}

std::optional<std::filesystem::path> FileInside(const std::filesystem::path& root, std::string_view relative) {
  // A NUL would cut the name short at the system call, so it names no file.
  if (relative.empty() || relative.find('\0') != std::string_view::npos) return std::nullopt;
  const std::filesystem::path p(relative);
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return std::nullopt;
  const std::filesystem::path n = p.lexically_normal();
  if (n.empty() || *n.begin() == ".." || n == ".") return std::nullopt;
  return root / n;
}

}  // namespace eng
