#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/ui/UiSystem.h"

namespace eng {

const TextLayoutResult& Text::Layout(UiSystem& ui, float scale) {
  RectTransform* rt = rectTransform();
  const Rect r = rt ? rt->rect() : Rect{};
  const int pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * scale)));
  // The cache is asked only when the face or the size changed.
  FontPtr font = built_ && key_.pixelSize == pixelSize && key_.fontPath == fontPath
                     ? font_
                     : ui.fonts().Get(fontPath.empty() ? Font::DefaultPath() : fontPath, pixelSize);
  Key key{text, fontPath, pixelSize, r.width, r.height, scale, alignment, horizontalOverflow,
          verticalOverflow, font.get(), font ? font->atlasGeneration() : 0};
  if (built_ && key == key_) return layout_;
  font_ = font;
  layout_ = {};
  if (font && fontSize > 0) {
    TextLayoutSettings s;
    s.width = r.width;
    s.height = r.height;
    // One font pixel per screen pixel: the layout runs in font pixels and is
    // converted back with the canvas scale.
    s.pixelsPerUnit = scale;
    s.alignment = alignment;
    s.horizontalOverflow = horizontalOverflow;
    s.verticalOverflow = verticalOverflow;
    layout_ = LayOutText(DecodeUtf8(text), *font, s);
    // Laying out may have grown the atlas; the key must name the final one.
    key.atlasGeneration = font->atlasGeneration();
  }
  key_ = key;
  built_ = true;
  return layout_;
}

void Text::Draw(const UiDrawContext& ctx) {
  RectTransform* rt = rectTransform();
  if (!rt || !ctx.ui) return;
  // Another text of the same font may have grown the atlas since PrepareDraw;
  // this re-reads the coordinates then (every glyph is in the atlas already).
  Layout(*ctx.ui, ctx.scale);
  if (!font_ || layout_.glyphs.empty()) return;
  const Rect r = rt->rect();
  const Texture2D* atlas = font_->atlas().get();
  const Color c = color * tint();
  const Vector2 origin = r.min();
  for (const auto& g : layout_.glyphs)
    ctx.AddQuad(*transform(), origin + g.min, origin + g.max, g.uv0, g.uv1, atlas, true, c, true);
}

}  // namespace eng
