/*
 * Turns pointer events into press, release and click handlers and tints the target image to match.
 * The state is worked out on demand from interactable, the held pointers and the hover flag, and
 * the tint catches up at the next RefreshLook.
 */
#include "engine/ui/Button.h"

#include "engine/core/Scene.h"
#include "engine/ui/UiSystem.h"

namespace eng {

Image* Button::target() const { return targetGraphic ? targetGraphic.get() : GetComponent<Image>(); }

Button::State Button::state() const {
  // The order is the priority: a held button that is also hovered is Pressed, and a
  // non-interactable one is Disabled even while held.
  if (!interactable) return State::Disabled;
  if (isPressed()) return State::Pressed;
  if (hovered_) return State::Highlighted;
  return State::Normal;
}

void Button::Awake() { RefreshLook(false); }

void Button::OnEnable() { scene().System<UiSystem>().Register(this); }

void Button::OnDisable() {
  // Forgetting the held pointers means a release that arrives later finds no entry and calls
  // nothing.
  pressedBy_.clear();
  hovered_ = false;
  if (UiSystem* ui = scene().FindSystem<UiSystem>()) ui->Unregister(this);
  RefreshLook(false);
}

void Button::OnPointerDown(const PointerEvent& e) {
  if (!interactable) return;
  // Recorded before the handlers run, so they already see isPressed() as true.
  pressedBy_.insert(e.pointerId);
  onPress.Invoke();
}

void Button::OnPointerUp(const PointerEvent& e) {
  // Only a pointer whose press this button took gets a release.
  if (pressedBy_.erase(e.pointerId) == 0) return;
  // The pointer is dropped above even when the button was disabled mid-press, so it cannot stay
  // stuck as pressed.
  if (interactable) onRelease.Invoke();
}

void Button::OnPointerClick(const PointerEvent& /*e*/) {
  if (interactable) onClick.Invoke();
}

void Button::RefreshLook(bool hovered) {
  hovered_ = hovered;
  Image* img = target();
  if (!img) return;
  switch (state()) {
    case State::Normal: img->SetTint(normalColor); break;
    case State::Highlighted: img->SetTint(highlightedColor); break;
    case State::Pressed: img->SetTint(pressedColor); break;
    case State::Disabled: img->SetTint(disabledColor); break;
  }
}

}  // namespace eng
