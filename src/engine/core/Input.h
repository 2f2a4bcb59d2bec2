#pragma once
// Keyboard and pointer state of one frame.
//
// The platform layer (in its PollInput, at the start of a frame) or a test
// (between frames) feeds events; the engine clears the "went down / went up
// this frame" edges at the end of each frame, so every edge is seen by exactly
// one whole frame. Pointer positions are in
// screen pixels with the origin at the bottom-left, y up. The mouse is pointer
// id -1; touches keep their own ids, so several can be held at once.

#include <array>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

enum class Key : int {
  Unknown = 0,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  Space, Return, Escape, Backspace, Tab,
  Left, Right, Up, Down,
  LeftShift, RightShift, LeftCtrl, RightCtrl,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};

struct Pointer {
  int id = -1;            // -1 the mouse, else a touch id
  Vector2 position;       // screen pixels, bottom-left origin
  bool held = false;
  bool pressed = false;   // went down this frame
  bool released = false;  // went up this frame
};

class Input {
 public:
  bool GetKey(Key k) const { return held_[Index(k)]; }
  bool GetKeyDown(Key k) const { return down_[Index(k)]; }
  bool GetKeyUp(Key k) const { return up_[Index(k)]; }

  Vector2 mousePosition() const { return mouse_.position; }
  bool GetMouseButton() const { return mouse_.held; }
  bool GetMouseButtonDown() const { return mouse_.pressed; }
  bool GetMouseButtonUp() const { return mouse_.released; }
  Vector2 scrollDelta() const { return scroll_; }
  // The mouse first (when it is over the window or held), then live touches.
  std::vector<Pointer> pointers() const;
  // The same, in the same order, without making a list.
  template <class F>
  void ForEachPointer(F&& f) const {
    f(mouse_);
    for (const Pointer& t : touches_) f(t);
  }
  bool quitRequested() const { return quit_; }

  // Feeding side.
  void BeginFrame();
  void SetKey(Key k, bool down);
  void SetMousePosition(Vector2 p) { mouse_.position = p; }
  void SetMouseButton(bool down);
  void AddScroll(Vector2 d) { scroll_ += d; }
  void TouchDown(int id, Vector2 p);
  void TouchMove(int id, Vector2 p);
  void TouchUp(int id, Vector2 p);
  void RequestQuit() { quit_ = true; }

 private:
  static int Index(Key k) {
    int i = static_cast<int>(k);
    return i >= 0 && i < static_cast<int>(Key::Count) ? i : 0;
  }
  Pointer* FindTouch(int id);
  static constexpr int kKeys = static_cast<int>(Key::Count);
  std::array<bool, kKeys> held_{}, down_{}, up_{};
  Pointer mouse_;
  std::vector<Pointer> touches_;
  Vector2 scroll_;
  bool quit_ = false;
};

}  // namespace eng
