/*
 * Turns a rectangle in an object's local units into a screen-pixel quad for the draw list,
 * dropping quads that would show nothing. Only two opposite corners are transformed, so the result
 * is always axis-aligned.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Transform.h"

namespace eng {

void UiDrawContext::AddQuad(const Transform& t, Vector2 localMin, Vector2 localMax, Vector2 uv0, Vector2 uv1,
                            const Texture2D* texture, bool alphaTexture, Color color, bool snap) const {
  if (!out || color.a <= 0.0f) return;
  Vector3 a = t.TransformPoint({localMin.x, localMin.y, 0});
  Vector3 b = t.TransformPoint({localMax.x, localMax.y, 0});
  Vector2 p0{a.x * scale, a.y * scale}, p1{b.x * scale, b.y * scale};
  if (p0.x > p1.x) {
    std::swap(p0.x, p1.x);
    // The texture coordinates swap with the corners, so a flipped object still shows a mirrored
    // picture.
    std::swap(uv0.x, uv1.x);
  }
  if (p0.y > p1.y) {
    std::swap(p0.y, p1.y);
    std::swap(uv0.y, uv1.y);
  }
  if (snap) {
    // The size is rounded apart from the position, so it does not vary with placement: 10.4 to
    // 15.6 becomes 10 to 15, not 10 to 16.
    const Vector2 size = p1 - p0;
    p0 = {std::round(p0.x), std::round(p0.y)};
    p1 = p0 + Vector2{std::round(size.x), std::round(size.y)};
  }
  if (p1.x <= p0.x || p1.y <= p0.y) return;
  int cx = 0, cy = 0, cw = 0, ch = 0;
  if (clipped) {
    if (p1.x <= clip.xMin() || p0.x >= clip.xMax() || p1.y <= clip.yMin() || p0.y >= clip.yMax()) return;
    // Rounds the clip outwards to whole pixels: 10.3 to 20.2 starts at 10 and is 11 wide.
    cx = static_cast<int>(std::floor(clip.xMin()));
    cy = static_cast<int>(std::floor(clip.yMin()));
    cw = static_cast<int>(std::ceil(clip.xMax())) - cx;
    ch = static_cast<int>(std::ceil(clip.yMax())) - cy;
    if (cw <= 0 || ch <= 0) return;
  }
  out->AddQuad(texture, alphaTexture, p0, p1, uv0, uv1, color.ToColor32(), cx, cy, cw, ch);
}

}  // namespace eng
