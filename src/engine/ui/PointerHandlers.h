#pragma once
// Which pointer callbacks a component takes, and calling one by kind.
//
// A component takes an event kind when its class overrides that callback of
// eng::Component (the base versions do nothing). The UI uses this to bubble
// each kind separately: a drag that starts on a button inside a scroll view
// goes to the scroll view, because the button overrides the press and click
// callbacks but not the drag ones.

#include "engine/core/Component.h"
#include "engine/ui/PointerEvent.h"

namespace eng {

enum class PointerEventKind { Down, Up, Click, BeginDrag, Drag, EndDrag, Scroll };

bool TakesPointerEvent(const Component& c, PointerEventKind kind);
// True when the component takes any of the three drag kinds.
bool TakesDrag(const Component& c);
void SendPointerEvent(Component& c, PointerEventKind kind, const PointerEvent& e);

}  // namespace eng
