/*
 * Appends quads to shared vertex and index arrays and groups consecutive ones into draw commands,
 * keeping the order in which they were added.
 */
#include "engine/render/DrawList2D.h"

namespace eng {

void DrawList2D::AddQuad(const Texture2D* tex, bool alphaTexture, Vector2 p0, Vector2 p1, Vector2 uv0, Vector2 uv1,
                         Color32 color, int clipX, int clipY, int clipW, int clipH) {
  // Taken before the corners are pushed: with 8 vertices present, the new indices are 8, 9, 10, 8,
  // 10, 11.
  auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.push_back({p0.x, p0.y, uv0.x, uv0.y, color});
  vertices.push_back({p1.x, p0.y, uv1.x, uv0.y, color});
  vertices.push_back({p1.x, p1.y, uv1.x, uv1.y, color});
  vertices.push_back({p0.x, p1.y, uv0.x, uv1.y, color});
  // Only the last command is compared, since merging into an earlier one would change the paint
  // order.
  bool same = !commands.empty() && commands.back().texture == tex && commands.back().alphaTexture == alphaTexture &&
              commands.back().clipX == clipX && commands.back().clipY == clipY && commands.back().clipW == clipW &&
              commands.back().clipH == clipH;
  if (!same) {
    DrawCommand2D c;
    c.texture = tex;
    c.alphaTexture = alphaTexture;
    c.firstIndex = static_cast<std::uint32_t>(indices.size());
    c.clipX = clipX;
    c.clipY = clipY;
    c.clipW = clipW;
    c.clipH = clipH;
    commands.push_back(c);
  }
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
  commands.back().indexCount += 6;
}

}  // namespace eng
