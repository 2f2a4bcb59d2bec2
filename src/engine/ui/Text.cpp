#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/ui/UiSystem.h"

namespace eng {

const TextLayoutResult& Text::Layout(UiSystem& ui, float scale) {
  const RectTransform* rt = rectTransform();
  return LayoutIn(ui, scale, rt ? rt->rect() : Rect{});
}

const TextLayoutResult& Text::LayoutIn(UiSystem& ui, float scale, const Rect& r) {
  const int pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * scale)));
  // The cache is asked only when the face or the size changed (and then the
  // layout below is rebuilt too).
  const bool sameFace = built_ && key_.pixelSize == pixelSize && builtFontPath_ == fontPath;
  if (!sameFace) font_ = ui.fonts().Get(fontPath.empty() ? Font::DefaultPath() : fontPath, pixelSize);
  const Font* font = font_.get();
  Key key{pixelSize, r.width, r.height, scale, alignment, horizontalOverflow, verticalOverflow, font,
          font ? font->atlasGeneration() : 0};
  if (sameFace && key == key_ && builtText_ == text) return layout_;
  layout_ = {};
  if (font_ && fontSize > 0) {
    TextLayoutSettings s;
    s.width = r.width;
    s.height = r.height;
    // One font pixel per screen pixel: the layout runs in font pixels and is
    // converted back with the canvas scale.
    s.pixelsPerUnit = scale;
    s.alignment = alignment;
    s.horizontalOverflow = horizontalOverflow;
    s.verticalOverflow = verticalOverflow;
    layout_ = LayOutText(DecodeUtf8(text), *font_, s);
    // Laying out may have grown the atlas; the key must name the final one.
    key.atlasGeneration = font_->atlasGeneration();
  }
  key_ = key;
  builtText_ = text;
  builtFontPath_ = fontPath;
  built_ = true;
  return layout_;
}

void Text::Draw(const UiDrawContext& ctx) {
  if (!ctx.ui) return;
  // Another text of the same font may have grown the atlas since PrepareDraw;
  // this re-reads the coordinates then (every glyph is in the atlas already).
  LayoutIn(*ctx.ui, ctx.scale, ctx.rect);
  if (!font_ || layout_.glyphs.empty()) return;
  const Texture2D* atlas = font_->atlas().get();
  const Color c = color * tint();
  const Vector2 origin = ctx.rect.min();
  for (const auto& g : layout_.glyphs)
    ctx.AddQuad(*transform(), origin + g.min, origin + g.max, g.uv0, g.uv1, atlas, true, c, true);
}

}  // namespace eng
