/*
 * Turns pointer positions and program calls into a value held in the range, then moves the fill
 * and handle anchors to match. Setters and pointer callbacks meet in Set, and reads constrain the
 * stored number again, since the public range fields can change between calls.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/PointerEvent.h"

namespace eng {

float Slider::lower() const { return std::min(minValue, maxValue); }
float Slider::upper() const { return std::max(minValue, maxValue); }

float Slider::Constrain(float v) const {
  const float lo = lower(), hi = upper();
  // NaN compares false with both bounds, so it is replaced before the clamp.
  if (std::isnan(v)) v = lo;
  v = Mathf::Clamp(v, lo, hi);
  if (wholeNumbers) {
    // Halves to even, the game's rounding rule everywhere else too.
    v = std::nearbyint(v);
    // Rounding may leave a fractional range; stay inside it.
    if (v < lo) v = std::ceil(lo);
    // In a range of 0.5..3.5, an input of 3.5 rounds to 4 and comes back to 3.
    if (v > hi) v = std::floor(hi);
  }
  return v;
}

float Slider::normalizedValue() const { return Mathf::InverseLerp(lower(), upper(), value()); }

void Slider::SetNormalizedValue(float t) { SetValue(Mathf::Lerp(lower(), upper(), t)); }

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
  const float before = value();
  value_ = Constrain(v);
  UpdateVisuals();
  // Comes last, so handlers find the fill and handle already moved.
  if (notify && value_ != before) onValueChanged.Invoke(value_);
}

void Slider::SetFromPointer(const PointerEvent& e) {
  if (!interactable) return;
  auto* rt = GetComponent<RectTransform>();
  Vector2 local;
  if (!rt || !rt->ScreenPointToLocalPoint(e.position, local)) return;
  const Rect r = rt->rect();
  if (r.width <= 0.0f) return;
  // A 200-wide rectangle with a centred pivot starts at -100, so local x 50 gives 0.75, which in a
  // range of 0..10 is 7.5.
  SetNormalizedValue((local.x - r.xMin()) / r.width);
}

void Slider::OnPointerDown(const PointerEvent& e) { SetFromPointer(e); }
void Slider::OnDrag(const PointerEvent& e) { SetFromPointer(e); }

void Slider::UpdateVisuals() {
  const float t = normalizedValue();
  // Only the x anchors move: the vertical layout is the author's.
  if (RectTransform* f = fillRect.get()) f->SetAnchors({0.0f, f->anchorMin().y}, {t, f->anchorMax().y});
  if (RectTransform* h = handleRect.get()) h->SetAnchors({t, h->anchorMin().y}, {t, h->anchorMax().y});
}

}  // namespace eng
