#pragma once
// Base of the UI's visible widgets (Image, Text): a colour, whether the
// pointer can hit it, and how it turns itself into screen quads.
//
// A Graphic draws only on an object with a RectTransform on an enabled
// canvas, while the Graphic is enabled and its object active in the scene.
// `raycastTarget` graphics catch the pointer inside their rectangle (and
// inside the clip of any scroll view they sit in); the topmost one wins.
// A Button tints its target graphic through `SetTint`, which multiplies the
// authored colour and never overwrites it.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Color.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/RectTransform.h"

namespace eng {

class Transform;
class UiSystem;

// Where a graphic writes its quads this frame.
struct UiDrawContext {
  DrawList2D* out = nullptr;
  UiSystem* ui = nullptr;
  float scale = 1.0f;  // screen pixels per canvas unit
  bool clipped = false;
  Rect clip;           // screen pixels, when clipped
  Rect rect;           // the graphic's RectTransform::rect(), laid out once for the frame

  // A quad given by two corners in the object's local units; flips from a
  // negative scale are undone so the quad always runs bottom-left to top-right.
  // `snap` rounds the corner to whole pixels (crisp glyphs).
  void AddQuad(const Transform& t, Vector2 localMin, Vector2 localMax, Vector2 uv0, Vector2 uv1,
               const Texture2D* texture, bool alphaTexture, Color color, bool snap = false) const;
};

class Graphic : public Component {
 public:
  Color color = Color::white();
  bool raycastTarget = true;

  Color tint() const { return tint_; }
  void SetTint(Color c) { tint_ = c; }
  RectTransform* rectTransform() const { return GetComponent<RectTransform>(); }

  // Before any graphic draws this frame (a text rasterises its glyphs here, so
  // that no atlas grows while quads are being written); `ctx.out` is not
  // written to yet.
  virtual void PrepareDraw(const UiDrawContext& /*ctx*/) {}
  virtual void Draw(const UiDrawContext& ctx) = 0;

  void Fields(FieldVisitor& v) override {
    Component::Fields(v);
    v(color, raycastTarget);
  }

 private:
  Color tint_ = Color::white();
};

}  // namespace eng
