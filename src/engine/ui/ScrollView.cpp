/*
 * Scrolls by moving the content's Transform; no scroll offset is stored, and the normalised
 * position is worked out from where the content lies. Drag, wheel and the position setter each
 * reduce to a viewport-local offset handed to MoveContent, which clamps it and converts it to the
 * content's parent space. The drag callbacks share state: OnBeginDrag arms it, OnDrag does nothing
 * unless it is armed, and OnEndDrag or disabling clears it.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/UiSystem.h"

namespace eng {

RectTransform* ScrollView::viewRect() const {
  return viewport ? viewport.get() : GetComponent<RectTransform>();
}

void ScrollView::OnEnable() { scene().System<UiSystem>().Register(this); }

void ScrollView::OnDisable() {
  dragging_ = false;
  if (UiSystem* ui = scene().FindSystem<UiSystem>()) ui->Unregister(this);
}

bool ScrollView::Bounds(Rect& view, Rect& cb) const {
  RectTransform* v = viewRect();
  RectTransform* c = content.get();
  if (!v || !c) return false;
  view = v->rect();
  const Rect cr = c->rect();
  const Transform& vt = *v->transform();
  const Transform& ct = *c->transform();
  Vector3 a = vt.InverseTransformPoint(ct.TransformPoint({cr.xMin(), cr.yMin(), 0}));
  Vector3 b = vt.InverseTransformPoint(ct.TransformPoint({cr.xMax(), cr.yMax(), 0}));
  const float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
  const float y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
  cb = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

Vector2 ScrollView::normalizedPosition() const {
  Rect view, cb;
  if (!Bounds(view, cb)) return {0, 1};
  Vector2 n{0, 1};
  if (cb.width > view.width) n.x = Mathf::Clamp01((view.xMin() - cb.xMin()) / (cb.width - view.width));
  // A 100-high view starting at -50 over 300-high content starting at -150 gives (-50 + 150) / 200
  // = 0.5, halfway up.
  if (cb.height > view.height) n.y = Mathf::Clamp01((view.yMin() - cb.yMin()) / (cb.height - view.height));
  return n;
}

void ScrollView::SetNormalizedPosition(Vector2 p) {
  Rect view, cb;
  if (!Bounds(view, cb)) return;
  p = {Mathf::Clamp01(p.x), Mathf::Clamp01(p.y)};
  Vector2 d{};
  if (cb.width > view.width) d.x = (view.xMin() - p.x * (cb.width - view.width)) - cb.xMin();
  if (cb.height > view.height) d.y = (view.yMin() - p.y * (cb.height - view.height)) - cb.yMin();
  MoveContent(d);
}

void ScrollView::MoveContent(Vector2 d) {
  Rect view, cb;
  if (!Bounds(view, cb)) return;
  // Keep the content covering the viewport along each axis where it is larger.
  auto clampAxis = [](float delta, float viewMin, float viewSize, float cMin, float cSize) {
    if (cSize <= viewSize) return 0.0f;
    // With a view from -50, 100 long, and content 300 long, the content's start may lie in
    // -250..-50. At -240 a delta of -30 aims for -270, stops at -250 and returns -10.
    const float newMin = Mathf::Clamp(cMin + delta, viewMin + viewSize - cSize, viewMin);
    return newMin - cMin;
  };
  d.x = clampAxis(d.x, view.xMin(), view.width, cb.xMin(), cb.width);
  d.y = clampAxis(d.y, view.yMin(), view.height, cb.yMin(), cb.height);
  if (d.x == 0.0f && d.y == 0.0f) return;
  // Viewport-local offset to the content's parent space.
  Transform& ct = *content->transform();
  const Transform& vt = *viewRect()->transform();
  // The offset is converted as the difference of two points, which cancels the translation of both
  // transforms and keeps their scale.
  Vector3 w0 = vt.TransformPoint({0, 0, 0}), w1 = vt.TransformPoint({d.x, d.y, 0});
  Transform* parent = ct.parent();
  Vector3 local = parent ? parent->InverseTransformPoint(w1) - parent->InverseTransformPoint(w0) : w1 - w0;
  Vector3 lp = ct.localPosition();
  ct.SetLocalPosition({lp.x + local.x, lp.y + local.y, lp.z});
}

// Converts rather than tests: a point outside the viewport's rectangle still gives true, so a drag
// carries on past the edge.
bool ScrollView::PointerInView(const PointerEvent& e, Vector2& local) const {
  RectTransform* v = viewRect();
  return v && v->ScreenPointToLocalPoint(e.position, local);
}

void ScrollView::OnBeginDrag(const PointerEvent& e) {
  // From the press, not from where the threshold was crossed: the content
  // stays under the finger.
  PointerEvent start = e;
  start.position = e.pressPosition;
  dragging_ = PointerInView(start, dragStartPointer_);
  // Zero, so the first OnDrag step also covers the travel from the press to the threshold.
  dragMoved_ = {};
}

void ScrollView::OnDrag(const PointerEvent& e) {
  Vector2 local;
  if (!dragging_ || !PointerInView(e, local)) return;
  // Follow the finger from where the drag began; what the bounds swallowed is
  // not owed back, so reversing direction moves the content at once.
  Vector2 total = local - dragStartPointer_;
  Vector2 step = total - dragMoved_;
  if (!horizontal) step.x = 0;
  if (!vertical) step.y = 0;
  MoveContent(step);
  dragMoved_ = total;
}

void ScrollView::OnEndDrag(const PointerEvent& /*e*/) { dragging_ = false; }

void ScrollView::OnScroll(const PointerEvent& e) {
  Vector2 d{};
  if (vertical) {
    d.y = -e.scrollDelta.y * scrollSensitivity;
    if (horizontal) d.x = -e.scrollDelta.x * scrollSensitivity;
  } else if (horizontal) {
    // At the default sensitivity one notch away from the user moves the content 30 to the right,
    // back towards its left end, just as it moves content down towards its top when vertical.
    d.x = (e.scrollDelta.y - e.scrollDelta.x) * scrollSensitivity;
  }
  MoveContent(d);
}

}  // namespace eng
