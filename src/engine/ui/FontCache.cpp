/*
 * Looks fonts up by path and pixel size, storing whatever Font::Load returns, null included.
 */
#include "engine/ui/FontCache.h"

namespace eng {

FontPtr FontCache::Get(const std::string& path, int pixelSize) {
  auto key = std::make_pair(path, pixelSize);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  FontPtr f = Font::Load(path, pixelSize);
  fonts_.emplace(std::move(key), f);
  return f;
}

}  // namespace eng
