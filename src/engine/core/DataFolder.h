#pragma once
// Where the game's authored data lives, the same way for every loader, tool
// and test: the folder named by the FOOTBALL_DATA_DIR environment variable
// when it is set and not empty, otherwise the folder the build was made with.
// So an installed game, a test or a tool can point the whole program at
// another copy of data/.
//
// Paths written inside data files (a crest, a picture, a controller) are
// relative to the data folder and must stay inside it: FileInside refuses an
// empty, absolute or climbing path before anything is opened. The check is on
// the path's text, like the animation library's.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

std::string DataFolder();

// `root` / `relative` normalised, or nullopt when `relative` is empty,
// absolute or climbs out of `root` ("../x", "a/../../x").
std::optional<std::filesystem::path> FileInside(const std::filesystem::path& root, std::string_view relative);

}  // namespace eng
