/*
 * Computes a UI object's rectangle from anchors, pivot and size delta, and converts between the
 * anchored position and the Transform's local position. Sizes are not stored: a query climbs the
 * parents and works back down, so a change to one rectangle can shift the reference points of
 * those below it. Setters that alter the geometry therefore make their change between a snapshot
 * of the subtree's anchored positions and their restoration. Canvas and screen queries pass the
 * local rectangle through the Transform.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace eng {

namespace {

// The walk stops at a child without a RectTransform. parentRect() looks one level up only, so
// whatever lies below such a child is laid out against an empty rectangle and its reference point
// cannot shift.
void CollectAnchored(RectTransform* rt, std::vector<std::pair<RectTransform*, Vector2>>& out) {
  out.emplace_back(rt, rt->anchoredPosition());
  for (GameObject* child : rt->gameObject()->children())
    if (auto* c = child->GetComponent<RectTransform>()) CollectAnchored(c, out);
}

}  // namespace

void RectTransform::KeepingAnchoredPositions(const std::function<void()>& change) {
  // A child's place depends on its parent's size and pivot, never on the
  // parent's position, so snapshot the subtree, change, and write back.
  std::vector<std::pair<RectTransform*, Vector2>> snapshot;
  CollectAnchored(this, snapshot);
  change();
  for (auto& [rt, pos] : snapshot) rt->SetAnchoredPosition(pos);
}

RectTransform* RectTransform::parentRect() const {
  GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
  return p ? p->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::rect() const {
  const RectTransform* p = parentRect();
  return RectIn(p ? p->rect().size() : Vector2{});
}

// Along x, a parent width of 400, anchors 0.25..0.75 and a size delta of 20 give 200 + 20 = 220;
// with pivot 0.5 the rectangle starts at -110, which puts the pivot at the local origin.
Rect RectTransform::RectIn(Vector2 parentSize) const {
  Vector2 size{parentSize.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
               parentSize.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
  return {-size.x * pivot_.x, -size.y * pivot_.y, size.x, size.y};
}

// A 400-wide parent with a centred pivot starts at -200; anchors 0..1 and an own pivot of 0.25 put
// the reference at -200 + 400 * 0.25 = -100. With no parent rectangle it is zero, so anchored and
// local position coincide.
Vector2 RectTransform::anchorReference() const {
  RectTransform* p = parentRect();
  if (!p) return {};
  Rect pr = p->rect();
  auto along = [&](float parentMin, float parentSize, float aMin, float aMax, float pv) {
    return parentMin + parentSize * (aMin + (aMax - aMin) * pv);
  };
  return {along(pr.x, pr.width, anchorMin_.x, anchorMax_.x, pivot_.x),
          along(pr.y, pr.height, anchorMin_.y, anchorMax_.y, pivot_.y)};
}

Vector2 RectTransform::anchoredPosition() const {
  Vector3 lp = transform()->localPosition();
  Vector2 ref = anchorReference();
  return {lp.x - ref.x, lp.y - ref.y};
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
  Vector2 ref = anchorReference();
  Vector3 lp = transform()->localPosition();
  transform()->SetLocalPosition({ref.x + p.x, ref.y + p.y, lp.z});
}

void RectTransform::SetAnchorMin(Vector2 a) {
  KeepingAnchoredPositions([&] { anchorMin_ = a; });
}
void RectTransform::SetAnchorMax(Vector2 a) {
  KeepingAnchoredPositions([&] { anchorMax_ = a; });
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  KeepingAnchoredPositions([&] {
    anchorMin_ = min;
    anchorMax_ = max;
  });
}
void RectTransform::SetPivot(Vector2 p) {
  KeepingAnchoredPositions([&] { pivot_ = p; });
}
void RectTransform::SetSizeDelta(Vector2 s) {
  KeepingAnchoredPositions([&] { sizeDelta_ = s; });
}

void RectTransform::SetSize(Vector2 size) {
  Vector2 current = rect().size();
  SetSizeDelta(sizeDelta_ + (size - current));
}

void RectTransform::Place(Vector2 anchor, Vector2 pivot, Vector2 size, Vector2 anchoredPos) {
  KeepingAnchoredPositions([&] {
    anchorMin_ = anchorMax_ = anchor;
    pivot_ = pivot;
    sizeDelta_ = size;
  });
  // Has to come last, as the call above restores the old anchored position.
  SetAnchoredPosition(anchoredPos);
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
  KeepingAnchoredPositions([&] {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {-(left + right), -(bottom + top)};
  });
  // The pivot's offset that leaves the insets where asked.
  SetAnchoredPosition({left * (1.0f - pivot_.x) - right * pivot_.x, bottom * (1.0f - pivot_.y) - top * pivot_.y});
}

Rect RectTransform::canvasRect() const {
  Rect r = rect();
  const Transform& t = *transform();
  Vector3 a = t.TransformPoint({r.xMin(), r.yMin(), 0});
  Vector3 b = t.TransformPoint({r.xMax(), r.yMax(), 0});
  // Negative scale swaps the corners; sorting them keeps width and height from going negative.
  float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
  float y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect RectTransform::screenRect() const {
  Rect r = canvasRect();
  const Canvas* c = canvas();
  if (!c) return r;
  float s = c->scaleFactor();
  return {r.x * s, r.y * s, r.width * s, r.height * s};
}

bool RectTransform::ContainsCanvasPoint(Vector2 p, const Rect& ownRect) const {
  Vector3 s = transform()->lossyScale();
  // A zero scale has no inverse, so an object flattened on either axis contains no point.
  if (std::fabs(s.x) < 1e-8f || std::fabs(s.y) < 1e-8f) return false;
  Vector3 local = transform()->InverseTransformPoint({p.x, p.y, transform()->position().z});
  return ownRect.Contains({local.x, local.y});
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& local) const {
  const Canvas* c = canvas();
  if (!c) return false;
  Vector3 s = transform()->lossyScale();
  if (std::fabs(s.x) < 1e-8f || std::fabs(s.y) < 1e-8f) return false;
  Vector2 cp = c->ScreenToCanvas(screenPoint);
  Vector3 l = transform()->InverseTransformPoint({cp.x, cp.y, transform()->position().z});
  local = {l.x, l.y};
  return true;
}

Canvas* RectTransform::canvas() const { return OutermostCanvas(gameObject()); }

}  // namespace eng
