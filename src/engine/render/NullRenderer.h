#pragma once
// The headless renderer: keeps the screen size and settings that game code
// reads, draws nothing and touches no GPU, so scenes run with no window.

#include "engine/render/Renderer.h"

namespace eng {

class NullRenderer final : public Renderer {
 public:
  void Render(Scene& /*scene*/) override {}
  bool drawsNothing() const override { return true; }
};

}  // namespace eng
