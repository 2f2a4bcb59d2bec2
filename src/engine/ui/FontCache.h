#pragma once
// Fonts by (file, pixel size), loaded on first use and shared by every text
// that asks for the same pair. Owned by a scene's UiSystem, so a scene load
// lets its fonts go. A file that cannot be opened is logged once (by
// Font::Load) and then answered with null without trying again.

#include <map>
#include <string>
#include <utility>

#include "engine/render/Font.h"

namespace eng {

class FontCache {
 public:
  FontPtr Get(const std::string& path, int pixelSize);
  int size() const { return static_cast<int>(fonts_.size()); }
  void Clear() { fonts_.clear(); }

 private:
  std::map<std::pair<std::string, int>, FontPtr> fonts_;
};

}  // namespace eng
