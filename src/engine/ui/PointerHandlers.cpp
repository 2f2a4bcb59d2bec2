#include "engine/ui/PointerHandlers.h"

namespace eng {

namespace {

using Callback = void (Component::*)(const PointerEvent&);

Callback CallbackOf(PointerEventKind kind) {
  switch (kind) {
    case PointerEventKind::Down: return &Component::OnPointerDown;
    case PointerEventKind::Up: return &Component::OnPointerUp;
    case PointerEventKind::Click: return &Component::OnPointerClick;
    case PointerEventKind::BeginDrag: return &Component::OnBeginDrag;
    case PointerEventKind::Drag: return &Component::OnDrag;
    case PointerEventKind::EndDrag: return &Component::OnEndDrag;
    case PointerEventKind::Scroll: return &Component::OnScroll;
  }
  return &Component::OnPointerDown;
}

// Component's pointer callbacks are virtual with empty bodies, so "does this
// class override it" is the question. C++ cannot ask it; g++ (the compiler this
// project builds with) can, through its bound-member-function extension:
// resolving the member pointer against the object gives the function its
// vtable would call, which we compare with Component's own. The base side must
// be the member-pointer constant itself (a stored virtual member pointer holds
// a vtable slot, not a function), hence the macro. This file is the only place
// that relies on the extension.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
using Resolved = void (*)(Component*, const PointerEvent&);
#define ENG_OVERRIDES(obj, fn) ((Resolved)((obj)->*(&Component::fn)) != (Resolved)(&Component::fn))

bool Overrides(const Component& c, PointerEventKind kind) {
  auto* self = const_cast<Component*>(&c);
  switch (kind) {
    case PointerEventKind::Down: return ENG_OVERRIDES(self, OnPointerDown);
    case PointerEventKind::Up: return ENG_OVERRIDES(self, OnPointerUp);
    case PointerEventKind::Click: return ENG_OVERRIDES(self, OnPointerClick);
    case PointerEventKind::BeginDrag: return ENG_OVERRIDES(self, OnBeginDrag);
    case PointerEventKind::Drag: return ENG_OVERRIDES(self, OnDrag);
    case PointerEventKind::EndDrag: return ENG_OVERRIDES(self, OnEndDrag);
    case PointerEventKind::Scroll: return ENG_OVERRIDES(self, OnScroll);
  }
  return false;
}
#undef ENG_OVERRIDES
#pragma GCC diagnostic pop

}  // namespace

bool TakesPointerEvent(const Component& c, PointerEventKind kind) { return Overrides(c, kind); }

bool TakesDrag(const Component& c) {
  return TakesPointerEvent(c, PointerEventKind::BeginDrag) || TakesPointerEvent(c, PointerEventKind::Drag) ||
         TakesPointerEvent(c, PointerEventKind::EndDrag);
}

void SendPointerEvent(Component& c, PointerEventKind kind, const PointerEvent& e) { (c.*CallbackOf(kind))(e); }

}  // namespace eng
