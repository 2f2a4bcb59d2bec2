/*
 * Each handler forwards its pointer event to `controls` and keeps no state of its own, so an event
 * with no controls set is dropped.
 */
#include "match/ControllInput.h"

void ControllStick::OnPointerDown(const eng::PointerEvent& e) {
  if (controls) controls->OnStickDrag(e);
}
void ControllStick::OnBeginDrag(const eng::PointerEvent& e) {
  if (controls) controls->OnStickDrag(e);
}
void ControllStick::OnDrag(const eng::PointerEvent& e) {
  if (controls) controls->OnStickDrag(e);
}
void ControllStick::OnPointerUp(const eng::PointerEvent&) {
  if (controls) controls->OnStickUp();
}

void ControllButton::OnPointerDown(const eng::PointerEvent&) {
  if (!controls) return;
  switch (kind) {
    case LongPass: controls->PrePassL(); break;
    case Shot: controls->PreShot(); break;
    // `kind` is a plain int, so a value outside the enum also lands here; the release falls back
    // the same way.
    default: controls->PrePass(); break;
  }
}

void ControllButton::OnPointerUp(const eng::PointerEvent&) {
  if (!controls) return;
  switch (kind) {
    case LongPass: controls->SPassL(); break;
    case Shot: controls->SShot(); break;
    default: controls->SPass(); break;
  }
}
