#pragma once
// Screen-space drawing that the renderer does after the 3D pass: textured,
// tinted quads in pixel coordinates (origin bottom-left), drawn in order.
//
// A scene system that wants to draw on screen (the UI) implements `Overlay2D`;
// the renderer asks every such system of the scene for its list each frame.

#include <cstdint>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Texture2D.h"

namespace eng {

struct Vertex2D {
  float x, y;    // screen pixels
  float u, v;    // texture coordinates, (0,0) bottom-left
  Color32 color;
};

struct DrawCommand2D {
  const Texture2D* texture = nullptr;  // null: plain colour
  bool alphaTexture = false;           // use the texture's alpha only (glyph atlases)
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
  // Scissor rectangle in screen pixels; width 0 means none.
  int clipX = 0, clipY = 0, clipW = 0, clipH = 0;
};

class DrawList2D {
 public:
  std::vector<Vertex2D> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<DrawCommand2D> commands;

  void Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
  }
  // Adds one quad; consecutive quads with the same texture and clip share a command.
  void AddQuad(const Texture2D* tex, bool alphaTexture, Vector2 p0, Vector2 p1, Vector2 uv0, Vector2 uv1,
               Color32 color, int clipX = 0, int clipY = 0, int clipW = 0, int clipH = 0);
};

class Overlay2D {
 public:
  virtual ~Overlay2D() = default;
  virtual void BuildOverlay(DrawList2D& out, int screenWidth, int screenHeight) = 0;
};

}  // namespace eng
