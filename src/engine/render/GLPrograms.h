#pragma once
// The renderer's GLSL programs (GL 3.3 core): one per mesh shader kind, the
// world-space text program and the screen-space overlay program. Internal to
// GLRenderer; needs a current context.

#include <cstdint>

#include "engine/render/RenderQueue.h"

namespace eng {

struct GLProgram {
  std::uint32_t id = 0;
  int viewProj = -1, mainST = -1, mainTex = -1, decalTex = -1;
  int lightDir = -1, lightColor = -1, ambient = -1;
  int screen = -1, alphaOnly = -1;
};

class GLPrograms {
 public:
  // False (with a log line holding the compiler's message) on failure.
  bool Create();
  void Destroy();
  const GLProgram& mesh(ShaderKind k) const { return mesh_[static_cast<int>(k)]; }
  const GLProgram& text() const { return text_; }
  const GLProgram& overlay() const { return overlay_; }

 private:
  GLProgram mesh_[4];
  GLProgram text_;
  GLProgram overlay_;
};

}  // namespace eng
