#pragma once
// Turns SDL events into eng::Input state: keys (by the label on the key),
// mouse position and left button, wheel, touches and quit.
//
// Positions are converted from window coordinates (points, origin top-left)
// to screen pixels with the origin bottom-left, scaled from the window's size
// to the screen's (the two differ under a resolution setting or on HiDPI).
// Each finger gets the lowest free pointer id from 0 while it is down, so
// several can be held at once; the mouse events SDL makes up from touches are
// dropped, so a tap is one pointer, not two. Losing focus releases every held
// key and the mouse button, so nothing stays stuck down.

#include <SDL2/SDL.h>

#include <map>

#include "engine/core/Input.h"

namespace eng {

class SdlInputTranslator {
 public:
  enum class Result { None, Resized, Exposed, Quit };

  void SetSizes(int windowWidth, int windowHeight, int screenWidth, int screenHeight);
  Result Translate(const SDL_Event& e, Input& input);
  static Key KeyFromSdl(SDL_Keycode k);

 private:
  Vector2 FromWindow(float x, float y) const;
  Vector2 FromTouch(float nx, float ny) const;
  int PointerIdFor(SDL_FingerID f, bool allocate);
  void ReleaseAll(Input& input);

  int windowWidth_ = 1, windowHeight_ = 1;
  int screenWidth_ = 1, screenHeight_ = 1;
  std::map<SDL_FingerID, int> fingers_;
};

}  // namespace eng
