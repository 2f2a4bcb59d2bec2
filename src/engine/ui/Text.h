#pragma once
// A text on the UI: UTF-8 with "\n" for line breaks, laid out in the object's
// rectangle (see TextLayout.h for wrapping and truncation) and tinted by
// `color`.
//
// `fontSize` is in canvas units (the em height); the glyphs are rasterised at
// that size times the canvas scale, so text stays sharp at any window size.
// An empty `fontPath` means DejaVu Sans; a font file that cannot be opened is
// logged once by the scene's font cache and the text draws nothing. Texts do
// not catch the pointer unless `raycastTarget` is set (a label on a button
// lets the press reach the button either way).

#include <string>

#include "engine/render/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace eng {

class Text : public Graphic {
 public:
  ENG_COMPONENT(Text)

  Text() { raycastTarget = false; }

  std::string text;
  std::string fontPath;  // "" = DejaVu Sans
  int fontSize = 24;     // canvas units
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

  // The layout at the given scale (screen pixels per canvas unit), rebuilt
  // when anything it depends on changed. Null font: nothing laid out.
  const TextLayoutResult& Layout(UiSystem& ui, float scale);

  void PrepareDraw(const UiDrawContext& ctx) override { LayoutIn(*ctx.ui, ctx.scale, ctx.rect); }
  void Draw(const UiDrawContext& ctx) override;

  void Fields(FieldVisitor& v) override {
    Graphic::Fields(v);
    v(text, fontPath, fontSize, alignment, horizontalOverflow, verticalOverflow);
  }

 private:
  // Layout with the object's rect() already known.
  const TextLayoutResult& LayoutIn(UiSystem& ui, float scale, const Rect& r);

  // What the layout was built from, besides the text and font path, which are
  // kept apart so that the per-frame check copies no strings.
  struct Key {
    int pixelSize = 0;
    float width = 0, height = 0, scale = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode h = HorizontalWrapMode::Wrap;
    VerticalWrapMode v = VerticalWrapMode::Truncate;
    const Font* font = nullptr;
    std::uint64_t atlasGeneration = 0;
    bool operator==(const Key&) const = default;
  };
  TextLayoutResult layout_;
  Key key_;
  std::string builtText_, builtFontPath_;
  FontPtr font_;
  bool built_ = false;
};

}  // namespace eng
