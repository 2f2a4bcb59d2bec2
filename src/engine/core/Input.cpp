/*
 * Turns fed events into held states plus one-frame edges. The feeding methods compare each event
 * with the held state to find an edge, and BeginFrame clears the edges while leaving held keys and
 * touches alone.
 */
#include "engine/core/Input.h"

#include <algorithm>

namespace eng {

std::vector<Pointer> Input::pointers() const {
  std::vector<Pointer> out;
  out.reserve(touches_.size() + 1);
  out.push_back(mouse_);
  for (const Pointer& t : touches_) out.push_back(t);
  return out;
}

void Input::BeginFrame() {
  down_.fill(false);
  up_.fill(false);
  mouse_.pressed = mouse_.released = false;
  scroll_ = {};
  // Touches that ended last frame are gone now.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(), [](const Pointer& p) { return !p.held; }),
                 touches_.end());
  for (Pointer& t : touches_) t.pressed = t.released = false;
}

void Input::SetKey(Key k, bool down) {
  int i = Index(k);
  // Slot 0 stands for Unknown and for codes out of range, so it must stay false.
  if (i == 0) return;
  // A repeated down event raises no new edge; a press and release within one frame leave both
  // edges set.
  if (down && !held_[i]) down_[i] = true;
  if (!down && held_[i]) up_[i] = true;
  held_[i] = down;
}

void Input::SetMouseButton(bool down) {
  if (down && !mouse_.held) mouse_.pressed = true;
  if (!down && mouse_.held) mouse_.released = true;
  mouse_.held = down;
}

Pointer* Input::FindTouch(int id) {
  for (Pointer& t : touches_)
    if (t.id == id) return &t;
  return nullptr;
}

void Input::TouchDown(int id, Vector2 p) {
  Pointer* t = FindTouch(id);
  if (!t) {
    // The touch is added as not held, so the test below marks it pressed.
    touches_.push_back(Pointer{id, p, false, false, false});
    t = &touches_.back();
  }
  t->position = p;
  if (!t->held) t->pressed = true;
  t->held = true;
}

void Input::TouchMove(int id, Vector2 p) {
  if (Pointer* t = FindTouch(id)) t->position = p;
}

void Input::TouchUp(int id, Vector2 p) {
  if (Pointer* t = FindTouch(id)) {
    t->position = p;
    // The ended touch stays listed until BeginFrame, so its release can be read.
    if (t->held) t->released = true;
    t->held = false;
  }
}

}  // namespace eng
