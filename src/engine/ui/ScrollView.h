#pragma once
// A viewport onto a larger content rectangle, scrolled by dragging and by the
// mouse wheel, and clipped to the viewport when drawn and hit-tested.
//
// `content` should be a child of the viewport (by default the scroll view's
// own object). The content is kept inside the viewport's bounds along each
// axis where it is larger; along an axis where it fits, nothing scrolls.
// `horizontal` and `vertical` gate the player's dragging and wheel, not the
// normalised position setter.
//
// Normalised position: (0, 0) shows the content's bottom-left corner, (0, 1)
// its top-left; get and set are clamped to 0..1. Along an axis where the
// content fits the getter reads 0 for x and 1 for y (the start of a list).
// The wheel moves `scrollSensitivity` canvas units per notch; with vertical
// scrolling off, the vertical wheel scrolls horizontally.

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace eng {

class ScrollView : public Component {
 public:
  ENG_COMPONENT(ScrollView)

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // null: this object's rectangle
  bool horizontal = true;
  bool vertical = true;
  float scrollSensitivity = 30.0f;

  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 p);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }
  void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }

  RectTransform* viewRect() const;

  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;
  void OnScroll(const PointerEvent& e) override;
  void OnEnable() override;
  void OnDisable() override;

  void Fields(FieldVisitor& v) override {
    Component::Fields(v);
    v(content, viewport, horizontal, vertical, scrollSensitivity);
  }

 private:
  // The content's bounds in viewport-local units.
  bool Bounds(Rect& view, Rect& contentBounds) const;
  // Moves the content by a viewport-local offset, then back inside the bounds.
  void MoveContent(Vector2 viewDelta);
  bool PointerInView(const PointerEvent& e, Vector2& local) const;
  bool dragging_ = false;
  Vector2 dragStartPointer_;
  Vector2 dragMoved_;
};

}  // namespace eng
