#pragma once
// Names read from data (font names, club save names) become file names inside
// one folder; a name that is empty or could reach outside that folder is
// refused by every reader and writer alike.

#include <string_view>

inline bool IsPlainFileName(std::string_view name) {
  return !name.empty() && name.find_first_of("/\\") == std::string_view::npos &&
         name.find("..") == std::string_view::npos;
}
