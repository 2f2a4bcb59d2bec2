#pragma once
// What a component's pointer callbacks (OnPointerDown, OnPointerUp,
// OnPointerClick, OnBeginDrag, OnDrag, OnEndDrag, OnScroll) are told.
//
// The event lives only for the call: keep a Ref, never the pointers below.
// Screen values are pixels with the origin at the bottom-left (as eng::Input);
// canvas values are in the units of the receiving object's canvas, which are
// also the world units of every object on it, so a handler can write
// `transform()->SetPosition({e.canvasPosition.x, e.canvasPosition.y, 0})` to
// put a dragged card under the finger.

#include "engine/core/Math.h"

namespace eng {

class Canvas;
class GameObject;

struct PointerEvent {
  int pointerId = -1;             // -1 the mouse, else the touch id
  Vector2 position;               // screen pixels, now
  Vector2 canvasPosition;         // the same point in canvas units
  Vector2 delta;                  // screen pixels moved since this pointer's previous frame
  Vector2 pressPosition;          // screen pixels where it went down
  Vector2 pressCanvasPosition;    // the same in canvas units
  Vector2 scrollDelta;            // wheel notches (OnScroll only); +y is away from the user
  GameObject* pressed = nullptr;  // the object that took the down event, if any
  GameObject* hit = nullptr;      // the topmost raycast target under the pointer now
  Canvas* canvas = nullptr;       // the receiving object's canvas
  bool dragging = false;          // a drag has begun for this press
};

}  // namespace eng
