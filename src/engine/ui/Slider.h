#pragma once
// A value between `minValue` and `maxValue` chosen by pressing or dragging
// along the object's rectangle (left to right).
//
// `value()` is always inside the range (a reversed range is read as its
// lower..upper) and, with `wholeNumbers`, a whole number. `SetValue` clamps
// and rounds the same way and calls the `onValueChanged` handlers, in the
// order they were added, when the stored value changes; `SetValueWithoutNotify`
// does not call them. Changing the range or `wholeNumbers` takes effect at the
// next read or write. The optional fill and handle rectangles follow the value:
// the fill's right anchor and the handle's left and right anchors move to the
// value's fraction (their vertical anchors are left alone).

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class Slider : public Component {
 public:
  ENG_COMPONENT(Slider)

  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  bool interactable = true;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  UiEvent<float> onValueChanged;

  float value() const { return Constrain(value_); }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // 0..1 along the range.
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  void Awake() override { UpdateVisuals(); }
  void OnPointerDown(const PointerEvent& e) override;
  void OnBeginDrag(const PointerEvent& e) override { OnDrag(e); }
  void OnDrag(const PointerEvent& e) override;

  void Fields(FieldVisitor& v) override {
    Component::Fields(v);
    v(minValue, maxValue, wholeNumbers, interactable, fillRect, handleRect, onValueChanged, value_);
  }

 private:
  // The range as lower..upper, whichever way round it was given.
  float lower() const;
  float upper() const;
  float Constrain(float v) const;
  void Set(float v, bool notify);
  void SetFromPointer(const PointerEvent& e);
  void UpdateVisuals();
  float value_ = 0.0f;
};

}  // namespace eng
