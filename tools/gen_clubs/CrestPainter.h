#pragma once
// Paints a club crest: a shield or a round badge in the club's colours with
// its initials, anti-aliased by supersampling, on a transparent background.

#include <memory>
#include <string>

#include "engine/render/Texture2D.h"

namespace genclubs {

class CrestPainter {
 public:
  // Null when the font cannot be opened.
  static std::unique_ptr<CrestPainter> Create(const std::string& fontPath);
  ~CrestPainter();

  // `size` pixels square.
  eng::TexturePtr Paint(int size, eng::Color field, eng::Color border, eng::Color ink, const std::string& initials,
                        bool round);

 private:
  CrestPainter() = default;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace genclubs
