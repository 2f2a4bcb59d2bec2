/*
 * Draws at most one tinted quad, taking texture coordinates from the sprite and cutting quad and
 * coordinates at the same fill fraction.
 */
#include "engine/ui/Image.h"

#include "engine/core/Transform.h"

namespace eng {

void Image::Draw(const UiDrawContext& ctx) {
  const float fill = Mathf::Clamp01(fillAmount);
  if (fill <= 0.0f) return;
  const Rect& r = ctx.rect;
  Vector2 uv0{0, 0}, uv1{1, 1};
  const Texture2D* tex = nullptr;
  if (sprite && sprite->texture) {
    tex = sprite->texture.get();
    const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
    uv0 = {sprite->x / tw, sprite->y / th};
    uv1 = {(sprite->x + sprite->width) / tw, (sprite->y + sprite->height) / th};
  }
  Vector2 pMin = r.min(), pMax = r.max();
  // At fill 0.25 a 200-wide rectangle draws 50 wide and u 0.5..1.0 becomes 0.5..0.625: cropped,
  // not squeezed.
  pMax.x = pMin.x + r.width * fill;
  uv1.x = uv0.x + (uv1.x - uv0.x) * fill;
  ctx.AddQuad(*transform(), pMin, pMax, uv0, uv1, tex, false, color * tint());
}

}  // namespace eng
