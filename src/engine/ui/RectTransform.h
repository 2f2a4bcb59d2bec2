#pragma once
// The rectangle of a UI object, laid out in its parent's rectangle.
//
// Units are canvas units (see Canvas.h); on a canvas they are also world
// units, and the object's Transform holds the truth for where it is: its
// local position is the pivot's place relative to the parent's pivot, so
// game code may move UI objects through the Transform (a dragged card, an
// animated layout) and read world positions to compare them.
//
// - Anchors (0..1 of the parent's rectangle) give the anchor rectangle; the
//   own size is the anchor rectangle's size plus `sizeDelta`. Equal anchors
//   mean a fixed size, anchors apart stretch with the parent.
// - The anchored position is the pivot's offset from the anchor reference
//   point (the anchor rectangle's point at the pivot's fraction). It is read
//   from and written to the Transform.
// - Changing size, anchors or pivot (and a canvas resize) keeps the anchored
//   position of this object and of everything below it, so layouts anchored
//   to an edge follow that edge.
// - Scale comes from the Transform (negative scale flips); rotation is not
//   drawn. An object without a parent RectTransform lays out against an empty
//   rectangle at its parent's origin.
// - A new RectTransform keeps the object's local position: set anchors first,
//   then the anchored position.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Canvas;

// An axis-aligned rectangle: corner and size.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  Vector2 size() const { return {width, height}; }
  bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  bool operator==(const Rect&) const = default;
};

class RectTransform : public Component {
 public:
  ENG_COMPONENT(RectTransform)

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  Vector2 anchoredPosition() const;

  void SetAnchorMin(Vector2 a);
  void SetAnchorMax(Vector2 a);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 p);
  void SetSizeDelta(Vector2 s);
  void SetAnchoredPosition(Vector2 p);
  // Sets the size along both axes whatever the anchors (sizeDelta absorbs the difference).
  void SetSize(Vector2 size);
  // Fixed-size placement in one call: anchors at `anchor`, pivot, size, position.
  void Place(Vector2 anchor, Vector2 pivot, Vector2 size, Vector2 anchoredPos);
  // Stretch placement: anchors (0,0)-(1,1) with insets from each edge of the parent.
  void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

  // The rectangle in own local units, pivot at the origin.
  Rect rect() const;
  // The same, given the parent's rect().size() (zero without a parent
  // RectTransform): for a pass down the hierarchy that has it already.
  Rect RectIn(Vector2 parentSize) const;
  // The rectangle on the canvas (world units), axis-aligned bounds of the corners.
  Rect canvasRect() const;
  // The same in screen pixels; an object on no canvas reports its canvas rect.
  Rect screenRect() const;
  // True when the canvas point lies inside the rectangle (scale and flips honoured).
  bool ContainsCanvasPoint(Vector2 canvasPoint) const { return ContainsCanvasPoint(canvasPoint, rect()); }
  // The same, with this object's rect() already known.
  bool ContainsCanvasPoint(Vector2 canvasPoint, const Rect& ownRect) const;
  // Screen pixels to a point in rect() space. False when the object is on no
  // canvas or is scaled to nothing.
  bool ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& local) const;

  // The outermost canvas above (or on) this object; null when none.
  Canvas* canvas() const;
  RectTransform* parentRect() const;

  void Fields(FieldVisitor& v) override {
    Component::Fields(v);
    v(anchorMin_, anchorMax_, pivot_, sizeDelta_);
  }

 private:
  friend class Canvas;
  // Applies a change to this object's geometry while keeping the anchored
  // positions of this object and of its descendants.
  void KeepingAnchoredPositions(const std::function<void()>& change);
  Vector2 anchorReference() const;  // in the parent's local units

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace eng
