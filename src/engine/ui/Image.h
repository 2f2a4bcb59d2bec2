#pragma once
// A picture on the UI: a sprite (a region of a texture) stretched over the
// object's rectangle, tinted by `color` (alpha included); without a sprite a
// plain rectangle of `color`.
//
// `fillAmount` (0..1, clamped when drawn) draws only the left part of the
// rectangle and of the sprite, for bars. A negative scale on the Transform
// flips the picture. Hit-testing uses the whole rectangle, filled or not; a
// fully transparent image is not drawn but still catches the pointer (an
// invisible hit area).

#include "engine/render/Texture2D.h"
#include "engine/ui/Graphic.h"

namespace eng {

class Image : public Graphic {
 public:
  ENG_COMPONENT(Image)

  SpritePtr sprite;
  float fillAmount = 1.0f;

  void Draw(const UiDrawContext& ctx) override;

  void Fields(FieldVisitor& v) override {
    Graphic::Fields(v);
    v(sprite, fillAmount);
  }
};

}  // namespace eng
